#pragma once

// One switch as the window makes it: the signature layer writes the target file
// (signatures/switch.h), and the Main tab shows the block, its title and its number.

#include "app/app.h"

namespace qbx {

enum class SwitchCause {
    User,      // a click of "Update Now" or "Set As Current"
    Switching  // automatic switching, on its own
};

// Writes record Selection when it is greater than 0, else one drawn at random. False,
// with a message on the status line, when nothing could be written; a failure of
// switching on its own leaves a failure already shown in place.
bool SwitchSignatureNow(App& app, int Selection, SwitchCause cause = SwitchCause::User);

// Composes record n into the Main tab without writing the target file; false, said on
// the status line, when it cannot be read.
bool ShowRecordOnMain(App& app, int n);

}  // namespace qbx
