/*
 * Picks one record number by chance, from the whole database or from the records that a title
 * pattern and the size limit leave. DrawRecord chooses the path: a draw from all records needs
 * only their count, while a selection first loads the title cache and filters it into a list of
 * record numbers. Both paths end either in an independent draw or in the next step of a cycle.
 * Record 0 comes back with a message when the cache cannot be read or nothing matches.
 */
#include "signatures/draw.h"

#include <algorithm>
#include <cmath>

#include "base/file_identity.h"
#include "base/hashing.h"
#include "base/text.h"
#include "signatures/newsreader.h"
#include "signatures/rotation_cycle.h"

namespace qbx::signatures {

namespace {

// The selection's name, which gives it a cycle of its own.
std::string selectionName(const std::optional<std::string>& titlePattern, bool fitOnly) {
    return std::string(fitOnly ? "fit" : "any") + (titlePattern ? " " + *titlePattern : "");
}

// The comma keeps different lists apart before hashing: 1 and 12 give "1,12,", while 11 and 2 give
// "11,2,".
std::string membersWord(const std::vector<int>& members) {
    std::string bytes;
    for (const int n : members) {
        bytes += std::to_string(n);
        bytes += ',';
    }
    return std::to_string(BytesHash(bytes));
}

// The next record of the selection's cycle.
DrawnRecord fromCycle(const DrawScope& scope, const CycleSource& source,
                      const std::vector<int>& members, platform::RandomSource& random) {
    const CycleDraw next = NextInCycle(scope.dataFolder, source, members, random);
    // An empty list stands for all records, so index 0 is record 1; otherwise the index points
    // into the list, and index 1 of 3, 7, 9 is record 7.
    const int record = members.empty() ? next.index + 1 : members[static_cast<size_t>(next.index)];
    return {record, {}, next.warning};
}

}  // namespace

int DrawRecordNumber(platform::RandomSource& random, int count) {
    // A draw of 0 is drawn again; a source stuck at 0 must not hold the program.
    constexpr int kMaxDraws = 1000;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // With count 4, a value of 0.5 gives 2, and 0.1 gives 0, which is drawn again; turning 0
        // into 1 instead would make record 1 twice as likely as the others.
        const auto r = static_cast<int>(std::floor(random.next() * (count + 1)));
        if (r > 0) {
            return std::min(r, count);
        }
    }
    return 1;
}

std::vector<int> SelectedRecords(const TitleCache& titles,
                                 const std::optional<std::string>& titlePattern, bool fitOnly) {
    std::vector<int> records;
    // Room for all, of which only what is written is ever touched.
    records.reserve(static_cast<size_t>(titles.count));
    const std::optional<TitlePattern> pattern =
        titlePattern ? std::optional<TitlePattern>(TitlePattern(*titlePattern)) : std::nullopt;
    ForEachCachedTitle(titles, [&](int n, const CachedTitle& entry) {
        if ((!fitOnly || !ExceedsCommonLimit(entry.size)) &&
            (!pattern || pattern->matches(entry.title))) {
            records.push_back(n);
        }
    });
    return records;
}

std::string NothingSelected(const std::optional<std::string>& titlePattern, bool fitOnly) {
    const std::string limit = " fits in" + NumberText(CommonLineLimit) + " lines of" +
                              NumberText(CommonColumnLimit) + " columns.";
    if (!titlePattern) {
        return "No signature" + limit;
    }
    const std::string matching = "title matches \"" + *titlePattern + "\"";
    return fitOnly ? "No signature whose " + matching + limit : "No signature " + matching + ".";
}

DrawnRecord DrawRecord(const Settings& settings, const HeaderFooter& blocks, const DrawScope& scope,
                       int recordCount, platform::RandomSource& random) {
    const bool fitOnly = scope.fitOnly || settings.DrawOnlyFitting;
    const std::string selection = selectionName(scope.titlePattern, fitOnly);
    if (!fitOnly && !scope.titlePattern) {
        if (!settings.DrawWithoutRepeats) {
            return {DrawRecordNumber(random, recordCount), {}, {}};
        }
        const std::optional<FileIdentity> database = IdentifyFile(settings.SigDBaseFile);
        const std::string source =
            (database ? database->text() : "unknown") + ":" + std::to_string(recordCount);
        return fromCycle(scope, {selection, source, recordCount}, {}, random);
    }
    const TitleCache titles = LoadTitleCache(settings, blocks, scope.dataFolder);
    if (!titles.read) {
        return {0, titles.message, {}};
    }
    const std::vector<int> members = SelectedRecords(titles, scope.titlePattern, fitOnly);
    const int size = static_cast<int>(members.size());
    // This must come before both draws below: DrawRecordNumber needs a count of at least 1, and
    // fromCycle would take an empty list for the whole database.
    if (size == 0) {
        return {0, NothingSelected(scope.titlePattern, fitOnly), {}};
    }
    if (!settings.DrawWithoutRepeats) {
        return {members[static_cast<size_t>(DrawRecordNumber(random, size) - 1)], {}, {}};
    }
    // The members are part of the source, so an edited title that changes which records match
    // changes it even when their number stays the same.
    const std::string source = titles.database.text() + ":" + membersWord(members);
    return fromCycle(scope, {selection, source, size}, members, random);
}

}  // namespace qbx::signatures
