#include "qt/cut_text_tip.h"

#include <QLineEdit>
#include <QStyle>

#include "qt/text_edge.h"

namespace qbx::qt {

namespace {

// QLineEdit keeps this many pixels between its frame and its text on either side.
constexpr int kLineEditMargin = 2;

bool lineIsCut(const QLineEdit& edit) {
    const int frame = edit.hasFrame()
                          ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit)
                          : 0;
    const int room = edit.width() - 2 * (frame + kLineEditMargin);
    return edit.fontMetrics().horizontalAdvance(edit.text()) > room;
}

bool isCut(const ui::Control& control, QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // Measured whole: an elided label shows less than its text.
        return labelTextRoom(*label, toWidgetText(control.text())).cut();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return lineIsCut(*edit);
    }
    return false;
}

}  // namespace

TextRoom labelTextRoom(const QLabel& label) {
    return labelTextRoom(label, label.text());
}

TextRoom labelTextRoom(const QLabel& label, const QString& text) {
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    // A label with a frame and no indent of its own keeps half an "x" clear of the frame on
    // the side its text is aligned to, and wraps its text within what is left. Only the
    // width is narrowed here: the wrap comes from the width, and the lines' height is
    // measured against the whole contents.
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0) {
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    }
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (indent > 0) {
        room.adjust(align & Qt::AlignLeft ? indent : 0, 0, align & Qt::AlignRight ? -indent : 0, 0);
    }
    const int flags =
        static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QSize needed =
        label.fontMetrics()
            .boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), flags, text)
            .size();
    return {needed, room.size()};
}

void showElided(QLabel& label, const QString& whole) {
    if (!labelTextRoom(label, whole).cut()) {
        label.setText(whole);
        return;
    }
    const QChar ellipsis(0x2026);
    const auto cutAt = [&whole, ellipsis](int length) {
        // Never between the two halves of a surrogate pair.
        if (length > 0 && length < whole.size() && whole.at(length).isLowSurrogate()) {
            --length;
        }
        QString cut = whole.left(length);
        while (!cut.isEmpty() && cut.back().isSpace()) {
            cut.chop(1);
        }
        return cut + ellipsis;
    };
    // The longest beginning that fits with its "…".
    int fits = 0;
    int tooLong = static_cast<int>(whole.size());
    while (tooLong - fits > 1) {
        const int middle = fits + (tooLong - fits) / 2;
        (labelTextRoom(label, cutAt(middle)).cut() ? tooLong : fits) = middle;
    }
    label.setText(cutAt(fits));
}

void applyToolTip(const ui::Control& control, QWidget& widget) {
    if (!control.toolTip().empty()) {
        widget.setToolTip(toWidgetText(control.toolTip()));
        return;
    }
    widget.setToolTip(isCut(control, widget) ? toWidgetText(control.text()) : QString());
}

}  // namespace qbx::qt
