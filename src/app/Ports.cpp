/*
 * Puts the program's user prompts and desktop services behind small calls: message and question
 * boxes, the close dialog, the save-file dialog, opening documents, print preview, screen capture
 * and the tray icon. Every box and the close dialog first check EndRequested and return their
 * negative answer at once once the program has been asked to end, so shutdown never waits on a
 * modal box. Each box gets an object name, so a caller can find the box among the application's
 * widgets while it is open. Each box runs modally and is destroyed when its call returns.
 */
#include "Ports.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QUrl>

#include "ProgramTexts.h"
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

#include "CloseDlg.h"
#include "DesktopSession.h"
#include "QivWindow.h"

namespace vorn {

VORN_TEXT(txtSaveQuestion, "Do you want to save the changes ?");

// The question text is fetched through Tx at each call instead of being kept.
QString TUserDialogs::SaveQuestionText() { return Tx(txtSaveQuestion); }

// Once the program is asked to end, no box waits for an answer any more.
SaveAnswer TUserDialogs::AskSaveChanges(QWidget* parent, const QString& note) {
    // Cancel here means the caller keeps its changes and stops what it was doing, as if the user
    // had cancelled.
    if (EndRequested()) return SaveAnswer::Cancel;
    // A non-empty note switches the icon to a warning and appears as informative text under the
    // question.
    QMessageBox box(note.isEmpty() ? QMessageBox::Question : QMessageBox::Warning,
                    QApplication::applicationName(), SaveQuestionText(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("SaveQuestion"));
    box.setInformativeText(note);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes: return SaveAnswer::Yes;
        case QMessageBox::No: return SaveAnswer::No;
        // Escape, the window's close button and any other result all count as Cancel.
        default: return SaveAnswer::Cancel;
    }
}

void TUserDialogs::ShowError(QWidget* parent, const QString& message) {
    if (EndRequested()) return;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void TUserDialogs::ShowMessage(QWidget* parent, const QString& message) {
    if (EndRequested()) return;
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

void TUserDialogs::ShowTimedWarning(QWidget* parent, const QString& message, int milliseconds) {
    if (EndRequested()) return;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("TimedWarning"));
    // The box is the timer's context object, so a timeout that comes after the user closed the box
    // is dropped. When the timer fires first, the box ends as Cancel.
    QTimer::singleShot(milliseconds, &box, [&box] { box.done(QMessageBox::Cancel); });
    box.exec();
}

namespace {
// A question box; true when the answer is `yes`. The other button is the default.
bool Ask(QWidget* parent, const QString& question, QMessageBox::Icon icon,
         QMessageBox::StandardButton no, const char* name) {
    if (EndRequested()) return false;
    QMessageBox box(icon, QApplication::applicationName(), question, QMessageBox::Yes | no, parent);
    box.setObjectName(QLatin1String(name));
    // The negative button is the default, so pressing Enter declines.
    box.setDefaultButton(no);
    return box.exec() == QMessageBox::Yes;
}
}  // namespace

bool TUserDialogs::AskYesNo(QWidget* parent, const QString& question) {
    return Ask(parent, question, QMessageBox::Warning, QMessageBox::No, "YesNoQuestion");
}

bool TUserDialogs::AskYesCancel(QWidget* parent, const QString& question) {
    return Ask(parent, question, QMessageBox::Question, QMessageBox::Cancel, "YesCancelQuestion");
}

bool TUserDialogs::RunCloseDialog(QWidget* parent, TCloseDlg* dialog) {
    if (EndRequested()) return false;
    // A dialog is made and deleted here only when the caller passes none; a dialog passed in stays
    // the caller's.
    std::unique_ptr<TCloseDlg> own;
    if (!dialog) {
        own = std::make_unique<TCloseDlg>(parent);
        dialog = own.get();
    }
    dialog->OKBtn->setFocus();
    return dialog->exec() == QDialog::Accepted;
}

QString TDesktopPort::AskSaveFileName(QWidget* parent, const TSaveDialogRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setObjectName(request.objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog does not ask before overwriting, so the caller decides what happens to an
    // existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.filters);
    // An out-of-range filter index is ignored and the dialog picks its own filter.
    if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
        dialog.selectNameFilter(request.filters[request.selectedFilter]);
    dialog.selectFile(request.fileName);
    dialog.setSizeGripEnabled(true);
    // Cancelling, or accepting with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool TDesktopPort::OpenDocument(const QString& path) {
    // A relative path is resolved against the current directory before it becomes a file URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void TDesktopPort::RunPrintPreview(QWidget* parent, QPrinter* printer,
                                   const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    // paint runs on every paintRequested, for example after a page-setup change, so it must redraw
    // the whole document each time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    // The preview takes 90% of the parent's size: a 1000×800 window gives 900×720.
    if (parent) dialog.resize(parent->size() * 0.9);
    dialog.exec();
}

// On failure it returns a null image and writes the reason through why, so why must not be null.
QImage TDesktopPort::GrabPrimaryScreen(QString* why) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        *why = QStringLiteral("there is no screen");
        return {};
    }
    // Wayland is refused before any capture is tried.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        *why = QStringLiteral("a Wayland desktop does not let programs capture the screen");
        return {};
    }
    // Window id 0 captures the whole primary screen.
    const QImage image = screen->grabWindow(0).toImage();
    if (image.isNull()) *why = QStringLiteral("the desktop gave no picture");
    return image;
}

TSystemTray::TSystemTray(QObject* parent) : TTrayPort(parent), icon_(new QSystemTrayIcon(this)) {
    icon_->setIcon(AppIcon());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        // Only a single click or a double click is passed on as clicked; the context menu and
        // middle-click reasons are dropped.
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) emit clicked();
    });
}

bool TSystemTray::IsAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
void TSystemTray::SetVisible(bool visible) { icon_->setVisible(visible); }
bool TSystemTray::IsVisible() const { return icon_->isVisible(); }
void TSystemTray::SetHint(const QString& hint) { icon_->setToolTip(hint); }

}  // namespace vorn

#include "moc_Ports.cpp"
