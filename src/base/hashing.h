#pragma once

// The hashes the program keeps in its own files, draws its orders from and names its
// temporary files with.

#include <cstdint>
#include <string_view>

namespace qbx {

// splitmix64's finaliser: every bit of the value spreads over every bit of the result,
// and no two values give the same result.
std::uint64_t MixBits(std::uint64_t value);

// A 64-bit hash of bytes, quick enough for the whole title cache on every run. It is a
// hash of the program's own in the manner of FNV-1a: FNV's 64-bit offset basis and prime,
// but taking 8 bytes at a time (as a word in the machine's byte order) with a shift that
// folds the high bits back after each multiplication, then the bytes left over one at a
// time, and the length last. It tells a damaged or stale file from a sound one; it is no
// defence against a file made to collide, and it is not FNV-1a's value.
std::uint64_t BytesHash(std::string_view bytes);

}  // namespace qbx
