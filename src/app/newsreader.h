#pragma once

// The watch on the newsreader's window on newsreaderWatchTimer once a second, "Bring To Top",
// "Minimize", and ending the program with the newsreader (signatures/newsreader_watch.h
// keeps the window found and the rule).

#include "app/app.h"

namespace qbx {

// One tick of the watch.
void NewsreaderWatchTick(App& app);

void ConnectNewsreaderHandlers(App& app);

}  // namespace qbx
