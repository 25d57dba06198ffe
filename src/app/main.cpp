// Vorn Sözlük: the window program. Started with its own folder as the working directory.
#include <QApplication>
#include <QMessageBox>

#include "CloseDlg.h"
#include "DlgImage.h"
#include "SingleInstance.h"
#include "VornSozluk00.h"

using namespace vorn;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn Sözlük"));
    // Message boxes shown while the window is in the tray must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QLockFile lock(SingleInstanceLockPath());
    if (!AcquireSingleInstance(lock)) {
        QMessageBox::information(nullptr, QApplication::applicationName(), AlreadyRunningMessage());
        return 0;
    }

    auto window = TfmBaseForm::Create<Tf_VornSozluk_00>();
    TCloseDlg closeDlg(window.get());
    Tf_dlg_Image lips(window.get());
    window->SetCloseDlg(&closeDlg);
    QObject::connect(window.get(), &Tf_VornSozluk::closedForGood, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    window->showMaximized();
    if (window->FirstShowFailed()) return 1;
    return app.exec();
}
