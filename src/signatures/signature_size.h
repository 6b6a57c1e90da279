#pragma once

// The size of a composed signature as a newsreader judges it: its lines and its widest
// line in columns. Many newsreaders and mailers ask for at most 4 lines of at most 80
// columns (slrn refuses to post a longer one); the program only says so, it refuses
// nothing.

#include <string>
#include <string_view>
#include <vector>

namespace qbx::signatures {

inline constexpr int CommonLineLimit = 4;
inline constexpr int CommonColumnLimit = 80;

struct SignatureSize {
    int lines = 0;
    int widest = 0;  // columns of the widest line

    bool operator==(const SignatureSize& other) const {
        return lines == other.lines && widest == other.widest;
    }
};

// The lines of a block (ending at CR LF, CR or LF) as the newsreader gets them: without
// the empty or blank lines at its end, which slrn would count against its limit.
// They are views into the block.
std::vector<std::string_view> LinesAsWritten(std::string_view block);

// Measures the lines a block writes. A first line "-- " (the delimiter a newsreader may
// add itself) does not count; a tab advances to the next multiple of 8 columns, a wide
// character takes 2.
SignatureSize MeasureSignature(std::string_view block);

bool ExceedsCommonLimit(const SignatureSize& size);

// "3 lines, the widest 72 columns"
std::string SizeText(const SignatureSize& size);

// The hint a signature box carries: "Signature size: " and the size.
std::string SizeToolTip(const SignatureSize& size);

// One sentence, with a blank before it, when the size exceeds the common limit; empty
// otherwise.
std::string SizeWarning(const SignatureSize& size);

}  // namespace qbx::signatures
