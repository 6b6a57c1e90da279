/*
 * A tab row, a framed pane and a stack of pages are siblings in one widget, so their stacking
 * order decides what is seen: pane at the bottom, pages above it, tab row on top. Captions decide
 * how many tabs there are and make the pages they need, while front_ remembers the chosen page and
 * decides which one is visible. Whatever can change the row's height or the widget's size ends in
 * layoutParts, which places everything again.
 */
#include "qt/tab_strip_widget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>

namespace qbx::qt {

namespace {

// The framed panel below the tab row, drawn as the style draws a tab widget's.
class TabPane : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }
};

}  // namespace

TabStripWidget::TabStripWidget(QWidget* parent)
    : QWidget(parent), bar_(new QTabBar(this)), pane_(new TabPane(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(true);
    bar_->setUsesScrollButtons(false);
    setFocusProxy(bar_);
    layoutParts();
}

QWidget* TabStripWidget::page(int index) {
    // Makes the pages up to the index, so asking for page 2 of an empty strip makes 0, 1 and 2.
    // Pages get their names here from the strip's own object name, which must therefore be set
    // earlier. The index must not be negative.
    while (static_cast<int>(pages_.size()) <= index) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("%1_page%2").arg(objectName()).arg(pages_.size()));
        page->setGeometry(rect());
        page->setVisible(static_cast<int>(pages_.size()) == front_);
        pages_.push_back(page);
        // A new child is stacked above its siblings and would cover the tab row.
        bar_->raise();
    }
    return pages_[static_cast<std::size_t>(index)];
}

void TabStripWidget::setCaptions(const QStringList& captions) {
    // Surplus tabs go from the end, so the remaining indexes stay valid. Their pages are kept,
    // along with any controls on them.
    while (bar_->count() > captions.size()) {
        bar_->removeTab(bar_->count() - 1);
    }
    for (int i = 0; i < captions.size(); ++i) {
        if (i < bar_->count()) {
            bar_->setTabText(i, captions[i]);
        } else {
            bar_->addTab(captions[i]);
        }
        page(i);
    }
    layoutParts();
    // Adding or removing tabs can move the bar's current index by itself, so the remembered front
    // page is applied again.
    setFront(front_);
}

void TabStripWidget::setFront(int index) {
    front_ = index;
    // An index with no tab yet leaves the bar alone but is still remembered in front_, and takes
    // effect once setCaptions has added that tab.
    if (bar_->currentIndex() != index && index < bar_->count()) {
        bar_->setCurrentIndex(index);
    }
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setVisible(static_cast<int>(i) == index);
    }
}

void TabStripWidget::setTabFont(const QFont& font) {
    bar_->setFont(font);
    layoutParts();
}

void TabStripWidget::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void TabStripWidget::layoutParts() {
    const int barHeight = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), barHeight);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, bar_);
    // The pane begins where the style lets the tabs overlap its frame: a row 30 high with an
    // overlap of 2 puts it at 28.
    const int paneTop = std::max(0, barHeight - overlap);
    pane_->setGeometry(0, paneTop, width(), height() - paneTop);
    pane_->lower();
    for (QWidget* page : pages_) {
        page->setGeometry(rect());
    }
    bar_->raise();
}

}  // namespace qbx::qt
