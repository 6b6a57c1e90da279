#pragma once

// Choosing the newsreader program on the Setup tab ("Change"), and the box that shows
// the choice.

#include <string>

#include "app/app.h"

namespace qbx {

// The open dialog's filter. Linux programs carry no extension: the first entry lists
// what may be executed.
std::string NewsreaderFileFilter();

// Shows the chosen newsreader, or "None selected.", in txtNewsreader.
void ShowNewsreaderChoice(App& app);

// "Launch Newsreader" can be ticked only while a newsreader is chosen.
void FollowNewsreaderChoice(App& app);

// The host window's load: runs the open dialog and keeps the choice.
void ChooseNewsreader(App& app);

void ConnectNewsreaderChooserHandlers(App& app);

}  // namespace qbx
