/*
 * Widgets are made and updated through a constant table of function pointers, with one row per
 * control kind. The create functions set what stays fixed for a widget's life, and
 * createControlWidget then adds name and colours. The show functions push later text and values
 * into the widget and cast without a check, so a row must pair them with a create function that
 * makes the matching class. Because a kind is used directly as an index, the row order is checked
 * at compile time.
 */
#include "qt/widget_factory.h"

#include <iterator>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "qt/list_entries_model.h"
#include "qt/tab_strip_widget.h"
#include "qt/text_edge.h"
#include "qt/text_widgets.h"

namespace qbx::qt {

namespace {

// Takes the number as 0xRRGGBB, so 0xFF0000 is red. fromRgb ignores the top byte and gives an
// opaque colour.
QColor toQColor(int rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// A negative colour means none is set, and the palette keeps what the widget already had. Each
// colour goes to several palette roles because different widgets paint from different ones: a
// label uses WindowText, an edit Text and Base, a button ButtonText and Button.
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
    // Qt fills the background just when a colour is given and the style is not transparent; a
    // transparent control keeps the colour in its palette but lets its parent show through.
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

QWidget* createLabel(const ui::Control& control, QWidget* parent) {
    const ui::Style& style = control.style;
    auto* label = new QLabel(parent);
    // By default QLabel guesses the format, and a caption holding something like "<b>" would be
    // taken as rich text rather than shown as written.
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

QWidget* createTextBox(const ui::Control& control, QWidget* parent) {
    const ui::Style& style = control.style;
    // One line and many lines need different Qt classes. The rest of the code tells them apart by
    // casts, as in text_widgets.cpp, not by the control's style.
    if (!style.multiLine) {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(horizontalAlignment(style.align) | Qt::AlignVCenter);
        edit->setReadOnly(style.readOnly);
        return edit;
    }
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(style.readOnly);
    // With scrollBars set, verticalScrollBar is not consulted. Without it the horizontal bar stays
    // hidden and the default wrapping at the widget's width remains in force.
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

QWidget* createComboBox(const ui::Control&, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // This comes first because it creates the line edit, together with a default completer;
    // setCompleter has no effect on a combo box without a line edit.
    combo->setEditable(true);
    // The model owns the entries; typing a new text must not add one.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typing is not extended or replaced by a matching entry, so the text
    // stays what the user typed.
    combo->setCompleter(nullptr);
    return combo;
}

QWidget* createListBox(const ui::Control& control, QWidget* parent) {
    auto* list = new QListView(parent);
    // setModel does not take ownership, so the model is made a child of the list and is deleted
    // with it.
    list->setModel(new ListEntriesModel(list));
    // Every row is one line of the same font: measuring one row measures them all, where
    // measuring each of ten thousand titles would hold up the window.
    list->setUniformItemSizes(true);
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

QWidget* createFrame(const ui::Control&, QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setFlat(false);
    return frame;
}

QWidget* createPicture(const ui::Control& control, QWidget* parent) {
    auto* picture = new QFrame(parent);
    if (control.style.border) {
        picture->setFrameShape(QFrame::Panel);
        picture->setFrameShadow(QFrame::Sunken);
    }
    return picture;
}

QWidget* createArea(const ui::Control&, QWidget* parent) {
    return new QWidget(parent);
}

QWidget* createOptionButton(const ui::Control&, QWidget* parent) {
    auto* option = new QRadioButton(parent);
    // The model keeps one option of a group selected; the widget only shows it.
    option->setAutoExclusive(false);
    return option;
}

QWidget* createPushButton(const ui::Control&, QWidget* parent) {
    auto* button = new QPushButton(parent);
    // In a dialog an auto-default button with the focus is pressed by Enter; switching this off
    // stops Qt from choosing a button that way.
    button->setAutoDefault(false);
    return button;
}

QWidget* createScrollBar(const ui::Control&, QWidget* parent) {
    return new QScrollBar(Qt::Horizontal, parent);
}

QWidget* createTabStrip(const ui::Control&, QWidget* parent) {
    return new TabStripWidget(parent);
}

QWidget* createCheckBox(const ui::Control&, QWidget* parent) {
    return new QCheckBox(parent);
}

bool showCaption(QWidget& widget, const std::string& text) {
    // QAbstractButton is the common base of push buttons, check boxes and option buttons, so one
    // function serves all three rows. The result is false because no edited text, and so no
    // selection, was replaced.
    static_cast<QAbstractButton&>(widget).setText(toWidgetText(text));
    return false;
}

bool showFrameTitle(QWidget& widget, const std::string& text) {
    static_cast<QGroupBox&>(widget).setTitle(toWidgetText(text));
    return false;
}

bool showLabelText(QWidget& widget, const std::string& text) {
    static_cast<QLabel&>(widget).setText(toWidgetText(text));
    return false;
}

bool showEditedText(QWidget& widget, const std::string& text) {
    // The one text function that can return true: setEditedText says whether the text really
    // changed, so the selection is put back only when needed.
    return setEditedText(&widget, text);
}

void showTabInFront(QWidget& widget, int value) {
    static_cast<TabStripWidget&>(widget).setFront(value);
}

// Values other than Checked and Grayed count as unchecked.
Qt::CheckState toCheckState(int value) {
    switch (value) {
        case ui::Checked:
            return Qt::Checked;
        case ui::Grayed:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

void showTick(QWidget& widget, int value) {
    static_cast<QCheckBox&>(widget).setCheckState(toCheckState(value));
}

void showOptionSelected(QWidget& widget, int value) {
    // Clearing an option works here because createOptionButton turned auto-exclusion off; Qt
    // refuses to uncheck the checked button of an exclusive group.
    static_cast<QAbstractButton&>(widget).setChecked(value != 0);
}

void showScrollPosition(QWidget& widget, int value) {
    // QScrollBar clamps the value to its current range, so a new range has to be set before a
    // position that lies outside the old one.
    static_cast<QScrollBar&>(widget).setValue(value);
}

QWidget* tabPage(QWidget& widget, int page) {
    // Asking for a page can create it, along with the pages before it, so controls can be placed
    // on a tab before the strip has its captions.
    return static_cast<TabStripWidget&>(widget).page(page);
}

using K = ui::ControlKind;

// One row for each kind, in the order of ControlKind: create, text, value, page, lowest,
// passive, double click.
constexpr WidgetKind kWidgetKinds[] = {
    {K::TabStrip, createTabStrip, nullptr, showTabInFront, tabPage, false, false, false},
    {K::Frame, createFrame, showFrameTitle, nullptr, nullptr, false, true, true},
    {K::Label, createLabel, showLabelText, nullptr, nullptr, false, true, true},
    {K::Button, createPushButton, showCaption, nullptr, nullptr, false, false, false},
    {K::CheckBox, createCheckBox, showCaption, showTick, nullptr, false, false, false},
    {K::OptionButton, createOptionButton, showCaption, showOptionSelected, nullptr, false, false,
     false},
    {K::TextBox, createTextBox, showEditedText, nullptr, nullptr, false, false, true},
    {K::ComboBox, createComboBox, showEditedText, nullptr, nullptr, false, false, true},
    {K::ListBox, createListBox, nullptr, nullptr, nullptr, false, false, false},
    {K::ScrollBar, createScrollBar, nullptr, showScrollPosition, nullptr, false, false, false},
    {K::Picture, createPicture, nullptr, nullptr, nullptr, false, true, true},
    // Draws nothing: it lies beneath everything on its page and only reports the pointer.
    {K::Area, createArea, nullptr, nullptr, nullptr, true, true, true},
};

// Compares every row's kind with its index and the number of rows with the last kind, Area. If the
// Frame and Label rows were swapped, index 1 would hold kind 2 and the build would stop. With Area
// at 11, the table must have 12 rows.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < std::size(kWidgetKinds); ++i) {
        if (static_cast<std::size_t>(kWidgetKinds[i].kind) != i) {
            return false;
        }
    }
    return std::size(kWidgetKinds) == static_cast<std::size_t>(K::Area) + 1;
}
static_assert(inKindOrder(), "one row for each kind of control, in the order of ControlKind");

}  // namespace

const WidgetKind& widgetKind(ui::ControlKind kind) {
    // No range check is made: the argument must be a real enumerator, for which the static_assert
    // guarantees the right row.
    return kWidgetKinds[static_cast<std::size_t>(kind)];
}

QWidget* createControlWidget(const ui::Control& control, QWidget* parent) {
    // The colours come after creation because applyColors starts from the widget's own palette.
    // Text and value are not set here; the table's show functions do that. The parent owns the new
    // widget.
    QWidget* widget = widgetKind(control.kind()).create(control, parent);
    widget->setObjectName(QString::fromStdString(control.name()));
    applyColors(*widget, control.style);
    return widget;
}

}  // namespace qbx::qt
