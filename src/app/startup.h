#pragma once

// The start-up sequence, the shared window procedures and every way out of the program.

#include "app/app.h"
#include "base/version.h"

namespace qbx {

// The main window's load handler: the whole start-up, in its fixed order.
void StartProgram(App& app);

// The full read, with the splash window up only around it.
void ReadDatabaseBehindSplash(App& app);

enum class ExitRequest {
    User,            // the user chose to end: asked about an edit that cannot be saved
                     // and about changed settings
    WithNewsreader,  // the newsreader closed: asked about such an edit; the settings kept
    DesktopSession   // the session ends: nobody can be asked, both are kept
};

// The one orderly way out. Safe to re-enter; ends the process through the services. A
// pending edit is saved first, and changed settings are settled; when the edit cannot be
// saved, or the user cancels, the user may stay.
void ExitProgram(App& app, ExitRequest request = ExitRequest::User);

// Writes the editor's text into a file of the state folder, for the next start to name.
void KeepUnsavedEdit(App& app);

void ConnectStartupHandlers(App& app);

}  // namespace qbx
