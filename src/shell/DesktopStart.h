#pragma once

// What the program decides before its window exists: the display platform it runs on, and the
// folder it works in (the program folder when it is a portable folder, the user's data folder
// when it is installed). The choices are pure functions of what they are given, so they are
// tested as tables; ProbeProgramPlace and SeedDataFolder are the parts that touch the disk.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "Status.h"

namespace vorn::desktop {

// --- display platform -----------------------------------------------------------------------

struct PlatformChoice {
    // The value for QT_QPA_PLATFORM, set before the application object is made; empty: leave
    // the environment as it is (the user's choice, or Qt's own on an X11 session).
    QByteArray setPlatform;
    // The program runs without an X server: the clipboard watch, the hot key and the screen
    // shot are off.
    bool withoutX11 = false;
    // Said once in the status bar when features are off: which ones, and why (short enough for
    // one status panel). Empty otherwise.
    QString notice;
    // There is no display to open a window on (no X11 display and no Wayland display, or X11
    // asked for without a display): the program says NoDisplayMessage() and ends.
    bool noDisplay = false;
    // Qt will open the X display named by DISPLAY and has no other platform to fall back on: if
    // that display cannot be opened, Qt aborts; the program tries it first (DisplayOpenError).
    bool opensX11Only = false;
    // The X display Qt will open: Qt's -display argument, or DISPLAY.
    QString x11Display;
};

// One line for the terminal: the window program needs a graphical session, vorn does not.
QString NoDisplayMessage();

// One line for the terminal when the X display `display` is set but cannot be opened;
// xcbError is what xcb_connection_has_error() said (XCB_CONN_ERROR, XCB_CONN_CLOSED_PARSE_ERR,
// XCB_CONN_CLOSED_INVALID_SCREEN, ...).
QString DisplayOpenError(const QString& display, int xcbError);

// The clipboard watch, the hot key and the screen shot need X11. In a Wayland session with
// XWayland (DISPLAY set) the program runs through XWayland, unless the user named a platform
// (QT_QPA_PLATFORM, or Qt's -platform argument in args).
PlatformChoice ChoosePlatform(const QProcessEnvironment& env, const QStringList& args);

// --- working folder -------------------------------------------------------------------------

// The shipped data the program reads relative to its working folder.
const QStringList& ShippedDataFolders();  // LexiconData, History, Localization, LipsMovs

// What is known about the folder of the program file.
struct ProgramPlace {
    QString programDir;   // folder of the program file
    bool holdsData = false;  // it holds LexiconData/LexiconList.dat: a portable program folder
    bool writable = false;   // the program may write there
    QString sharedData;   // <prefix>/share/vornsozluk beside an installed program; empty: none
};

// Looks at the disk: the data beside the program, its write access, the installed data folder
// programDir/../share/vornsozluk.
ProgramPlace ProbeProgramPlace(const QString& programDir);

struct DataFolder {
    QString workingFolder;  // relative paths and the dictionary table are resolved here
    QString seedFrom;       // shipped data to copy in where missing; empty: nothing to copy
    bool perUser = false;   // the user's own data folder (not the program folder)
};

// A writable program folder that holds the data is a portable folder: the program works there.
// Otherwise the program works in $XDG_DATA_HOME/VornSozluk (~/.local/share/VornSozluk when
// XDG_DATA_HOME is unset or not absolute), seeded from the data beside the program or from the
// installed data folder. Without a home folder, or with no data anywhere, it stays in the
// program folder (and reports the missing files when it reads them).
DataFolder ChooseDataFolder(const ProgramPlace& place, const QProcessEnvironment& env);

// Makes the folder (readable by its owner only) and copies every file of the shipped data
// folders (and the help text VornYardim.txt with its translations VornYardim_<locale id>.txt)
// from `from` where `to` has none. A file that is
// there is replaced only by a newer shipped version of it, and only while it is still exactly
// what was copied (nobody changed it: a new release's help text and translations reach the
// user); a file the user or the program changed stays as it is, and so does one found in a
// folder seeded before such records were kept unless it equals the shipped file. What was
// copied is recorded in the folder (".vorn-shipped"); while the shipped files keep their size
// and time, nothing is read to decide. Each file is written under a temporary name and
// renamed, so an interrupted copy never leaves half a file that would then count as present.
// Nothing is written through a symbolic link: a link where a file would go is left alone (a
// link to a missing file is said in notices), and a copy never replaces what appeared
// meanwhile. A folder of the user's that others may read is made private (said in notices); a
// folder of another user is refused.
// copied gets the relative paths of the files copied or brought up to date. Failure: the folder
// that cannot be used, or the file that could not be copied, and why; the program cannot work
// without it.
Status SeedDataFolder(const QString& from, const QString& to, QStringList* copied = nullptr,
                      QStringList* notices = nullptr);

}  // namespace vorn::desktop
