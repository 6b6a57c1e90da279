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

struct Cycle {
    std::string selection;  // hexadecimal
    std::string source;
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

// A fresh cycle whose first record is not the one drawn last, when there is another.
void startCycle(Cycle& cycle, int size, const std::vector<int>& members,
                platform::RandomSource& random) {
    cycle.size = size;
    cycle.seed = drawnSeed(random);
    cycle.drawn = 0;
    // Position 1 holds another record than position 0, so one step aside is enough.
    cycle.offset =
        size > 1 && recordOf(members, PermutedPosition(cycle.seed, size, 0)) == cycle.last ? 1 : 0;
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
    CycleDraw draw;
    std::string error;
    AdvisoryLock lock;
    const bool locked = lock.lockFolder(dataFolder, &error) == AdvisoryLock::State::Held;
    const std::string path = PathInFolder(dataFolder, CycleFileName);
    std::vector<Cycle> cycles;
    if (locked && FileExists(path)) {
        if (const std::optional<std::string> bytes = ReadWholeFile(path, nullptr)) {
            cycles = parsedCycles(*bytes);
        }
    }
    Cycle cycle;
    cycle.selection = HexWord(source.selection);
    for (auto it = cycles.begin(); it != cycles.end(); ++it) {
        if (it->selection == cycle.selection) {
            cycle = *it;
            cycles.erase(it);
            break;
        }
    }
    if (cycle.source != source.source || cycle.size != source.size || cycle.drawn >= cycle.size) {
        cycle.source = source.source;
        startCycle(cycle, source.size, members, random);
    }
    draw.index =
        PermutedPosition(cycle.seed, cycle.size, (cycle.drawn + cycle.offset) % cycle.size);
    ++cycle.drawn;
    cycle.last = recordOf(members, draw.index);
    cycles.insert(cycles.begin(), cycle);
    if (cycles.size() > kMaxCycles) {
        cycles.resize(kMaxCycles);
    }
    if (!locked ||
        !ReplaceWholeFile(path, cyclesBytes(cycles), &error, SystemFileCalls(), FileOwner::Program)) {
        draw.warning = "The rotation file " + path + " could not be kept: " + error +
                       "; the next draw may repeat a signature.";
    }
    return draw;
}

}  // namespace qbx::signatures
