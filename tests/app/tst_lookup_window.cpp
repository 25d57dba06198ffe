// Looking words up in the window: the best match among the shown rows, the query trace, the
// clipboard watch, the look-up of a selection, the Space key, type-ahead and the teach search.
#include <limits>
#include <sys/resource.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <QMenu>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "AppFixture.h"
#include "../platform/XServer.h"
#include "GridViewSearch.h"
#include "TranslationTable.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

namespace {
QByteArray WordFile(const QStringList& words, bool section = true) {
    QByteArray out = section ? QByteArray("en2tr\t\t01.01.2001\t0\t0\r\n") : QByteArray();
    for (const QString& w : words) out += w.toLatin1() + "\tmeaning of " + w.toLatin1() + "\t01.01.2001\t0\t0\r\n";
    return out;
}

QString Focused(const Window& w) {
    const TSozcuk* r = w->FocusedRecord();
    return r ? r->NAME() : QStringLiteral("<none>");
}

// Runs one clipboard tick and waits for its answer.
// The test ticks the clipboard watch by hand and counts the reads: the window's own 1 s timer
// would add reads of its own on a slow machine (a sanitizer build), so it is put out of reach.
void HandTicked(Window& w) { w->Timer_clip->setInterval(std::numeric_limits<int>::max()); }

void Tick(Window& w) {
    const int before = w.clipboard->reads;
    w->Timer_clipTimer();
    if (w.clipboard->reads > before) QTest::qWait(0), QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
}  // namespace

class TestLookupWindow : public QObject {
    Q_OBJECT
private slots:
    void bestMatchThroughTheGrid_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");  // empty: a miss, the focus stays
        const QStringList house{"house", "housing"};
        QTest::newRow("exact, case ignored") << house << "HOUSE" << "house";
        QTest::newRow("contained") << house << "houses" << "house";
        QTest::newRow("too little shared") << QStringList{"abXYZ"} << "abcdef" << "";
        QTest::newRow("half shared") << QStringList{"abXYZ", "zz"} << "abcd" << "abXYZ";
        QTest::newRow("exact further down") << QStringList{"hous", "housex", "house"} << "house" << "house";
        QTest::newRow("contained tie: the lower") << QStringList{"book", "ooks"} << "books" << "ooks";
        QTest::newRow("shared-start tie: the upper") << QStringList{"abcx", "abcy"} << "abcd" << "abcx";
        QTest::newRow("shared start is case-sensitive") << QStringList{"abd", "zz"} << "Abc" << "";
        QTest::newRow("exact match ignores case") << QStringList{"abd", "abc"} << "Abc" << "abc";
    }
    void bestMatchThroughTheGrid() {
        QFETCH(QStringList, words);
        QFETCH(QString, text);
        QFETCH(QString, found);
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", WordFile(words));
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("en2tr"));
        w->AraSozcuk(text, false);
        QCOMPARE(Focused(w), found.isEmpty() ? QString("en2tr") : found);
        const QStringList trace = w->MemoSorgu->toPlainText().split('\n');
        QCOMPARE(trace.value(0), QString("prev ->  "));
        QCOMPARE(trace.value(1), "curr ->  " + text);
        QVERIFY(w->MemoSorgu->toPlainText().contains("1 -> " + text));
        QVERIFY(!w->MemoSorgu->isVisible());  // hidden until "Show query"
    }

    void hiddenRowsAreNeverFound() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", WordFile({"apple", "house", "zebra"}));
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("house"));
        // Unselecting the row hides it; the search follows the grid.
        QVERIFY(w->DataSource()->setData(w->FFilter->mapToSource(w->cxGrid->currentIndex()).siblingAtColumn(ItemSEC), false, Qt::EditRole));
        QVERIFY(w.Focus("apple"));
        w->AraSozcuk("house", false);
        QCOMPARE(Focused(w), QString("apple"));
    }

    void showQueryAndTrace() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->ChcAraGoster->click();
        QVERIFY(w->MemoSorgu->isVisible());
        w->AraSozcuk("kedi", false);
        QVERIFY(w->MemoSorgu->toPlainText().contains("curr ->  kedi"));
        QTest::mouseDClick(w->MemoSorgu->viewport(), Qt::LeftButton);
        QCOMPARE(w->MemoSorgu->toPlainText(), QString());
        // The two "secondary" check boxes re-apply the trace's visibility too.
        for (QCheckBox* other : {w->cb_waitSecondary, w->cb_histTurkish}) {
            w->MemoSorgu->hide();
            other->click();
            QVERIFY(w->MemoSorgu->isVisible());
            w->ChcAraGoster->setChecked(false);
            other->click();
            QVERIFY(!w->MemoSorgu->isVisible());
            w->ChcAraGoster->setChecked(true);
        }
        QCOMPARE(w->cb_waitSecondary->text(), QString("Waiting secondary."));
        QCOMPARE(w->cb_waitSecondary->parentWidget(), w->tsGeneral);
    }

    void watchRuleFollowsThePage() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w->AktifBekle->isChecked());
        QVERIFY(w->Timer_clip->isActive());
        w->cxPageControl1->setCurrentIndex(1);
        QVERIFY(!w->Timer_clip->isActive());
        w.clipboard->Set("dog");
        w->Timer_clipTimer();  // a tick on another page does nothing
        QCOMPARE(w.clipboard->reads, 0);
        w->cxPageControl1->setCurrentIndex(0);
        QVERIFY(w->Timer_clip->isActive());
        w->AktifBekle->click();
        QVERIFY(!w->Timer_clip->isActive());
    }

    // Copied texts, one tick each: what is looked up, raised, recorded, spoken and counted down.
    void clipboardTicks() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", WordFile({"hello", "house", "world"}));
        Window w(folder);
        HandTicked(w);
        w.Show();
        w->MinimizeApp();
        QVERIFY(w->InTray());

        w.clipboard->Set("Hello, ");
        Tick(w);
        QTRY_COMPARE(Focused(w), QString("hello"));
        QCOMPARE(w->LastWord(), QString("Hello"));
        QVERIFY(!w->InTray());          // raised from the tray
        QVERIFY(w->isVisible());
        QVERIFY(w->dx_ReadTime->IsRunning());  // "Oto minimize active"
        QCOMPARE(w.Record("hello")->KEZ, 1);   // recorded (a primary-language word)
        QCOMPARE(w.speech.spoken.size(), 1);

        // The same text again: nothing happens.
        Tick(w);
        QTRY_COMPARE(w.clipboard->reads, 2);
        QCoreApplication::processEvents();
        QCOMPARE(w.Record("hello")->KEZ, 1);

        // Another word, then the first again: both looked up.
        w.clipboard->Set("world");
        Tick(w);
        QTRY_COMPARE(Focused(w), QString("world"));
        w.clipboard->Set("Hello");
        Tick(w);
        QTRY_COMPARE(Focused(w), QString("hello"));
        QCOMPARE(w.Record("hello")->KEZ, 2);

        // Only signs; longer than 40 characters (cut before trimming).
        w.clipboard->Set("...");
        Tick(w);
        QTRY_COMPARE(w.clipboard->reads, 5);
        QCoreApplication::processEvents();
        QCOMPARE(w->ClipText(), QString());
        QCOMPARE(w->LastWord(), QString("Hello"));
        w.clipboard->Set("house" + QString(35, ' ') + "xyz");
        Tick(w);
        QTRY_COMPARE(Focused(w), QString("house"));
        QCOMPARE(w->LastWord(), QString("house"));

        // A password manager's secret: not looked up, not kept, not traced, not recorded.
        const QString trace = w->MemoSorgu->toPlainText();
        w.clipboard->content = {true, true, "world"};
        Tick(w);
        QTRY_COMPARE(w.clipboard->reads, 7);
        QCoreApplication::processEvents();
        QCOMPARE(Focused(w), QString("house"));
        QCOMPARE(w->ClipText(), QString("house"));
        QCOMPARE(w->LastWord(), QString("house"));
        QCOMPARE(w->MemoSorgu->toPlainText(), trace);
        QCOMPARE(w->HistChro->count(), 3);  // hello, world, house

        // A clipboard that could not be read changes nothing either.
        w.clipboard->content = {false, false, QString()};
        Tick(w);
        QTRY_COMPARE(w.clipboard->reads, 8);
        QCoreApplication::processEvents();
        QCOMPARE(w->ClipText(), QString("house"));
        QVERIFY(w->Timer_clip->isActive());  // the watch goes on
    }

    // A copy is told by the clipboard and looked up without waiting for the poll; copies that
    // come while a read is pending are one look-up of the last text; with the watch off a copy
    // asks nothing.
    void copiesAreToldAtOnce() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", WordFile({"hello", "house", "world"}));
        Window w(folder);
        HandTicked(w);  // the poll never comes
        w.Show();
        w->MinimizeApp();
        w.clipboard->Copy("world");
        QTRY_COMPARE(Focused(w), QString("world"));
        QCOMPARE(w.clipboard->reads, 1);
        QVERIFY(!w->InTray());

        w.clipboard->Copy("hello");
        w.clipboard->Copy("house");
        w.clipboard->Copy("hello.");
        QTRY_COMPARE(Focused(w), QString("hello"));
        QCoreApplication::processEvents();
        QCOMPARE(w.clipboard->reads, 2);
        QCOMPARE(w.speech.spoken.size(), 2);
        QCOMPARE(w.Record("house")->KEZ, 0);

        QTRY_VERIFY(!w->G.SpeechStreamActive);  // the page guard holds the page while it speaks
        w->cxPageControl1->setCurrentIndex(1);
        QCOMPARE(w->cxPageControl1->currentIndex(), 1);
        w.clipboard->Copy("house");
        QCoreApplication::processEvents();
        QCOMPARE(w.clipboard->reads, 2);
        QCOMPARE(Focused(w), QString("hello"));
    }

    // The real clipboard port on a real X server, the text copied by another process: looked
    // up before the next poll could have come, and spoken once.
    void copyInAnotherProcessOnARealXServer() {
        XServer x;
        if (!x.ok()) QFAIL("Xvfb did not start (install xvfb)");
        const QByteArray oldDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", x.display().toLocal8Bit());
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", WordFile({"hello", "house", "world"}));
        TWindowEnv env;
        env.makeClipboard = [](QObject* owner) -> std::unique_ptr<TClipboardPort> {
            return std::make_unique<TXClipboardPort>(owner);
        };
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        w->Timer_clip->setInterval(10 * 60 * 1000);
        int polls = 0;
        connect(w->Timer_clip, &QTimer::timeout, [&polls] { ++polls; });
        w.Show();
        w->MinimizeApp();
        QVERIFY(w->Timer_clip->isActive());
        QList<QProcess*> owners;
        const auto copy = [&](const QByteArray& text) {
            auto* p = new QProcess;
            p->setProcessEnvironment(x.env());
            p->start("xclip", {"-selection", "clipboard", "-quiet"});
            QVERIFY(p->waitForStarted());
            p->write(text);
            p->waitForBytesWritten(5000);
            p->closeWriteChannel();
            owners << p;
        };
        copy("house");
        QTRY_COMPARE_WITH_TIMEOUT(Focused(w), QString("house"), 20000);
        QVERIFY(!w->InTray());
        copy("world");
        QTRY_COMPARE_WITH_TIMEOUT(Focused(w), QString("world"), 20000);
        // Ticks without a copy: nothing more is looked up.
        for (int i = 0; i < 3; ++i) w->Timer_clipTimer(), QTest::qWait(50);
        QCOMPARE(w.speech.spoken.size(), 2);
        QCOMPARE(w.Record("world")->KEZ, 1);
        QCOMPARE(polls, 0);  // both came well before the first poll
        for (QProcess* p : owners) p->kill(), p->waitForFinished(3000), delete p;
        w.w.reset();
        qputenv("DISPLAY", oldDisplay);
    }

    // The clipboard port's connection breaks (its X server gone): the worker does not spin on
    // the dead socket, and the next read connects again, to the display named now.
    void clipboardPortConnectsAgain() {
        const QByteArray oldDisplay = qgetenv("DISPLAY");
        auto first = std::make_unique<XServer>();
        if (!first->ok()) QFAIL("Xvfb did not start (install xvfb)");
        qputenv("DISPLAY", first->display().toLocal8Bit());
        TXClipboardPort port;
        QString lastText;
        int answers = 0;
        connect(&port, &TClipboardPort::readDone, [&](const ClipboardWatch::Read& r) {
            ++answers;
            if (r.ok && !r.unchanged) lastText = r.text;
        });
        const auto copy = [](const XServer& x, const QByteArray& text) {
            auto* p = new QProcess;
            p->setProcessEnvironment(x.env());
            p->start("xclip", {"-selection", "clipboard", "-quiet"});
            p->waitForStarted();
            p->write(text);
            p->waitForBytesWritten(5000);
            p->closeWriteChannel();
            return p;
        };
        // Reads until the text is `want` (the copying process needs a moment to own it).
        const auto readsUntil = [&](const QString& want) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 20000) {
                const int before = answers;
                port.RequestRead();
                for (int i = 0; i < 500 && answers == before; ++i) QTest::qWait(10);
                if (answers == before) return false;  // every request is answered
                if (lastText == want) return true;
                port.ForgetLastRead();
                QTest::qWait(100);
            }
            return false;
        };
        std::unique_ptr<QProcess> owner(copy(*first, "house"));
        QVERIFY(readsUntil("house"));
        owner->kill();
        owner->waitForFinished(3000);
        first.reset();  // the server ends: the reader's connection breaks

        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        QTest::qWait(1000);
        getrusage(RUSAGE_SELF, &after);
        const auto seconds = [](const rusage& u) {
            return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                   double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
        };
        QVERIFY2(seconds(after) - seconds(before) < 0.5,
                 qPrintable(QString("%1 s of processor in one idle second").arg(seconds(after) - seconds(before))));

        XServer second;
        if (!second.ok()) QFAIL("Xvfb did not start");
        qputenv("DISPLAY", second.display().toLocal8Bit());
        std::unique_ptr<QProcess> owner2(copy(second, "world"));
        QVERIFY(readsUntil("world"));
        owner2->kill();
        owner2->waitForFinished(3000);
        qputenv("DISPLAY", oldDisplay);
    }

    // Odd clipboard content never crashes the tick or looks up more than 40 characters.
    void oddClipboardContent_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("clipText");
        QTest::newRow("a control character") << QString("\x01") << QString();
        QTest::newRow("a megabyte") << QString(1 << 20, 'k') << QString(40, 'k');
        QTest::newRow("binary") << QString::fromLatin1("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << QString::fromLatin1("?PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("another script") << QString("日本語") << QString();
    }
    void oddClipboardContent() {
        QFETCH(QString, clip);
        QFETCH(QString, clipText);
        ProgramFolder folder;
        Window w(folder);
        HandTicked(w);
        w.Show();
        QVERIFY(w.Focus("dog"));
        w.clipboard->Set(clip);
        Tick(w);
        QTRY_COMPARE(w.clipboard->reads, 1);
        QCoreApplication::processEvents();
        QCOMPARE(w->ClipText(), clipText);
        QCOMPARE(Focused(w), QString("dog"));
        QVERIFY(w->Timer_clip->isActive());
    }

    void countDownMinimisesAtZero() {
        ProgramFolder folder;
        Window w(folder);
        HandTicked(w);
        w.Show();
        w->cx_ReadSTime->setValue(3);
        QCOMPARE(w->dx_ReadTime->EndTime(), 3);
        w.clipboard->Set("dog");
        Tick(w);
        QTRY_COMPARE(Focused(w), QString("dog"));
        QVERIFY(w->dx_ReadTime->IsRunning());
        QTRY_VERIFY_WITH_TIMEOUT(w->InTray(), 6000);  // minimised to the tray at zero
    }

    // Turning to another page (to review, say) stops the count-down: the window stays.
    void countDownStopsOnAnotherPage() {
        ProgramFolder folder;
        Window w(folder);
        HandTicked(w);
        w.Show();
        w->cx_ReadSTime->setValue(1);
        w.clipboard->Set("dog");
        Tick(w);
        QTRY_COMPARE(Focused(w), QString("dog"));
        QVERIFY(w->dx_ReadTime->IsRunning());
        QTRY_VERIFY(!w->G.SpeechStreamActive);  // the page guard lets the page change after the word
        const int last = w->cxPageControl1->count() - 1;
        w->cxPageControl1->setCurrentIndex(last);
        QCOMPARE(w->cxPageControl1->currentIndex(), last);
        QVERIFY(!w->dx_ReadTime->IsRunning());
        QTest::qWait(1500);
        QVERIFY(!w->InTray());
        QVERIFY(w->isVisible());
    }

    // "Look up selected" and a double click look the selection up without raising the program
    // or counting down.
    void lookUpSelection() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt",
                     "en2tr\t\t01.01.2001\t0\t0\r\nbook\tkitap, defter\t01.01.2001\t0\t0\r\n"
                     "defter\tnotebook\t01.01.2001\t0\t0\r\n");
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        QTextCursor c = w->RaText->document()->find("defter");
        QVERIFY(!c.isNull());
        w->RaText->setTextCursor(c);
        w->MinimizeApp();
        w->copy1->trigger();
        QCOMPARE(Focused(w), QString("defter"));
        QCOMPARE(w->ClipText(), QString("defter"));
        QCOMPARE(w->LastWord(), QString());
        QVERIFY(w->InTray());
        QVERIFY(!w->dx_ReadTime->IsRunning());

        // A double click selects the word under the mouse and looks it up; it stops a count-down.
        w->RestoreFromTray();
        QVERIFY(w.Focus("defter"));
        w->dx_ReadTime->Start();
        const QRect r = w->RaText->cursorRect(w->RaText->document()->find("notebook"));
        QTest::mouseDClick(w->RaText->viewport(), Qt::LeftButton, {}, r.center() - QPoint(8, 0));
        QTRY_COMPARE(Focused(w), QString("book"));  // notebook contains book
        QVERIFY(!w->dx_ReadTime->IsRunning());

        // The right click of the one-line box on the Localization page opens the same pop-up.
        w->dx_ReadTime->Start();
        QTextEdit* sample = w->findChild<QTextEdit*>("TntRichEdit1");
        QVERIFY(sample);
        emit sample->customContextMenuRequested(QPoint(2, 2));
        QVERIFY(!w->dx_ReadTime->IsRunning());
        QTRY_VERIFY(w->PopupMenu1->isVisible());
        w->PopupMenu1->hide();
    }

    void spaceKey() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->dx_ReadTime->Start();
        QTest::keyClick(w->cxGrid, Qt::Key_Space);
        QVERIFY(!w->dx_ReadTime->IsRunning());  // a running count-down is only stopped
        QVERIFY(!w->InTray());
        QTest::keyClick(w->cxGrid, Qt::Key_Space);
        QVERIFY(w->InTray());                   // otherwise the program goes to the tray
    }

    // Space goes to a control that takes text (an editor of a grid cell, a text box, a spin box,
    // a combo box's edit); only on other controls does it minimise the program.
    void spaceInEditors_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("takesText");
        QTest::newRow("User Translation cell") << "translation" << true;
        QTest::newRow("word grid cell") << "grid cell" << true;
        QTest::newRow("meanings pop-up of the grid") << "memo" << true;
        QTest::newRow("sample text box") << "rbText" << true;
        QTest::newRow("spin box") << "spin" << true;
        QTest::newRow("combo box edit") << "combo" << true;
        QTest::newRow("word grid") << "grid" << false;
        QTest::newRow("read-only text box") << "RaText" << false;
    }
    void spaceInEditors() {
        QFETCH(QString, where);
        QFETCH(bool, takesText);
        ProgramFolder folder;
        TWindowEnv env;
        env.systemLanguageId = 1031;  // German: the "User Translation" table holds its texts
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        w.Show();
        QWidget* target = nullptr;
        if (where == "translation") {
            w->cxPageControl1->setCurrentWidget(w->tsLocalization);
            QTreeView* view = w->cxGrid1DBTableView3;
            const QModelIndex cell =
                w->UserTranslation()->IndexOf("sFile1", TTranslationTable::ResourceStringValue);
            QVERIFY(cell.isValid());
            view->setCurrentIndex(cell);
            view->edit(cell);
            target = view->indexWidget(cell);
        } else if (where == "grid cell") {
            w->AppendWord();  // a new word's Word cell is open for typing
            target = w->cxGrid->indexWidget(w->cxGrid->currentIndex());
        } else if (where == "memo") {
            QVERIFY(w.Focus("dog"));
            const QModelIndex cell = w->cxGrid->currentIndex().siblingAtColumn(ItemMemoSTR);
            w->cxGrid->setCurrentIndex(cell);
            w->cxGrid->edit(cell);
            target = w->cxGrid->indexWidget(cell);
            if (target) target = target->findChild<QPlainTextEdit*>("memo");
        } else if (where == "rbText") {
            w->cxPageControl1->setCurrentIndex(1);
            target = w->findChild<QTextEdit*>("rbText");
        } else if (where == "spin") {
            target = w->cx_ReadSTime;
        } else if (where == "combo") {
            auto* box = new QComboBox(w->tsGeneral);
            box->setEditable(true);
            box->show();
            target = box;
        } else {
            target = where == "grid" ? static_cast<QWidget*>(w->cxGrid) : w->RaText;
        }
        QVERIFY(target);
        target->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        QWidget* focus = QApplication::focusWidget();  // where the keys go
        QTest::keyClicks(focus, "Warten");
        QTest::keyClick(focus, Qt::Key_Space);
        QTest::keyClicks(focus, "auf");
        QCOMPARE(w->InTray(), !takesText);
        if (!takesText) return;
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(focus)) text = e->text();
        else if (auto* e = qobject_cast<QTextEdit*>(focus)) text = e->toPlainText();
        else if (auto* e = qobject_cast<QPlainTextEdit*>(focus)) text = e->toPlainText();
        else if (auto* e = qobject_cast<QComboBox*>(focus)) text = e->currentText();
        if (where != "spin") QVERIFY2(text.contains("Warten auf"), qPrintable(text));
    }

    void typeAhead() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", WordFile({"apple", "Cat", "cattle", "dog"}));
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("apple"));
        QTest::keyClicks(w->cxGrid, "ca");
        QCOMPARE(Focused(w), QString("Cat"));
        QTest::keyClicks(w->cxGrid, "tt");
        QCOMPARE(Focused(w), QString("cattle"));
        QTest::keyClicks(w->cxGrid, "z");  // fits nothing: the search keeps "catt"
        QCOMPARE(w->GridTypeAhead().Text(), QString("catt"));
        QTest::keyClick(w->cxGrid, Qt::Key_Backspace);
        QCOMPARE(w->GridTypeAhead().Text(), QString("cat"));
        QTest::keyClick(w->cxGrid, Qt::Key_Escape);
        QVERIFY(!w->GridTypeAhead().Active());

        // A click on a row starts a new search, as does a look-up that moves the focus.
        QVERIFY(w.Focus("apple"));
        QTest::keyClicks(w->cxGrid, "ca");
        QCOMPARE(Focused(w), QString("Cat"));
        const auto click = [&w](const QString& name) {
            for (int r = 0; r < w->FFilter->rowCount(); ++r) {
                const QModelIndex i = w->FFilter->index(r, ItemNAME);
                if (i.data().toString() == name)
                    QTest::mouseClick(w->cxGrid->viewport(), Qt::LeftButton, {},
                                      w->cxGrid->visualRect(i).center());
            }
        };
        click("dog");
        QCOMPARE(Focused(w), QString("dog"));
        QTest::keyClicks(w->cxGrid, "ap");
        QCOMPARE(Focused(w), QString("apple"));
        click("apple");  // the focused row itself
        QTest::keyClicks(w->cxGrid, "d");
        QCOMPARE(Focused(w), QString("dog"));
        w->AraSozcuk("cattle", false);
        QTest::keyClicks(w->cxGrid, "a");
        QCOMPARE(Focused(w), QString("apple"));
    }

    // Words of a Turkish section follow the Turkish case rules in the look-up, the type-ahead
    // and the history lists, also in an English-Turkish dictionary; English words keep i/I.
    void caseRulesOfTheWordsOwnLanguage() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt",
                     WordFile({"Ink", "ice"}) + "tr2en\t\t01.01.2001\t0\t0\r\n"
                     "k\xFDr\tcountryside\t01.01.2001\t0\t0\r\n"
                     "kir\tdirt\t01.01.2001\t0\t0\r\n"
                     "\xDDstanbul\tIstanbul\t01.01.2001\t0\t0\r\n"
                     "\xFDl\xFDk\tlukewarm\t01.01.2001\t0\t0\r\n"
                     "ILIK\tlukewarm\t01.01.2001\t0\t0\r\n");
        Window w(folder);
        w.Show();
        for (const auto& [text, found] : {std::pair<QString, QString>{"KİR", "kir"},
                                          {"kir", "kir"}, {"KIR", "kır"}, {"INK", "Ink"}}) {
            w->AraSozcuk(text, false);
            QCOMPARE(Focused(w), found);
        }
        QVERIFY(w.Focus("kir"));
        QTest::keyClicks(w->cxGrid, "i");
        QCOMPARE(Focused(w), QString("İstanbul"));
        QTest::keyClick(w->cxGrid, Qt::Key_Escape);
        QTest::keyClicks(w->cxGrid, "I");
        QCOMPARE(Focused(w), QString("ılık"));
        QTest::keyClick(w->cxGrid, Qt::Key_Escape);
        QTest::keyClicks(w->cxGrid, "ic");
        QCOMPARE(Focused(w), QString("ice"));

        w->HistChro->clear();
        w->HistAlpha->clear();
        QVERIFY(w.Focus("ılık"));
        w->HistKayit();
        QVERIFY(w.Focus("ILIK"));
        w->HistKayit();  // the same Turkish word: found in the lists, not added
        QCOMPARE(w->HistChro->count(), 1);
        QCOMPARE(w->HistChro->currentRow(), 0);
    }

    void teachSearch() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt",
                     WordFile({"accent", "allocate", "allow", "ant", "mail", "paper", "peach", "peel",
                               "peer", "zoo"}));
        Window w(folder);
        w.Show();
        w->cxPageControl1->setCurrentIndex(1);
        w->btnSearch->click();
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        QVERIFY(w->Timer_teach->isActive());
        QVERIFY(!w->Timer_clip->isActive());
        QCOMPARE(Focused(w), QString("paper"));  // "p" from the first row
        QStringList seen;
        for (int step = 1; step <= 12; ++step) {
            w->Timer_teachTimer();
            seen << Focused(w);
        }
        QCOMPARE(w->TeachStep, 12);
        // p (next "p" word), pe, pee, peer, three pauses, then a, al, all, allo, alloc.
        QCOMPARE(seen, (QStringList{"peach", "peach", "peel", "peer", "peer", "peer", "peer",
                                    "accent", "allocate", "allocate", "allocate", "allocate"}));
        QTest::keyClick(w->cxGrid, Qt::Key_Shift);  // any key stops it
        QVERIFY(!w->Timer_teach->isActive());
        QVERIFY(w->Timer_clip->isActive());
        w->btnSearch->click();
        QVERIFY(w->Timer_teach->isActive());
        w->btnSearch->click();
        QVERIFY(!w->Timer_teach->isActive());
    }

    // A text played on the "Phonetic" page, then minimising: the window goes to the tray on the
    // "Words" page with the watch on, while the stream still speaks, and a copied word is
    // looked up and raises the program.
    void handsFreeAfterSpeechOnThePhoneticPage() {
        ProgramFolder folder;
        Window w(folder);
        HandTicked(w);
        w.Show();
        w->cxPageControl1->setCurrentIndex(1);
        QVERIFY(!w->Timer_clip->isActive());
        w.speech.setManualDelivery(true);
        w->btnPlayClick();
        QVERIFY(w.speech.deliverNext());  // the stream starts: the page guard holds
        QVERIFY(w->G.SpeechStreamActive);
        QTest::keyClick(w->cxPageControl1, Qt::Key_Space);
        QVERIFY(w->InTray());
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        QVERIFY(w->Timer_clip->isActive());
        while (w.speech.pendingEventCount() > 0) QVERIFY(w.speech.deliverNext());
        QVERIFY(!w->G.SpeechStreamActive);
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        w.clipboard->Set("dog");
        Tick(w);
        QTRY_COMPARE(Focused(w), QString("dog"));
        QVERIFY(!w->InTray());
        QVERIFY(w->isVisible());
    }

    // An answer that comes after the watch was switched off is dropped and leaves it off; with
    // the watch still on, ticks during a pending read ask nothing more.
    void pendingReadAfterTheWatchStopped_data() {
        QTest::addColumn<QString>("stop");
        QTest::newRow("teach search") << "teach";
        QTest::newRow("another page") << "page";
        QTest::newRow("timer stopped") << "timer";
    }
    void pendingReadAfterTheWatchStopped() {
        QFETCH(QString, stop);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        w.clipboard->Set("dog");
        w->Timer_clipTimer();  // asked; the answer is queued
        w->Timer_clipTimer();  // no second read while one is pending
        QCOMPARE(w.clipboard->reads, 1);
        if (stop == "teach") w->StartTeach();
        else if (stop == "page") w->cxPageControl1->setCurrentIndex(1);
        else w->Timer_clip->stop();
        const QString focused = Focused(w);
        QCoreApplication::processEvents();
        QCOMPARE(Focused(w), focused);
        QCOMPARE(w->ClipText(), QString());
        QVERIFY(!w->Timer_clip->isActive());
        QVERIFY(w.speech.spoken.isEmpty());
        QCOMPARE(w.clipboard->forgotten, 1);  // the next read reads, changed or not
    }
};

QTEST_MAIN(TestLookupWindow)
#include "tst_lookup_window.moc"
