/*
 * Helpers that main calls around the application object: the platform choice and its environment
 * variable, a one-off X display probe, the working folder, a process-wide end request, and the X11
 * window class and status notice. PrepareDisplayPlatform must run before the application object
 * exists and SettleDesktop after, removing the variable under the same test that set it.
 */
#include "DesktopSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>

#include "BaseForm.h"
#include "QivWindow.h"
#include "Widgets.h"

namespace vorn {

desktop::PlatformChoice PrepareDisplayPlatform(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    desktop::PlatformChoice choice =
        desktop::ChoosePlatform(QProcessEnvironment::systemEnvironment(), args);
    // Only a non-empty choice is written; SettleDesktop unsets the variable only under this same
    // test.
    if (!choice.setPlatform.isEmpty()) qputenv("QT_QPA_PLATFORM", choice.setPlatform);
    return choice;
}

QString ProbeX11Display(const desktop::PlatformChoice& choice) {
    if (!choice.opensX11Only) return {};
    const QByteArray name = choice.x11Display.toLocal8Bit();
    // xcb_connect hands back a connection object even when it fails, so its error code is read
    // before disconnecting and goes into the message.
    xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
    const int error = xcb_connection_has_error(c);
    xcb_disconnect(c);
    return error ? desktop::DisplayOpenError(choice.x11Display, error) : QString();
}

void SettleDesktop(const desktop::PlatformChoice& platform) {
    if (!platform.setPlatform.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopName));
}

WorkingFolderResult EnterWorkingFolder() {
    const desktop::DataFolder chosen = desktop::ChooseDataFolder(
        desktop::ProbeProgramPlace(QCoreApplication::applicationDirPath()),
        QProcessEnvironment::systemEnvironment());
    WorkingFolderResult result;
    result.folder = chosen.workingFolder;
    result.perUser = chosen.perUser;
    if (chosen.perUser) {
        // Seeding happens only for the per-user folder, and a failure returns before the working
        // directory is touched.
        if (Status s = desktop::SeedDataFolder(chosen.seedFrom, chosen.workingFolder, nullptr,
                                               &result.notices); !s) {
            result.error = s.message();
            return result;
        }
    }
    if (!QDir::setCurrent(result.folder))
        result.error = QStringLiteral("Cannot work in the folder %1").arg(result.folder);
    return result;
}

namespace {
int g_requestedExit = -1;  // -1: no end requested
}  // namespace

void RequestEnd(int exitCode) {
    // The code is stored before the loops are left, so EndRequested already holds when any nested
    // loop returns.
    g_requestedExit = exitCode;
    QCoreApplication::exit(exitCode);
}

bool EndRequested() { return g_requestedExit >= 0; }

// -1 stands for no request, so without one the code reads as 0.
int RequestedExitCode() { return std::max(g_requestedExit, 0); }

void SetWindowClass(QWidget* window) {
    // Only a top-level window on a Qt X11 connection is changed; anything else returns untouched.
    xcb_connection_t* c = window && window->isWindow() ? QtX11Connection() : nullptr;
    if (!c) return;
    // WM_CLASS: the instance name and the class name, each ending in a NUL.
    const QByteArray value = QByteArray(kDesktopName) + '\0' + QByteArray(kWindowClass) + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, quint32(value.size()), value.constData());
    xcb_flush(c);
}

void ShowPlatformNotice(TfmBaseForm* window, const QString& notice) {
    if (notice.isEmpty() || !window) return;
    if (TStatusPanel* panel = window->StatusPanel(0)) {
        // The other panels give way to it, so it is read whole.
        const int width = panel->fontMetrics().horizontalAdvance(notice) + 16;
        panel->SetPanelWidth(width);
        panel->setMinimumWidth(width);
        panel->setText(notice);
        panel->setToolTip(notice);
    }
}

}  // namespace vorn
