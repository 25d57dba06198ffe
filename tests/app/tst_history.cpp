// The history panel: the drawn rows, editing both lists in step, clearing the history and the
// traces, the reading session, and the history file's safety (whose file, unsaved list changes,
// another program's change, missing folder, odd bytes).
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "AppFixture.h"
#include "Cp1254.h"
#include "GridViewSearch.h"
#include "HistoryLists.h"
#include "TextFile.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

Q_DECLARE_METATYPE(vorn::SaveAnswer)

namespace {

// A word file of the given English words (all in the primary language, never looked up).
QByteArray WordFile(const QStringList& words, const QList<int>& revised = {}) {
    QByteArray f = "en2tr\t\t01.01.2001\t0\t0\r\n";
    for (int i = 0; i < words.size(); ++i)
        f += words[i].toLatin1() + "\tmeaning " + QByteArray::number(i) + "\t01.01.2001\t0\t" +
             QByteArray::number(revised.value(i)) + "\r\n";
    return f;
}

QByteArray Lines(const QStringList& words) {
    QByteArray b;
    for (const QString& w : words) b += w.toLatin1() + "\r\n";
    return b;
}

QStringList Texts(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

QStringList Sorted(QStringList l) {
    l.sort();
    return l;
}

QString Current(const QListWidget* l) { return l->currentItem() ? l->currentItem()->text() : QString(); }

const QStringList kTen{"ant", "bee", "cat", "doe", "eel", "fox", "gnu", "hen", "ibis", "jay"};

// en2tr with the ten words and their history, newest first as listed.
struct TenWords {
    ProgramFolder folder;
    std::unique_ptr<Window> w;
    explicit TenWords(const QList<int>& revised = {}, const QStringList& history = kTen) {
        folder.Write("LexiconData/en2tr.txt", WordFile(kTen, revised));
        folder.Write("History/hist_en2tr.txt", Lines(history));
        w = std::make_unique<Window>(folder);
        w->Show();
    }
    Tf_VornSozluk_00* operator->() const { return w->w.get(); }
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Drags the word at row `from` of the chronological list to the point `to` of its viewport.
void Drag(Tf_VornSozluk* w, int from, QPoint to) {
    QListWidget* l = w->HistChro;
    QWidget* vp = l->viewport();
    const QPoint start = l->visualItemRect(l->item(from)).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    SendMouse(vp, QEvent::MouseMove, start + QPoint(0, 3), Qt::NoButton, Qt::LeftButton);
    SendMouse(vp, QEvent::MouseMove, start + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
    QVERIFY(w->FHistDragging);
    SendMouse(vp, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(vp, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!w->FHistDragging);
}

int FindRow(const QListWidget* l, const QString& text) {
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == text) return i;
    return -1;
}

QPoint RowCenter(const QListWidget* l, int row) { return l->visualItemRect(l->item(row)).center(); }

// Where the history panel's pictures go: VORN_SCREENSHOT_DIR, else "screenshots" in the build.
void SavePanelShot(QWidget* panel, const QString& name) {
    const QString dir = qEnvironmentVariable("VORN_SCREENSHOT_DIR",
                                             QStringLiteral(VORN_BINARY_DIR "/screenshots"));
    QDir().mkpath(dir);
    QVERIFY(panel->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

}  // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // --- the rows -----------------------------------------------------------------------------

    void rowsAreDrawn() {
        TenWords t;
        t->resize(1200, 800);
        QListWidget* l = t->HistChro;
        l->setFocus();
        QTRY_VERIFY(l->hasFocus());
        l->setCurrentRow(2);
        const QImage img = l->viewport()->grab().toImage();
        const auto at = [&](int row, int x) {
            const QRect r = l->visualItemRect(l->item(row));
            return img.pixelColor(x * img.devicePixelRatio(), (r.top() + 1) * img.devicePixelRatio());
        };
        const int right = l->viewport()->width() - 3;
        QCOMPARE(at(0, right), QColor(237, 233, 222));  // even rows
        QCOMPARE(at(1, right).rgb(), l->palette().color(QPalette::Midlight).rgb());  // odd rows
        QCOMPARE(at(2, right), QColor(117, 117, 0));  // the focused row
        QCOMPARE(l->visualItemRect(l->item(2)).height(), t->HistItemHeight());
        // the focus image: white pointer 10 px in, on the olive row
        const QRect r2 = l->visualItemRect(l->item(2));
        QCOMPARE(img.pixelColor(15 * img.devicePixelRatio(), (r2.top() + 8) * img.devicePixelRatio()),
                 QColor(Qt::white));
        SavePanelShot(t->PanelHist, "history-panel");

        // a selected row looks like the others while its list lacks the focus
        t->cxGrid->setFocus();
        QTRY_VERIFY(!l->hasFocus());
        const QImage unfocused = l->viewport()->grab().toImage();
        QCOMPARE(unfocused.pixelColor(right * unfocused.devicePixelRatio(),
                                      (r2.top() + 1) * unfocused.devicePixelRatio()),
                 QColor(237, 233, 222));

        // while dragging: no backgrounds, the drop marker on the row under the mouse
        l->setFocus();
        QTRY_VERIFY(l->hasFocus());
        QTest::mousePress(l->viewport(), Qt::LeftButton, {}, RowCenter(l, 4));
        SendMouse(l->viewport(), QEvent::MouseMove, RowCenter(l, 1), Qt::NoButton, Qt::LeftButton);
        QVERIFY(t->FHistDragging);
        const QImage dragging = l->viewport()->grab().toImage();
        const QRect r1 = l->visualItemRect(l->item(1));
        QCOMPARE(dragging.pixelColor(right * dragging.devicePixelRatio(),
                                     (r1.top() + 1) * dragging.devicePixelRatio()),
                 QColor(237, 233, 222));
        QCOMPARE(dragging.pixelColor(22 * dragging.devicePixelRatio(),
                                     (r1.top() + 8) * dragging.devicePixelRatio()),
                 QColor(220, 30, 30));
        SavePanelShot(t->PanelHist, "history-panel-dragging");
        SendMouse(l->viewport(), QEvent::MouseButtonRelease, RowCenter(l, 1), Qt::LeftButton, Qt::NoButton);

        // the font buttons change the height of every row
        const int height = t->HistItemHeight();
        QTest::mouseClick(t->bt_fontBig, Qt::LeftButton);
        QCOMPARE(t->HistItemHeight(), height + 2);
        QCOMPARE(l->visualItemRect(l->item(5)).height(), height + 2);
        QCOMPARE(t->HistAlpha->visualItemRect(t->HistAlpha->item(5)).height(), height + 2);
    }

    // --- editing the lists ----------------------------------------------------------------------

    // Delete in either list, and the navigator's delete, take the word from both lists; the top
    // visible word becomes selected in both.
    void deleteKeepsListsInStep_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Delete in the alphabetical list") << "alpha";
        QTest::newRow("Delete in the chronological list") << "chro";
        QTest::newRow("navigator") << "navigator";
    }
    void deleteKeepsListsInStep() {
        QFETCH(QString, how);
        TenWords t({}, {"jay", "Cat", "ant", "eel"});
        QListWidget* l = how == "alpha" ? t->HistAlpha : t->HistChro;
        t->pcHist->setCurrentWidget(l);
        l->setFocus();
        l->setCurrentRow(FindRow(l, "Cat"));
        if (how == "navigator") t->findChild<QToolButton*>("navDelete")->click();
        else QTest::keyClick(l, Qt::Key_Delete);
        QCOMPARE(Sorted(Texts(t->HistChro)), (QStringList{"ant", "eel", "jay"}));
        QCOMPARE(Sorted(Texts(t->HistAlpha)), (QStringList{"ant", "eel", "jay"}));
        QCOMPARE(Current(l), l->item(0)->text());
        QCOMPARE(Current(t->HistChro), Current(t->HistAlpha));
        QVERIFY(t->HistoryUnsaved());
        // down to nothing: no error, both empty
        for (int i = 0; i < 5; ++i) {
            l->setFocus();
            QTest::keyClick(l, Qt::Key_Delete);
        }
        QCOMPARE(t->HistChro->count() + t->HistAlpha->count(), 0);
    }

    void dragReordersTheChronologicalList() {
        TenWords t({}, {"ant", "bee", "cat", "doe", "eel", "fox"});
        const QStringList alpha = Texts(t->HistAlpha);
        Drag(t.operator->(), 4, RowCenter(t->HistChro, 1));  // the fifth onto the second
        QCOMPARE(Texts(t->HistChro), (QStringList{"ant", "eel", "bee", "cat", "doe", "fox"}));
        QCOMPARE(Current(t->HistChro), QString("eel"));
        QCOMPARE(Texts(t->HistAlpha), alpha);
        QVERIFY(t->HistoryUnsaved());
        // a drop below the last word moves nothing
        QListWidget* l = t->HistChro;
        Drag(t.operator->(), 0, QPoint(20, l->visualItemRect(l->item(5)).bottom() + 15));
        QCOMPARE(Texts(t->HistChro), (QStringList{"ant", "eel", "bee", "cat", "doe", "fox"}));
        QCOMPARE(Current(t->HistChro), QString("ant"));
        // the new order is what the save writes
        QVERIFY(t->bt_saveHistClick().ok());
        QCOMPARE(t.folder.Read("History/hist_en2tr.txt"), Lines({"ant", "eel", "bee", "cat", "doe", "fox"}));
    }

    // Each copy goes from the chronological list at its newest place; letter case counts.
    void removeDuplicates() {
        TenWords t({}, {"eel", "ant", "Cat", "eel", "", "cat", "ant", "eel", "bee", "ant"});
        QCOMPARE(t->HistAlpha->count(), 10);
        QTest::mouseClick(t->lbHist, Qt::LeftButton);
        QCOMPARE(t->pcHist->currentIndex(), 1);
        QCOMPARE(Texts(t->HistChro), (QStringList{"Cat", "cat", "eel", "bee", "ant"}));
        QCOMPARE(Sorted(Texts(t->HistAlpha)), Sorted(Texts(t->HistChro)));
        QVERIFY(t->HistoryUnsaved());
        QCOMPARE(t->lbHist->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(t->lbHist->toolTip(), QString("Remove duplicates"));
    }

    void tabsCarryTheSelection() {
        TenWords t({}, {"jay", "bee", "fox"});
        t->HistChro->setCurrentRow(2);  // fox
        t->pcHist->setCurrentIndex(1);
        QCOMPARE(t->FHistBox, t->HistAlpha);
        QCOMPARE(Current(t->HistAlpha), QString("fox"));
        t->HistAlpha->setCurrentRow(0);  // bee
        t->pcHist->setCurrentIndex(0);
        QCOMPARE(t->FHistBox, t->HistChro);
        QCOMPARE(Current(t->HistChro), QString("bee"));
    }

    void clickLooksTheWordUpAgain() {
        QStringList history;
        for (int i = 0; i < 120; ++i) history << QStringLiteral("word%1").arg(i);
        history[2] = "fox";
        TenWords t({}, history);
        QListWidget* l = t->HistChro;
        l->scrollToItem(l->item(2));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, RowCenter(l, 2));
        QCOMPARE(t->lbHistSay->text(), QString("3 / 120"));
        QCOMPARE(t->FocusedRecord()->NAME(), QString("fox"));
        QCOMPARE(t.w->speech.spoken.last(), QString("en2tr-pr|fox"));
    }

    // --- clearing ---------------------------------------------------------------------------

    void clearHistory() {
        TenWords t({}, {"jay", "bee", "fox"});
        QTest::mouseClick(t->btnTrashHist, Qt::LeftButton);  // Cancel
        QCOMPARE(t->HistChro->count(), 3);
        QCOMPARE(t.w->dialogs->questions.last(),
                 QString("(History list clear) Listeyi temizlemek istiyor musunuz?"));
        t.w->dialogs->yesCancelAnswers = {true};
        QTest::mouseClick(t->btnTrashHist, Qt::LeftButton);
        QCOMPARE(t->HistChro->count() + t->HistAlpha->count(), 0);
        QCOMPARE(QFileInfo(t.folder.Path("History/hist_en2tr.txt")).size(), 0);
        QVERIFY(QFileInfo::exists(t.folder.Path("History/hist_en2tr.txt")));
        QVERIFY(!t->HistoryUnsaved());
        t.w.reset();
        Window again(t.folder);
        again.Show();
        QCOMPARE(again->HistChro->count(), 0);
        QCOMPARE(again->dxStatusBarHist->TextPanel(0)->text(), QString("History/hist_en2tr.txt"));
    }

    // "Clear tracs" reads the word file anew without the traces and saves it; unsaved edits are
    // asked about first.
    void clearTraces_data() {
        QTest::addColumn<SaveAnswer>("answer");
        QTest::newRow("Yes: saved first") << SaveAnswer::Yes;
        QTest::newRow("No: dropped") << SaveAnswer::No;
        QTest::newRow("Cancel: nothing happens") << SaveAnswer::Cancel;
    }
    void clearTraces() {
        QFETCH(SaveAnswer, answer);
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt",
                     "en2tr\t\t01.01.2001\t0\t0\r\nant\tkarinca\t03.04.2020 10:11:12\t7\t2\r\n"
                     "bee\tari\t05.06.2021 01:02:03\t3\t9\r\n");
        folder.Write("History/hist_en2tr.txt", "bee\r\nant\r\n");
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("bee"));
        QAbstractItemModel* m = w->cxGrid->model();
        QVERIFY(m->setData(m->index(w->cxGrid->currentIndex().row(), ItemDESCRIPTION), "ar\xc4\xb1 (edited)"));
        w.dialogs->yesCancelAnswers = {true};
        w.dialogs->saveAnswers = {answer};
        QTest::mouseClick(w->btnClearSearch, Qt::LeftButton);
        QCOMPARE(w.dialogs->questions.first(), QString("Arama izlerini temizlemek istiyor musunuz?"));
        QCOMPARE(w.dialogs->saveQuestions, 1);
        QVERIFY(w.dialogs->errors.isEmpty());
        const QByteArray file = folder.Read("LexiconData/en2tr.txt");
        if (answer == SaveAnswer::Cancel) {
            QVERIFY(file.contains("\t7\t2\r\n"));
            QCOMPARE(w.Record("bee")->KEZ, 3);
            return;
        }
        QCOMPARE(file.count("\t01.01.2001\t0\t0\r\n"), 3);
        QCOMPARE(file.contains("(edited)"), answer == SaveAnswer::Yes);
        for (const char* name : {"ant", "bee"}) {
            const TSozcuk* r = w.Record(name);
            QCOMPARE(DateTimeToStr(r->TARIH), QString("01.01.2001"));
            QCOMPARE(r->KEZ, 0);
            QCOMPARE(r->REVISED, 0);
        }
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), QByteArray("bee\r\nant\r\n"));
        QCOMPARE(w->HistChro->count(), 2);
        QVERIFY(!w->G.ClearingTraces);
    }

    // "Clear tracs" reads the file anew and writes it back: a file whose reading stopped at a
    // bad line (here a meaning without the tab after it, which the reading without traces would
    // take as no meaning), or one changed by someone else since it was read, is refused with a
    // message naming the file (and the line), and left as it is.
    void clearTracesRefused_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("changedTo");  // written after the dictionary was opened
        QTest::addColumn<QString>("names");
        const QByteArray good = "tr2en\t\t01.01.2001\t0\t0\r\nev\thouse\t05.06.2021 01:02:03\t3\t9\r\n";
        QTest::newRow("reading stopped at a line")
            << good + "kitap\tbook\r\ndefter\tnotebook\t\r\n" << QByteArray()
            << "LexiconData/tr2en.txt, line 3";
        QTest::newRow("changed since it was read")
            << good << good + "kitap\tbook\r\n" << "LexiconData/tr2en.txt was changed";
    }
    void clearTracesRefused() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, changedTo);
        QFETCH(QString, names);
        ProgramFolder folder;
        folder.Write("LexiconData/tr2en.txt", file);
        Window w(folder);
        w.Show();
        w.dialogs->saveAnswers = {SaveAnswer::No};
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));
        if (!changedTo.isEmpty()) folder.Write("LexiconData/tr2en.txt", changedTo);
        const QByteArray before = folder.Read("LexiconData/tr2en.txt");
        const int errors = int(w.dialogs->errors.size());
        w.dialogs->yesCancelAnswers = {true};
        QTest::mouseClick(w->btnClearSearch, Qt::LeftButton);
        QCOMPARE(w.dialogs->errors.size(), errors + 1);
        QVERIFY2(w.dialogs->errors.last().contains(names), qPrintable(w.dialogs->errors.last()));
        QVERIFY(w.dialogs->errors.last().startsWith("The traces were not cleared"));
        QCOMPARE(folder.Read("LexiconData/tr2en.txt"), before);
        QCOMPARE(w.Record("ev")->KEZ, 3);  // the words as they were read, traces and all
        QCOMPARE(w.dialogs->saveQuestions, 0);
    }

    // --- the reading session ------------------------------------------------------------------
    // --- the reading session ------------------------------------------------------------------

    void tenWordSession() {
        TenWords t;
        QCOMPARE(t->btnTeachHist->text(), QString("Read &history"));
        QCOMPARE(t->se_totalRead->value(), 30);
        QCOMPARE(t->se_skipEach->value(), 3);
        QCOMPARE(t->se_readRevised->value(), 3);
        QCOMPARE(t->se_readRevised->text(), QString("<= 3 max"));
        QCOMPARE(t->se_totalRead->text(), QString("30 w"));
        QCOMPARE(t->cx_ReadHTime->minimum(), 3);
        t->HistChro->setCurrentRow(0);
        QVERIFY(t->Timer_clip->isActive());
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        QVERIFY(t->FHistReading);
        QCOMPARE(t->btnTeachHist->text(), QString("Stop reading ..."));
        QVERIFY(t->Timer_hist->isActive());
        QCOMPARE(t->Timer_hist->interval(), 5000);
        QVERIFY(!t->Timer_clip->isActive());
        QVERIFY(t->dxfHistTime->IsRunning());
        // tabs stay while reading
        t->pcHist->setCurrentIndex(1);
        QCOMPARE(t->pcHist->currentIndex(), 0);

        TStateLights* lights = t->findChild<TStateLights*>("StateIndicators");
        QStringList labels;
        QList<bool> greenOn;
        for (int tick = 0; tick < 4; ++tick) {
            QVERIFY(t->FHistReading);
            t->Timer_histTimer();
            labels << t->lbHistSay->text();
            greenOn << lights->Color(2).isValid();
        }
        QVERIFY(!t->FHistReading);
        QCOMPARE(labels, (QStringList{"1 / 10   [ tot. read : 1 ]", "4 / 10   [ tot. read : 2 ]",
                                      "7 / 10   [ tot. read : 3 ]", "10 / 10   [ tot. read : 4 ]"}));
        QCOMPARE(greenOn, (QList<bool>{false, true, false, true}));  // blinks once a tick
        QCOMPARE(t.w->speech.spoken, (QStringList{"en2tr-pr|ant", "en2tr-pr|doe", "en2tr-pr|gnu",
                                                 "en2tr-pr|jay"}));
        for (const QString& word : kTen) {
            const bool read = QStringList{"ant", "doe", "gnu", "jay"}.contains(word);
            QCOMPARE(t.w->Record(word)->REVISED, read ? 1 : 0);
            QCOMPARE(t.w->Record(word)->KEZ, read ? 1 : 0);
        }
        QCOMPARE(t->btnTeachHist->text(), QString("Read history"));
        QVERIFY(!t->Timer_hist->isActive());
        QVERIFY(!t->dxfHistTime->IsRunning());
        QVERIFY(t->Timer_clip->isActive());
        QVERIFY(!t->Timer_teach->isActive());
        QVERIFY(t->DataSource()->Modified());
    }

    void stopAndInterval() {
        TenWords t;
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        t->cx_ReadHTime->setValue(10);  // the wait starts again with the new interval
        QCOMPARE(t->Timer_hist->interval(), 10000);
        QVERIFY(t->Timer_hist->remainingTime() > 9000);
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        QVERIFY(!t->FHistReading);
        QCOMPARE(t->btnTeachHist->text(), QString("Read history"));
        QVERIFY(!t->dxfHistTime->IsRunning());
        QVERIFY(!t->Timer_hist->isActive());
        // an empty history starts nothing
        t->HistChro->clear();
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        QVERIFY(!t->FHistReading);
    }

    void realTimers() {
        TenWords t({0, 4, 0, 0, 4, 0});  // bee and eel passed over
        t->se_skipEach->setValue(1);
        t->se_totalRead->setValue(3);
        t->HistChro->setCurrentRow(0);
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        t->Timer_hist->setInterval(40);  // shortened for the test; the timer is the real one
        QTRY_VERIFY(!t->FHistReading);
        QCOMPARE(t.w->speech.spoken, (QStringList{"en2tr-pr|ant", "en2tr-pr|cat", "en2tr-pr|doe"}));
        QCOMPARE(t->lbHistSay->text(), QString("4 / 10   [ tot. read : 3 ]"));
    }

    void stepDoubleClick_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("step");
        QTest::newRow("120 words, total 30") << 120 << 4;
        QTest::newRow("20 words, total 30") << 20 << 1;
    }
    void stepDoubleClick() {
        QFETCH(int, words);
        QFETCH(int, step);
        QStringList history;
        for (int i = 0; i < words; ++i) history << QStringLiteral("w%1").arg(i);
        TenWords t({}, history);
        t->cxPageControl2->setCurrentIndex(2);  // "Timing"
        QLineEdit* edit = t->se_skipEach->findChild<QLineEdit*>();
        QTest::mouseDClick(edit, Qt::LeftButton);
        QCOMPARE(t->se_skipEach->value(), step);
    }

    // A list changed under a running session ends it cleanly.
    void sessionEndsWhenItsListChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("words deleted") << "delete";
        QTest::newRow("lists out of step") << "step";
        QTest::newRow("dictionary switched") << "switch";
        QTest::newRow("word list read anew") << "reload";
    }
    void sessionEndsWhenItsListChanges() {
        QFETCH(QString, change);
        TenWords t;
        if (change == "step") {  // reading from the alphabetical list
            t->pcHist->setCurrentIndex(1);
            t->HistAlpha->setCurrentRow(0);
        } else {
            t->HistChro->setCurrentRow(0);
        }
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        t->Timer_histTimer();
        t->Timer_histTimer();  // the next word is the seventh
        if (change == "delete") {
            while (t->HistChro->count() > 5) {
                t->HistChro->setCurrentRow(5);
                QTest::keyClick(t->HistChro, Qt::Key_Delete);
            }
        } else if (change == "step") {
            t->HistAlpha->clear();  // the chronological list still holds its words
        } else if (change == "switch") {
            t.w->dialogs->saveAnswers = {SaveAnswer::No};
            t->DictionariesMenu()->actions()[1]->trigger();
            QCOMPARE(t->G.DictionaryName, QString("tr2en"));
        } else {
            t.w->dialogs->yesCancelAnswers = {true};
            t.w->dialogs->saveAnswers = {SaveAnswer::No};
            QTest::mouseClick(t->btnClearSearch, Qt::LeftButton);
        }
        if (t->FHistReading) t->Timer_histTimer();
        QVERIFY(!t->FHistReading);
        QCOMPARE(t->btnTeachHist->text(), QString("Read history"));
        QVERIFY(!t->Timer_hist->isActive());
        QVERIFY(!t->dxfHistTime->IsRunning());
        QVERIFY(t->Timer_clip->isActive());
        QCOMPARE(t.w->speech.spoken.size(), 2);
        QVERIFY(t.w->dialogs->errors.isEmpty());
    }

    // Each list word is read once, by its own row (an exact match first): a word that only begins
    // the word before it does not bring that one up again, and a word without a row is passed
    // over in a tick of its own, said in the counter label.
    void sessionReadsEachWordOnce_data() {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("a word beginning the one before")
            << QStringList{"catalog", "cat", "apple", "dog"}
            << QStringList{"catalog", "cat", "apple", "dog"}
            << QStringList{"1 / 4   [ tot. read : 1 ]", "2 / 4   [ tot. read : 2 ]",
                           "3 / 4   [ tot. read : 3 ]", "4 / 4   [ tot. read : 4 ]"};
        QTest::newRow("a word without a row") << QStringList{"zzz", "cat", "dog"}
                                              << QStringList{"cat", "dog"}
                                              << QStringList{"1 / 3   [ zzz : not in the dictionary ]",
                                                             "2 / 3   [ tot. read : 1 ]",
                                                             "3 / 3   [ tot. read : 2 ]"};
    }
    void sessionReadsEachWordOnce() {
        QFETCH(QStringList, history);
        QFETCH(QStringList, read);
        QFETCH(QStringList, labels);
        ProgramFolder folder;
        const QStringList words{"apple", "cat", "catalog", "dog"};
        folder.Write("LexiconData/en2tr.txt", WordFile(words));
        folder.Write("History/hist_en2tr.txt", Lines(history));
        Window w(folder);
        w.Show();
        w->se_skipEach->setValue(1);
        w->se_readRevised->setValue(100);
        QTest::mouseClick(w->btnTeachHist, Qt::LeftButton);
        QStringList shown;
        for (int tick = 0; tick < 10 && w->FHistReading; ++tick) {
            w->Timer_histTimer();
            shown << w->lbHistSay->text();
        }
        QVERIFY(!w->FHistReading);
        QCOMPARE(shown, labels);
        QStringList spoken;
        for (const QString& word : read) spoken << "en2tr-pr|" + word;
        QCOMPARE(w.speech.spoken, spoken);
        for (const QString& word : words) QCOMPARE(w.Record(word)->REVISED, read.contains(word) ? 1 : 0);
        QCOMPARE(w.Record("en2tr")->REVISED, 0);  // the section mark is never read
        QCOMPARE(Texts(w->HistChro), history);
    }

    // A new session starts at the top of the list, or at the word the user chose in the list
    // since the last session; a look-up selecting a word is no choice.
    void sessionStart_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("first");
        QTest::newRow("nothing chosen") << "none" << "ant";
        QTest::newRow("a look-up") << "lookup" << "ant";
        QTest::newRow("a click") << "click" << "fox";
        QTest::newRow("keys") << "keys" << "doe";
        QTest::newRow("navigator") << "navigator" << "doe";
    }
    void sessionStart() {
        QFETCH(QString, choice);
        QFETCH(QString, first);
        TenWords t;
        t->se_skipEach->setValue(1);
        t->se_totalRead->setValue(3);
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        while (t->FHistReading) t->Timer_histTimer();
        QCOMPARE(Current(t->HistChro), QString("cat"));  // the last word read stays selected
        QListWidget* l = t->HistChro;
        if (choice == "lookup") {
            t->AraSozcuk("gnu", false);
            QCOMPARE(Current(l), QString("gnu"));
        } else if (choice == "click") {
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, RowCenter(l, FindRow(l, "fox")));
        } else if (choice == "keys") {
            l->setFocus();
            QTest::keyClick(l, Qt::Key_Down);
        } else if (choice == "navigator") {
            auto* next = t->cxNavigator1->findChild<QToolButton*>("navNext");
            QVERIFY(next);
            QTest::mouseClick(next, Qt::LeftButton);
        }
        t.w->speech.spoken.clear();
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        t->Timer_histTimer();
        QCOMPARE(t.w->speech.spoken.value(0), "en2tr-pr|" + first);
    }

    // The save question of a change of dictionary keeps the session waiting: after Cancel it goes
    // on with the dictionary it reads from; after an answer that opens another one it has ended.
    void sessionWaitsForTheSaveQuestion_data() {
        QTest::addColumn<SaveAnswer>("answer");
        QTest::newRow("Cancel") << SaveAnswer::Cancel;
        QTest::newRow("No") << SaveAnswer::No;
    }
    void sessionWaitsForTheSaveQuestion() {
        QFETCH(SaveAnswer, answer);
        TenWords t;
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        t->Timer_histTimer();
        QVERIFY(t->DataSource()->Modified());
        bool tickingWhileAsked = true;
        bool clockWhileAsked = true;
        t.w->dialogs->whileAsking = [&] {
            tickingWhileAsked = t->Timer_hist->isActive();
            clockWhileAsked = t->dxfHistTime->IsRunning();
        };
        t.w->dialogs->saveAnswers = {answer};
        t->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(t.w->dialogs->saveQuestions, 1);
        QVERIFY(!tickingWhileAsked);
        QVERIFY(!clockWhileAsked);
        const bool kept = answer == SaveAnswer::Cancel;
        QCOMPARE(t->G.DictionaryName, QString(kept ? "en2tr" : "tr2en"));
        QCOMPARE(t->FHistReading, kept);
        QCOMPARE(t->Timer_hist->isActive(), kept);
        QCOMPARE(t->dxfHistTime->IsRunning(), kept);
        QCOMPARE(t.w->speech.spoken.size(), 1);
    }

    // A click on the session's clock: outside a session it starts and stops the count-down, as a
    // click on the count-down does; during a session it does nothing.
    void sessionClockClick() {
        TenWords t;
        QTest::mouseClick(t->dxfHistTime, Qt::LeftButton);
        QVERIFY(t->dx_ReadTime->IsRunning());
        QTest::mouseClick(t->dxfHistTime, Qt::LeftButton);
        QVERIFY(!t->dx_ReadTime->IsRunning());
        QTest::mouseClick(t->btnTeachHist, Qt::LeftButton);
        QTest::mouseClick(t->dxfHistTime, Qt::LeftButton);
        QVERIFY(!t->dx_ReadTime->IsRunning());
        QVERIFY(t->FHistReading);
        QVERIFY(t->dxfHistTime->IsRunning());
    }

    // The button's captions during and after a session follow the interface language, also when
    // it changes afterwards.
    void sessionCaptionsInTheInterfaceLanguage() {
        ProgramFolder folder;
        folder.Write("History/hist_en2tr.txt", "book\r\n");
        TWindowEnv env;
        env.systemLanguageId = 1031;
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        w.Show();
        QCOMPARE(w->btnTeachHist->text(), QString("&Verlauf vorlesen"));
        QTest::mouseClick(w->btnTeachHist, Qt::LeftButton);
        QCOMPARE(w->btnTeachHist->text(), QString("Vorlesen beenden ..."));
        QTest::mouseClick(w->btnTeachHist, Qt::LeftButton);
        QCOMPARE(w->btnTeachHist->text(), QString("Verlauf vorlesen"));
        QVERIFY(w->Localizer()->setLanguageByLocaleId(1055));
        QCOMPARE(w->btnTeachHist->text(), QString::fromUtf8("Geçmişi oku"));
    }

    // --- the history file ---------------------------------------------------------------------

    // A dictionary whose word file fails to open leaves the lists with the words of the one open
    // before: they are never written to the new dictionary's history file. Nor is anything
    // written over a history file that exists but cannot be read.
    void historyOfAnotherDictionaryIsNotWritten_data() {
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("word file with a bad line") << false;
        QTest::newRow("history file unreadable") << true;
    }
    void historyOfAnotherDictionaryIsNotWritten() {
        QFETCH(bool, unreadable);
        ProgramFolder folder;
        folder.Write("History/hist_en2tr.txt", "book\r\n");
        if (unreadable) QVERIFY(QDir(folder.dir.path()).mkpath("History/hist_tr2en.txt"));
        else folder.Write("LexiconData/tr2en.txt", kTr2en + "bad\tline\tno date\t0\t0\r\n");
        if (!unreadable) folder.Write("History/hist_tr2en.txt", "ev\r\n");
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("dog"));
        w->HistKayit();
        w.dialogs->saveAnswers = {SaveAnswer::No};
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w.dialogs->errors[0].contains(unreadable ? "History/hist_tr2en.txt" : "LexiconData/tr2en.txt"));
        if (unreadable) {
            QCOMPARE(w->dxStatusBarHist->TextPanel(0)->text(), QString("Hist. file unreadable!"));
            QCOMPARE(w->HistChro->count(), 0);
        }
        QVERIFY(w.Focus("ev"));
        w->HistKayit();
        QVERIFY(!w->HistoryUnsaved());
        QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
        QTest::mouseClick(w->bt_saveHist, Qt::LeftButton);
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), QByteArray("book\r\n"));
        if (unreadable) QVERIFY(QFileInfo(folder.Path("History/hist_tr2en.txt")).isDir());
        else QCOMPARE(folder.Read("History/hist_tr2en.txt"), QByteArray("ev\r\n"));
        QCOMPARE(QDir(folder.Path("History")).entryList({"hist_*_*.txt"}).size(), 0);
    }

    // After a dictionary failed to open, no history is open: the lists are empty and the panel
    // says so, look-ups are not recorded, and the saves say that they wrote no history. Chosen
    // again, the dictionary is read again.
    void failedOpenLeavesNoHistory_data() {
        QTest::addColumn<bool>("missing");
        QTest::newRow("word file missing") << true;
        QTest::newRow("word file with a bad line") << false;
    }
    void failedOpenLeavesNoHistory() {
        QFETCH(bool, missing);
        ProgramFolder folder;
        folder.Write("History/hist_en2tr.txt", "book\r\n");
        folder.Write("History/hist_tr2en.txt", "su\r\n");
        if (missing) folder.Remove("LexiconData/tr2en.txt");
        else folder.Write("LexiconData/tr2en.txt", kTr2en + "bad\tline\tno date\t0\t0\r\n");
        Window w(folder);
        w.Show();
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ English-Turkish ]  "));
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(w.dialogs->errors.size(), 1);
        QCOMPARE(w->HistChro->count(), 0);
        QCOMPARE(w->HistAlpha->count(), 0);
        QCOMPARE(w->dxStatusBarHist->TextPanel(0)->text(), QString("No history open!"));
        // The grid holds what was read of tr2en, the voices and file names are tr2en's: the
        // caption names it too, and that it failed to open, no longer the dictionary before.
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ Turkish-English : failed to open ]  "));
        QCOMPARE(w->StatusPanel(1)->text(), QString("Turkish-English : failed to open"));
        QCOMPARE(w->G.DictionaryCaption, QString("Turkish-English"));
        if (!missing) {
            QVERIFY(w.Focus("ev"));
            w->HistKayit();
            w->AraSozcuk("su", false);
            QCOMPARE(w->HistChro->count(), 0);
            QCOMPARE(w.Record("ev")->KEZ, 0);
            QVERIFY(!w->DataSource()->Modified());
        }
        const QString note("No history is open: the history was not saved.");
        QTest::mouseClick(w->bt_saveHist, Qt::LeftButton);
        QCOMPARE(w.dialogs->messages, QStringList{note});
        QTest::mouseClick(w->bt_saveAll, Qt::LeftButton);
        QCOMPARE(w.dialogs->messages, (QStringList{note, note}));
        QCOMPARE(w.dialogs->errors.size(), 1);
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), QByteArray("book\r\n"));
        QCOMPARE(folder.Read("History/hist_tr2en.txt"), QByteArray("su\r\n"));
        QCOMPARE(QDir(folder.Path("History")).entryList({"hist_*_*.txt"}).size(), 0);

        // chosen again once its file is mended, the dictionary opens with its history
        folder.Write("LexiconData/tr2en.txt", kTr2en);
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(w.dialogs->errors.size(), 1);
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ Turkish-English ]  "));
        QCOMPARE(Texts(w->HistChro), QStringList{"su"});
        QCOMPARE(w->dxStatusBarHist->TextPanel(0)->text(), QString("History/hist_tr2en.txt"));
        QVERIFY(w.Focus("ev"));
        w->HistKayit();
        QCOMPARE(Texts(w->HistChro), (QStringList{"ev", "su"}));
    }

    // "Save history" with an empty history that never held words writes nothing and says so.
    void savingAnEmptyHistorySaysSo() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QTest::mouseClick(w->bt_saveHist, Qt::LeftButton);
        QCOMPARE(w.dialogs->messages, QStringList{"The history is empty: there is nothing to save."});
        QVERIFY(!QFileInfo::exists(folder.Path("History/hist_en2tr.txt")));
    }

    // Changes made only to the lists are unsaved changes: the closing question covers them and
    // the save writes them, an emptied history too (zero bytes). A list emptied by "Clear
    // history" whose file cannot be written stays unsaved, with a message naming the file.
    void listChangesAreUnsaved_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("Delete") << "delete" << QByteArray("ant\r\n");
        QTest::newRow("deleted down to nothing") << "empty" << QByteArray();
        QTest::newRow("drag") << "drag" << QByteArray("ant\r\nant\r\nbee\r\n");
        QTest::newRow("remove duplicates") << "dedupe" << QByteArray("bee\r\nant\r\n");
        QTest::newRow("clear history, folder missing") << "clear" << QByteArray();
    }
    void listChangesAreUnsaved() {
        QFETCH(QString, change);
        QFETCH(QByteArray, written);
        TenWords t({}, {"bee", "ant", "ant"});
        QVERIFY(!t->HistoryUnsaved());
        QListWidget* l = t->HistChro;
        l->setFocus();
        if (change == "delete") {
            for (const char* word : {"bee", "ant"}) {
                l->setCurrentRow(FindRow(l, word));
                QTest::keyClick(l, Qt::Key_Delete);
            }
        } else if (change == "empty") {
            while (l->count() > 0) {
                l->setCurrentRow(0);
                QTest::keyClick(l, Qt::Key_Delete);
            }
        } else if (change == "drag") {
            Drag(t.operator->(), 0, RowCenter(l, 2));
        } else if (change == "dedupe") {
            QTest::mouseClick(t->lbHist, Qt::LeftButton);
        } else {
            QDir(t.folder.Path("History")).removeRecursively();
            t.w->dialogs->yesCancelAnswers = {true};
            QTest::mouseClick(t->btnTrashHist, Qt::LeftButton);
            QCOMPARE(t.w->dialogs->errors.size(), 1);
            QVERIFY(t.w->dialogs->errors[0].contains("History/hist_en2tr.txt"));
            QVERIFY(t.w->dialogs->errors[0].contains("No such file or directory"));
            QVERIFY(QDir(t.folder.dir.path()).mkpath("History"));
        }
        QVERIFY(t->HistoryUnsaved());
        QVERIFY(!t->DataSource()->Modified());
        t.w->dialogs->saveAnswers = {SaveAnswer::Yes};
        QVERIFY(t->AskToSaveChanges());
        QCOMPARE(t.w->dialogs->saveQuestions, 1);
        QCOMPARE(t.folder.Read("History/hist_en2tr.txt"), written);
        QVERIFY(QFileInfo::exists(t.folder.Path("History/hist_en2tr.txt")));
        QVERIFY(!t->HistoryUnsaved());
        QVERIFY(t->AskToSaveChanges());
        QCOMPARE(t.w->dialogs->saveQuestions, 1);
    }

    void historyChangedOnDisk_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps theirs") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void historyChangedOnDisk() {
        QFETCH(bool, replace);
        TenWords t({}, {"bee"});
        QVERIFY(t.w->Focus("fox"));
        t->HistKayit();
        t.folder.Write("History/hist_en2tr.txt", "theirs\r\n");
        t.w->dialogs->yesNoAnswers = {replace};
        QTest::mouseClick(t->bt_saveHist, Qt::LeftButton);
        QCOMPARE(t.w->dialogs->questions.size(), 1);
        QVERIFY(t.w->dialogs->questions[0].contains("History/hist_en2tr.txt"));
        QCOMPARE(t.folder.Read("History/hist_en2tr.txt"),
                 replace ? QByteArray("fox\r\nbee\r\n") : QByteArray("theirs\r\n"));
        QCOMPARE(t.w->dialogs->errors.size(), replace ? 0 : 1);
        QCOMPARE(t->HistoryUnsaved(), !replace);
        QCOMPARE(t->HistChro->count(), 2);
    }

    // A history file that was not there when the dictionary was opened and that someone else
    // (another program, another copy of Vorn Sözlük) made since is not replaced without asking:
    // not at the session's end, and only after Yes to the question.
    void historyMadeSinceItWasFoundMissing() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QCOMPARE(w->dxStatusBarHist->TextPanel(0)->text(), QString("No hist. file!"));
        QVERIFY(w.Focus("dog"));
        w->HistKayit();
        folder.Write("History/hist_en2tr.txt", "theirs\r\nmore\r\n");
        const QStringList atEnd = w->SaveForSessionEnd();
        QCOMPARE(atEnd.size(), 1);
        QVERIFY2(atEnd[0].contains("History/hist_en2tr.txt"), qPrintable(atEnd[0]));
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), QByteArray("theirs\r\nmore\r\n"));
        w.dialogs->yesNoAnswers = {false};
        QTest::mouseClick(w->bt_saveHist, Qt::LeftButton);
        QCOMPARE(w.dialogs->questions.size(), 1);
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), QByteArray("theirs\r\nmore\r\n"));
        QVERIFY(w->HistoryUnsaved());
        w.dialogs->yesNoAnswers = {true};
        QTest::mouseClick(w->bt_saveHist, Qt::LeftButton);
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), QByteArray("dog\r\n"));
    }

    // Any bytes: long lines, NUL, lone CR and LF, bytes outside code page 1254, 100,000 lines.
    // They load and are written back as they were read; what follows the NUL is not shown but
    // kept.
    void oddHistoryFile() {
        QByteArray bytes;
        bytes += QByteArray(200000, 'x') + "\r\n";
        bytes += "a\rb\nc\r\n\x81\x8d\x90\x9d\r\n\t\x01 tab\r\n";
        for (int i = 0; i < 100000; ++i) bytes += "w" + QByteArray::number(i) + "\r\n";
        bytes += "last";
        const QByteArray afterNul = QByteArray("\0never\r\n", 8);
        ProgramFolder folder;
        folder.Write("History/hist_en2tr.txt", bytes + afterNul);
        Window w(folder);
        w.Show();
        QVERIFY(w.dialogs->errors.isEmpty());
        QCOMPARE(w->HistChro->count(), 1 + 5 + 100000 + 1);
        QCOMPARE(w->HistAlpha->count(), w->HistChro->count());
        QCOMPARE(w->HistChro->item(0)->text().size(), 200000);
        QCOMPARE(w->HistChro->item(w->HistChro->count() - 1)->text(), QString("last"));
        const QStringList alpha = Texts(w->HistAlpha);  // in the list's own order
        QCOMPARE(HistoryCollation(QStringLiteral("en")).sorted(alpha), alpha);
        w->HistChro->setFocus();
        w->HistChro->setCurrentRow(0);
        QVERIFY(!w->HistChro->viewport()->grab().isNull());
        // written back: every line ended by CR LF, the bytes as they were
        QListWidget* l = w->HistChro;
        l->setCurrentRow(l->count() - 1);
        QTest::keyClick(l, Qt::Key_Delete);  // an unsaved change, so that the save writes
        QVERIFY(w->bt_saveHistClick().ok());
        QByteArray expected = bytes;
        expected.replace("a\rb\nc", "a\r\nb\r\nc");
        expected.chop(4);  // "last" went
        QCOMPARE(folder.Read("History/hist_en2tr.txt"), expected + afterNul);
    }


    // The alphabetical list in the alphabet of the dictionary's language (Turkish here), also for
    // a word a look-up adds; a reading session on that tab reads in the list's order.
    void alphabeticalListInTheDictionarysLanguage() {
        const QStringList alphabet{"abajur", "ağaç", "Amerikalı", "çay", "ılık", "İngiltere",
                                   "üzüm", "zeytin"};
        ProgramFolder folder;
        QByteArray file = "tr2en\t\t01.01.2001\t0\t0\r\n";
        for (const QString& word : alphabet)
            file += cp1254::encode(word) + "\tmeaning\t01.01.2001\t0\t0\r\n";
        folder.Write("LexiconData/tr2en.txt", file);
        QByteArray history;
        for (const char* word : {"zeytin", "Amerikalı", "abajur", "ılık", "üzüm", "İngiltere", "ağaç"})
            history += cp1254::encode(QString::fromUtf8(word)) + "\r\n";
        folder.Write("History/hist_tr2en.txt", history);
        Window w(folder);
        w.Show();
        w.dialogs->saveAnswers = {SaveAnswer::No};
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));
        QStringList withoutCay = alphabet;
        withoutCay.removeAll(QString::fromUtf8("çay"));
        QCOMPARE(Texts(w->HistAlpha), withoutCay);
        w->AraSozcuk(QString::fromUtf8("çay"), false);
        w->HistKayit();
        QCOMPARE(Texts(w->HistAlpha), alphabet);
        QCOMPARE(Current(w->HistAlpha), QString::fromUtf8("çay"));
        QCOMPARE(Texts(w->HistChro).first(), QString::fromUtf8("çay"));

        w->pcHist->setCurrentIndex(1);
        SavePanelShot(w->PanelHist, QStringLiteral("history_alphabetical_tr"));
        w->se_skipEach->setValue(1);
        w->se_readRevised->setValue(100);
        w.speech.spoken.clear();
        QTest::mouseClick(w->btnTeachHist, Qt::LeftButton);
        for (int tick = 0; tick < 20 && w->FHistReading; ++tick) w->Timer_histTimer();
        QVERIFY(!w->FHistReading);
        // In the list's order (the program speaks some words in small letters).
        const QLocale turkish(QLocale::Turkish);
        QStringList read, expected;
        for (const QString& spoken : w.speech.spoken)
            read << turkish.toLower(spoken.section(QLatin1Char('|'), 1));
        for (const QString& word : alphabet) expected << turkish.toLower(word);
        QCOMPARE(read, expected);
        QCOMPARE(Texts(w->HistAlpha), alphabet);
    }

};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
