#pragma once

// Window helpers over the plain rules of the search library: menus as data, show commands,
// bringing the program to the front, the application icon.

#include <QIcon>
#include <QString>

#include "MenuTree.h"

class QWidget;
class QMenuBar;
struct xcb_connection_t;

namespace vorn {

class TUserDialogs;

// Menu captions: '&' marks the accelerator, "&&" stands for one '&'.
QString StripAccelerators(const QString& caption);
QString EscapeAccelerators(const QString& text);

// The menu bars owned by form as plain data (component names, captions, checked states).
QList<QList<MenuNode>> MenuBarsOf(const QWidget* form);
// FindCheckedMenuItem over the menu bars owned by form.
TWStringArray FindCheckedMenuItem(const QWidget* form, const QString& subMenuName);

// Shows window with the show command of code (1 hide, 2 and 7 maximised, 3 minimise,
// 4 restore, 5 show, 6 show default, 8 minimised, 9 minimised without activating, 10 show in
// the current state without activating, 11 normal without activating, 12 normal). "Normal" and
// "restore" take the window out of the minimised state and keep it maximised if it was. Any
// other code shows "Param yanlış", leaves the window alone and returns false.
bool ShowAppWindow(QWidget* window, int code, TUserDialogs* dialogs = nullptr);

// Raises and activates the main window, bringing it back from the tray or the minimised state
// and giving it back its task-bar entry.
void BringAppToFront(QWidget* mainWindow);

// Minimises a shown window and takes it out of the task bar, where the window manager can do
// both (X11 under a window manager that follows the EWMH). The window keeps its frame, size and
// layout, so bringing it back is only a map by the window manager. False, with nothing done,
// elsewhere and for a window that is not shown.
bool MinimiseOutOfTaskbar(QWidget* window);

// Brings a window minimised by MinimiseOutOfTaskbar back, raised and active, with its task-bar
// entry, on the desktop the user is on; its map request leaves at once.
void BringMinimisedToFront(QWidget* window);

// Hides or shows the task-bar entry of a top-level window and nothing else: on X11 through the
// window manager's skip-taskbar state (a window manager that ignores it keeps the entry);
// elsewhere nothing happens. False when nothing could be asked.
bool SetTaskbarEntryHidden(QWidget* window, bool hidden);

// Sends the requests made so far (a window's map request, say) to the display server now, without
// turning the event loop: nothing else runs in the middle of the caller. Elsewhere than X11
// nothing happens.
void FlushDisplayRequests();

// Qt's own connection to the X server; null on any other platform.
xcb_connection_t* QtX11Connection();

// The icon of the program and of its tray icon.
QIcon AppIcon();

}  // namespace vorn
