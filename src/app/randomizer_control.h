#pragma once

// Automatic switching: a one-second timer counts down to the next switch while it is
// on; the frequency scroll bar sets the delay; option buttons and three Start/Stop
// buttons turn it on and off.

#include "app/app.h"

namespace qbx {

// Turns switching on, with one switch at once.
void Timer_On(App& app);

// Turns switching off.
void Timer_Off(App& app);

// Shows the delay above the scroll bar.
void ShowFrequency(App& app);

void ConnectRandomizerHandlers(App& app);

}  // namespace qbx
