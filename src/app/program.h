#pragma once

// The program with every handler connected to its controls: the one place that knows all
// the handler modules. No handler includes it.

#include "app/app.h"

namespace qbx {

class Program : public App {
public:
    explicit Program(platform::Services& outside);

    // Runs the main window's load handler: the whole start-up sequence.
    void start();
};

}  // namespace qbx
