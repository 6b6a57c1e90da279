#include "signatures/title_cache.h"

#include <algorithm>
#include <optional>

#include "base/file_replacement.h"
#include "base/hashing.h"
#include "base/text.h"
#include "signatures/signature_block.h"
#include "signatures/signature_table.h"

namespace qbx::signatures {

namespace {

constexpr std::string_view kFirstLine = "quillbox cache 1\n";

// Reads an unsigned number and the one separator after it.
bool readNumber(std::string_view bytes, size_t& at, char separator, unsigned long long& number) {
    const size_t start = at;
    number = 0;
    constexpr unsigned long long kLargest = ~0ULL;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
        const auto digit = static_cast<unsigned long long>(bytes[at] - '0');
        if (number > (kLargest - digit) / 10) {
            return false;
        }
        number = number * 10 + digit;
        ++at;
    }
    if (at == start || at >= bytes.size() || bytes[at] != separator) {
        return false;
    }
    ++at;
    return true;
}

// What the title cache must say to describe this database and these blocks; the counts and
// the body's hash follow it.
std::string describedAs(const Settings& settings, const HeaderFooter& blocks,
                        const FileIdentity& database) {
    const std::string frame = ComposeSignatureBlock(settings, blocks, std::string(1, '\0'));
    return HexWord(settings.SigDBaseFile) + " " + database.text() + " " +
           std::to_string(BytesHash(frame)) + " ";
}

// Checks that the body holds this many entries and a last line, and takes the warning
// from that line; false when it is damaged.
bool parseBody(std::string_view body, unsigned long long records, TitleCache& titles) {
    size_t at = 0;
    CachedTitle entry;
    for (unsigned long long n = 0; n < records; ++n) {
        if (!ReadCachedTitle(body, at, entry)) {
            return false;
        }
    }
    if (at >= body.size() || body.back() != '\n') {
        return false;
    }
    titles.count = static_cast<int>(records);
    titles.warning = std::string(body.substr(at, body.size() - at - 1));
    return titles.warning.find('\n') == std::string::npos;
}

// Takes the title cache from its bytes when they describe what is asked for.
bool parseCache(std::string_view bytes, const std::string& described, TitleCache& titles) {
    if (!StartsWith(bytes, kFirstLine) || !StartsWith(bytes.substr(kFirstLine.size()), described)) {
        return false;
    }
    size_t at = kFirstLine.size() + described.size();
    unsigned long long records = 0;
    unsigned long long bodyLength = 0;
    unsigned long long hash = 0;
    if (!readNumber(bytes, at, ' ', records) || !readNumber(bytes, at, ' ', bodyLength) ||
        !readNumber(bytes, at, '\n', hash) || bodyLength != bytes.size() - at ||
        records > static_cast<unsigned long long>(formats::kMaxRecords)) {
        return false;
    }
    const std::string_view body = bytes.substr(at);
    if (BytesHash(body) != hash || !parseBody(body, records, titles)) {
        titles.count = 0;
        return false;
    }
    titles.bodyAt = at;
    return true;
}

std::string cacheBytes(const std::string& described, const TableRead& read,
                       const std::vector<SignatureSize>& sizes) {
    std::string body;
    for (int n = 1; n <= read.table.count; ++n) {
        const std::string title = read.table.titleOf(n);
        const SignatureSize& size = sizes[static_cast<size_t>(n - 1)];
        body += std::to_string(size.lines) + " " + std::to_string(size.widest) + " " +
                std::to_string(title.size()) + ":" + title + "\n";
    }
    body += read.message + "\n";
    return std::string(kFirstLine) + described + std::to_string(read.table.count) + " " +
           std::to_string(body.size()) + " " + std::to_string(BytesHash(body)) + "\n" + body;
}

}  // namespace

bool ReadCachedTitle(std::string_view body, size_t& at, CachedTitle& entry) {
    unsigned long long lines = 0;
    unsigned long long widest = 0;
    unsigned long long length = 0;
    if (!readNumber(body, at, ' ', lines) || !readNumber(body, at, ' ', widest) ||
        !readNumber(body, at, ':', length) || length >= body.size() - at ||
        body[at + length] != '\n' || lines > 1'000'000 || widest > 1'000'000) {
        return false;
    }
    entry = {body.substr(at, length), {static_cast<int>(lines), static_cast<int>(widest)}};
    at += length + 1;
    return true;
}

std::string_view TitleCacheBody(const TitleCache& titles) {
    const std::string_view bytes =
        titles.built.empty() ? titles.mapped.bytes() : std::string_view(titles.built);
    return bytes.substr(std::min(titles.bodyAt, bytes.size()));
}

TitleCache LoadTitleCache(const Settings& settings, const HeaderFooter& blocks,
                          const std::string& dataFolder) {
    TitleCache titles;
    const std::string path = PathInFolder(dataFolder, TitleCacheFileName);
    const std::optional<FileIdentity> before = IdentifyFile(settings.SigDBaseFile);
    if (before) {
        titles.database = *before;
        const std::string described = describedAs(settings, blocks, *before);
        if (titles.mapped.map(path, FileOwner::Program) &&
            parseCache(titles.mapped.bytes(), described, titles)) {
            titles.read = true;
            return titles;
        }
        titles.mapped = MappedFile();
    }
    const TableRead read = ReadSignatureTable(settings.SigDBaseFile, formats::RecordTexts::Read);
    if (!read.read) {
        titles.message = read.message;
        return titles;
    }
    std::vector<SignatureSize> sizes;
    sizes.reserve(read.SigText.size());
    for (const std::string& text : read.SigText) {
        sizes.push_back(MeasureSignature(ComposeSignatureBlock(settings, blocks, text)));
    }
    // A database that changed while it was read, or whose change the clock may not yet
    // show, is described for this run only.
    const std::optional<FileIdentity> after = IdentifyFile(settings.SigDBaseFile);
    // Nor is one whose read left out an import: the import's end would not change it.
    const bool keep =
        before && after && *after == *before && !ChangedJustNow(*after) && !read.importLeftOut;
    const std::string described = describedAs(settings, blocks, before ? *before : FileIdentity());
    titles.built = cacheBytes(described, read, sizes);
    // A cache that cannot be written costs the next run one more full read, nothing else.
    if (keep) {
        ReplaceWholeFile(path, titles.built, nullptr, SystemFileCalls(), FileOwner::Program);
    }
    titles.read = parseCache(titles.built, described, titles);
    return titles;
}

}  // namespace qbx::signatures
