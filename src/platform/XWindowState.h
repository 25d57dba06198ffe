#pragma once

// The task-bar entry of a top-level X window: the EWMH state _NET_WM_STATE_SKIP_TASKBAR. A
// window manager that follows the EWMH (openbox, xfwm4, KWin, Mutter, ...) then leaves the
// window out of task bars and pagers' window lists while the window itself stays as it is; one
// that ignores the state keeps the entry. And the ICCCM requests that minimise a window and
// bring it back.

#include <QtGlobal>

struct xcb_connection_t;

namespace vorn {

// Asks the window manager to add (skip) or remove the state for a mapped top-level window. An
// unmapped window gets the state written into its property, which the window manager reads
// when the window is mapped. False when the request could not be sent.
bool SetSkipTaskbar(xcb_connection_t* connection, quint32 window, bool skip);

// The state as the window's _NET_WM_STATE property holds it now.
bool HasSkipTaskbar(xcb_connection_t* connection, quint32 window);

// Minimises a mapped top-level window the ICCCM way: asks the window manager for the Iconic
// state (WM_CHANGE_STATE). False when the request could not be sent.
bool Iconify(xcb_connection_t* connection, quint32 window);

// Moves a window the window manager keeps on one desktop (EWMH _NET_WM_DESKTOP) to the desktop
// shown now, so that bringing it back shows it where the user is. True when it was elsewhere and
// the move was asked for; false when it is there already or on every desktop, and without
// desktops or a connection.
bool MoveToCurrentDesktop(xcb_connection_t* connection, quint32 window);

// Brings a minimised window back (the window manager maps it on the client's map request) and
// sends the request at once. False when it could not be sent.
bool Deiconify(xcb_connection_t* connection, quint32 window);

// Whether a window manager that follows the EWMH runs on the connection's first screen (the
// window named by the root's _NET_SUPPORTING_WM_CHECK names itself) and says it supports
// _NET_WM_STATE_SKIP_TASKBAR. A minimised window can then wait out of the task bar.
bool WindowManagerSkipsTaskbar(xcb_connection_t* connection);

}  // namespace vorn
