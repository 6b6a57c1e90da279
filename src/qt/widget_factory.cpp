#include "qt/widget_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "qt/tab_strip_widget.h"

namespace qbx::qt {

namespace {

QColor toQColor(int rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

void applyColors(QWidget& widget, const ui::Style& style) {
    QPalette palette = widget.palette();
    if (style.foreColor >= 0) {
        palette.setColor(QPalette::WindowText, toQColor(style.foreColor));
        palette.setColor(QPalette::Text, toQColor(style.foreColor));
        palette.setColor(QPalette::ButtonText, toQColor(style.foreColor));
    }
    if (style.backColor >= 0) {
        palette.setColor(QPalette::Window, toQColor(style.backColor));
        palette.setColor(QPalette::Base, toQColor(style.backColor));
        palette.setColor(QPalette::Button, toQColor(style.backColor));
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(style.backColor >= 0 && !style.transparent);
}

Qt::Alignment horizontalAlignment(ui::Align align) {
    switch (align) {
        case ui::Align::Center:
            return Qt::AlignHCenter;
        case ui::Align::Right:
            return Qt::AlignRight;
        case ui::Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

QWidget* createLabel(const ui::Style& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(horizontalAlignment(style.align) | Qt::AlignTop);
    // Captions wrap at word breaks within the label's width, as they did where the
    // layouts come from.
    label->setWordWrap(true);
    if (style.border) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
    return label;
}

QWidget* createTextBox(const ui::Style& style, QWidget* parent) {
    if (!style.multiLine) {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(horizontalAlignment(style.align) | Qt::AlignVCenter);
        edit->setReadOnly(style.readOnly);
        return edit;
    }
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(style.readOnly);
    if (style.scrollBars) {
        // A box with both scroll bars shows them always and does not wrap its lines.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(style.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    }
    return edit;
}

QWidget* createComboBox(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // The model owns the entries; typing a new text must not add one.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

QWidget* createListBox(const ui::Control& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(control.style.multiSelect ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    if (control.style.columns > 1) {
        // Newspaper columns: entries run down a column, then on into the next one. The
        // column width follows the place and the font (control_mirror.cpp).
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
    }
    return list;
}

QWidget* createFrame(QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setFlat(false);
    return frame;
}

QWidget* createPicture(const ui::Style& style, QWidget* parent) {
    auto* picture = new QFrame(parent);
    if (style.border) {
        picture->setFrameShape(QFrame::Panel);
        picture->setFrameShadow(QFrame::Sunken);
    }
    return picture;
}

QWidget* createArea(QWidget* parent) {
    // Draws nothing: it lies beneath everything on its page and only reports the pointer.
    return new QWidget(parent);
}

QWidget* createOptionButton(QWidget* parent) {
    auto* option = new QRadioButton(parent);
    // The model keeps one option of a group selected; the widget only shows it.
    option->setAutoExclusive(false);
    return option;
}

QWidget* createPushButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

QWidget* createScrollBar(QWidget* parent) {
    return new QScrollBar(Qt::Horizontal, parent);
}

QWidget* createKindWidget(const ui::Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ui::ControlKind::TabStrip:
            return new TabStripWidget(parent);
        case ui::ControlKind::Frame:
            return createFrame(parent);
        case ui::ControlKind::Label:
            return createLabel(control.style, parent);
        case ui::ControlKind::Button:
            return createPushButton(parent);
        case ui::ControlKind::CheckBox:
            return new QCheckBox(parent);
        case ui::ControlKind::OptionButton:
            return createOptionButton(parent);
        case ui::ControlKind::TextBox:
            return createTextBox(control.style, parent);
        case ui::ControlKind::ComboBox:
            return createComboBox(parent);
        case ui::ControlKind::ListBox:
            return createListBox(control, parent);
        case ui::ControlKind::ScrollBar:
            return createScrollBar(parent);
        case ui::ControlKind::Picture:
            return createPicture(control.style, parent);
        case ui::ControlKind::Area:
            return createArea(parent);
    }
    return new QWidget(parent);
}

}  // namespace

QWidget* createControlWidget(const ui::Control& control, QWidget* parent) {
    QWidget* widget = createKindWidget(control, parent);
    widget->setObjectName(QString::fromStdString(control.name()));
    applyColors(*widget, control.style);
    return widget;
}

}  // namespace qbx::qt
