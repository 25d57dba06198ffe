#pragma once

// A program folder in a temporary directory with small dictionaries, and stand-ins for the
// desktop services, for the window tests.

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "BaseForm.h"
#include "Clipboard.h"
#include "MemTable.h"
#include "Ports.h"
#include "ScriptedEngine.h"
#include "TableFiles.h"
#include "VornSozluk00.h"

namespace vorn::test {

// The colour of the character at pos; none for the line breaks between blocks.
inline QColor ColorAt(const QTextEdit* edit, int pos) {
    const QTextBlock block = edit->document()->findBlock(pos);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos < f.position() || pos >= f.position() + f.length()) continue;
        const QBrush b = f.charFormat().foreground();
        return b.style() == Qt::NoBrush ? QColor() : b.color();
    }
    return {};
}


// Answers the questions from scripts and records what was asked.
class ScriptedDialogs : public TUserDialogs {
public:
    QList<SaveAnswer> saveAnswers;   // taken in order; Cancel when empty
    QList<bool> closeAnswers;        // true = "Close"; "Minimize" when empty
    int saveQuestions = 0;
    int closeDialogs = 0;
    QStringList errors;
    QStringList messages;

    std::function<void()> whileAsking;  // called while the save question is open
    QStringList saveNotes;  // what each save question said below the question
    SaveAnswer AskSaveChanges(QWidget*, const QString& note) override {
        ++saveQuestions;
        saveNotes << note;
        if (whileAsking) whileAsking();
        return saveAnswers.isEmpty() ? SaveAnswer::Cancel : saveAnswers.takeFirst();
    }
    void ShowError(QWidget*, const QString& message) override { errors << message; }
    void ShowMessage(QWidget*, const QString& message) override { messages << message; }
    QStringList warnings;  // the self-closing ones, with their time: "<ms>|<message>"
    void ShowTimedWarning(QWidget*, const QString& message, int milliseconds) override {
        warnings << QString::number(milliseconds) + QLatin1Char('|') + message;
    }
    bool RunCloseDialog(QWidget*, TCloseDlg*) override {
        ++closeDialogs;
        return closeAnswers.isEmpty() ? false : closeAnswers.takeFirst();
    }
    QList<bool> yesNoAnswers;  // taken in order; No when empty
    QStringList questions;
    bool AskYesNo(QWidget*, const QString& question) override {
        questions << question;
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
    }
    QList<bool> yesCancelAnswers;  // taken in order; Cancel when empty
    bool AskYesCancel(QWidget*, const QString& question) override {
        questions << question;
        return yesCancelAnswers.isEmpty() ? false : yesCancelAnswers.takeFirst();
    }
};

class FakeTray : public TTrayPort {
public:
    explicit FakeTray(bool available, QObject* parent) : TTrayPort(parent), available_(available) {}
    bool IsAvailable() const override { return available_; }
    void SetVisible(bool v) override { visible_ = v; }
    bool IsVisible() const override { return visible_; }
    void SetHint(const QString& h) override { hint = h; }
    void Click() { emit clicked(); }
    QString hint;

private:
    bool available_;
    bool visible_ = false;
};

// A clipboard whose content the test sets; answers each read after the request returned.
class FakeClipboard : public TClipboardPort {
public:
    using TClipboardPort::TClipboardPort;
    ClipboardWatch::Read content{true, false, QString()};
    int reads = 0;
    int forgotten = 0;
    void RequestRead() override {
        ++reads;
        const ClipboardWatch::Read r = content;
        QMetaObject::invokeMethod(this, [this, r] { emit readDone(r); }, Qt::QueuedConnection);
    }
    bool Busy() const override { return false; }
    void ForgetLastRead() override { ++forgotten; }
    void Set(const QString& text) { content = {true, false, text}; }
    // A copy in another program, told as the X server tells it.
    void Copy(const QString& text) {
        Set(text);
        QMetaObject::invokeMethod(this, [this] { emit changed(); }, Qt::QueuedConnection);
    }
};

// The desktop's files, printing and screen, scripted: the save dialog answers from a list,
// opened files are recorded, the print preview prints into a PDF file when one is named, and
// the screen is a given picture unless the real one is asked for.
class FakeDesktop : public TDesktopPort {
public:
    QList<TSaveDialogRequest> requests;
    QStringList answers;  // taken in order; cancel when empty
    QStringList opened;
    int previews = 0;
    QString previewPdf;
    std::function<void()> whileOpen;  // called while a dialog or the preview is shown
    bool realScreen = false;
    QImage screen;
    QString whyNoScreen;

    QString AskSaveFileName(QWidget*, const TSaveDialogRequest& request) override {
        requests << request;
        if (whileOpen) whileOpen();
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    bool OpenDocument(const QString& path) override {
        opened << path;
        return true;
    }
    void RunPrintPreview(QWidget*, QPrinter* printer,
                         const std::function<void(QPrinter*)>& paint) override {
        ++previews;
        if (whileOpen) whileOpen();
        if (previewPdf.isEmpty()) return;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(previewPdf);
        paint(printer);
    }
    QImage GrabPrimaryScreen(QString* why) override {
        if (realScreen) return TDesktopPort::GrabPrimaryScreen(why);
        *why = whyNoScreen;
        return screen;
    }
};

// The scripted speech engine, with a voice for each language of the fixture's dictionaries
// ("en2tr-pr" English, "en2tr-sr" Turkish, ...), recording what is spoken.
class RecordingSpeech : public ScriptedEngine {
public:
    static QList<VoiceToken> FixtureVoices() {
        QList<VoiceToken> voices;
        for (const char* name : {"en2tr", "tr2en", "xx2yy"}) {
            const bool tr = QByteArray(name).startsWith("tr");
            voices << makeVoice(QString(name) + "-pr", tr ? "41F" : "409")
                   << makeVoice(QString(name) + "-sr", tr ? "409" : "41F");
        }
        return voices;
    }
    explicit RecordingSpeech(const QList<VoiceToken>& voices = FixtureVoices())
        : ScriptedEngine(voices) {}

    QStringList spoken;  // "voice|text"
    int speak(const QString& text) override {
        spoken << voice().attribute("Name") + QLatin1Char('|') + text;
        return ScriptedEngine::speak(text);
    }
};

// en2tr: "book" (two lines, the second with a digit), "Cat", a tr2en section with "kedi".
inline const QByteArray kEn2tr =
    "en2tr\t\t01.01.2001\t0\t0\r\n"
    "book\tkitap\t01.01.2001\t0\t0\r\n"
    "book\tbooks: kitaplar 2\t05.06.2007 08:09:10\t4\t1\r\n"
    "Cat\tkedi\t01.01.2001\t0\t0\r\n"
    "dog\tk\xF6pek\t01.01.2001\t0\t0\r\n"
    "tr2en\t\t01.01.2001\t0\t0\r\n"
    "kedi\tcat\t01.01.2001\t0\t0\r\n";
inline const QByteArray kTr2en =
    "tr2en\t\t01.01.2001\t0\t0\r\n"
    "ev\thouse\t01.01.2001\t0\t0\r\n"
    "su\twater\t01.01.2001\t0\t0\r\n";

// Focuses the shown row whose word is name.
inline bool FocusWord(Tf_VornSozluk* w, const QString& name) {
    for (int r = 0; r < w->FFilter->rowCount(); ++r) {
        const QModelIndex i = w->FFilter->index(r, ItemNAME);
        if (i.data().toString() == name) {
            w->cxGrid->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

class ProgramFolder {
public:
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();

    // rows: Name, Description, Active
    explicit ProgramFolder(QList<std::tuple<QString, QString, bool>> rows = {
                               {"en2tr", "English-Turkish", true},
                               {"tr2en", "Turkish-English", true},
                               {"xx2yy", "Inactive", false}}) {
        QDir d(dir.path());
        d.mkpath("LexiconData");
        d.mkpath("History");
        Write("LexiconData/LanguageList.txt",
              "ID\tLocale\tSampleSentence\r\n409\tEnglish (United States)\tHello.\r\n"
              "041f\tTurkish (Turkey)\tMerhaba.\r\n");
        Write("LexiconData/en2tr.txt", kEn2tr);
        Write("LexiconData/tr2en.txt", kTr2en);
        // The shipped translations file.
        d.mkpath("Localization");
        QFile shipped(QStringLiteral(VORN_SOURCE_DIR "/data/Localization/LanguagesANSI.ini"));
        if (!shipped.open(QIODevice::ReadOnly)) qFatal("fixture: no shipped translations file");
        Write("Localization/LanguagesANSI.ini", shipped.readAll());
        LexionListTable table;
        for (const auto& [name, caption, active] : rows) {
            const int r = table.appendRow();
            table.setValue(r, u"Name", name);
            table.setValue(r, u"Description", caption);
            table.setValue(r, u"Active", active);
            table.setValue(r, u"Lang_ID_pr", name.startsWith("tr") ? "041f" : "409");
            table.setValue(r, u"Lang_ID_sr", name.startsWith("tr") ? "409" : "041f");
            table.setValue(r, u"Voice_pr_name", name + "-pr");
            table.setValue(r, u"Voice_sr_name", name + "-sr");
        }
        if (!SaveLexionListDat(table, Path("LexiconData/LexiconList.dat")).ok()) qFatal("fixture");
        QDir::setCurrent(dir.path());
    }
    ~ProgramFolder() { QDir::setCurrent(oldCwd); }

    // Marks a dictionary of the table active or not.
    static void SetActive(const ProgramFolder& folder, const QString& name, bool active) {
        LexionListTable table;
        const QString file = folder.Path("LexiconData/LexiconList.dat");
        if (!LoadLexionListDat(table, file).ok()) qFatal("fixture read");
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.text(r, u"Name") == name) table.setValue(r, u"Active", active);
        if (!SaveLexionListDat(table, file, true).ok()) qFatal("fixture write");
    }

    QString Path(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }
    void Write(const QString& rel, const QByteArray& bytes) const {
        QFile f(Path(rel));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("fixture write");
    }
    QByteArray Read(const QString& rel) const {
        QFile f(Path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Remove(const QString& rel) const { QFile::remove(Path(rel)); }
};

struct Window {
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    RecordingSpeech speech;
    FakeTray* tray = nullptr;
    FakeClipboard* clipboard = nullptr;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<Tf_VornSozluk_00> w;

    // env: settings beyond the stand-ins below (the system language, the program file).
    explicit Window(const ProgramFolder& folder, bool trayAvailable = true,
                    const QList<VoiceToken>& voices = RecordingSpeech::FixtureVoices(),
                    TWindowEnv env = {})
        : speech(voices) {
        env.programDir = folder.dir.path();
        env.dialogs = dialogs;
        env.desktop = desktop;
        env.speech = &speech;
        env.makeTray = [this, trayAvailable](QObject* owner) {
            auto t = std::make_unique<FakeTray>(trayAvailable, owner);
            tray = t.get();
            return t;
        };
        if (!env.makeClipboard)  // a test may give the real one
            env.makeClipboard = [this](QObject* owner) {
                auto c = std::make_unique<FakeClipboard>(owner);
                clipboard = c.get();
                return c;
            };
        w = TfmBaseForm::Create<Tf_VornSozluk_00>(std::move(env));
    }
    Tf_VornSozluk_00* operator->() const { return w.get(); }

    // Shows the window (the first showing opens the checked dictionary).
    void Show() {
        w->show();
        QCoreApplication::processEvents();
    }

    bool Focus(const QString& name) { return FocusWord(w.get(), name); }
    TSozcuk* Record(const QString& name) const {
        TSozcukList* list = w->WordList();
        for (int i = list ? list->Count() - 1 : -1; i >= 0; --i)
            if (list->Items(i)->NAME() == name && list->Items(i)->SEC) return list->Items(i);
        return nullptr;
    }
};

// Lets the window manager and the window settle for a while under a real X server: events are
// handled throughout, timers included.
inline void Settle(int ms = 400) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(20);
    }
}

}  // namespace vorn::test
