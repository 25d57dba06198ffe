// The word grid: columns and filter, the focused word's display, editing and the modification
// count, recording look-ups, the font buttons and the page rule of the clipboard timer.
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <QScrollBar>

#include "AppFixture.h"
#include "DateTime.h"
#include "LexiconText.h"
#include "Widgets.h"
#include "WordDisplay.h"
#include "WordGridDelegate.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Counts the paints of the widgets it filters.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

QRect CellRect(const Window& w, const QString& word, int item) {
    for (int r = 0; r < w->FFilter->rowCount(); ++r)
        if (w->FFilter->index(r, ItemNAME).data().toString() == word)
            return w->cxGrid->visualRect(w->FFilter->index(r, item));
    return {};
}

QString ModifiedPanel(const Window& w) { return w->dxStatusBarFonks->TextPanel(6)->text(); }
}  // namespace

class TestWordGrid : public QObject {
    Q_OBJECT
private slots:
    void columnsAndFilter() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QHeaderView* header = w->cxGrid->horizontalHeader();
        QStringList captions;
        for (int i = 0; i < header->count(); ++i)
            captions << w->FFilter->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(captions, (QStringList{"id", "Word", "TransLang.", "Description", "Memo", "Date",
                                        "Select", "Times", "Register", "Revised", "Modified"}));
        // widths from the content: the captions whole, six digits of the id, narrow check boxes,
        // the meaning taking the rest of a wide grid
        w->resize(1400, 800);
        QCoreApplication::processEvents();
        for (int i = 0; i < header->count(); ++i)
            QVERIFY2(header->sectionSize(i) >= header->fontMetrics().horizontalAdvance(captions[i]), qPrintable(captions[i]));
        QVERIFY(header->sectionSize(ItemID) >= w->cxGrid->fontMetrics().horizontalAdvance("999999"));
        QVERIFY(header->sectionSize(ItemSEC) < header->sectionSize(ItemNAME) / 2);
        QVERIFY(header->sectionSize(ItemMODIFIED) < header->sectionSize(ItemNAME) / 2);
        int total = 0;
        for (int i = 0; i < header->count(); ++i) {
            total += header->sectionSize(i);
            if (i != ItemDESCRIPTION) QVERIFY(header->sectionSize(ItemDESCRIPTION) >= header->sectionSize(i));
        }
        QCOMPARE(total, w->cxGrid->viewport()->width());
        // one row per head word, the one with every meaning
        QStringList shown;
        for (int r = 0; r < w->FFilter->rowCount(); ++r)
            shown << w->FFilter->index(r, ItemNAME).data().toString();
        QCOMPARE(shown, (QStringList{"en2tr", "book", "Cat", "dog", "tr2en", "kedi"}));
        QCOMPARE(w.Record("book")->ID, 3);
        QCOMPARE(w->dxStatusBarFonks->TextPanel(4)->text(), QString("Words : 6"));
        // the user's column layout survives a change of dictionary
        header->resizeSection(ItemNAME, 222);
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));
        QCOMPARE(header->sectionSize(ItemNAME), 222);
    }

    void focusedWordIsColoured() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        QCOMPARE(w->lbWord->text(), QString("book"));
        QVERIFY(w->G.WordLabelMode);
        const QString text = w->RaText->toPlainText();
        QCOMPARE(text, QString("\nkitap\nbooks: kitaplar 2"));
        // red a little darker than pure red, which is 4.0:1 on white (text needs 4.5:1)
        const QColor red(208, 0, 0), blue(0, 0, 255), maroon(128, 0, 0);
        const int books = int(text.indexOf("books"));
        for (int i = 0; i < text.size(); ++i) {
            QColor want;  // no colour of its own
            if (i >= books && i < books + 4) want = red;
            if (i == books + 4) want = blue;
            if (text[i] == u'2') want = maroon;
            QCOMPARE(ColorAt(w->RaText, i), want);
        }
        // a head word of three letters whose first letter alone occurs: nothing is coloured
        w->LbIPA->setText("x");
        QVERIFY(w.Focus("Cat"));
        QCOMPARE(w->lbWord->text(), QString("cat"));
        QVERIFY(w->LbIPA->text().isEmpty());
        QCOMPARE(w->RaText->toPlainText(), QString("\nkedi"));
        QVERIFY(!ColorAt(w->RaText, 1).isValid());
    }

    // A meaning of hundreds of thousands of characters: the pane lays out a piece, the next comes
    // when the reader scrolls to the end, and the marks are those of the whole text; the grid's
    // cells lay out only what a cell can show.
    void longMeaningIsShownInPieces() {
        ProgramFolder folder;
        QByteArray meaning = "2 houses; ";
        for (int i = 0; meaning.size() < 300'000; ++i) meaning += "a very long meaning, nothing else ";
        meaning += "and at last: houses 42";
        folder.Write("LexiconData/en2tr.txt", "en2tr\t\t01.01.2001\t0\t0\r\nhouse\t" + meaning +
                                                  "\t01.01.2001\t0\t0\r\n");
        Window w(folder);
        w->resize(1000, 700);
        w.Show();
        QVERIFY(w.Focus("house"));
        QString whole = w->WordList()->Items(1)->MemoSTR();
        whole.replace(QLatin1Char('\r'), QLatin1Char('\n'));  // as the pane shows it
        QVERIFY(whole.endsWith(QString::fromLatin1(meaning)));
        QString shown = w->RaText->toPlainText();
        QVERIFY2(shown.size() <= kMeaningPiece && shown.size() > 0, qPrintable(QString::number(shown.size())));
        QVERIFY(whole.startsWith(shown));
        const int two = int(whole.indexOf('2'));
        QCOMPARE(ColorAt(w->RaText, two), QColor(128, 0, 0));
        QCOMPARE(ColorAt(w->RaText, two + 2), QColor(208, 0, 0));  // "house" of "houses"
        // reading on to the end brings the rest, piece by piece
        QScrollBar* bar = w->RaText->verticalScrollBar();
        for (int i = 0; i < 100 && w->RaText->toPlainText().size() < whole.size(); ++i)
            bar->setValue(bar->maximum());
        shown = w->RaText->toPlainText();
        QCOMPARE(shown, whole);
        const int last = int(whole.lastIndexOf("houses"));
        QCOMPARE(ColorAt(w->RaText, last), QColor(208, 0, 0));
        QCOMPARE(ColorAt(w->RaText, last + 5), QColor(0, 0, 255));
        QCOMPARE(ColorAt(w->RaText, int(whole.size()) - 1), QColor(128, 0, 0));
        QVERIFY(!ColorAt(w->RaText, int(whole.indexOf("very", 1000))).isValid());
        // the "Voice" button beside the pane shows the meaning again, a piece of it
        w->v_raText->click();
        QVERIFY(w->RaText->toPlainText().size() <= kMeaningPiece);
        // a cell of the grid: what it lays out is capped
        auto* delegate = qobject_cast<TWordGridDelegate*>(w->cxGrid->itemDelegate());
        QVERIFY(delegate);
        for (int column : {int(ItemDESCRIPTION), int(ItemMemoSTR)}) {
            QStyleOptionViewItem option;
            const QModelIndex cell = w->cxGrid->currentIndex().siblingAtColumn(column);
            delegate->initStyleOption(&option, cell);
            QVERIFY2(option.text.size() <= TWordGridDelegate::kCellTextLimit + 1,
                     qPrintable(QString::number(option.text.size())));
        }
    }

    // A long head word is elided in the word label and never widens the window; the label keeps
    // the whole word (it is what is spoken and searched).
    void longWordNeverWidensTheWindow_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("shipped, 46 characters") << "kentucky boat , kentucky (ark.), kentucky flat";
        QTest::newRow("402 characters, no blank") << QString(402, u'w');
        QTest::newRow("402 characters with blanks") << QString("word ").repeated(80) + "ab";
    }
    void longWordNeverWidensTheWindow() {
        QFETCH(QString, word);
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", "en2tr\t\t01.01.2001\t0\t0\r\ncat\tkedi\t01.01.2001\t0\t0\r\n" +
                                                  word.toLatin1() + "\tmeaning\t01.01.2001\t0\t0\r\n");
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("cat"));
        QApplication::processEvents();
        const int before = w->minimumSizeHint().width();
        const int widthBefore = w->width();
        QVERIFY(w.Focus(word));
        w->LbIPA->setText(word);  // the transcription of a long word is as long
        QApplication::processEvents();
        QCOMPARE(w->lbWord->text(), LowerAsciiLetters(word));
        QVERIFY2(w->minimumSizeHint().width() <= before,
                 qPrintable(QString("%1 > %2").arg(w->minimumSizeHint().width()).arg(before)));
        QCOMPARE(w->width(), widthBefore);
        QVERIFY(w->lbWord->sizeHint().width() < 1000);
        auto* label = qobject_cast<TElidedLabel*>(w->lbWord);
        QVERIFY(label);
        if (word.size() > 100) QVERIFY(label->IsElided());
    }

    void noDisplayWhileADictionaryIsRead() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        w->G.DictionaryLoading = true;
        QVERIFY(w.Focus("dog"));
        QCOMPARE(w->lbWord->text(), QString("book"));
        w->G.DictionaryLoading = false;
        w->G.ClearingTraces = true;
        QVERIFY(w.Focus("Cat"));
        QCOMPARE(w->lbWord->text(), QString("book"));
    }

    // A word file of a few megabytes (past the reader's first progress report) is read without
    // a paint: the window does not show its half-changed state for what takes a blink.
    void smallFileReadsWithoutPainting() {
        ProgramFolder folder;
        QByteArray lines;
        for (int i = 0; i < 70000; ++i)
            lines += "w" + QByteArray::number(i) + "\tmeaning\t01.01.2001\t0\t0\r\n";
        folder.Write("LexiconData/tr2en.txt", lines);
        Window w(folder);
        w.Show();
        QList<int> values;
        connect(w->cxProgressBar1, &QProgressBar::valueChanged, this, [&](int v) { values << v; });
        PaintCounter counter;
        w->cxGrid->viewport()->installEventFilter(&counter);
        QVERIFY(w->Yukle_DataBase("tr2en", "Turkish-English").ok());
        w->cxGrid->viewport()->removeEventFilter(&counter);
        QCOMPARE(w->WordList()->Count(), 70000);
        QCOMPARE(values, QList<int>());
        QCOMPARE(counter.paints, 0);
    }

    // A large word file: the function status bar's progress bar moves while it is read and the
    // window paints meanwhile; the bar is at rest again once the dictionary is open. The end of
    // the session meanwhile writes nothing.
    void largeFileShowsItsProgress() {
        ProgramFolder folder;
        QByteArray big;
        for (int i = 0; i < 300000; ++i)
            big += "w" + QByteArray::number(i / 3) + "\tmeaning\t01.01.2001\t0\t0\r\n";
        folder.Write("LexiconData/tr2en.txt", big);
        Window w(folder);
        w.Show();
        // an unsaved change in the dictionary being left, given up by the user
        QVERIFY(w.Focus("book"));
        QAbstractItemModel* m = w->cxGrid->model();
        QVERIFY(m->setData(m->index(w->cxGrid->currentIndex().row(), ItemKEZ), 9));
        const QByteArray en2tr = folder.Read("LexiconData/en2tr.txt");
        QList<int> values;
        QStringList sessionEndErrors;
        connect(w->cxProgressBar1, &QProgressBar::valueChanged, this, [&](int v) {
            values << v;
            // the session ends while the new file is read: nothing is written anywhere
            if (values.size() == 2) sessionEndErrors = w->SaveForSessionEnd();
        });
        PaintCounter counter;
        w->cxProgressBar1->installEventFilter(&counter);
        QVERIFY(w->Yukle_DataBase("tr2en", "Turkish-English").ok());
        w->cxProgressBar1->removeEventFilter(&counter);
        QVERIFY2(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }),
                 qPrintable(QString::number(values.size())));
        QVERIFY(counter.paints > 0);
        QCOMPARE(w->cxProgressBar1->value(), 0);
        QCOMPARE(w->WordList()->Count(), 300000);
        QCOMPARE(w->FFilter->rowCount(), 100000);
        QVERIFY2(sessionEndErrors.isEmpty(), qPrintable(sessionEndErrors.join('|')));
        QCOMPARE(folder.Read("LexiconData/tr2en.txt"), big);
        QCOMPARE(folder.Read("LexiconData/en2tr.txt"), en2tr);
    }

    void modificationCount() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->MemoShow->show();
        QAbstractItemModel* m = w->cxGrid->model();
        const auto edit = [&](const QString& word, int item, const QVariant& v) {
            QVERIFY(w.Focus(word));
            QVERIFY2(m->setData(m->index(w->cxGrid->currentIndex().row(), item), v),
                     qPrintable(w.dialogs->errors.join('|')));
        };
        edit("book", ItemKEZ, 9);
        QCOMPARE(ModifiedPanel(w), QString("Modified : 1"));
        QVERIFY(w->dxStatusBarFonks->TextPanel(6)->HasIcon());
        edit("book", ItemREVISED, 3);  // the same record again
        QCOMPARE(ModifiedPanel(w), QString("Modified : 1"));
        edit("dog", ItemKEZ, 1);
        QCOMPARE(ModifiedPanel(w), QString("Modified : 2"));
        edit("Cat", ItemTARIH, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(ModifiedPanel(w), QString("Modified : 3"));
        QVERIFY(w->MemoShow->toPlainText().contains("DoSmthOnModify  3   [ "));
        // a value that does not convert: the error box, nothing changes
        QVERIFY(w.Focus("kedi"));
        QVERIFY(!m->setData(m->index(w->cxGrid->currentIndex().row(), ItemKEZ), "x1"));
        QCOMPARE(w.dialogs->errors, QStringList{"'x1' is not a valid integer value"});
        QCOMPARE(ModifiedPanel(w), QString("Modified : 3"));
        // a new reading starts counting again; the panel keeps its text until the next change
        w->DictionariesMenu()->actions()[1]->trigger();  // No is not asked: Cancel is scripted
        QCOMPARE(w->G.DictionaryName, QString("en2tr"));
        w.dialogs->saveAnswers = {SaveAnswer::No};
        w->DictionariesMenu()->actions()[1]->trigger();
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));
        QCOMPARE(ModifiedPanel(w), QString("Modified : 3"));
        edit("ev", ItemKEZ, 2);
        QCOMPARE(ModifiedPanel(w), QString("Modified : 1"));
    }

    // A change of language writes the panel again in the new language: the records changed so
    // far, and nothing while none was (the same at a start with a stored language).
    void modificationCountAfterLanguageChange_data() {
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QString>("panel");
        QTest::newRow("nothing changed") << QStringList{} << "";
        QTest::newRow("two records") << QStringList{"book", "dog"} << "Geändert : 2";
    }
    void modificationCountAfterLanguageChange() {
        QFETCH(QStringList, changed);
        QFETCH(QString, panel);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QAbstractItemModel* m = w->cxGrid->model();
        for (const QString& word : changed) {
            QVERIFY(w.Focus(word));
            QVERIFY(m->setData(m->index(w->cxGrid->currentIndex().row(), ItemKEZ), 7));
        }
        QAction* german = nullptr;
        for (QAction* a : w->LanguageMenu()->actions())
            if (a->objectName() == "Language_1031") german = a;
        QVERIFY(german);
        german->trigger();
        QCOMPARE(ModifiedPanel(w), panel);
    }

    void spinButtonsAndRegisterButton() {
        ProgramFolder folder;
        Window w(folder);
        w->resize(1200, 800);
        w.Show();
        QWidget* vp = w->cxGrid->viewport();
        const QRect times = CellRect(w, "dog", ItemKEZ);
        QVERIFY(times.isValid());
        QTest::mouseClick(vp, Qt::LeftButton, {}, TWordGridDelegate::SpinButtonRect(times, true).center());
        QTest::mouseClick(vp, Qt::LeftButton, {}, TWordGridDelegate::SpinButtonRect(times, true).center());
        QTest::mouseClick(vp, Qt::LeftButton, {}, TWordGridDelegate::SpinButtonRect(times, false).center());
        QCOMPARE(w.Record("dog")->KEZ, 1);
        QCOMPARE(ModifiedPanel(w), QString("Modified : 1"));
        // "Register": speaks the (primary) word and records it twice
        const QRect reg = CellRect(w, "book", ItemRegister);
        QTest::mouseClick(vp, Qt::LeftButton, {}, TWordGridDelegate::RegisterButtonRect(reg).center());
        QCOMPARE(w.Record("book")->KEZ, 4 + 2);
        QCOMPARE(w.speech.spoken, QStringList{"en2tr-pr|book"});
        QCOMPARE(w->HistChro->count(), 1);
    }

    void dateEditorButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Now") << "btNow" << "book" << true;
        QTest::newRow("Today") << "btToday" << "book" << true;
        QTest::newRow("Clear: the reset date") << "btClear" << "book" << true;
        QTest::newRow("Clear on a reset date: no change") << "btClear" << "dog" << false;
    }
    void dateEditorButtons() {
        QFETCH(QString, button);
        QFETCH(QString, word);
        QFETCH(bool, modified);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus(word));
        const QModelIndex date = w->cxGrid->currentIndex().siblingAtColumn(ItemTARIH);
        w->cxGrid->setCurrentIndex(date);
        w->cxGrid->edit(date);
        auto* editor = w->cxGrid->viewport()->findChild<TDateTimeEditor*>();
        QVERIFY(editor);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QTest::mouseClick(editor->findChild<QToolButton*>(button), Qt::LeftButton);
        const TSozcuk* r = w.Record(word);
        if (button == "btClear") {
            QCOMPARE(DateTimeToStrFull(r->TARIH), QString("01.01.2001 00:00:00"));
            QCOMPARE(r->TARIH, ResetDate());
        } else {
            const QDateTime got = ToQDateTime(r->TARIH);
            if (button == "btToday") QCOMPARE(got, QDate::currentDate().startOfDay());
            else QVERIFY(got >= before && got <= QDateTime::currentDateTime().addSecs(1));
        }
        QCOMPARE(r->MODIFIED, modified);
        QCOMPARE(w->DataSource()->Modified(), modified);
        QTRY_VERIFY(!w->cxGrid->viewport()->findChild<TDateTimeEditor*>());  // posted and closed
    }

    // Opening the Date or Memo editor and leaving it (to another row, or with OK) changes
    // nothing: the word is not modified, no save question follows; a time with milliseconds
    // (a look-up of this run) is kept to the millisecond.
    void editorsLeftWithoutChange_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("viaOk");
        QTest::newRow("Date, to another row") << int(ItemTARIH) << false;
        QTest::newRow("Memo, to another row") << int(ItemMemoSTR) << false;
        QTest::newRow("Memo, OK") << int(ItemMemoSTR) << true;
    }
    void editorsLeftWithoutChange() {
        QFETCH(int, item);
        QFETCH(bool, viaOk);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        const QString panel = ModifiedPanel(w);
        for (const char* word : {"book", "dog"}) {
            QVERIFY(w.Focus(word));
            const QModelIndex cell = w->cxGrid->currentIndex().siblingAtColumn(item);
            w->cxGrid->setCurrentIndex(cell);
            w->cxGrid->edit(cell);
            QWidget* editor = item == ItemTARIH
                                  ? static_cast<QWidget*>(w->cxGrid->viewport()->findChild<TDateTimeEditor*>())
                                  : w->cxGrid->viewport()->findChild<TMemoPopupEditor*>();
            QVERIFY(editor);
            if (viaOk) QTest::mouseClick(editor->findChild<QPushButton*>("btOK"), Qt::LeftButton);
            else QVERIFY(w.Focus("Cat"));
            QTRY_VERIFY(!w->cxGrid->viewport()->findChild<TDateTimeEditor*>());
            QTRY_VERIFY(!w->cxGrid->viewport()->findChild<TMemoPopupEditor*>());
            QVERIFY(!w.Record(word)->MODIFIED);
        }
        QVERIFY(!w->DataSource()->Modified());
        QCOMPARE(ModifiedPanel(w), panel);

        QVERIFY(w.Focus("dog"));
        w->HistKayit();  // now, with milliseconds
        const TDateTime recorded = w.Record("dog")->TARIH;
        const QModelIndex cell = w->cxGrid->currentIndex().siblingAtColumn(item);
        w->cxGrid->setCurrentIndex(cell);
        w->cxGrid->edit(cell);
        QVERIFY(w.Focus("Cat"));
        QCOMPARE(w.Record("dog")->TARIH, recorded);
    }

    // The information panel follows the focused row and the number of shown rows; the
    // navigator moves the focus.
    void gridInfoAndNavigator() {
        ProgramFolder folder;
        QByteArray words = "en2tr\t\t01.01.2001\t0\t0\r\n";
        for (int i = 0; i < 1233; ++i) words += "w" + QByteArray::number(10000 + i) + "\tm\t01.01.2001\t0\t0\r\n";
        folder.Write("LexiconData/en2tr.txt", words);
        Window w(folder);
        w.Show();
        QCOMPARE(w->lbGridInfo->text(), QString("Record 1 of 1,234"));
        const auto click = [&](const char* name) {
            QTest::mouseClick(w->cxGridNavigator->findChild<QToolButton*>(name), Qt::LeftButton);
            return w->lbGridInfo->text();
        };
        QCOMPARE(click("gridNext"), QString("Record 2 of 1,234"));
        QCOMPARE(click("gridLast"), QString("Record 1,234 of 1,234"));
        QCOMPARE(click("gridNext"), QString("Record 1,234 of 1,234"));
        QCOMPARE(click("gridPrior"), QString("Record 1,233 of 1,234"));
        QCOMPARE(click("gridFirst"), QString("Record 1 of 1,234"));
        QCOMPARE(click("gridPrior"), QString("Record 1 of 1,234"));
        click("gridNextPage");
        QVERIFY(w->cxGrid->currentIndex().row() > 1);
        QCOMPARE(click("gridPriorPage"), QString("Record 1 of 1,234"));
        // unselecting the focused row hides it: the count follows
        QVERIFY(w->DataSource()->setData(
            w->FFilter->mapToSource(w->cxGrid->currentIndex()).siblingAtColumn(ItemSEC), false,
            Qt::EditRole));
        QVERIFY(w->lbGridInfo->text().endsWith(" of 1,233"));
        for (auto* b : w->cxGridNavigator->findChildren<QToolButton*>())
            QVERIFY(!b->accessibleName().isEmpty() || b->text().front().isLetter());
    }

    // A new word from the navigator's append button or Insert in the grid: the reset trace,
    // shown, in the section of the file's end, its word typed in the grid, saved with the others.
    void appendWord_data() {
        QTest::addColumn<bool>("insertKey");
        QTest::newRow("append button") << false;
        QTest::newRow("Insert key") << true;
    }
    void appendWord() {
        QFETCH(bool, insertKey);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        const int shown = w->FFilter->rowCount();
        if (insertKey) QTest::keyClick(w->cxGrid, Qt::Key_Insert);
        else QTest::mouseClick(w->cxGridNavigator->findChild<QToolButton*>("gridAppend"), Qt::LeftButton);
        QCOMPARE(w->FFilter->rowCount(), shown + 1);
        QCOMPARE(w->cxGrid->currentIndex().row(), shown);
        QCOMPARE(w->cxGrid->currentIndex().column(), int(ItemNAME));
        QCOMPARE(w->lbGridInfo->text(), QString("Record %1 of %1").arg(shown + 1));
        QVERIFY(w->DataSource()->Modified());
        auto* editor = w->cxGrid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "zebra");
        QTest::keyClick(editor, Qt::Key_Return);  // posted from the event loop
        QTRY_VERIFY(w.Record("zebra"));
        const QModelIndex description = w->cxGrid->currentIndex().siblingAtColumn(ItemDESCRIPTION);
        QVERIFY(w->FFilter->flags(description) & Qt::ItemIsEditable);
        QVERIFY(w->FFilter->setData(description, "zebra meaning"));
        const TSozcuk* r = w.Record("zebra");
        QVERIFY(r);
        QCOMPARE(r->TARIH, ResetDate());
        QCOMPARE(r->KEZ, 0);
        QCOMPARE(r->REVISED, 0);
        QCOMPARE(r->TRANSLANG(), QString("tr2en"));  // the last section of the file
        // the words that were read stay as they are: their word cannot be typed over
        QVERIFY(w.Focus("dog"));
        QVERIFY(!(w->FFilter->flags(w->cxGrid->currentIndex().siblingAtColumn(ItemNAME)) & Qt::ItemIsEditable));

        QVERIFY(w->bt_saveAllClick().ok());
        QVERIFY(folder.Read("LexiconData/en2tr.txt").endsWith(kEn2tr + "zebra\tzebra meaning\t01.01.2001\t0\t0\r\n"));
        TSozcukList again;
        QVERIFY(LoadLexiconText(again, folder.Path("LexiconData/en2tr.txt"), Full).ok());
        QCOMPARE(again.Items(again.Count() - 1)->NAME(), QString("zebra"));
        QCOMPARE(again.Items(again.Count() - 1)->TRANSLANG(), QString("tr2en"));
    }

    // Escape while a new word's row is being entered takes the row back when nothing was entered
    // into it: no empty row stays, the focus returns, the list is as unchanged as before. A row
    // whose word was entered stays.
    void escapeTakesBackAnEmptyNewRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("entered");
        QTest::newRow("Escape at once") << "" << false;
        QTest::newRow("typed, then Escape") << "zeb" << false;
        QTest::newRow("word entered, Escape in the meaning") << "zebra" << true;
    }
    void escapeTakesBackAnEmptyNewRow() {
        QFETCH(QString, typed);
        QFETCH(bool, entered);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        const int shown = w->FFilter->rowCount();
        const int lines = w->WordList()->Count();
        QVERIFY(w.Focus("dog"));
        const QModelIndex before = w->cxGrid->currentIndex();
        QVERIFY(!w->DataSource()->Modified());
        QTest::keyClick(w->cxGrid, Qt::Key_Insert);
        QCOMPARE(w->FFilter->rowCount(), shown + 1);
        auto* editor = w->cxGrid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, typed);
        if (entered) {
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(w.Record("zebra"));
            const QModelIndex meaning = w->cxGrid->currentIndex().siblingAtColumn(ItemDESCRIPTION);
            w->cxGrid->setCurrentIndex(meaning);
            w->cxGrid->edit(meaning);
            QTRY_VERIFY((editor = w->cxGrid->viewport()->findChild<QLineEdit*>()));
        }
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!w->cxGrid->viewport()->findChild<QLineEdit*>());
        if (entered) {
            QCOMPARE(w->FFilter->rowCount(), shown + 1);
            QVERIFY(w.Record("zebra"));
            QVERIFY(w->DataSource()->Modified());
            return;
        }
        QCOMPARE(w->FFilter->rowCount(), shown);
        QCOMPARE(w->WordList()->Count(), lines);
        QCOMPARE(w->cxGrid->currentIndex().row(), before.row());
        QCOMPARE(w->lbGridInfo->text(), QString("Record %1 of %2").arg(before.row() + 1).arg(shown));
        QVERIFY(!w->DataSource()->Modified());
        // and the file holds no empty line for it
        const QByteArray file = folder.Read("LexiconData/en2tr.txt");
        QVERIFY(w->bt_saveAllClick().ok());
        QCOMPARE(folder.Read("LexiconData/en2tr.txt"), file);
    }

    // The header's context menu lists the columns; a hidden column is a hidden header section,
    // so the header's saved state keeps it, also across a change of dictionary.
    void hideAndShowColumns() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QHeaderView* header = w->cxGrid->horizontalHeader();
        std::unique_ptr<QMenu> menu(w->GridColumnsMenu());
        QStringList captions;
        for (const QAction* a : menu->actions()) {
            captions << a->text();
            QVERIFY(a->isChecked());
        }
        QCOMPARE(captions, (QStringList{"id", "Word", "TransLang.", "Description", "Memo", "Date",
                                        "Select", "Times", "Register", "Revised", "Modified"}));
        menu->actions()[ItemID]->setChecked(false);
        // Hiding is no width of the user's: the meaning still fills the grid.
        QVERIFY(w->DefaultColumns());
        QVERIFY2(header->length() >= w->cxGrid->viewport()->width() - 2,
                 qPrintable(QString("%1 of %2 px").arg(header->length()).arg(w->cxGrid->viewport()->width())));
        menu->actions()[ItemDESCRIPTION]->setChecked(false);
        QVERIFY(header->isSectionHidden(ItemDESCRIPTION));
        QVERIFY(header->isSectionHidden(ItemID));
        menu.reset(w->GridColumnsMenu());
        QVERIFY(!menu->actions()[ItemDESCRIPTION]->isChecked());
        QVERIFY(menu->actions()[ItemNAME]->isChecked());

        const QByteArray state = header->saveState();
        QHeaderView other(Qt::Horizontal);
        other.setModel(w->FFilter);
        QVERIFY(other.restoreState(state));
        QVERIFY(other.isSectionHidden(ItemDESCRIPTION));
        QVERIFY(!other.isSectionHidden(ItemNAME));

        w->LexionClick(w->DictionariesMenu()->actions()[1]);  // tr2en
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));
        QVERIFY(header->isSectionHidden(ItemDESCRIPTION));

        // the last shown column cannot be hidden
        for (int item = 0; item < ItemCount; ++item)
            if (item != ItemNAME) header->setSectionHidden(item, true);
        menu.reset(w->GridColumnsMenu());
        QVERIFY(!menu->actions()[ItemNAME]->isEnabled());
        QVERIFY(menu->actions()[ItemDESCRIPTION]->isEnabled());
        menu->actions()[ItemDESCRIPTION]->setChecked(true);
        QVERIFY(!header->isSectionHidden(ItemDESCRIPTION));
        QVERIFY(header->sectionSize(ItemDESCRIPTION) > 0);
    }

    // Save bookmark puts the history word into the go-to-bookmark button's hint; going to the
    // bookmark selects that word again.
    void bookmarkHint() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->HistChro->clear();
        w->HistChro->addItems({"book", "dog", "Cat"});
        w->pcHist->setCurrentIndex(0);
        w->HistChro->setCurrentRow(1);
        auto* go = w->cxNavigator1->findChild<QToolButton*>("navGotoBookmark");
        QCOMPARE(go->toolTip(), QString("Goto bookmark"));
        w->cxNavigator1ButtonsButtonClick(NavButton::SaveBookmark);
        QCOMPARE(go->toolTip(), QString("dog"));
        w->HistChro->setCurrentRow(2);
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(w->HistChro->currentItem()->text(), QString("dog"));
    }

    void memoPopupPostsOnOk() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("dog"));
        const QModelIndex memo = w->cxGrid->currentIndex().siblingAtColumn(ItemMemoSTR);
        w->cxGrid->setCurrentIndex(memo);
        w->cxGrid->edit(memo);
        auto* popup = w->cxGrid->viewport()->findChild<TMemoPopupEditor*>();
        QVERIFY(popup);
        QCOMPARE(popup->memo->toPlainText(), QString::fromUtf8("\nköpek"));
        popup->memo->setPlainText("one\ntwo");
        QTest::mouseClick(popup->findChild<QPushButton*>("btOK"), Qt::LeftButton);
        QCOMPARE(w.Record("dog")->MemoSTR(), QString("one\rtwo"));
        QCOMPARE(ModifiedPanel(w), QString("Modified : 1"));
    }

    void recordingKeys_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("added");
        QTest::newRow("Ctrl+Enter") << int(Qt::ControlModifier) << int(Qt::Key_Return) << 1;
        QTest::newRow("Ctrl+keypad Enter")
            << int(Qt::ControlModifier | Qt::KeypadModifier) << int(Qt::Key_Enter) << 1;
        QTest::newRow("Ctrl+Shift+Enter")
            << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Return) << 0;
        QTest::newRow("Enter") << 0 << int(Qt::Key_Return) << 0;
    }
    void recordingKeys() {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(int, added);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        const double start = NowDateTime() - 1.0 / 86400;
        QTest::keyClick(w->cxGrid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const TSozcuk* r = w.Record("book");
        QCOMPARE(r->KEZ, 4 + added);
        QCOMPARE(r->TARIH >= start, added > 0);
        QCOMPARE(w->HistChro->count(), added);
        QCOMPARE(w->HistAlpha->count(), added);
        QVERIFY(w.speech.spoken.isEmpty());
    }

    void doubleClickSpeaksAndRecords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("secondaryToo");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("primary word: recorded, spoken, recorded again")
            << "book" << false << 2 << "en2tr-pr|book";
        QTest::newRow("secondary word") << "kedi" << false << 1 << "en2tr-sr|kedi";
        QTest::newRow("secondary word, history includes secondary")
            << "kedi" << true << 2 << "en2tr-sr|kedi";
        QTest::newRow("word before the first section") << "zz" << false << 1 << "";
    }
    void doubleClickSpeaksAndRecords() {
        QFETCH(QString, word);
        QFETCH(bool, secondaryToo);
        QFETCH(int, added);
        QFETCH(QString, spoken);
        ProgramFolder folder;
        // a word without a section before it belongs to neither language
        folder.Write("LexiconData/en2tr.txt", "zz\tq\t01.01.2001\t0\t0\r\n" + kEn2tr);
        Window w(folder);
        w.Show();
        w->cb_histTurkish->setChecked(secondaryToo);
        QVERIFY(w.Focus(word));
        const int before = w.Record(word)->KEZ;
        const QRect cell = CellRect(w, word, ItemNAME);
        QTest::mouseClick(w->cxGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->cxGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w.Record(word)->KEZ, before + added);
        QCOMPARE(w.speech.spoken, spoken.isEmpty() ? QStringList{} : QStringList{spoken});
    }

    void historyListsIgnoreLetterCase() {
        ProgramFolder folder;
        folder.Write("History/hist_en2tr.txt", "zebra\r\nCAT\r\napple\r\n");
        Window w(folder);
        w.Show();
        QCOMPARE(w->dxStatusBarHist->TextPanel(0)->text(), QString("History/hist_en2tr.txt"));
        QVERIFY(w.Focus("Cat"));
        w->HistKayit();
        QCOMPARE(w->HistChro->count(), 3);  // "Cat" is there as "CAT": kept in its place
        QCOMPARE(w->HistChro->currentRow(), 1);
        QCOMPARE(w->HistAlpha->currentItem()->text(), QString("CAT"));
        QCOMPARE(w.Record("Cat")->KEZ, 1);
        QVERIFY(w.Focus("dog"));
        w->HistKayit();
        QCOMPARE(w->HistChro->item(0)->text(), QString("dog"));  // new words go to the top
        QCOMPARE(w->HistAlpha->item(2)->text(), QString("dog"));  // and into alphabetical order
        QCOMPARE(w->dxStatusBarHist->TextPanel(1)->text(), QString("+ 1"));
    }

    void selectedRowColour() {
        ProgramFolder folder;
        Window w(folder);
        w->resize(1200, 800);
        w.Show();
        QVERIFY(w.Focus("dog"));
        QTest::qWait(20);
        const QRect cell = CellRect(w, "dog", ItemDESCRIPTION);
        const QImage shot = w->cxGrid->viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(cell.right() - 3, cell.top() + 2), QColor(251, 215, 104));
        const QRect other = CellRect(w, "Cat", ItemDESCRIPTION);
        QVERIFY(shot.pixelColor(other.right() - 3, other.top() + 2) != QColor(251, 215, 104));
    }

    void fontButtons_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("bigger");
        QTest::addColumn<int>("step");
        QTest::newRow("bigger") << 10 << true << 1;
        QTest::newRow("bigger stops at 20") << 20 << true << 0;
        QTest::newRow("bigger just below 20") << 19 << true << 1;
        QTest::newRow("smaller") << 10 << false << -1;
        QTest::newRow("smaller stops at 7") << 7 << false << 0;
    }
    void fontButtons() {
        QFETCH(int, start);
        QFETCH(bool, bigger);
        QFETCH(int, step);
        ProgramFolder folder;
        Window w(folder);
        QFont f = w->HistChro->font();
        f.setPointSize(start);
        w->HistChro->setFont(f);
        const QList<QWidget*> six{w->lbWord, w->LbIPA, w->cxGrid, w->RaText, w->HistChro, w->HistAlpha};
        QList<int> before;
        for (QWidget* c : six) before << c->font().pointSize();
        const int height = w->HistItemHeight();
        QTest::mouseClick(bigger ? w->bt_fontBig : w->bt_fontSmall, Qt::LeftButton);
        for (int i = 0; i < six.size(); ++i) QCOMPARE(six[i]->font().pointSize(), before[i] + step);
        QCOMPARE(w->HistItemHeight(), height + 2 * step);
    }

    void clipboardTimerFollowsThePage() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w->AktifBekle->isChecked());
        QVERIFY(w->Timer_clip->isActive());
        w->cxPageControl1->setCurrentIndex(1);  // "Phonetic"
        QVERIFY(!w->Timer_clip->isActive());
        w->cxPageControl1->setCurrentIndex(0);
        QVERIFY(w->Timer_clip->isActive());
        w->AktifBekle->click();
        QVERIFY(!w->AktifBekle->isChecked());
        QVERIFY(!w->Timer_clip->isActive());
        // the tick blinks the yellow light
        const QColor yellow = w->FIndicators->Color(0);
        w->Timer_clipTimer();
        QVERIFY(!w->FIndicators->Color(0).isValid());
        w->Timer_clipTimer();
        QCOMPARE(w->FIndicators->Color(0), yellow);
    }
};

QTEST_MAIN(TestWordGrid)
#include "tst_wordgrid.moc"
