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

bool isCut(QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return labelTextRoom(*label).cut();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return lineIsCut(*edit);
    }
    return false;
}

}  // namespace

TextRoom labelTextRoom(const QLabel& label) {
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
            .boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), flags, label.text())
            .size();
    return {needed, room.size()};
}

void applyToolTip(const ui::Control& control, QWidget& widget) {
    if (!control.toolTip().empty()) {
        widget.setToolTip(toWidgetText(control.toolTip()));
        return;
    }
    widget.setToolTip(isCut(widget) ? toWidgetText(control.text()) : QString());
}

}  // namespace qbx::qt
