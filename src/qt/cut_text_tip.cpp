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
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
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
