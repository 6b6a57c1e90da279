#pragma once

// The program's icon on every window it opens.

namespace qbx::qt {

// The desktop theme's icon for the program, or the one built into it; every window that
// sets none of its own shows it.
void UseProgramIcon();

}  // namespace qbx::qt
