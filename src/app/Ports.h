#pragma once

// The services the main window uses that depend on the desktop: message boxes and the close
// dialog, the tray icon, the clipboard, speech (a SpeechEngine), and files, printing and the
// screen. Each is a small interface so the window can be run with a scripted stand-in.

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class QSystemTrayIcon;

namespace vorn {

class TCloseDlg;
class TClipboardPort;
class SpeechEngine;
class ResourceStringRegistry;

enum class SaveAnswer { Yes, No, Cancel };

// Questions, notices and errors, and the close dialog.
class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;
    // "Do you want to save the changes ?" with Yes, No and Cancel; note, when not empty, says
    // below the question what a save cannot do (a write-protected file).
    virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& note);
    static QString SaveQuestionText();  // the question, in the interface language
    // The program's error box, showing the error's own message.
    virtual void ShowError(QWidget* parent, const QString& message);
    // A notice with one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& message);
    // A warning that closes itself after the given time, if not closed before.
    virtual void ShowTimedWarning(QWidget* parent, const QString& message, int milliseconds);
    // Shows the close dialog modally: true for "Close", false for every other way out.
    virtual bool RunCloseDialog(QWidget* parent, TCloseDlg* dialog);
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& question);
    // A clearing question with Yes and Cancel; true for Yes only.
    virtual bool AskYesCancel(QWidget* parent, const QString& question);
};

// The notification-area icon.
class TTrayPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool IsAvailable() const = 0;  // the desktop has a notification area
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetHint(const QString& hint) = 0;
signals:
    void clicked();  // the user clicked the icon
};

// QSystemTrayIcon with the application's icon.
class TSystemTray : public TTrayPort {
    Q_OBJECT
public:
    explicit TSystemTray(QObject* parent = nullptr);
    bool IsAvailable() const override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void SetHint(const QString& hint) override;

private:
    QSystemTrayIcon* icon_;
};

// What a save dialog is asked to show.
struct TSaveDialogRequest {
    QString objectName;  // the dialog's component name
    QString title;
    QString folder;
    QString fileName;     // offered name
    QStringList filters;  // Qt's "Name (*.a *.b)" form
    int selectedFilter = 0;
};

// Files, printing and the screen of the desktop: the save dialog, opening a file with its
// default program, the print preview and capturing the screen.
class TDesktopPort {
public:
    virtual ~TDesktopPort() = default;
    // The chosen file name, empty when cancelled. Never asks about overwriting: the caller asks
    // about the file it really writes.
    virtual QString AskSaveFileName(QWidget* parent, const TSaveDialogRequest& request);
    // Opens the file with the program the desktop associates with its type; false when none.
    virtual bool OpenDocument(const QString& path);
    // Shows the print preview of printer modally; paint draws the pages onto the printer.
    virtual void RunPrintPreview(QWidget* parent, QPrinter* printer,
                                 const std::function<void(QPrinter*)>& paint);
    // A picture of the whole primary screen. Null, with why set, when the desktop cannot give
    // one (no screen; Wayland, which lets no program capture the screen by itself).
    virtual QImage GrabPrimaryScreen(QString* why);
};

// What the main window is given from outside.
struct TWindowEnv {
    // Folder of the program file: the dictionary table is found there. Empty: the folder of the
    // running program.
    QString programDir;
    std::shared_ptr<TUserDialogs> dialogs;  // null: the real message boxes
    std::function<std::unique_ptr<TTrayPort>(QObject* owner)> makeTray;  // null: the system tray
    // The speech engine; not owned, must outlive the window. Null: the window makes its own
    // espeak-ng engine.
    SpeechEngine* speech = nullptr;
    // null: the clipboard of the platform the program runs on
    std::function<std::unique_ptr<TClipboardPort>(QObject* owner)> makeClipboard;
    // The registry of translatable texts (main registers the program's custom strings in it
    // for its lifetime); not owned. Null: the window keeps one of its own.
    ResourceStringRegistry* registry = nullptr;
    // The system's language as a Windows locale id; -1: the user's locale.
    int systemLanguageId = -1;
    // The program file; empty: the running program's.
    QString programFile;
    std::shared_ptr<TDesktopPort> desktop;  // null: the real desktop
    // The clock of the "Review" page; null: the system clock.
    std::function<QDateTime()> clock;
};

}  // namespace vorn
