/*
 * Converts between a header or footer block's lines and its file's bytes, decoding the text before
 * looking for line ends.
 */
#include "formats/block_file.h"

#include "base/text.h"
#include "formats/cp1252.h"

namespace qbx::formats {

std::vector<std::string> BlockFileLines(std::string_view bytes) {
    const std::string text = decodeWindowsText(bytes);
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            line.clear();
            open = false;
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += text[i];
            open = true;
        }
    }
    // "a\r\nb" gives two lines, but "a\r\n" only one.
    if (open) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string BlockFileBytes(const std::vector<std::string>& lines) {
    return JoinLines(lines);
}

}  // namespace qbx::formats
