/*
 * Turns the bytes of a signature file into title and text pairs in one pass. The input is decoded
 * to UTF-8 as a whole, then a small state machine takes it line by line, and a CutText gathers
 * each entry's text until the entry closes or the input ends.
 */
#include "formats/import_file.h"

#include "base/text.h"
#include "formats/cp1252.h"
#include "formats/sig_record.h"

namespace qbx::formats {

namespace {

enum class Place { Outside, SkippedLine, Text };

// A text being collected, cut at the field's width in characters.
class CutText {
public:
    explicit CutText(size_t width) : room_(width) {}

    // Room is counted in characters, not bytes: with 3 left, a piece of 5 adds its first 3 and
    // later pieces are ignored.
    void append(std::string_view piece) {
        if (room_ == 0) {
            return;
        }
        const size_t length = Utf8Length(piece);
        if (length <= room_) {
            text_ += piece;
            room_ -= length;
        } else {
            text_ += Utf8Prefix(piece, room_);
            room_ = 0;
        }
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
    size_t room_;
};

}  // namespace

ImportFileContents ParseImportFile(std::string_view bytes) {
    const std::string text = decodeWindowsText(bytes);
    ImportFileContents contents;
    Place place = Place::Outside;
    std::string title;
    CutText body(kTextWidth);

    // Title and body are moved out here, so both are reset for the next entry; a new CutText also
    // brings back the full room.
    const auto finishEntry = [&] {
        contents.signatures.push_back({std::move(title), body.take()});
        title.clear();
        body = CutText(kTextWidth);
        place = Place::Outside;
    };

    // Lines are taken in place: a file of many entries is not copied line by line.
    for (size_t start = 0; start < text.size();) {
        // The loop has no step of its own: it relies on LineAt to move start past the line.
        const std::string_view line = LineAt(text, start);
        switch (place) {
            case Place::Outside:
                if (StartsWith(line, kSignatureHeader)) {
                    title = Utf8Prefix(line.substr(kSignatureHeader.size()), kTitleWidth);
                    place = Place::SkippedLine;
                }
                break;
            case Place::SkippedLine:
                if (line == kEntryEnd) {
                    finishEntry();
                } else {
                    place = Place::Text;
                }
                break;
            case Place::Text:
                if (line == kEntryEnd) {
                    finishEntry();
                } else {
                    // The line break uses room too: a line of 10 characters takes 12 of the 5000.
                    body.append(line);
                    body.append(NewLine);
                }
                break;
        }
    }
    if (place != Place::Outside) {
        contents.endsInsideEntry = true;
        finishEntry();
    }
    return contents;
}

}  // namespace qbx::formats
