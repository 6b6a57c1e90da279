#pragma once

// A tab control whose pages all cover its whole rectangle, tab row included, so that the
// places of the controls on a page count from the control's own top-left corner, as the
// layouts give them. The tab row lies on top; only the page in front is shown.

#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <vector>

namespace qbx::qt {

class TabStripWidget : public QWidget {
    Q_OBJECT

public:
    explicit TabStripWidget(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return bar_; }
    // The page of a tab, made on first use.
    QWidget* page(int index);
    void setCaptions(const QStringList& captions);
    void setFront(int index);
    void setTabFont(const QFont& font);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    QTabBar* bar_;
    QWidget* pane_;
    std::vector<QWidget*> pages_;
    int front_ = 0;
};

}  // namespace qbx::qt
