#pragma once

// A window observer that lets everything pass unremarked; a test overrides only what it
// watches.

#include "ui/window.h"

namespace qbx::testing {

class QuietObserver : public ui::WindowObserver {
public:
    void controlChanged(ui::Control&, ui::Property) override {}
    void windowChanged(ui::WindowProperty) override {}
    void timerChanged(ui::Timer&) override {}
    void menuChanged(ui::MenuItem&) override {}
    void eventsPosted() override {}
};

}  // namespace qbx::testing
