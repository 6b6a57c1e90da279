#pragma once

// The program's icon on every window it opens.

namespace qbx::qt {

// The icon built into the program (the one installed for the desktop's menus); every
// window that sets none of its own shows it.
void UseProgramIcon();

}  // namespace qbx::qt
