#include "signatures/rotation_cycle.h"

#include <optional>
#include <sstream>

#include "base/advisory_lock.h"
#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/hashing.h"
#include "base/text.h"

namespace qbx::signatures {

namespace {

constexpr std::string_view kFirstLine = "quillbox cycle 1";
// Enough for every identity and pattern a user keeps; the least recently used go.
constexpr size_t kMaxCycles = 64;
// A selection or source longer than this is kept as its hash.
constexpr size_t kLongestWord = 256;
constexpr size_t kMaxFileBytes = 64 * 1024;

// The longest line and file the program writes: a selection in hexadecimal, a source, and
// five numbers of at most 20 characters each.
constexpr size_t kLongestLine = (1 + 2 * kLongestWord) + 1 + kLongestWord + 5 * (1 + 20) + 1;
constexpr size_t kLongestEnd = 4 + 20 + 1 + 20 + 1;
static_assert(kFirstLine.size() + 1 + kMaxCycles * kLongestLine + kLongestEnd <= kMaxFileBytes,
              "a file of the most cycles must fit the limit its reader holds it to");

struct Cycle {
    std::string selection;  // as selectionWord gives it
    std::string source;     // as sourceWord gives it
    int size = 0;
    std::uint64_t seed = 0;
    int offset = 0;
    int drawn = 0;
    int last = 0;
};

std::string lineOf(const Cycle& c) {
    std::ostringstream line;
    line << c.selection << ' ' << c.source << ' ' << c.size << ' ' << c.seed << ' ' << c.offset
         << ' ' << c.drawn << ' ' << c.last << '\n';
    return line.str();
}

std::optional<Cycle> parsedCycle(const std::string& line) {
    std::istringstream fields(line);
    Cycle c;
    std::string rest;
    if (!(fields >> c.selection >> c.source >> c.size >> c.seed >> c.offset >> c.drawn >> c.last) ||
        (fields >> rest) || c.size < 1 || c.offset < 0 || c.offset > 1 || c.drawn < 0 ||
        c.drawn > c.size) {
        return std::nullopt;
    }
    return c;
}

std::string hashText(std::string_view bytes) {
    return std::to_string(BytesHash(bytes));
}

// The selection as the file names it: its bytes in hexadecimal, or its hash when longer
// than the file keeps.
std::string selectionWord(std::string_view selection) {
    return selection.size() > kLongestWord ? "h" + hashText(selection) : HexWord(selection);
}

// The source as the file keeps it: the word, or its hash when longer.
std::string sourceWord(std::string_view source) {
    return source.size() > kLongestWord ? "h" + hashText(source) : std::string(source);
}

// The cycles of a file; none when it is missing, short or damaged.
std::vector<Cycle> parsedCycles(const std::string& bytes) {
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.size() < 2 || lines.front() != kFirstLine || !EndsWith(bytes, "\n")) {
        return {};
    }
    const size_t endAt = bytes.rfind('\n', bytes.size() - 2) + 1;
    const std::string expectedEnd = "end " + std::to_string(lines.size() - 2) + " " +
                                    hashText(std::string_view(bytes).substr(0, endAt));
    if (lines.back() != expectedEnd) {
        return {};
    }
    std::vector<Cycle> cycles;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::optional<Cycle> cycle = parsedCycle(lines[i]);
        if (!cycle) {
            return {};
        }
        cycles.push_back(*cycle);
    }
    return cycles;
}

std::string cyclesBytes(const std::vector<Cycle>& cycles) {
    std::string bytes = std::string(kFirstLine) + "\n";
    for (const Cycle& cycle : cycles) {
        bytes += lineOf(cycle);
    }
    return bytes + "end " + std::to_string(cycles.size()) + " " + hashText(bytes) + "\n";
}

std::uint64_t drawnSeed(platform::RandomSource& random) {
    const auto high = static_cast<std::uint64_t>(random.next() * 4294967296.0);
    const auto low = static_cast<std::uint64_t>(random.next() * 4294967296.0);
    return MixBits((high << 32) ^ low);
}

int recordOf(const std::vector<int>& members, int index) {
    return members.empty() ? index + 1 : members[static_cast<size_t>(index)];
}

// The cycles the file keeps; none when it is missing, longer than the program writes it,
// short or damaged.
std::vector<Cycle> readCycles(const std::string& path) {
    const std::optional<std::string> bytes = ReadOwnFile(path, kMaxFileBytes, nullptr);
    return bytes ? parsedCycles(*bytes) : std::vector<Cycle>();
}

// Takes the selection's cycle out of the list: a new one, of no source, when it has none.
Cycle takeCycle(std::vector<Cycle>& cycles, const std::string& selection) {
    for (auto it = cycles.begin(); it != cycles.end(); ++it) {
        if (it->selection == selection) {
            Cycle cycle = std::move(*it);
            cycles.erase(it);
            return cycle;
        }
    }
    Cycle fresh;
    fresh.selection = selection;
    return fresh;
}

// Whether the cycle goes on: drawn from the same source, of the same size, and not done.
bool continues(const Cycle& cycle, const CycleSource& source) {
    return cycle.source == sourceWord(source.source) && cycle.size == source.size &&
           cycle.drawn < cycle.size;
}

// A fresh cycle whose first record is not the one drawn last, when there is another.
void startCycle(Cycle& cycle, const CycleSource& source, const std::vector<int>& members,
                platform::RandomSource& random) {
    cycle.source = sourceWord(source.source);
    cycle.size = source.size;
    cycle.seed = drawnSeed(random);
    cycle.drawn = 0;
    // Position 1 holds another record than position 0, so one step aside is enough.
    const int first = recordOf(members, PermutedPosition(cycle.seed, cycle.size, 0));
    cycle.offset = cycle.size > 1 && first == cycle.last ? 1 : 0;
}

// The cycle's next index; the record it selects becomes the last drawn.
int drawNext(Cycle& cycle, const std::vector<int>& members) {
    const int index =
        PermutedPosition(cycle.seed, cycle.size, (cycle.drawn + cycle.offset) % cycle.size);
    ++cycle.drawn;
    cycle.last = recordOf(members, index);
    return index;
}

// Puts the cycle first, as the most recently used; the least recently used beyond the
// most the file keeps go.
void keepFirst(std::vector<Cycle>& cycles, Cycle cycle) {
    cycles.insert(cycles.begin(), std::move(cycle));
    if (cycles.size() > kMaxCycles) {
        cycles.resize(kMaxCycles);
    }
}

bool writeCycles(const std::string& path, const std::vector<Cycle>& cycles, std::string* error) {
    return ReplaceWholeFile(path, cyclesBytes(cycles), error, SystemFileCalls(),
                            FileOwner::Program);
}

}  // namespace

int PermutedPosition(std::uint64_t seed, int size, int i) {
    // A balanced Feistel network over the smallest even number of bits that holds size,
    // walked again while it lands beyond the end: a bijection of 0 to size - 1.
    int bits = 2;
    while ((1LL << bits) < size) {
        bits += 2;
    }
    const int half = bits / 2;
    const std::uint64_t mask = (1ULL << half) - 1;
    auto x = static_cast<std::uint64_t>(i);
    do {
        std::uint64_t left = x >> half;
        std::uint64_t right = x & mask;
        for (std::uint64_t round = 0; round < 4; ++round) {
            const std::uint64_t next = left ^ (MixBits(seed ^ (round << 56) ^ right) & mask);
            left = right;
            right = next;
        }
        x = (left << half) | right;
    } while (x >= static_cast<std::uint64_t>(size));
    return static_cast<int>(x);
}

CycleDraw NextInCycle(const std::string& dataFolder, const CycleSource& source,
                      const std::vector<int>& members, platform::RandomSource& random) {
    std::string error;
    AdvisoryLock lock;
    const bool locked = lock.lockFolder(dataFolder, &error) == AdvisoryLock::State::Held;
    const std::string path = PathInFolder(dataFolder, CycleFileName);
    std::vector<Cycle> cycles = locked ? readCycles(path) : std::vector<Cycle>();
    Cycle cycle = takeCycle(cycles, selectionWord(source.selection));
    if (!continues(cycle, source)) {
        startCycle(cycle, source, members, random);
    }
    CycleDraw draw;
    draw.index = drawNext(cycle, members);
    keepFirst(cycles, std::move(cycle));
    if (!locked || !writeCycles(path, cycles, &error)) {
        draw.warning = "The rotation file " + path + " could not be kept: " + error +
                       "; the next draw may repeat a signature.";
    }
    return draw;
}

}  // namespace qbx::signatures
