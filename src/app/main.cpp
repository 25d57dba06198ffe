// Vorn Sözlük: the window program. It works in its own folder when that is a portable program
// folder, in the user's data folder when it is installed (DesktopSession).
#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "CloseDlg.h"
#include "DesktopSession.h"
#include "DlgImage.h"
#include "EspeakEngine.h"
#include "EspeakSynth.h"
#include "LocalizationRes.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"
#include "VornSozluk00.h"

using namespace vorn;

namespace {

// Runs work once, after the next paint of widget that comes once the event loop runs (the first
// showing has opened the dictionary by then).
void AfterFirstPaint(QWidget* widget, std::function<void()> work) {
    struct Filter : QObject {
        Filter(QObject* parent, std::function<void()> w) : QObject(parent), work(std::move(w)) {}
        std::function<void()> work;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && work) {
                QTimer::singleShot(0, qApp, std::exchange(work, {}));
                deleteLater();
            }
            return false;
        }
    };
    QTimer::singleShot(0, widget, [widget, work = std::move(work)] {
        widget->installEventFilter(new Filter(widget, work));
        widget->update();
    });
}

// The session manager's save request (at log-out, or a checkpoint of the session) or a
// termination signal: the window saves what is unsaved without questions; a termination signal
// then ends the program, the session manager ends it itself when the session ends. What could
// not be saved goes to the error output, the one place left to say it, and a program ended by a
// signal then exits with status 1, so that whoever ended it can tell.
void SaveWhenTheSessionEnds(QApplication& app, Tf_VornSozluk& window, TerminationSignals& termination) {
    const auto save = [&window](const char* why) {
        const QStringList errors = window.SaveForSessionEnd();
        for (const QString& e : errors)
            std::fprintf(stderr, "vornsozluk: %s: not saved: %s\n", why, qPrintable(e));
        return errors.isEmpty();
    };
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [save](int) {
        RequestEnd(save("termination signal") ? 0 : 1);
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [save](QSessionManager&) { save("session manager's save request"); });
}

}  // namespace

int main(int argc, char** argv) {
    // espeak-ng reads its phoneme data and lists its voices while Qt starts.
    EspeakSynth::initialiseInBackground();
    const desktop::PlatformChoice platform = PrepareDisplayPlatform(argc, argv);
    if (platform.noDisplay) {  // Qt would abort; one line says why and what works instead
        std::fprintf(stderr, "%s\n", qPrintable(desktop::NoDisplayMessage()));
        return 1;
    }
    if (const QString error = ProbeX11Display(platform); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn Sözlük"));
    SettleDesktop(platform);
    // Message boxes shown while the window is in the tray must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QLockFile lock(SingleInstanceLockPath());
    if (!AcquireSingleInstance(lock)) {
        QMessageBox::information(nullptr, QApplication::applicationName(), AlreadyRunningMessage());
        return 0;
    }

    // The program's custom texts are registered for as long as it runs.
    ResourceStringRegistry registry;
    CustomResourceStringsRegistration customStrings(registry);

    const WorkingFolderResult folder = EnterWorkingFolder();
    if (!folder.error.isEmpty()) {
        // Everything the program reads and writes is relative to its folder: without one it does
        // not start (never writing into whatever folder it was started from). The cause, alone.
        std::fprintf(stderr, "vornsozluk: %s\n", qPrintable(folder.error));
        QMessageBox::critical(nullptr, QApplication::applicationName(), folder.error);
        return 1;
    }
    if (!folder.notices.isEmpty())
        QMessageBox::information(nullptr, QApplication::applicationName(),
                                 folder.notices.join(QLatin1Char('\n')));
    // The speech engine outlives the window, which handles its events.
    EspeakEngine speech;
    TWindowEnv env;
    env.programDir = folder.folder;
    env.speech = &speech;
    env.registry = &registry;
    auto window = TfmBaseForm::Create<Tf_VornSozluk_00>(std::move(env));
    std::unique_ptr<TCloseDlg> closeDlg;
    std::unique_ptr<Tf_dlg_Image> lips;
    QObject::connect(window.get(), &Tf_VornSozluk::closedForGood, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    TerminationSignals termination;
    SaveWhenTheSessionEnds(app, *window, termination);

    SetWindowClass(window.get());
    ShowPlatformNotice(window.get(), platform.notice);
    // The closing question and the lips window (with its 22 pictures) are made once the first
    // paint is through (in the next round of the event loop, after what that paint queued), or
    // two seconds after the start where the window has not been painted by then.
    const auto makeDialogs = [&] {
        if (lips) return;
        closeDlg = std::make_unique<TCloseDlg>(window.get());
        lips = std::make_unique<Tf_dlg_Image>(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{closeDlg.get(), lips.get()}) SetWindowClass(w);
        window->SetCloseDlg(closeDlg.get());
        window->SetLipsWindow(lips.get());
        lips->LoadInBackground([w = window.get()](const Status& s) {
            if (!s) w->ShowError(s.message());
        });
    };
    AfterFirstPaint(window->cxGrid->viewport(), [&] { QTimer::singleShot(0, window.get(), makeDialogs); });
    QTimer::singleShot(2000, window.get(), makeDialogs);
    // For the start-up benchmark: end the program once the word grid has been painted.
    if (qEnvironmentVariableIsSet("VORN_QUIT_ON_FIRST_PAINT"))
        AfterFirstPaint(window->cxGrid->viewport(), [] { QCoreApplication::exit(0); });
    window->showMaximized();
    if (EndRequested()) return RequestedExitCode();  // asked to end during the first showing
    if (window->FirstShowFailed()) return 1;
    return app.exec();
}
