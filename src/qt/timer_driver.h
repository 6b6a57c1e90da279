#pragma once

// One Qt timer for each model timer, running while the model says so and ticking it.

#include <QObject>
#include <QTimer>
#include <unordered_map>
#include <vector>

#include "ui/control.h"

namespace qbx::qt {

class TimerDriver {
public:
    TimerDriver(const std::vector<ui::Timer*>& timers, QObject& owner);

    void apply(const ui::Timer& timer);

private:
    std::unordered_map<const ui::Timer*, QTimer*> timers_;
};

}  // namespace qbx::qt
