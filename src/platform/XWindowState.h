#pragma once

// The task-bar entry of a top-level X window: the EWMH state _NET_WM_STATE_SKIP_TASKBAR. A
// window manager that follows the EWMH (openbox, xfwm4, KWin, Mutter, ...) then leaves the
// window out of task bars and pagers' window lists while the window itself stays as it is; one
// that ignores the state keeps the entry.

#include <QtGlobal>

struct xcb_connection_t;

namespace vorn {

// Asks the window manager to add (skip) or remove the state for a mapped top-level window. An
// unmapped window gets the state written into its property, which the window manager reads
// when the window is mapped. False when the request could not be sent.
bool SetSkipTaskbar(xcb_connection_t* connection, quint32 window, bool skip);

// The state as the window's _NET_WM_STATE property holds it now.
bool HasSkipTaskbar(xcb_connection_t* connection, quint32 window);

}  // namespace vorn
