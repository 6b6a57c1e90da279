/*
 * Frames a record's text with its header and footer, then turns the block into file bytes by one
 * of two routes: the LF route drops blank lines at the end, the CR LF route keeps them.
 */
#include "signatures/signature_block.h"

#include "base/text.h"
#include "signatures/signature_size.h"

namespace qbx::signatures {

std::string ComposeSignatureBlock(const Settings& settings, const HeaderFooter& blocks,
                                  const std::string& text) {
    std::string block;
    if (settings.UseHeaders) {
        block += JoinLines(blocks.HeaderLines);
    }
    block += text;
    if (settings.UseFooters) {
        block += JoinLines(blocks.FooterLines);
    }
    return block;
}

std::string TargetFileBytes(const std::string& block, LineEnds lineEnds) {
    std::string bytes;
    if (lineEnds == LineEnds::LF) {
        // Only a last line without its own line end grows, by one byte; an empty block gives no
        // bytes.
        bytes.reserve(block.size() + 1);
        for (const std::string_view line : LinesAsWritten(block)) {
            bytes += line;
            bytes += '\n';
        }
        return bytes;
    }
    // The specified bytes: every line end as CR LF, and one more after the block.
    bytes.reserve(block.size() + NewLine.size());
    for (size_t i = 0; i < block.size(); ++i) {
        const char c = block[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts once, so "a\r\nb" gets two line ends, the second from after the
            // loop.
            if (c == '\r' && i + 1 < block.size() && block[i + 1] == '\n') {
                ++i;
            }
            bytes += NewLine;
        } else {
            bytes += c;
        }
    }
    bytes += NewLine;
    return bytes;
}

}  // namespace qbx::signatures
