/*
 * Each model timer is paired with a QTimer that belongs to the owner object, and a timeout calls
 * straight into the model's tick. After the constructor, a change in a model timer reaches Qt when
 * apply is called for it.
 */
#include "qt/timer_driver.h"

namespace qbx::qt {

TimerDriver::TimerDriver(const std::vector<ui::Timer*>& timers, QObject& owner) {
    for (ui::Timer* timer : timers) {
        auto* qtimer = new QTimer(&owner);
        qtimer->setObjectName(QString::fromStdString(timer->name()));
        // The lambda keeps a bare pointer, so the model timer must outlive the QTimer.
        QObject::connect(qtimer, &QTimer::timeout, qtimer, [timer] { timer->tick(); });
        // The entry must be in the map before apply, which ignores timers it cannot find there.
        timers_[timer] = qtimer;
        apply(*timer);
    }
}

void TimerDriver::apply(const ui::Timer& timer) {
    const auto found = timers_.find(&timer);
    if (found == timers_.end()) {
        return;
    }
    QTimer* qtimer = found->second;
    qtimer->setInterval(timer.interval());
    // A change of interval or a fresh start begins a whole new interval.
    if (timer.enabled() && timer.interval() > 0) {
        qtimer->start();
    } else {
        qtimer->stop();
    }
}

}  // namespace qbx::qt
