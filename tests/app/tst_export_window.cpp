// The window's side of export, print preview and the screen-shot button: the "Export" menu,
// the save dialog it asks, the file written from the grid as shown (read back by Python's csv),
// the doubled extension, cancelling, the overwrite question about the written name, errors,
// the clipboard timer around it all, the preview, both kinds of shot, and the history as an
// Anki deck (read back by tests/review/apkg_read.py).
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "../export/ExportFixture.h"
#include "AnkiDeck.h"
#include "AppFixture.h"
#include "ScreenShot.h"
#include "TextFile.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Reads the whole file and returns its first n bytes. The read status is not tested here; callers
// detect a failed read through the bytes they compare.
QByteArray Head(const QString& path, int n) {
    QByteArray b;
    textfile::readAll(path, &b).message();
    return b.left(n);
}

// The word list's index of the shown record of name.
int RowOf(const Window& w, const QString& name) {
    // Finds the record Record shows for name and scans the word list by pointer identity. It
    // returns -1 when no item matches.
    const TSozcuk* r = w.Record(name);
    for (int i = 0; i < w->WordList()->Count(); ++i)
        if (w->WordList()->Items(i) == r) return i;
    return -1;
}

// A window on en2tr whose "dog" has a tab and a quote in its meanings and was never looked up.
struct ExportWindow {
    // Members are built in declaration order, so folder exists before w{folder} is constructed
    // from it.
    ProgramFolder folder;
    Window w{folder};
    // This starts true, so a save dialog that never opens leaves it true, and the tests'
    // !timerOnInDialog checks then fail.
    bool timerOnInDialog = true;

    ExportWindow() {
        w.Show();
        // Exports are answered with paths under out/.
        QDir(folder.dir.path()).mkpath("out");
        TSozcukDataSource* source = w->DataSource();
        const int dog = RowOf(w, "dog");
        // dog's memo gets a CR, a quoted word and a tab, characters that both the text export and
        // the deck must carry through. The returned status is not checked.
        source->SetValue(dog, ItemMemoSTR, QStringLiteral("köpek\r\"it\"\tsay")).message();
        // A null TARIH makes dog never looked up, which shows as the empty Date field in the text
        // export.
        source->SetValue(dog, ItemTARIH, QVariant()).message();
        // whileOpen runs while the fixture's save dialog is up and records whether the clipboard
        // timer was running then; the tests expect it stopped.
        w.desktop->whileOpen = [this] { timerOnInDialog = w->Timer_clip->isActive(); };
    }
    QString Out(const QString& name) const { return folder.Path("out/" + name); }
    // Queues answer for the next save dialog (cancelWritesNothing passes an empty one), then
    // triggers the tag-th item of the Export menu. Tags count from 1, as menuAndButtons shows, and
    // QVERIFY here returns from Export only.
    void Export(int tag, const QString& answer) {
        w.desktop->answers = {answer};
        auto* menu = w->findChild<QMenu*>("miExport");
        QAction* item = menu ? menu->actions().value(tag - 1) : nullptr;
        QVERIFY(item);
        item->trigger();
    }
};

}  // namespace

// Each slot opens a fresh folder and window. The fixture's desktop records save-dialog requests,
// files opened and previews, and dialogs records errors, questions and messages, so the checks
// read those lists instead of real dialogs.
class TestExportWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all slots. The application name is the prefix of the default file names,
    // such as "Vorn Sözlük_Export" and "Vorn Sözlük_en2tr.apkg".
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Vorn Sözlük")); }

    void menuAndButtons() {
        ProgramFolder folder;
        Window w(folder);
        auto* file = w->findChild<QMenu*>("miFile");
        QVERIFY(file);
        auto* exportMenu = w->findChild<QMenu*>("miExport");
        QVERIFY(exportMenu);
        // The Export submenu must be the first entry of the File menu.
        QCOMPARE(file->actions().first(), exportMenu->menuAction());
        QCOMPARE(exportMenu->title(), QString("Export"));
        QStringList items;
        for (QAction* a : exportMenu->actions())
            items << QString("%1 %2 %3").arg(a->property("tag").toInt()).arg(a->objectName(), a->text());
        QCOMPARE(items, (QStringList{"1 Excel2 Excel 2007-2010", "2 ExpToExcel1 Excel 97-2003",
                                     "3 Html1 Html", "4 ExText Text", "5 Xml1 Xml", "6 Pdf1 Pdf",
                                     "7 AnkiDeck1 Anki deck (*.apkg)"}));
        QCOMPARE(w->btnIzle->text(), QString("&Preview"));
        QCOMPARE(w->btnIzle->toolTip(), QString("Printer preview"));
        QCOMPARE(w->btnShot->toolTip(), QString("Screen shot"));
        QCOMPARE(w->btnShot->accessibleName(), QString("Screen shot"));
    }

    void textExportIsTheGridAsShown() {
        ExportWindow e;
        // the user's layout: "Memo" moved before "Word", "TransLang." hidden
        QHeaderView* header = e.w->cxGrid->horizontalHeader();
        // Memo is moved before Word on screen and TransLang. is hidden. The header row read back
        // shows that the export follows the visual order and drops hidden columns.
        header->moveSection(header->visualIndex(ItemMemoSTR), header->visualIndex(ItemNAME));
        header->hideSection(ItemTRANSLANG);
        // The answer has no extension; the written name gains .txt.
        e.Export(4, e.Out("words"));
        QVERIFY(e.w.dialogs->errors.isEmpty());
        const QString file = e.Out("words.txt");
        QCOMPARE(e.w.desktop->opened, QStringList{file});
        const TSaveDialogRequest r = e.w.desktop->requests.value(0);
        QCOMPARE(r.objectName, QString("SaveDialogEx"));
        QCOMPARE(r.fileName, QString("Vorn Sözlük_Export"));
        QCOMPARE(r.filters, SaveDialogFilters());
        // selectedFilter indexes into filters, and the text item preselects the CSV filter.
        QCOMPARE(r.filters.value(r.selectedFilter), QString("CSV (*.csv *.txt)"));
        // Both sides are made canonical so that a symlinked temporary path does not break the
        // comparison.
        QCOMPARE(QDir(r.folder).canonicalPath(), QDir(e.folder.dir.path()).canonicalPath());
        // The clipboard timer was off while the dialog was open and is running again afterwards.
        QVERIFY(!e.timerOnInDialog);
        QVERIFY(e.w->Timer_clip->isActive());  // back by the watch rule

        // Reads the file with the csv module, tab as delimiter and newline='' so that quoted
        // fields may hold line breaks and tabs, and prints the rows as JSON for ToRows.
        const QList<QStringList> rows = ToRows(RunPython(
            "import sys, json, csv\n"
            "print(json.dumps(list(csv.reader(open(sys.argv[1], encoding='utf-8', newline=''), delimiter='\\t'))))",
            {file}));
        QCOMPARE(rows.value(0), (QStringList{"id", "Memo", "Word", "Description", "Date", "Select",
                                             "Times", "Revised", "Modified"}));
        // One header line plus one line per row of FFilter, the rows the grid shows.
        QCOMPARE(rows.size(), 1 + e.w->FFilter->rowCount());
        QStringList words;
        for (const QStringList& row : rows.mid(1)) words << row.value(2);
        // The Word column is index 2 because Memo moved to index 1, and the words follow the
        // grid's shown order.
        QCOMPARE(words, (QStringList{"en2tr", "book", "Cat", "dog", "tr2en", "kedi"}));
        // The 7 values after id are Memo, Word, Description, Date, Select, Times and Revised;
        // book's Times is 4.
        QCOMPARE(rows[2].mid(1, 7), (QStringList{"kitap\nbooks: kitaplar 2", "book", "books: kitaplar 2",
                                                 "05.06.2007 08:09:10", "True", "4", "1"}));
        // dog's memo comes back with its CR as a line feed and its quotes and tab intact, and its
        // Date is empty because TARIH was cleared.
        QCOMPARE(rows[4].mid(1, 5), (QStringList{"köpek\n\"it\"\tsay", "dog", "köpek", "", "True"}));
        QCOMPARE(rows[4].value(8), QString("True"));  // changed in this run
    }

    void everyFormatIsWrittenAndOpened_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("extension");
        // Only as many leading bytes as the magic holds are compared, one expected start per
        // format.
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("xlsx") << 1 << ".xlsx" << QByteArray("PK\x03\x04");
        QTest::newRow("xls") << 2 << ".xls" << QByteArray("\xD0\xCF\x11\xE0");
        QTest::newRow("html") << 3 << ".html" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("txt") << 4 << ".txt" << QByteArray("id\tWord");
        QTest::newRow("xml") << 5 << ".xml" << QByteArray("<?xml");
    }
    void everyFormatIsWrittenAndOpened() {
        QFETCH(int, tag);
        QFETCH(QString, extension);
        QFETCH(QByteArray, magic);
        ExportWindow e;
        e.Export(tag, e.Out("X"));
        QCOMPARE(e.w.dialogs->errors, QStringList());
        // The preselected filter follows the menu order: tag 1 selects filter 0.
        QCOMPARE(e.w.desktop->requests.value(0).selectedFilter, tag - 1);
        QCOMPARE(Head(e.Out("X" + extension), magic.size()), magic);
        QCOMPARE(e.w.desktop->opened, QStringList{e.Out("X" + extension)});
        QVERIFY(!e.timerOnInDialog);
        QVERIFY(e.w->Timer_clip->isActive());
        // The progress bar is back at 0 after the export.
        QCOMPARE(e.w->cxProgressBar1->value(), 0);
        // a name typed with the extension gets it twice
        e.w.desktop->opened.clear();
        e.Export(tag, e.Out("Y" + extension));
        // For these five formats a typed extension is not recognised: Y plus the extension gets
        // the extension again, and only the doubled name exists.
        QCOMPARE(e.w.desktop->opened, QStringList{e.Out("Y" + extension + extension)});
        QVERIFY(QFileInfo::exists(e.Out("Y" + extension + extension)));
        QVERIFY(!QFileInfo::exists(e.Out("Y" + extension)));
    }

    void cancelWritesNothing() {
        ExportWindow e;
        // Each of the six file formats is cancelled in turn. No file is written, nothing is opened
        // or asked, and the timer is running after all of them.
        for (int tag = 1; tag <= 6; ++tag) e.Export(tag, QString());
        QCOMPARE(QDir(e.folder.Path("out")).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(e.w.desktop->requests.size(), 6);
        QVERIFY(e.w.desktop->opened.isEmpty());
        QVERIFY(e.w.dialogs->questions.isEmpty());
        QVERIFY(e.w->Timer_clip->isActive());
        // with "Active waiting" off the watch stays off
        e.w->AktifBekle->setChecked(false);
        e.w->ApplyWatchRule();
        e.Export(1, QString());
        QVERIFY(!e.w->Timer_clip->isActive());
    }

    void overwriteQuestionIsAboutTheWrittenFile() {
        ExportWindow e;
        // X.xlsx exists but plain X does not; Z exists only under the typed name.
        e.folder.Write("out/X.xlsx", "old");
        e.folder.Write("out/Z", "typed name only");
        // the typed name "X" exists only with the extension: asked about X.xlsx, No keeps it
        e.w.dialogs->yesNoAnswers = {false};
        // The question names X.xlsx, the file that would be written, and No leaves it and opens
        // nothing.
        e.Export(1, e.Out("X"));
        QCOMPARE(e.w.dialogs->questions.size(), 1);
        QVERIFY2(e.w.dialogs->questions[0].contains(e.Out("X.xlsx")), qPrintable(e.w.dialogs->questions[0]));
        QCOMPARE(e.folder.Read("out/X.xlsx"), QByteArray("old"));
        QVERIFY(e.w.desktop->opened.isEmpty());
        QVERIFY(e.w->Timer_clip->isActive());
        // Yes replaces it
        e.w.dialogs->yesNoAnswers = {true};
        e.Export(1, e.Out("X"));
        QCOMPARE(Head(e.Out("X.xlsx"), 2), QByteArray("PK"));
        QCOMPARE(e.w.desktop->opened, QStringList{e.Out("X.xlsx")});
        // a file named as typed does not matter: Z.xlsx is new, nothing asked
        e.Export(1, e.Out("Z"));
        QCOMPARE(e.w.dialogs->questions.size(), 2);
        QCOMPARE(e.folder.Read("out/Z"), QByteArray("typed name only"));
    }

    void anErrorNamesTheFileAndRestoresTheWatch() {
        ExportWindow e;
        // The missing folder makes the write fail. The error names the full path with .xls added,
        // and the folder is not created.
        e.Export(2, e.folder.Path("missing/X"));
        QCOMPARE(e.w.dialogs->errors.size(), 1);
        QVERIFY2(e.w.dialogs->errors[0].contains(e.folder.Path("missing/X.xls")), qPrintable(e.w.dialogs->errors[0]));
        QVERIFY(e.w.desktop->opened.isEmpty());
        QVERIFY(e.w->Timer_clip->isActive());
        QVERIFY(!QFileInfo::exists(e.folder.Path("missing")));
    }

    void pdfAsksInItsOwnDialog() {
        ExportWindow e;
        // PDF uses its own save dialog, with its own object name and a single filter.
        e.Export(6, e.Out("report"));
        const TSaveDialogRequest r = e.w.desktop->requests.value(0);
        QCOMPARE(r.objectName, QString("PdfSaveDialog"));
        QCOMPARE(r.filters, QStringList{"PDF Document (*.pdf)"});
        QCOMPARE(e.w.desktop->opened, QStringList{e.Out("report.pdf")});
        // pdfinfo and pdftotext read the file back to check the title metadata and a word from the
        // meanings.
        const QString info = RunTool("pdfinfo", {e.Out("report.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+Vorn Dictionary Word Records\\n")), qPrintable(info));
        QVERIFY(RunTool("pdftotext", {e.Out("report.pdf"), "-"}).contains("köpek"));
        // a name typed with ".pdf" keeps it once
        e.Export(6, e.Out("again.PDF"));
        QVERIFY(QFileInfo::exists(e.Out("again.PDF")));
    }

    void ankiDeckOfTheHistory() {
        ExportWindow e;
        // Four look-ups go into the history, book twice.
        for (const char* word : {"book", "kedi", "dog", "book"}) {
            QVERIFY(e.w.Focus(word));
            e.w->HistKayit();
        }
        e.Export(7, e.Out("deck"));
        QCOMPARE(e.w.dialogs->errors, QStringList());
        QCOMPARE(e.w.dialogs->messages, QStringList());
        const TSaveDialogRequest r = e.w.desktop->requests.value(0);
        QCOMPARE(r.objectName, QString("AnkiSaveDialog"));
        // The default name is the application name, an underscore, the dictionary name and .apkg.
        QCOMPARE(r.fileName, QString("Vorn Sözlük_en2tr.apkg"));
        QCOMPARE(r.filters, QStringList{"Anki deck (*.apkg)"});
        QCOMPARE(e.w.desktop->opened, QStringList{e.Out("deck.apkg")});
        QVERIFY(!e.timerOnInDialog);
        QVERIFY(e.w->Timer_clip->isActive());
        QCOMPARE(e.w->cxProgressBar1->value(), 0);

        QProcess reader;
        // The reader script opens the deck and prints its contents as JSON; the test waits up to
        // 60 seconds for it.
        reader.start(kPython, {QStringLiteral(VORN_SOURCE_DIR "/tests/review/apkg_read.py"), e.Out("deck.apkg")});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(reader.exitCode(), 0);
        const QJsonObject deck = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        QCOMPARE(deck.value("integrity").toString(), QString("ok"));
        QStringList words, meanings, looked, audio;
        const QJsonArray notes = deck.value("notes").toArray();
        for (const QJsonValue& n : notes) {
            const QJsonObject f = n.toObject().value("fields").toObject();
            words << f.value("Word").toString();
            meanings << f.value("Meaning").toString();
            looked << f.value("Looked up").toString();
            audio << f.value("Audio").toString();
            QVERIFY2(!f.value("Transcription").toString().isEmpty(), qPrintable(words.last()));
            QCOMPARE(f.value("Dictionary").toString(), QString("English-Turkish"));
        }
        // book's two look-ups yield a single note.
        QCOMPARE(words, (QStringList{"dog", "kedi", "book"}));  // the history, newest first
        // the memo as the grid holds it, escaped, one meaning a line
        QCOMPARE(meanings, (QStringList{"köpek<br>&quot;it&quot;\tsay", "cat", "kitap<br>books: kitaplar 2"}));
        // Looked up is the word's Times: book's 4 in the grid plus its two history entries gives
        // 6.
        QCOMPARE(looked, (QStringList{"1", "1", "6"}));
        QCOMPARE(audio, (QStringList{"[sound:vorn_en2tr_dog.wav]", "[sound:vorn_en2tr_kedi.wav]",
                                     "[sound:vorn_en2tr_book.wav]"}));
        const QJsonObject sounds = deck.value("sounds").toObject();
        // Each note has one sound, and every sound passed the reader's sox check.
        QCOMPARE(sounds.size(), 3);
        for (const QString& name : sounds.keys())
            QVERIFY2(sounds.value(name).toObject().value("sox_ok").toBool(), qPrintable(name));
        // The deck is stored under the id AnkiDeckId derives from the dictionary name.
        QVERIFY(deck.value("decks").toObject().contains(QString::number(review::AnkiDeckId("en2tr"))));
    }

    void ankiDeckFollowsTheExportRules() {
        ExportWindow e;
        // no history: said so, nothing asked
        e.Export(7, e.Out("deck"));
        QCOMPARE(e.w.dialogs->messages.size(), 1);
        QVERIFY(e.w.desktop->requests.isEmpty());
        QVERIFY(e.w->Timer_clip->isActive());

        // One history entry gives the next export something to write.
        QVERIFY(e.w.Focus("Cat"));
        e.w->HistKayit();
        // an existing file: asked about the name really written; No keeps it
        e.folder.Write("out/deck.apkg", "old");
        e.w.dialogs->yesNoAnswers = {false};
        e.Export(7, e.Out("deck"));
        QCOMPARE(e.w.dialogs->questions.size(), 1);
        QVERIFY2(e.w.dialogs->questions[0].contains(e.Out("deck.apkg")), qPrintable(e.w.dialogs->questions[0]));
        QCOMPARE(e.folder.Read("out/deck.apkg"), QByteArray("old"));
        // a name typed with ".apkg" keeps it once; Yes replaces the file
        e.w.dialogs->yesNoAnswers = {true};
        // A typed .apkg is kept once; afterwards deck.apkg is the only file in out, with nothing
        // left beside it.
        e.Export(7, e.Out("deck.apkg"));
        QCOMPARE(Head(e.Out("deck.apkg"), 4), QByteArray("PK\x03\x04"));
        QCOMPARE(e.w.desktop->opened, QStringList{e.Out("deck.apkg")});
        QCOMPARE(QDir(e.folder.Path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"deck.apkg"});
        // an error names the file and leaves nothing behind
        e.Export(7, e.folder.Path("missing/deck"));
        QCOMPARE(e.w.dialogs->errors.size(), 1);
        QVERIFY2(e.w.dialogs->errors[0].contains(e.folder.Path("missing/deck.apkg")), qPrintable(e.w.dialogs->errors[0]));
        QVERIFY(!QFileInfo::exists(e.folder.Path("missing")));
        QVERIFY(e.w->Timer_clip->isActive());
    }

    // The preview prints the grid as a learner reads it: the meanings whole, wrapped within
    // their cells, the dates whole, though the columns on screen are narrow.
    void previewPrintsTheGrid() {
        ExportWindow e;
        // This meaning is far longer than any narrowed column can show, so it tests the wrapping.
        const QString meaning = QStringLiteral("kitap; bir konuyu anlatan, ciltli ya da ciltsiz, "
                                               "basılı sayfaların bir araya getirildiği eser");
        TSozcukDataSource* source = e.w->DataSource();
        source->SetValue(RowOf(e.w, "book"), ItemMemoSTR, meaning).message();
        source->SetValue(RowOf(e.w, "book"), ItemTARIH, EncodeDateTime(2026, 12, 13, 15, 17, 28)).message();
        // Every column is narrowed to 35, so whole meanings and dates in the preview cannot come
        // from the on-screen widths.
        for (int item = 0; item < e.w->cxGrid->horizontalHeader()->count(); ++item)
            e.w->cxGrid->horizontalHeader()->resizeSection(item, 35);
        // previewPdf sets the file the fixture writes the preview into, so the PDF tools can read
        // it.
        e.w.desktop->previewPdf = e.Out("preview.pdf");
        e.w->btnIzle->click();
        QCOMPARE(e.w.desktop->previews, 1);
        QVERIFY(!e.timerOnInDialog);
        QVERIFY(e.w->Timer_clip->isActive());
        const QString info = RunTool("pdfinfo", {e.Out("preview.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+Vorn Dictionary Word Records\\n")), qPrintable(info));
        // The page is letter size.
        QVERIFY2(info.contains("612 x 792 pts (letter)"), qPrintable(info));
        const QString text = RunTool("pdftotext", {"-layout", e.Out("preview.pdf"), "-"});
        for (const char* s : {"Vorn Dictionary Word Records", "book", "kedi", "Page 1 of 1"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        // The raw text has its whitespace runs collapsed so that wrapped lines join back into the
        // whole meaning and date.
        QString raw = RunTool("pdftotext", {"-raw", e.Out("preview.pdf"), "-"});
        raw.replace(QRegularExpression("\\s+"), " ");
        QVERIFY2(raw.contains(meaning), qPrintable(raw));
        QVERIFY2(raw.contains("13.12.2026 15:17:28"), qPrintable(raw));
        QVERIFY(!raw.contains(QChar(0x2026)));  // nothing cut
        // The first page is saved as an image in VORN_SCREENSHOT_DIR, or a build-folder default,
        // for viewing; nothing in it is checked.
        const QString dir = qEnvironmentVariable("VORN_SCREENSHOT_DIR", QStringLiteral(VORN_BINARY_DIR "/screenshots"));
        QDir().mkpath(dir);
        RunTool("pdftoppm", {"-png", "-r", "110", "-singlefile", e.Out("preview.pdf"), dir + "/print_preview_page1"});

        // In the interface's language: the title and the page footer.
        QMenu* languages = e.w->LanguageMenu();
        QVERIFY(languages && languages->actions().size() > 1);
        languages->actions()[1]->trigger();  // Turkish
        e.w.desktop->previewPdf = e.Out("preview_tr.pdf");
        e.w->btnIzle->click();
        const QString turkish = RunTool("pdftotext", {"-layout", e.Out("preview_tr.pdf"), "-"});
        for (const char* s : {"Vorn Sözlük Kelime Kayıtları", "Sayfa 1 / 1"})
            QVERIFY2(turkish.contains(QString::fromUtf8(s)), qPrintable(turkish));
        // The English footer no longer appears.
        QVERIFY(!turkish.contains("Page 1 of"));
        QVERIFY(RunTool("pdfinfo", {e.Out("preview_tr.pdf")}).contains(QString::fromUtf8("Vorn Sözlük Kelime Kayıtları")));
    }

    void screenShotSavesAndOpens() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        // A white picture with one coloured pixel is given to the fixture's desktop as the screen
        // to capture.
        QImage screen(320, 200, QImage::Format_RGB32);
        screen.fill(Qt::white);
        screen.setPixel(5, 5, qRgb(200, 0, 0));
        w.desktop->screen = screen;
        // two clicks within one second write one file
        while (QTime::currentTime().msec() > 400) QTest::qWait(20);
        w->btnShot->click();
        w->btnShot->click();
        const QStringList shots = QDir(folder.Path("History")).entryList({"ScreenShot_*.jpg"});
        QCOMPARE(shots.size(), 1);
        // Both clicks open the same file, named relative to the program folder.
        QCOMPARE(w.desktop->opened, (QStringList{"History/" + shots[0], "History/" + shots[0]}));
        QVERIFY(QRegularExpression("^ScreenShot_\\d{8}_\\d{6}\\.jpg$").match(shots[0]).hasMatch());
        QCOMPARE(QImage(folder.Path("History/" + shots[0])).size(), QSize(320, 200));
        // A left click writes no word shot.
        QVERIFY(QDir(folder.Path("History")).entryList({"WordShot_*"}).isEmpty());
    }

    void screenThatCannotBeCaptured_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QString>("why");
        QImage black(320, 200, QImage::Format_RGB32);
        black.fill(Qt::black);
        // One row gives a null picture with a reason, the other an all-black picture without one;
        // both must be reported as not captured.
        QTest::newRow("refused") << QImage() << "a Wayland desktop does not let programs capture the screen";
        QTest::newRow("black") << black << "";
    }
    void screenThatCannotBeCaptured() {
        QFETCH(QImage, picture);
        QFETCH(QString, why);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w.desktop->screen = picture;
        w.desktop->whyNoScreen = why;
        w->btnShot->click();
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w.dialogs->errors[0].startsWith("The screen could not be captured: "));
        // The reason is added to the error only when one is given.
        if (!why.isEmpty()) QVERIFY(w.dialogs->errors[0].contains(why));
        QVERIFY(QDir(folder.Path("History")).entryList(QDir::Files).isEmpty());
        QVERIFY(w.desktop->opened.isEmpty());
    }

    void wordShotOnTheRightButton() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        // The right button writes the focused word's entry to a text file instead of capturing the
        // screen.
        QTest::mousePress(w->btnShot, Qt::RightButton);
        QTest::mouseRelease(w->btnShot, Qt::RightButton);
        // Line breaks inside the file are bare CRs; only the final one is CRLF.
        QCOMPARE(folder.Read("History/WordShot_book.txt"),
                 QByteArray("book : \r\rkitap\rbooks: kitaplar 2\r\n"));  // the memo begins with its CR
        QCOMPARE(w.desktop->opened, QStringList{"History/WordShot_book.txt"});
        QVERIFY(QDir(folder.Path("History")).entryList({"ScreenShot_*"}).isEmpty());
        // Turkish letters in code page 1254
        QVERIFY(w.Focus("dog"));
        // A press alone writes the file.
        QTest::mousePress(w->btnShot, Qt::RightButton);
        QCOMPARE(folder.Read("History/WordShot_dog.txt"), QByteArray("dog : \r\rk\xF6pek\r\n"));
    }

    void hostileHeadWordStaysInHistory() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        TSozcukDataSource* source = w->DataSource();
        // Cat's head word is renamed to one with parent-directory parts and a line feed.
        source->SetValue(RowOf(w, "Cat"), ItemNAME, "../../x\ny").message();
        QVERIFY(w.Focus("../../x\ny"));
        QTest::mousePress(w->btnShot, Qt::RightButton);
        QCOMPARE(w.dialogs->errors, QStringList());
        // In the file name the slashes and the line feed become underscores, so the file stays
        // inside History and nothing is written outside it.
        QCOMPARE(QDir(folder.Path("History")).entryList(QDir::Files), QStringList{"WordShot_.._.._x_y.txt"});
        QVERIFY(!QFileInfo::exists(folder.Path("../x\ny.txt")));
        // The file contents keep the head word unchanged.
        QVERIFY(folder.Read("History/WordShot_.._.._x_y.txt").startsWith("../../x\ny : \r"));
    }
};

QTEST_MAIN(TestExportWindow)
#include "tst_export_window.moc"
