// Start-up: the creation steps and their failures, the first showing, the menu bar made from
// the menu description, the main status bar, the single-instance lock.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>
#include <csignal>

#include "AppFixture.h"
#include "QivWindow.h"
#include "SingleInstance.h"
#include "StopWatch.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

namespace {
// Collects the object names of the owner's actions in menu order, with each separator written as
// "-", so a whole menu layout can be compared as one list.
QStringList ActionNames(const QWidget* menuOwner) {
    QStringList names;
    for (const QAction* a : menuOwner->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// A base window with a menu of its own.
class MenuForm : public TfmBaseForm {
public:
    // Names of the items whose onClick handler has run, appended in click order.
    QStringList clicked;
    // Builds a "miView" description: two radio items where only "large" starts checked, then a
    // separator and a checkable "miGrid" item with a hint and a click handler. It goes into mmMain
    // before the base form turns the description into real menus.
    MenuForm() {
        TMenuItemDesc view;
        view.name = "miView";
        view.caption = "&View";
        for (const char* n : {"small", "large"}) {
            TMenuItemDesc size;
            size.name = n;
            size.caption = QString(n);
            size.radioItem = true;
            size.checked = QString(n) == "large";
            view.children << size;
        }
        // A separator is an item whose caption is "-"; it gets no name, so ActionNames reports it
        // as "-".
        TMenuItemDesc sep;
        sep.caption = "-";
        TMenuItemDesc grid;
        grid.name = "miGrid";
        grid.caption = "&Grid lines";
        grid.autoCheck = true;
        grid.hint = "Show grid lines";
        // The handler captures this, so it records clicks only while the form is alive.
        grid.onClick = [this] { clicked << "miGrid"; };
        view.children << sep << grid;
        mmMain.children.insert(1, view);
    }
    // Exposes mmMain so the test can check that converting it to menus left no children behind.
    const TMenuItemDesc& Description() const { return mmMain; }
};
}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Checks state right after construction, before any showing, and again after the first Show.
    // Creation must not open a dictionary; that waits for Show.
    void creationStepsThenFirstShow() {
        ProgramFolder folder;
        Window w(folder);
        QVERIFY(w.dialogs->errors.isEmpty());
        // creation: tray, navigator, tables, phonetic symbols; nothing opened yet
        QVERIFY(w->TrayIcon());
        QCOMPARE(w.tray->hint, QString("Click to restore Vorn Sözlük"));
        QVERIFY(w->cxNavigator1);
        QCOMPARE(w->mdLanguageList.rowCount(), 2);
        QCOMPARE(w->mdLexionList.rowCount(), 3);
        QCOMPARE(w->G.IpaSymbols.size(), 49);
        QCOMPARE(w->TeachStep, 0);
        QVERIFY(w->G.DictionaryName.isEmpty());
        // Still false here because only Show sets it.
        QVERIFY(!w->G.FormShownOnce);

        w.Show();
        QVERIFY(w.dialogs->errors.isEmpty());
        QVERIFY(w->G.FormShownOnce);
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        // The two page controls start on different pages: index 0 and index 2.
        QCOMPARE(w->cxPageControl2->currentIndex(), 2);
        QMenu* dictionaries = w->DictionariesMenu();
        // The Dictionaries menu lists the active rows in table order. The first entry is checked
        // and opened, and names the title and status panels.
        QCOMPARE(ActionNames(dictionaries), (QStringList{"en2tr", "tr2en"}));
        QCOMPARE(dictionaries->actions()[0]->text(), QString("English-Turkish"));
        QVERIFY(dictionaries->actions()[0]->isChecked());
        QCOMPARE(w->G.DictionaryName, QString("en2tr"));
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ English-Turkish ]  "));
        QCOMPARE(w->StatusPanel(1)->text(), QString("English-Turkish"));
        QCOMPARE(w->StatusPanel(2)->text(), QString("  Lexicon DataBase :  LexiconData/en2tr.txt"));
        QCOMPARE(w->StatusPanel(4)->text(), QString("prim. voice : [ 409 ] English (United States)"));
        QCOMPARE(w->G.DictVoice_sr_name, QString("en2tr-sr"));
        QCOMPARE(w->WordList()->Count(), 7);
        QCOMPARE(w->dxStatusBarHist->TextPanel(0)->text(), QString("No hist. file!"));
        QVERIFY(w->dxfTimer_start->IsRunning());
        QVERIFY(!w->G.DictionaryLoading);
        // The last panel of the Fonks status bar reports the load once loading has finished.
        QVERIFY(w->dxStatusBarFonks->TextPanel(w->dxStatusBarFonks->PanelCount() - 1)
                    ->text().startsWith("Loaded : "));
    }

    // A second showing, here from the tray, must neither reread the word file nor rebuild the
    // menu.
    void showingAgainDoesNothing() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        const TSozcukList* list = w->WordList();
        QAction* entry = w->DictionariesMenu()->actions()[0];
        // The word file is changed on disk after the first show. If it were read again, WordList
        // would return a different list and the pointer comparison below would fail.
        folder.Write("LexiconData/en2tr.txt", "a\tb\t01.01.2001\t0\t0\r\n");
        w->MinimizeApp();  // to the tray
        QVERIFY(w->isHidden());
        w.tray->Click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->WordList(), list);  // not read again
        QCOMPARE(w->DictionariesMenu()->actions()[0], entry);  // not rebuilt
        QVERIFY(w.dialogs->errors.isEmpty());
    }

    // Each row breaks one start-up file. The languages column is how many language rows were
    // loaded before the failure: 0 when the language table itself is missing, 2 when a later table
    // fails.
    void creationFailureSkipsTheLaterSteps_data() {
        QTest::addColumn<QString>("breakFile");
        QTest::addColumn<QByteArray>("content");  // empty: the file is removed
        QTest::addColumn<QString>("errorNames");
        QTest::addColumn<int>("languages");
        QTest::newRow("no language table")
            << "LexiconData/LanguageList.txt" << QByteArray() << "LanguageList.txt" << 0;
        QTest::newRow("no dictionary table")
            << "LexiconData/LexiconList.dat" << QByteArray() << "LexiconList.dat" << 2;
        QTest::newRow("broken dictionary table")
            << "LexiconData/LexiconList.dat" << QByteArray("Ver\x01", 4) << "LexiconList.dat" << 2;
    }
    void creationFailureSkipsTheLaterSteps() {
        QFETCH(QString, breakFile);
        QFETCH(QByteArray, content);
        QFETCH(QString, errorNames);
        QFETCH(int, languages);
        ProgramFolder folder;
        // An empty content column means the file is removed instead of rewritten.
        if (content.isEmpty()) folder.Remove(breakFile);
        else folder.Write(breakFile, content);
        Window w(folder);
        // Exactly one error: the failing step reports once and the steps after it do not add more.
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY2(w.dialogs->errors[0].contains(errorNames), qPrintable(w.dialogs->errors[0]));
        QVERIFY(w->TrayIcon());  // steps before the failure ran
        QVERIFY(w->cxNavigator1);
        QCOMPARE(w->mdLanguageList.rowCount(), languages);
        QVERIFY(w->G.IpaSymbols.isEmpty());  // later steps did not
        // Stays -1 when the later creation steps were skipped; after a full creation it is 0.
        QCOMPARE(w->TeachStep, -1);
        QVERIFY(w->FBarManager);  // the frame is still completed
        QVERIFY(w->FStatusBar);
        // With no tables loaded there is nothing to open, so Show must not report a second error
        // or mark the first show as failed.
        w.Show();  // nothing to open; no further error
        QVERIFY(!w->FirstShowFailed());
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w->G.DictionaryName.isEmpty());
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük"));
    }

    void firstShowFailureIsReported() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", "a\tb\t01.01.2001\t0\t0\r\nc\td\tnot a date\t0\t0\r\n");
        Window w(folder);
        w.Show();
        QVERIFY(w->FirstShowFailed());
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w.dialogs->errors[0].contains("LexiconData/en2tr.txt, line 2"));
        // A failed first show leaves FormShownOnce false and DictionaryLoading cleared.
        QVERIFY(!w->G.FormShownOnce);
        QVERIFY(!w->G.DictionaryLoading);
    }

    // A first active row whose name cannot be opened is left out with one message naming it;
    // the program starts with the next dictionary.
    void badFirstDictionaryNameIsSkipped() {
        // The first active row has a name that cannot be opened. The program must skip it and open
        // the next one, tr2en.
        ProgramFolder folder({{"../en2tr", "Escaping", true},
                              {"tr2en", "Turkish-English", true},
                              {"en2tr", "English-Turkish", true}});
        Window w(folder);
        w.Show();
        QVERIFY(!w->FirstShowFailed());
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY2(w.dialogs->errors[0].contains("\"../en2tr\""), qPrintable(w.dialogs->errors[0]));
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));
        QStringList entries;
        for (const QAction* a : w->DictionariesMenu()->actions()) entries << a->objectName();
        // The refused row is missing from the menu as well, so the first menu entry is the
        // dictionary actually opened.
        QCOMPARE(entries, (QStringList{"tr2en", "en2tr"}));
        QVERIFY(w->DictionariesMenu()->actions()[0]->isChecked());
    }

    // Thousands of refused rows: the box lists the first few and says how many there are.
    void manyRefusedRowsAreCounted() {
        // 3000 refused rows come before the one usable row. The single message must stay short
        // instead of growing with the row count.
        QList<std::tuple<QString, QString, bool>> rows;
        for (int i = 0; i < 3000; ++i) rows.append({QString("../bad%1").arg(i), "Bad", true});
        rows.append({"en2tr", "English-Turkish", true});
        ProgramFolder folder(rows);
        Window w(folder);
        w.Show();
        QCOMPARE(w.dialogs->errors.size(), 1);
        const QStringList lines = w.dialogs->errors[0].split('\n');
        // The message is capped at 15 lines, whatever the number of refused rows.
        QVERIFY2(lines.size() <= 15, qPrintable(QString::number(lines.size())));
        QVERIFY(lines[1].contains("\"../bad0\""));
        // The closing line must mention both 2990 and 3000, the total of refused rows.
        QVERIFY2(lines.last().contains("2990") && lines.last().contains("3000"), qPrintable(lines.last()));
        QCOMPARE(w->G.DictionaryName, QString("en2tr"));
    }

    // The window program shows stopwatch reports in a message box; without a window they go
    // back to stderr.
    void stopwatchReportsInAMessageBox() {
        ProgramFolder folder;
        // Kept outside the window's scope so its recorded messages can still be read after the
        // window is destroyed.
        std::shared_ptr<ScriptedDialogs> dialogs;
        {
            Window w(folder);
            dialogs = w.dialogs;
            // TDateTime counts in days, so adding 2.5 / 86400 moves the injected clock by 2.5
            // seconds. The report shows this as 0 Min. 2 Sek. 500 MilliSek.
            TDateTime now = 1000;
            // The clock lambda captures now by reference, so the change made after construction is
            // what ShowElapsed measures.
            TIFXStopWatch watch(true, [&] { return now; });
            now += 2.5 / 86400;
            watch.ShowElapsed("Save dat: ");
            QCOMPARE(dialogs->messages, QStringList{"Save dat:  0 Min. 2 Sek. 500 MilliSek"});
        }
        // Created after the window is gone, so its report must not reach the scripted dialogs; the
        // count stays at the single earlier message.
        TIFXStopWatch after(true);
        after.ShowElapsed("after");
        QCOMPARE(dialogs->messages.size(), 1);
    }

    void menuBarOfTheMainWindow() {
        ProgramFolder folder;
        Window w(folder);
        QMenuBar* bar = w->menuBar();
        QCOMPARE(bar, w->FBarManager);
        QStringList top;
        // StripAccelerators drops the & markers so the captions compare as plain words.
        for (QAction* a : bar->actions()) top << StripAccelerators(a->text());
        QCOMPARE(top, (QStringList{"File", "Skins", "Dictionaries", "Languages", "Help"}));
        QAction* exit = w->findChild<QAction*>("miExit");
        QVERIFY(exit);
        QCOMPARE(exit->text(), QString("E&xit"));
        QCOMPARE(exit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
        QCOMPARE(exit->statusTip(), QString("Sayfayı kapatır"));
        QAction* help = w->findChild<QAction*>("miAbout");
        QVERIFY(help->isVisible() && help->isEnabled());
        QCOMPARE(help->text(), QString("&Help"));
        // the main status bar: seven panels, the design widths
        QCOMPARE(w->StatusPanelCount(), 7);
        QList<int> widths;
        for (int i = 0; i < 7; ++i) widths << w->StatusPanel(i)->PanelWidth();
        // The seven panel widths must match the design values one by one.
        QCOMPARE(widths, (QList<int>{250, 230, 300, 280, 280, 280, 280}));
        QCOMPARE(w->statusBar(), w->FStatusBar);
        QCOMPARE(w->PDesc->height(), 31);
    }

    // MenuGroupCounter is static and shared by all forms, so only its growth during this test is
    // checked.
    void menuConversionKeepsNamesChecksAndGroups() {
        const int before = TfmBaseForm::MenuGroupCounter;
        auto form = TfmBaseForm::Create<MenuForm>();
        QVERIFY(form->Description().children.isEmpty());  // only the bar menu is left
        auto* view = form->findChild<QMenu*>("miView");
        QVERIFY(view);
        QCOMPARE(ActionNames(view), (QStringList{"small", "large", "-", "miGrid"}));
        auto* small = form->findChild<QAction*>("small");
        auto* large = form->findChild<QAction*>("large");
        QVERIFY(small->isCheckable() && !small->isChecked());
        QVERIFY(large->isChecked());
        // Radio items of one sub-menu share a single action group, which makes them exclusive.
        QVERIFY(small->actionGroup() && small->actionGroup() == large->actionGroup());
        // Triggering "small" inside the exclusive group unchecks "large".
        small->trigger();
        QVERIFY(small->isChecked() && !large->isChecked());
        auto* grid = form->findChild<QAction*>("miGrid");
        // An autoCheck item is checkable on its own and belongs to no group.
        QVERIFY(grid->isCheckable() && !grid->actionGroup());
        grid->trigger();
        QCOMPARE(form->clicked, QStringList{"miGrid"});
        QCOMPARE(TfmBaseForm::MenuGroupCounter, before + 3);  // two sub-menus and the menu
        // FindCheckedMenuItem gives the checked item's name and caption. Both read "small" because
        // that item's caption was set to its name.
        QCOMPARE(FindCheckedMenuItem(form.get(), "miView"), (QStringList{"small", "small"}));
    }

    void checkedDictionaryIsFoundInTheMenuBar() {
        // The caption contains "&", which must show literally in the title and be returned
        // unchanged by FindCheckedMenuItem.
        ProgramFolder folder({{"en2tr", "R&D words", true}, {"tr2en", "Turkish-English", true}});
        Window w(folder);
        w.Show();
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ R&D words ]  "));
        QCOMPARE(FindCheckedMenuItem(w.w.get(), "Dictionaries"), (QStringList{"en2tr", "R&D words"}));
        // Choosing the second dictionary moves the checked mark, and FindCheckedMenuItem follows
        // it.
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(FindCheckedMenuItem(w.w.get(), "Dictionaries"),
                 (QStringList{"tr2en", "Turkish-English"}));
        // the shipped translations, an English system: the original English is the checked language
        QCOMPARE(FindCheckedMenuItem(w.w.get(), "Language1"),
                 (QStringList{"LanguageOriginal", "English (Original translation)"}));
    }

    void showAppWindow() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        // Command 13 is refused with a message and leaves the window as it was; command 1 hides
        // it, and BringAppToFront shows it again.
        QVERIFY(!ShowAppWindow(w.w.get(), 13, w.dialogs.get()));
        QCOMPARE(w.dialogs->messages, QStringList{"Param yanlış"});
        QVERIFY(w->isVisible());
        QVERIFY(ShowAppWindow(w.w.get(), 1, w.dialogs.get()));
        QVERIFY(w->isHidden());
        BringAppToFront(w.w.get());
        QVERIFY(w->isVisible());
    }

    // A child copy of this test binary holds the lock, started through the --hold-lock mode in
    // main.
    void secondInstanceIsRefusedAndACrashedOneIsNot() {
        QTemporaryDir dir;
        const QString path = dir.filePath("instance.lock");
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", path});
        // The child prints "locked" only after it holds the lock, so the checks below run while
        // the lock is surely taken.
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAll().trimmed(), QByteArray("locked"));
        {
            // Scoped so this lock object is gone before the crash is simulated.
            QLockFile second(path);
            QVERIFY(!AcquireSingleInstance(second));  // a running copy holds it
        }
        ::kill(pid_t(holder.processId()), SIGKILL);  // a crash: the lock file stays behind
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(QFile::exists(path));
        QLockFile next(path);
        // The stale lock of a dead process must be taken over, not refused.
        QVERIFY(AcquireSingleInstance(next));
        QCOMPARE(AlreadyRunningMessage(),
                 QString("Vorn Sözlük is already running...\n\rPlease look at the icons on the "
                         "right bottom corner."));
    }
};

int main(int argc, char** argv) {
    // Helper mode for the single-instance test: take the lock at the given path, announce it, then
    // hold it.
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        // Exit code 2 when the lock is already held; the parent then never reads "locked".
        if (!AcquireSingleInstance(lock)) return 2;
        fputs("locked\n", stdout);
        fflush(stdout);
        // Holds the lock far longer than the parent waits; the parent ends it with SIGKILL.
        QThread::sleep(60);
        return 0;
    }
    // Without the helper arguments, the binary runs the test cases.
    QApplication app(argc, argv);
    TestStartup t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_startup.moc"
