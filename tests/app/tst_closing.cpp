// Saving, switching dictionaries, closing, the tray: the save question with its three answers,
// the close dialog's answers, the tray modes.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "AppFixture.h"
#include "HotKey.h"
#include "CloseDlg.h"
#include "LexiconText.h"
#include "QivWindow.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

// Registering SaveAnswer with Qt's meta-type system lets QTest::addColumn<SaveAnswer> and QFETCH
// carry it through the data rows of the save-question, dictionary-switch and real-dialog tests.
Q_DECLARE_METATYPE(vorn::SaveAnswer)

namespace {
// Changes the "Times" of word through the grid.
void EditTimes(Window& w, const QString& word, int value) {
    // QVERIFY in a void helper returns from the helper only, so on failure the calling test goes
    // on but is already marked failed. Focus must select the word's row first, because the edit
    // goes to whatever row is current.
    QVERIFY(w.Focus(word));
    QAbstractItemModel* m = w->cxGrid->model();
    // The edit goes through the grid's model, not the record, so it takes the path a user's edit
    // takes. The later save questions in these tests depend on the window seeing it as a change.
    QVERIFY(m->setData(m->index(w->cxGrid->currentIndex().row(), ItemKEZ), value));
}

// Runs action once the next modal dialog is up.
void WhenModal(std::function<void(QWidget*)> action) {
    // A zero-delay single shot runs only once an event loop turns, which happens inside the modal
    // dialog's own exec loop. So the caller sets this up first and then makes the blocking call
    // that opens the dialog.
    QTimer::singleShot(0, [action] {
        // QTRY_VERIFY keeps processing events until a modal widget is active, since the dialog may
        // not yet be active on the first pass of the loop.
        QTRY_VERIFY(QApplication::activeModalWidget());
        action(QApplication::activeModalWidget());
    });
}
}  // namespace

// Each slot builds a fresh ProgramFolder and Window. Answers to the save question, the yes/no
// questions and the close dialog are queued in w.dialogs beforehand, and the checks read its
// counters and recorded texts. Only realSaveQuestion and realCloseDialog drive the real dialogs.
class TestClosing : public QObject {
    Q_OBJECT
private slots:
    // The inner block destroys the first window before the files are read and a second window
    // opens the same folder, which makes this a restart.
    void savedEditsComeBackAfterARestart() {
        ProgramFolder folder;
        {
            Window w(folder);
            w.Show();
            QVERIFY(w.Focus("book"));
            QAbstractItemModel* m = w->cxGrid->model();
            const int row = w->cxGrid->currentIndex().row();
            QVERIFY(m->setData(m->index(row, ItemKEZ), 11));
            QVERIFY(m->setData(m->index(row, ItemREVISED), 5));
            QVERIFY(m->setData(m->index(row, ItemTARIH), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15))));
            w->HistKayit();  // into the history too
            QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
            QVERIFY(w.dialogs->errors.isEmpty());
            QVERIFY(w->DataSource()->Modified());  // saving does not clear the state
        }
        // The saved word file is tab-separated with CRLF line ends, so the pattern anchors the
        // record on the preceding CRLF.
        QVERIFY(folder.Read("LexiconData/en2tr.txt").contains("\r\nbook\tbooks: kitaplar 2\t"));
        // The history file holds the one word, and exactly one file matching hist_en2tr_*.txt is
        // written beside it.
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), QByteArray("book\r\n"));
        QCOMPARE(QDir(folder.Path("History")).entryList({"hist_en2tr_*.txt"}).size(), 1);
        LexionListTable table;
        // The table must still load after the save, with its three rows.
        QVERIFY(LoadLexionListDat(table, folder.Path("LexiconData/LexiconList.dat")).ok());
        QCOMPARE(table.rowCount(), 3);

        Window again(folder);
        again.Show();
        const TSozcuk* r = again.Record("book");
        // 12 is the 11 set in the grid plus the one look-up that HistKayit counted before the
        // save.
        QCOMPARE(r->KEZ, 12);
        QCOMPARE(r->REVISED, 5);
        QVERIFY(r->TARIH > EncodeDateTime(2024, 2, 29, 13, 14, 15));  // the look-up stamped it
        // The restarted window restores the single history entry.
        QCOMPARE(again->HistChro->count(), 1);
    }

    void failedSaveKeepsEverything() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        EditTimes(w, "dog", 3);
        // A directory now stands where the word file was, so the save cannot replace it and must
        // report an error naming that path.
        folder.Remove("LexiconData/en2tr.txt");
        QVERIFY(QDir(folder.dir.path()).mkpath("LexiconData/en2tr.txt"));  // cannot be replaced
        QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w.dialogs->errors[0].contains("LexiconData/en2tr.txt"));
        // A failed save leaves the in-memory edit untouched.
        QCOMPARE(w.Record("dog")->KEZ, 3);
        // Yes on closing: the save fails, so the window stays open and nothing is lost
        w.dialogs->saveAnswers = {SaveAnswer::Yes};
        // close() returns false when the window refuses to close. With Yes, the failing save stops
        // the close before the close dialog appears, so closeDialogs stays 0 and a second error is
        // recorded.
        QVERIFY(!w->close());
        QCOMPARE(w.dialogs->closeDialogs, 0);
        QCOMPARE(w.dialogs->errors.size(), 2);
        QVERIFY(w->isVisible());
        QCOMPARE(w.Record("dog")->KEZ, 3);
    }

    // Another program saved the word file (or the table) after it was read: saving asks before
    // replacing it; No keeps the other program's file and everything in memory.
    void fileChangedByAnotherProgram() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        EditTimes(w, "dog", 3);
        // kEn2tr is the word file as the fixture wrote it. Appending a line makes the file on disk
        // differ from what the window read, and the save detects that.
        const QByteArray theirs = kEn2tr + "cow\tinek\t01.01.2001\t0\t0\r\n";
        folder.Write("LexiconData/en2tr.txt", theirs);
        // Queued yes/no answers are consumed in order; false answers No to the replace question.
        w.dialogs->yesNoAnswers = {false};
        QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
        QCOMPARE(w.dialogs->questions.size(), 1);
        QVERIFY(w.dialogs->questions[0].contains("changed by another program"));
        // Declining to replace counts as a failed save: one error, and the other program's bytes
        // are left exactly as written.
        QCOMPARE(w.dialogs->errors.size(), 1);
        QCOMPARE(folder.Read("LexiconData/en2tr.txt"), theirs);
        QCOMPARE(w.Record("dog")->KEZ, 3);

        // Saving again with Yes replaces the file. No new error is raised, and the file now
        // carries dog with Times 3.
        w.dialogs->yesNoAnswers = {true};
        QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
        QCOMPARE(w.dialogs->questions.size(), 2);
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(folder.Read("LexiconData/en2tr.txt").contains("dog\tk\xF6pek\t01.01.2001\t3\t0"));

        const QByteArray table = folder.Read("LexiconData/LexiconList.dat");
        // One appended zero byte is enough for the table file to differ on disk. The save then
        // asks about LexiconList.dat, and No keeps that file as it is.
        folder.Write("LexiconData/LexiconList.dat", table + QByteArray(1, '\0'));
        w.dialogs->yesNoAnswers = {false};
        QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
        QCOMPARE(w.dialogs->questions.size(), 3);
        QVERIFY(w.dialogs->questions[2].contains("LexiconList.dat"));
        QCOMPARE(folder.Read("LexiconData/LexiconList.dat"), table + QByteArray(1, '\0'));
    }

    // A file the user protected (mode 444) is not replaced: the status bar (for the word file)
    // and the save question say so, the save fails naming the file, the window stays open and
    // everything stays in memory, as on a full disk; at the session's end it is named.
    void writeProtectedFilesAreNotReplaced_data() {
        // Each row names one of the three files a save writes; the test makes that file read-only
        // before the window opens.
        QTest::addColumn<QString>("file");
        QTest::newRow("word file") << "LexiconData/en2tr.txt";
        QTest::newRow("history file") << "History/hist_en2tr.txt";
        QTest::newRow("dictionary table") << "LexiconData/LexiconList.dat";
    }
    void writeProtectedFilesAreNotReplaced() {
        QFETCH(QString, file);
        ProgramFolder folder;
        // The history file is written first so that the history row has an existing file to
        // protect.
        folder.Write("History/hist_en2tr.txt", "book\r\n");
        // Read bits for owner, group and others, with no write bit anywhere.
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(folder.Path(file), readOnly));
        const QByteArray before = folder.Read(file);
        Window w(folder);
        w.Show();
        const bool wordFile = file == "LexiconData/en2tr.txt";
        // Status panel 2 reads "Read-only" only when the word file itself is protected; for the
        // other two rows it shows the usual label.
        QCOMPARE(w->StatusPanel(2)->text(),
                 QString(wordFile ? "  Read-only :  " : "  Lexicon DataBase :  ") + "LexiconData/en2tr.txt");
        EditTimes(w, "dog", 3);
        w->HistKayit();
        w.dialogs->saveAnswers = {SaveAnswer::Yes};
        QVERIFY(!w->close());
        // saveNotes records the note passed with the save question. It must name the protected
        // file, and it mentions read-only exactly once.
        QCOMPARE(w.dialogs->saveNotes.size(), 1);
        QVERIFY2(w.dialogs->saveNotes[0].contains(file + " is read-only"), qPrintable(w.dialogs->saveNotes[0]));
        QCOMPARE(w.dialogs->saveNotes[0].count("read-only"), 1);
        QCOMPARE(w.dialogs->closeDialogs, 0);
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY2(w.dialogs->errors[0].contains(file) && w.dialogs->errors[0].contains("read-only"),
                 qPrintable(w.dialogs->errors[0]));
        QVERIFY(w->isVisible());
        // Neither the failed save nor the refused close changes the protected file's bytes or its
        // permission bits.
        QCOMPARE(folder.Read(file), before);
        QCOMPARE(QFileInfo(folder.Path(file)).permissions() & QFile::Permissions(0x7077), readOnly);
        // 4 is the 3 set plus one for HistKayit. Both stay in memory although nothing could be
        // saved.
        QCOMPARE(w.Record("dog")->KEZ, 4);
        // The history list keeps dog at the top even when the history file is the one that cannot
        // be written.
        QCOMPARE(w->HistChro->item(0)->text(), QString("dog"));
        // SaveForSessionEnd returns failures instead of asking. The protected file is its single
        // entry, and the file is still untouched afterwards.
        const QStringList atEnd = w->SaveForSessionEnd();
        QCOMPARE(atEnd.size(), 1);
        QVERIFY(atEnd[0].contains(file));
        QCOMPARE(folder.Read(file), before);
        // Made writable again: the next save goes through and the mark goes.
        QVERIFY(QFile::setPermissions(folder.Path(file), readOnly | QFile::WriteOwner));
        QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
        // The error count stays at one, so this save raised nothing new.
        QCOMPARE(w.dialogs->errors.size(), 1);
        QCOMPARE(folder.Read(file) != before, !file.endsWith(".dat"));  // the table is as it was
        // Once the save succeeds, the status panel is back to the usual label on every row, the
        // word-file row included.
        QCOMPARE(w->StatusPanel(2)->text(), QString("  Lexicon DataBase :  LexiconData/en2tr.txt"));
    }

    // The session ends with nobody to answer: the changes are saved without a question; a file
    // another program changed meanwhile is kept and named in what is returned.
    void sessionEndSavesWithoutQuestions() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        // An empty list means nothing failed; with no edits there is nothing to write.
        QVERIFY(w->SaveForSessionEnd().isEmpty());  // nothing to save
        EditTimes(w, "dog", 3);
        // The edit reaches the disk with no question asked, as the file check below shows.
        QVERIFY(w->SaveForSessionEnd().isEmpty());
        QVERIFY(folder.Read("LexiconData/en2tr.txt").contains("dog\tk\xF6pek\t01.01.2001\t3\t0"));

        EditTimes(w, "dog", 4);
        const QByteArray theirs = kEn2tr + "cow\tinek\t01.01.2001\t0\t0\r\n";
        // The file changes between two session-end saves, so the second one must refuse to replace
        // it and return its name instead.
        folder.Write("LexiconData/en2tr.txt", theirs);
        const QStringList errors = w->SaveForSessionEnd();
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains("en2tr.txt"));
        QCOMPARE(folder.Read("LexiconData/en2tr.txt"), theirs);
        QCOMPARE(w.Record("dog")->KEZ, 4);  // still in memory
        // All three counters staying at zero show that session-end saving opens no dialog, not
        // even an error box.
        QCOMPARE(w.dialogs->saveQuestions, 0);
        QVERIFY(w.dialogs->questions.isEmpty());
        QVERIFY(w.dialogs->errors.isEmpty());
    }

    void closeAsksTheSaveQuestion_data() {
        // Each row gives the answer to the save question, whether the word file must change on
        // disk, and how many close dialogs follow (none when Cancel stops the close).
        QTest::addColumn<SaveAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("closeDialogs");
        QTest::newRow("Yes saves, then the close dialog") << SaveAnswer::Yes << true << 1;
        QTest::newRow("No goes on without saving") << SaveAnswer::No << false << 1;
        QTest::newRow("Cancel refuses the close") << SaveAnswer::Cancel << false << 0;
    }
    void closeAsksTheSaveQuestion() {
        QFETCH(SaveAnswer, answer);
        QFETCH(bool, saved);
        QFETCH(int, closeDialogs);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        EditTimes(w, "dog", 42);
        const QByteArray before = folder.Read("LexiconData/en2tr.txt");
        w.dialogs->saveAnswers = {answer};
        // True answers Close in the close dialog, so rows that reach it really close.
        w.dialogs->closeAnswers = {true};
        // The spy counts closedForGood; it must fire once when the close goes through and never
        // after Cancel.
        QSignalSpy ended(w.w.get(), &Tf_VornSozluk::closedForGood);
        // close() returns true only if the window accepted the close, which here happens exactly
        // when the close dialog was reached.
        QCOMPARE(w->close(), closeDialogs == 1);
        QCOMPARE(w.dialogs->saveQuestions, 1);
        QCOMPARE(w.dialogs->closeDialogs, closeDialogs);
        QCOMPARE(folder.Read("LexiconData/en2tr.txt") != before, saved);
        QCOMPARE(ended.count(), closeDialogs);
        // After Close the tray icon is gone; after Cancel the window is still shown.
        if (closeDialogs) QVERIFY(!w->TrayIcon());  // "Close" removes the tray icon
        else QVERIFY(w->isVisible());
    }

    void noQuestionWithoutChanges() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w.dialogs->closeAnswers = {true};
        // With no edits the save question is skipped and the close dialog comes up at once.
        QVERIFY(w->close());
        QCOMPARE(w.dialogs->saveQuestions, 0);
        QCOMPARE(w.dialogs->closeDialogs, 1);
    }

    void minimizeKeepsChangesAndAsksAgain_data() {
        // trayAvailable, passed to Window, decides whether this run has a system tray.
        QTest::addColumn<bool>("trayAvailable");
        QTest::newRow("into the tray") << true;
        QTest::newRow("no tray: minimised") << false;
    }
    void minimizeKeepsChangesAndAsksAgain() {
        QFETCH(bool, trayAvailable);
        ProgramFolder folder;
        Window w(folder, trayAvailable);
        w.Show();
        // Starting on page 2 makes the switch back to page 0 after minimising visible.
        w->cxPageControl1->setCurrentIndex(2);
        EditTimes(w, "dog", 8);
        // Two save answers are queued: No for this close and Cancel for the next. No close answer
        // is queued, and the checks below show the close dialog then minimises.
        w.dialogs->saveAnswers = {SaveAnswer::No, SaveAnswer::Cancel};
        QVERIFY(!w->close());  // No, then "Minimize"
        QCOMPARE(w.dialogs->closeDialogs, 1);
        // With a tray the window hides and the icon shows; without one it stays shown but
        // minimised.
        QCOMPARE(w->isHidden(), trayAvailable);
        QCOMPARE(w->InTray(), trayAvailable);
        QCOMPARE(w.tray->IsVisible(), trayAvailable);
        if (!trayAvailable) QVERIFY(w->isMinimized());
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);  // comes back on "Words"
        // Minimising keeps the unsaved edit.
        QCOMPARE(w.Record("dog")->KEZ, 8);
        QVERIFY(!w->close());  // asked again; Cancel
        // The save question came a second time, so minimising kept the window's changed state.
        // Cancel stopped the close before a second close dialog.
        QCOMPARE(w.dialogs->saveQuestions, 2);
        QCOMPARE(w.dialogs->closeDialogs, 1);
    }

    void switchingDictionaries_data() {
        // Each row gives the save answer, the dictionary that must be open afterwards, and whether
        // the en2tr word file changed.
        QTest::addColumn<SaveAnswer>("answer");
        QTest::addColumn<QString>("open");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Yes saves and switches") << SaveAnswer::Yes << "tr2en" << true;
        QTest::newRow("No switches without saving") << SaveAnswer::No << "tr2en" << false;
        QTest::newRow("Cancel stays") << SaveAnswer::Cancel << "en2tr" << false;
    }
    void switchingDictionaries() {
        QFETCH(SaveAnswer, answer);
        QFETCH(QString, open);
        QFETCH(bool, saved);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        EditTimes(w, "dog", 5);
        const QByteArray before = folder.Read("LexiconData/en2tr.txt");
        w.dialogs->saveAnswers = {answer};
        // The second menu entry is tr2en in the fixture's default list. Because dog was edited,
        // triggering it asks the save question first.
        QAction* tr2en = w->DictionariesMenu()->actions()[1];
        tr2en->trigger();
        QCOMPARE(w.dialogs->saveQuestions, 1);
        QCOMPARE(w->G.DictionaryName, open);
        QCOMPARE(folder.Read("LexiconData/en2tr.txt") != before, saved);
        // The checked menu entry follows the open dictionary, so after Cancel the check is back on
        // en2tr.
        QCOMPARE(FindCheckedMenuItem(w.w.get(), "Dictionaries").value(0), open);
        if (open == "en2tr") {
            QCOMPARE(w.Record("dog")->KEZ, 5);  // the changes stay
            QVERIFY(w->DataSource()->Modified());
        } else {
            QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ Turkish-English ]  "));
            QCOMPARE(w->WordList()->Count(), 3);
            // The newly loaded dictionary starts unchanged, so after No the en2tr edit is no
            // longer in memory.
            QVERIFY(!w->DataSource()->Modified());
        }
        QVERIFY(w.dialogs->errors.isEmpty());
    }

    void choosingTheOpenDictionaryDoesNotReadItAgain() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        EditTimes(w, "dog", 5);
        const TSozcukList* list = w->WordList();
        w.dialogs->saveAnswers = {SaveAnswer::No};
        // The first entry is en2tr, which is already open. The save question is still asked, but
        // the word list object stays the same pointer, so nothing is read again and the edit
        // remains.
        w->DictionariesMenu()->actions()[0]->trigger();
        QCOMPARE(w.dialogs->saveQuestions, 1);
        QCOMPARE(w->WordList(), list);
        QCOMPARE(w.Record("dog")->KEZ, 5);
        // The refused reload does not leave the loading flag set.
        QVERIFY(!w->G.DictionaryLoading);
    }

    void dictionaryNameThatIsNoPlainName() {
        // The second entry's name reaches outside the dictionary folder through a parent-directory
        // part.
        ProgramFolder folder({{"en2tr", "English-Turkish", true}, {"../en", "Escape", true}});
        Window w(folder);
        w.Show();  // the entry is left out of the menu; opening the name is refused too
        QCOMPARE(w->DictionariesMenu()->actions().size(), 1);
        // Show drops the entry from the menu and reports it in one error.
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w.dialogs->errors[0].contains("\"../en\" is not a plain name"));
        // Opening that name directly is refused as well. The open dictionary, the title and the
        // menu check all stay on en2tr.
        QVERIFY(!w->Yukle_DataBase("../en", "Escape").ok());
        QCOMPARE(w->G.DictionaryName, QString("en2tr"));
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ English-Turkish ]  "));
        QVERIFY(w->DictionariesMenu()->actions()[0]->isChecked());
        QVERIFY(!w->G.DictionaryLoading);
    }

    // The hot key hides only the task-bar entry (on X11); the window stays as it was.
    void hotKeyLeavesTheWindowAsItIs() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->cxPageControl1->setCurrentIndex(1);
        // Emitting pressed directly triggers the hot key's handling, and processEvents lets any
        // queued reaction run before the checks.
        emit w->HotKey()->pressed();
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QVERIFY(!w->InTray());
        QVERIFY(!w->isMinimized());
        // The page, the window state and the hidden tray icon are all unchanged.
        QCOMPARE(w->cxPageControl1->currentIndex(), 1);
        QVERIFY(!w.tray->IsVisible());
    }

    void trayModes() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        // "Remove systray icon when program form is visible" at every start
        QCOMPARE(w->FModeButtons->checkedId(), 1);
        QVERIFY(!w.tray->IsVisible());
        // In mode 1, MinimizeApp hides the window and shows the tray icon.
        w->MinimizeApp();
        QVERIFY(w->isHidden());
        QVERIFY(w.tray->IsVisible());
        w->cxPageControl1->setCurrentIndex(1);
        // Clicking the tray icon restores the window, and mode 1 removes the icon again.
        w.tray->Click();  // restore
        QVERIFY(w->isVisible());
        QVERIFY(!w.tray->IsVisible());
        QCOMPARE(w->cxPageControl1->currentIndex(), 1);  // not hidden since: page stays
        // "Systray icon stays visible"
        w->FModeButtons->button(0)->click();
        QVERIFY(w.tray->IsVisible());
        w->MinimizeApp();
        QVERIFY(w.tray->IsVisible());
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);  // hiding returns to "Words"
        w.tray->Click();
        // In mode 0, restoring from the tray leaves the icon shown.
        QVERIFY(w.tray->IsVisible());
        // back to mode 1 while visible: the icon goes at once
        w->FModeButtons->button(1)->click();
        QVERIFY(!w.tray->IsVisible());
        // the count-down's end minimises into the tray
        w->dx_ReadTime->SetEndTime(1);
        w->dx_ReadTime->Start();
        QTRY_VERIFY_WITH_TIMEOUT(w->isHidden(), 3000);
        QVERIFY(w.tray->IsVisible());
        // ... but not while the user is in a dialog of the program (here the closing question):
        // it would go out of sight with the window
        w.tray->Click();
        // A real close dialog, made application-modal, is put up. QTRY_COMPARE waits until it is
        // the active modal widget before the count-down starts.
        TCloseDlg question(w.w.get());
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &question);
        w->dx_ReadTime->SetEndTime(1);
        w->dx_ReadTime->Start();
        // Here the test waits for the count-down to stop rather than for the window, because the
        // window must stay. It then checks that the window did not go to the tray and the dialog
        // is still shown.
        QTRY_VERIFY_WITH_TIMEOUT(!w->dx_ReadTime->IsRunning(), 3000);
        QVERIFY(!w->InTray());
        QVERIFY(w->isVisible());
        QVERIFY(question.isVisible());
    }

    void minimisingGoesToTheTray() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        // A plain showMinimized also ends in the tray. QTRY is needed because the switch happens
        // only once events are processed.
        w->showMinimized();
        QTRY_VERIFY(w->InTray());
        QVERIFY(w->isHidden());
        QVERIFY(w.tray->IsVisible());
        w.tray->Click();
        QVERIFY(w->isVisible());
        // Restoring from the tray gives a normal window, not a minimised one.
        QVERIFY(!w->isMinimized());
    }

    void realSaveQuestion_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<SaveAnswer>("answer");
        // The button is stored as its int code, and the SaveAnswer column is what AskSaveChanges
        // must map that button to.
        QTest::newRow("Yes") << int(QMessageBox::Yes) << SaveAnswer::Yes;
        QTest::newRow("No") << int(QMessageBox::No) << SaveAnswer::No;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << SaveAnswer::Cancel;
    }
    void realSaveQuestion() {
        QFETCH(int, button);
        QFETCH(SaveAnswer, answer);
        QString text;
        QList<int> buttons;
        // The handler runs inside the message box's loop. It records the text and the standard
        // buttons offered, then clicks the row's button.
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            for (QAbstractButton* b : box->buttons()) buttons << int(box->standardButton(b));
            box->button(QMessageBox::StandardButton(button))->click();
        });
        TUserDialogs dialogs;
        // An empty note gives the plain question, with no informative text.
        QCOMPARE(dialogs.AskSaveChanges(nullptr, {}), answer);
        QCOMPARE(text, QString("Do you want to save the changes ?"));
        QString note;
        // The second call passes a note, which must appear as the box's informative text and not
        // in the main text.
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            note = box->informativeText();
            box->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(dialogs.AskSaveChanges(nullptr, "x.txt is read-only"), SaveAnswer::Cancel);
        QCOMPARE(note, QString("x.txt is read-only"));
        // The buttons are sorted before comparing because a message box lays them out in a
        // platform-dependent order. The check is only that exactly Yes, No and Cancel are offered.
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(buttons, (QList<int>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
    }

    void realCloseDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("close");
        QTest::newRow("Enter: Close") << int(Qt::Key_Return) << true;
        // Return activates the default button, Close; Escape rejects the dialog, which counts as
        // Minimize.
        QTest::newRow("Esc: Minimize") << int(Qt::Key_Escape) << false;
    }
    void realCloseDialog() {
        QFETCH(int, key);
        QFETCH(bool, close);
        TCloseDlg dlg;
        QCOMPARE(dlg.windowTitle(), QString("Which action?"));
        QCOMPARE(dlg.size(), QSize(235, 69));
        QCOMPARE(dlg.OKBtn->text(), QString("Close"));
        QCOMPARE(dlg.CancelBtn->text(), QString("Minimize"));
        // OKBtn being the default is what makes Return choose Close.
        QVERIFY(dlg.OKBtn->isDefault());
        WhenModal([key](QWidget* w) { QTest::keyClick(w, Qt::Key(key)); });
        TUserDialogs dialogs;
        // RunCloseDialog returns true only for Close.
        QCOMPARE(dialogs.RunCloseDialog(nullptr, &dlg), close);
        // The same dialog object runs a second time; clicking the button found by the object name
        // CancelBtn must give false.
        WhenModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton); });
        QVERIFY(!dialogs.RunCloseDialog(nullptr, &dlg));
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
