#pragma once

// Automatic switching: a one-second timer counts down to the next switch while it is
// on; the frequency scroll bar sets the delay; option buttons and three Start/Stop
// buttons turn it on and off.

#include "app/app.h"

namespace qbx {

// Turns switching on, with one switch at once.
void StartSwitching(App& app);

// Turns switching off.
void StopSwitching(App& app);

// The Start/Stop buttons: saves a pending edit, then turns switching the other way.
void ToggleSwitching(App& app);

// Shows the delay above the scroll bar.
void ShowFrequency(App& app);

void ConnectRandomizerHandlers(App& app);

}  // namespace qbx
