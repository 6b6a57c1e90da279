#pragma once

// One switch as the window makes it: the signature layer writes the target file
// (signatures/switch.h), and the Main tab shows the block, its title and its number.

#include "app/app.h"
#include "signatures/switch.h"

namespace qbx {

enum class SwitchCause {
    User,      // a click of "Update Now" or "Set As Current"
    Switching  // automatic switching, on its own
};

// Writes record selection when it is greater than 0, else one drawn at random, and says
// on the status line what failed.
signatures::Expected<signatures::SwitchedSignature> SwitchSignatureNow(
    App& app, int selection, SwitchCause cause = SwitchCause::User);

}  // namespace qbx
