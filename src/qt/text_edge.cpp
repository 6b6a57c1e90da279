/*
 * Text is converted whole by swapping line ends and encoding, whereas positions are converted by
 * walking the model text from its start. Both position functions share stepAt, which keeps a byte
 * count and a UTF-16 count moving together, so their cost grows with the position.
 */
#include "qt/text_edge.h"

#include <algorithm>

namespace qbx::qt {

namespace {

bool startsLineEnd(std::string_view text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
}

// One step through a model text: how many bytes the character at `at` takes (a CR LF
// counts as one character) and how many UTF-16 units it becomes in the widget.
struct Step {
    std::size_t bytes;
    int units;
};

Step stepAt(std::string_view text, std::size_t at) {
    if (startsLineEnd(text, at)) {
        return {2, 1};
    }
    // The lead byte gives the length of a UTF-8 sequence: "é" is 2 bytes and 1 unit, an emoji of 4
    // bytes is a surrogate pair, so 2 units. The length is cut at the end of the text so that a
    // broken last character cannot carry the position past it.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 1;
    if (lead >= 0xF0) {
        bytes = 4;
    } else if (lead >= 0xE0) {
        bytes = 3;
    } else if (lead >= 0xC0) {
        bytes = 2;
    }
    return {std::min(bytes, text.size() - at), bytes == 4 ? 2 : 1};
}

}  // namespace

QString toWidgetText(std::string_view modelText) {
    QString text = QString::fromUtf8(modelText.data(), static_cast<qsizetype>(modelText.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string toModelText(const QString& widgetText) {
    QString text = widgetText;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}

// Negative positions count as 0 and those past the end as the end. In "a\r\nb" position 3 gives 2;
// position 2, between CR and LF, also gives 2, since a character once begun is counted whole.
int toWidgetPosition(std::string_view modelText, int modelPosition) {
    const std::size_t end =
        std::min(modelText.size(), static_cast<std::size_t>(std::max(modelPosition, 0)));
    int units = 0;
    for (std::size_t at = 0; at < end;) {
        const Step step = stepAt(modelText, at);
        at += step.bytes;
        units += step.units;
    }
    return units;
}

// In "a\r\nb" widget position 2 gives byte 3. A position of 0 or less gives 0, and one past the
// end gives the text's size.
int toModelPosition(std::string_view modelText, int widgetPosition) {
    std::size_t at = 0;
    for (int units = 0; at < modelText.size() && units < widgetPosition;) {
        const Step step = stepAt(modelText, at);
        at += step.bytes;
        units += step.units;
    }
    return static_cast<int>(at);
}

}  // namespace qbx::qt
