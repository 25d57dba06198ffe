#pragma once

// The program's place on the desktop, set up by main around the application object: the
// display platform (before it exists), the working folder, the window class that the desktop
// entry names, and the notice of features that are off.

#include <QString>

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

// Once the application object exists: takes back the QT_QPA_PLATFORM that
// PrepareDisplayPlatform set (programs started from this one choose their own platform), and
// gives the application its desktop entry name (the Wayland app id, the startup notice).
void SettleDesktop(const desktop::PlatformChoice& platform);

struct WorkingFolderResult {
    QString folder;  // the working directory, also the folder of the dictionary table
    bool perUser = false;
    QString error;  // empty: the folder is ready
};

// Chooses the working folder for the running program file (the portable program folder, or
// the user's data folder seeded from the installed data), prepares it and makes it the
// working directory.
WorkingFolderResult EnterWorkingFolder();

// Sets the X11 window class (WM_CLASS "vornsozluk", "VornSozluk") of a top-level window before
// it is first shown, so the desktop ties it to the desktop entry. Nothing off X11.
void SetWindowClass(QWidget* window);

// Says once, in the hint panel of the main status bar, which features are off and why.
void ShowPlatformNotice(TfmBaseForm* window, const QString& notice);

}  // namespace vorn
