#pragma once

// What the front end tells the X11 window manager that Qt does not: that a window stays off
// the taskbar (_NET_WM_STATE_SKIP_TASKBAR), and, again, which window it belongs to
// (WM_TRANSIENT_FOR), once that window is known. Both do nothing on another platform.

class QWidget;

namespace qbx::qt {

// Marks a top-level window that is not shown yet as one the taskbar leaves out; the window
// manager reads the mark when the window is shown, and drops it when it is hidden, so
// call this before each showing.
void LeaveOffTaskbar(QWidget& window);

// Names a shown window's owner again. A window manager reads WM_TRANSIENT_FOR when it
// takes a window on, and ignores an owner that it has not taken on yet: a dialog shown
// before its owner belongs to it only once it is told again after the owner is shown.
void NameOwnerAgain(QWidget& window, QWidget& owner);

}  // namespace qbx::qt
