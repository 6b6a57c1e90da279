#pragma once

// Drawing without repeats: each selection of records (all of them, or those a title
// pattern and the size limit select) goes through a shuffled cycle, so that no record
// comes again before every other of the selection has had its turn, and, with two or
// more, none follows itself where one cycle ends and the next begins.
//
// The cycles live in one file in the data folder, shared by the window and every
// command-line run, read, changed and replaced under a lock on the folder. The file is
// text, one cycle a line, the most recently used first, 64 cycles at most:
//
//   quillbox cycle 1
//   <selection> <source> <size> <seed> <offset> <drawn> <last>
//   ...
//   end <number of cycles> <hash of the lines before>
//
// <selection> names the selection in hexadecimal after an "x"; <source> is what the
// selection was drawn from (the database file's identity and the selected records); a
// cycle whose source changed starts again. Either, longer than 256 bytes, is kept as "h"
// and its hash, so that no file is longer than 64 KiB. The order of a cycle is not
// stored: draw k of a cycle is position (k + offset) mod size of the permutation that
// <seed> gives, <drawn> draws are done, and <last> is the record drawn last. A short,
// damaged or longer file counts as no file, and is not read at all when it is longer:
// every selection starts a new cycle.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace qbx::signatures {

inline constexpr const char* CycleFileName = "cycle.dat";

// The selection a cycle belongs to, and the records it selects from.
struct CycleSource {
    std::string selection;  // any bytes
    std::string source;     // one word without blanks
    int size = 0;           // the number of selected records, at least 1
};

struct CycleDraw {
    int index = 0;        // 0 to size - 1, into the selected records
    std::string warning;  // the cycle could not be kept; the draw stands
};

// The position of i in a permutation of 0 to size - 1 that seed chooses.
int PermutedPosition(std::uint64_t seed, int size, int i);

// Takes the next index of the selection's cycle. members[i] is the record that index i
// selects (no members: index i is record i + 1), for the rule at the seam.
CycleDraw NextInCycle(const std::string& dataFolder, const CycleSource& source,
                      const std::vector<int>& members, platform::RandomSource& random);

}  // namespace qbx::signatures
