#pragma once

// The program's place on the desktop, set up by main around the application object: the
// display platform (before it exists), the working folder, the window class that the desktop
// entry names, and the notice of features that are off.

#include <QString>
#include <QStringList>

#include "DesktopStart.h"

class QWidget;

namespace vorn {

class TfmBaseForm;

// The name of the desktop entry and the icon; the window class is "VornSozluk".
inline constexpr char kDesktopName[] = "vornsozluk";
inline constexpr char kWindowClass[] = "VornSozluk";

// Chooses the display platform from the environment and the arguments and sets
// QT_QPA_PLATFORM where the program should run through XWayland. Call before QApplication.
desktop::PlatformChoice PrepareDisplayPlatform(int argc, char** argv);

// Where Qt will open an X display with nothing to fall back on: opens it once and closes it
// again. Empty when it opens (or another platform is used); otherwise the line that says why it
// does not (Qt itself would abort).
QString ProbeX11Display(const desktop::PlatformChoice& choice);

// Once the application object exists: takes back the QT_QPA_PLATFORM that
// PrepareDisplayPlatform set (programs started from this one choose their own platform), and
// gives the application its desktop entry name (the Wayland app id, the startup notice).
void SettleDesktop(const desktop::PlatformChoice& platform);

struct WorkingFolderResult {
    QString folder;  // the working directory, also the folder of the dictionary table
    bool perUser = false;
    // Not empty: there is no folder to work in (it cannot be made, used or entered); the working
    // directory is left as it was and the program must not start, since everything it reads and
    // writes is relative to it.
    QString error;
    QStringList notices;  // what was changed or left alone in the folder, said once
};

// Chooses the working folder for the running program file (the portable program folder, or
// the user's data folder seeded from the installed data), prepares it and makes it the
// working directory.
WorkingFolderResult EnterWorkingFolder();

// A termination request (a signal, answered after the save rules) ends the program at any time,
// also while a start-up message box runs its own event loop before the program's loop has
// started: RequestEnd leaves the running loops and remembers the exit code, main returns it
// instead of entering its loop, and no further message box is shown.
void RequestEnd(int exitCode);
bool EndRequested();
int RequestedExitCode();

// Sets the X11 window class (WM_CLASS "vornsozluk", "VornSozluk") of a top-level window before
// it is first shown, so the desktop ties it to the desktop entry. Nothing off X11.
void SetWindowClass(QWidget* window);

// Says once, in the hint panel of the main status bar, which features are off and why.
void ShowPlatformNotice(TfmBaseForm* window, const QString& notice);

}  // namespace vorn
