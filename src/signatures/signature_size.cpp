/*
 * Measures a signature in lines and columns, tests the result against the common limit and words
 * it for the user. MeasureSignature() counts the lines that LinesAsWritten() leaves, the same ones
 * an LF target file receives, so the size shown matches that file.
 */
#include "signatures/signature_size.h"

#include <algorithm>
#include <vector>

#include "base/column_width.h"
#include "base/text.h"

namespace qbx::signatures {

namespace {

constexpr std::string_view kDelimiter = "-- ";

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string counted(int number, const char* one, const char* many) {
    return std::to_string(number) + " " + (number == 1 ? one : many);
}

}  // namespace

std::vector<std::string_view> LinesAsWritten(std::string_view block) {
    std::vector<std::string_view> lines = LineViews(block);
    // Blank lines go only from the end: of "a", "", "b", " " the first three stay. The views point
    // into the block, which must outlive them.
    while (!lines.empty() && isBlank(lines.back())) {
        lines.pop_back();
    }
    return lines;
}

SignatureSize MeasureSignature(std::string_view block) {
    const std::vector<std::string_view> lines = LinesAsWritten(block);
    auto first = lines.begin();
    const auto last = lines.end();
    // Only an exact "-- " on the first line is left out of the count: followed by two lines it
    // measures 2, while "--" without the space would make it 3.
    if (first != last && *first == kDelimiter) {
        ++first;
    }
    SignatureSize size;
    size.lines = static_cast<int>(last - first);
    for (auto line = first; line != last; ++line) {
        size.widest = std::max(size.widest, LineColumns(*line));
    }
    return size;
}

bool ExceedsCommonLimit(const SignatureSize& size) {
    // The limits themselves still pass: 4 lines of 80 columns fit, a fifth line or an 81st column
    // does not.
    return size.lines > CommonLineLimit || size.widest > CommonColumnLimit;
}

std::string SizeText(const SignatureSize& size) {
    return counted(size.lines, "line", "lines") + ", the widest " +
           counted(size.widest, "column", "columns");
}

std::string SizeToolTip(const SignatureSize& size) {
    return "Signature size: " + SizeText(size);
}

std::string SizeWarning(const SignatureSize& size) {
    if (!ExceedsCommonLimit(size)) {
        return {};
    }
    return " The signature has " + SizeText(size) + ": more than the" +
           NumberText(CommonLineLimit) + " lines of at most" + NumberText(CommonColumnLimit) +
           " columns that many newsreaders accept.";
}

}  // namespace qbx::signatures
