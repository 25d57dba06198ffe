// Tf_VornSozluk: the "Export" sub-menu of "File", the print preview and the screen-shot
// button. The files themselves are written by the export library (the Anki deck of the history
// by the review library); this wires the grid, the dialogs, the progress bar and the clipboard
// timer to them.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "AnkiDeck.h"
#include "EspeakSynth.h"
#include "HistoryDeck.h"
#include "ProgramTexts.h"
#include "Report.h"
#include "ScreenShot.h"
#include "TextFile.h"
#include "VornSozluk.h"
#include "Widgets.h"
#include "WordRecorder.h"

namespace vorn {

using namespace exporting;

namespace {

VORN_TEXT(txtReportTitle, "Vorn Dictionary Word Records");
VORN_TEXT(txtReportPage, "Page %1 of %2");

VORN_TEXT(txtAnkiExportTitle, "Export the history to Anki");
VORN_TEXT(txtPdfExportTitle, "Export to PDF");
VORN_TEXT(txtScreenNotCaptured, "The screen could not be captured: %1. No picture was saved.");
VORN_TEXT(txtEmptyScreenPicture, "the desktop gave an empty picture");
VORN_TEXT(txtAnkiDeckFilter, "Anki deck (*.apkg)");
VORN_TEXT(txtAnkiNoHistory, "The history of this dictionary holds no words: there is nothing to export.");
VORN_TEXT(txtAnkiNoSound, "The deck was written without sounds and transcriptions: %1");

// Shows an export's progress in the function status bar and keeps the window painting; input
// waits until the export is done.
class TExportProgress {
public:
    explicit TExportProgress(QProgressBar* bar) : bar_(bar) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
        clock_.start();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TExportProgress() {
        bar_->setValue(0);
        QApplication::restoreOverrideCursor();
    }
    Progress Callback() {
        return [this](qsizetype done, qsizetype total) {
            if (done != total && clock_.elapsed() < 100) return;
            clock_.restart();
            bar_->setValue(total > 0 ? int(done * 100 / total) : 100);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

private:
    QProgressBar* bar_;
    QElapsedTimer clock_;
};

// The right button's press on the screen-shot button.
class TShotButtonPress : public QObject {
public:
    TShotButtonPress(Tf_VornSozluk* window, QObject* parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            window_->btnShotMouseDown(static_cast<QMouseEvent*>(event)->button());
        return false;
    }

private:
    Tf_VornSozluk* window_;
};

CellKind KindOf(int item) {
    switch (item) {
        case ItemID: case ItemKEZ: case ItemREVISED: return CellKind::Integer;
        case ItemTARIH: return CellKind::Date;
        case ItemSEC: case ItemMODIFIED: return CellKind::Boolean;
        default: return CellKind::Text;
    }
}

QVariant CellOf(const TSozcuk& r, int item) {
    switch (item) {
        case ItemID: return qint64(r.ID);
        case ItemNAME: return r.NAME();
        case ItemTRANSLANG: return r.TRANSLANG();
        case ItemDESCRIPTION: return r.DESCRIPTION();
        case ItemMemoSTR: {
            // Each meaning follows a CR: the cell holds the meanings one a line, no empty first line.
            const QString memo = r.MemoSTR();
            qsizetype from = 0, to = memo.size();
            while (from < to && (memo[from] == u'\r' || memo[from] == u'\n')) ++from;
            while (to > from && (memo[to - 1] == u'\r' || memo[to - 1] == u'\n')) --to;
            return memo.mid(from, to - from);
        }
        case ItemTARIH: return r.TARIH;
        case ItemSEC: return r.SEC;
        case ItemKEZ: return qint64(r.KEZ);
        case ItemREVISED: return qint64(r.REVISED);
        case ItemMODIFIED: return r.MODIFIED;
        default: return {};
    }
}

}  // namespace

// Builds the Export sub-menu and places it at the very top of File, followed by a separator.
// Nothing is added when the main menu has no miFile entry.
void Tf_VornSozluk::AddExportMenu() {
    TMenuItemDesc* file = mmMain.Find(QStringLiteral("miFile"));
    if (!file) return;
    TMenuItemDesc menu;
    menu.name = QStringLiteral("miExport");
    menu.caption = QStringLiteral("Export");
    struct Item { const char* name; const char* caption; };
    static const Item items[] = {{"Excel2", "Excel 2007-2010"}, {"ExpToExcel1", "Excel 97-2003"},
                                 {"Html1", "Html"}, {"ExText", "Text"}, {"Xml1", "Xml"},
                                 {"Pdf1", "Pdf"}, {"AnkiDeck1", "Anki deck (*.apkg)"}};
    // Tags run 1 to 7 in the order of items. ExportToAll sends tags 1–6 to ExportGrid and
    // kAnkiDeckTag to the Anki export, so reordering this list changes what each entry writes.
    int tag = 0;
    for (const Item& i : items) {
        TMenuItemDesc item;
        item.name = QLatin1String(i.name);
        item.caption = QLatin1String(i.caption);
        item.tag = ++tag;
        const QString name = item.name;
        // The action is looked up by object name at click time. If no QAction of that name exists,
        // ExportToAll gets null, reads tag 0 and exports nothing.
        item.onClick = [this, name] { ExportToAll(findChild<QAction*>(name)); };
        menu.children << item;
    }
    TMenuItemDesc separator;
    separator.caption = QStringLiteral("-");
    // Both are inserted at index 0 and the menu goes in last, so File begins with Export and then
    // the separator.
    file->children.insert(0, separator);
    file->children.insert(0, menu);
}

// Adds the Preview and screen-shot buttons to the top panel, directly after btnSearch. pnTop's
// layout is cast to TFlowLayout without a check, so it must be one.
void Tf_VornSozluk::BuildExportControls() {
    btnIzle = new QPushButton(QStringLiteral("&Preview"), pnTop);
    btnIzle->setObjectName(QStringLiteral("btnIzle"));
    btnIzle->setToolTip(QStringLiteral("Printer preview"));
    btnIzle->setStatusTip(btnIzle->toolTip());
    // Without focus, clicking either button leaves keyboard focus where it was.
    btnIzle->setFocusPolicy(Qt::NoFocus);
    connect(btnIzle, &QPushButton::clicked, this, [this] { btnIzleClick(); });

    btnShot = new QToolButton(pnTop);
    btnShot->setObjectName(QStringLiteral("btnShot"));
    btnShot->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    btnShot->setToolTip(QStringLiteral("Screen shot"));
    btnShot->setStatusTip(btnShot->toolTip());
    btnShot->setAccessibleName(QStringLiteral("Screen shot"));
    btnShot->setAutoRaise(true);
    btnShot->setFocusPolicy(Qt::NoFocus);
    connect(btnShot, &QToolButton::clicked, this, [this] { btnShotClick(); });
    // The filter sees presses before the button does. This gives the right button its own action,
    // btnShotMouseDown, besides the ordinary click.
    btnShot->installEventFilter(new TShotButtonPress(this, btnShot));

    auto* topRow = static_cast<TFlowLayout*>(pnTop->layout());
    const int after = topRow->indexOf(btnSearch);
    topRow->insertWidget(after + 1, btnIzle);
    topRow->insertWidget(after + 2, btnShot);
}

// Describes the grid as shown: columns in on-screen order (visual index mapped to logical), with
// widths as currently sized. Hidden columns and the register-button column are left out. Rows are
// produced lazily by the row callback.
exporting::ExportTable Tf_VornSozluk::GridExportTable() const {
    ExportTable table;
    table.title = Tx(txtReportTitle);
    table.pageFooter = Tx(txtReportPage);
    const QHeaderView* header = cxGrid->horizontalHeader();
    QList<int> items;
    for (int v = 0; v < header->count(); ++v) {
        const int item = header->logicalIndex(v);
        if (header->isSectionHidden(item) || item == ItemRegister) continue;  // no data in buttons
        items << item;
        table.columns << ExportColumn{FFilter->headerData(item, Qt::Horizontal, Qt::DisplayRole).toString(), KindOf(item),
                                      header->sectionSize(item)};
    }
    // Uses the filtered view's row count, so the export holds exactly the visible rows, in their
    // sorted order.
    table.rowCount = FFilter->rowCount();
    // Captures this and the column list by value. Each view row is mapped to its data-source
    // record; with no data source or no record, the row comes back empty.
    table.row = [this, items](qsizetype row) {
        QVariantList cells;
        const QModelIndex shown = FFilter->index(int(row), 0);
        const TSozcuk* r = FDataSource && shown.isValid()
                               ? FDataSource->Record(FFilter->mapToSource(shown).row())
                               : nullptr;
        if (!r) return cells;
        for (int item : items) {
            QVariant v = CellOf(*r, item);
            // A TARIH of 0 is exported as an empty cell rather than as a zero date.
            if (item == ItemTARIH && r->TARIH == 0) v = QVariant();  // never looked up
            cells << v;
        }
        return cells;
    };
    return table;
}

// Stopping the clipboard timer keeps it from firing while the progress callback processes events
// during the export.
void Tf_VornSozluk::ExportToAll(QAction* item) {
    Timer_clip->stop();
    // The menu entry's tag chooses the export. A null action, or one without a tag, yields 0 and
    // nothing is exported.
    const int tag = item ? item->property("tag").toInt() : 0;
    if (tag >= 1 && tag <= 6)
        if (Status s = ExportGrid(tag); !s) ShowError(s.message());
    if (tag == kAnkiDeckTag)
        if (Status s = ExportAnkiDeck(); !s) ShowError(s.message());
    // Also after an error: the watch never stays off because an export failed.
    ApplyWatchRule();
}

// Asks for a file, confirms any replacement, writes the filtered grid and opens the result.
// Cancelling any dialog returns Ok, so no error is shown. The tag is cast straight to
// ExportFormat.
Status Tf_VornSozluk::ExportGrid(int tag) {
    const auto format = ExportFormat(tag);
    TSaveDialogRequest request;
    request.folder = QDir::currentPath();
    QString file;
    if (format == ExportFormat::Pdf) {
        request.objectName = QStringLiteral("PdfSaveDialog");
        request.title = Tx(txtPdfExportTitle);
        request.fileName = QApplication::applicationName() + QStringLiteral("_Export.pdf");
        request.filters = {QStringLiteral("PDF Document (*.pdf)")};
        file = Desktop().AskSaveFileName(this, request);
        if (file.isEmpty()) return Status::Ok();
        // The extension is checked ignoring case: "a.PDF" stays as it is, while "a" becomes
        // "a.pdf".
        if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    } else {
        request.objectName = QStringLiteral("SaveDialogEx");
        request.title = QStringLiteral("Export");
        request.fileName = QApplication::applicationName() + QStringLiteral("_Export");
        request.filters = SaveDialogFilters();
        // Preselects the filter that matches the menu entry. For example, tag 2 (Excel 97-2003)
        // selects filter index 1, so SaveDialogFilters must list the formats in menu order.
        request.selectedFilter = tag - 1;
        const QString chosen = Desktop().AskSaveFileName(this, request);
        if (chosen.isEmpty()) return Status::Ok();
        // The extension is appended whatever was typed ("X.xlsx" becomes "X.xlsx.xlsx").
        file = chosen + FormatExtension(format);
    }
    // Asked here, about the file that is really written.
    if (QFileInfo::exists(file) &&
        !Dialogs().AskYesNo(this, QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                      .arg(QDir::toNativeSeparators(file))))
        return Status::Ok();
    // Built after the dialogs, so it reflects the grid as it stands when writing starts.
    const ExportTable table = GridExportTable();
    Status written;
    {
        // Scoped so that the bar is reset and the cursor restored before the error is returned or
        // the file is opened.
        TExportProgress progress(cxProgressBar1);
        written = WriteExport(format, table, file, progress.Callback());
    }
    if (!written) return written;
    Desktop().OpenDocument(file);
    return Status::Ok();
}

// Matches the chronological history against the loaded word list, asks for an .apkg file and
// writes the deck. Recorded sounds are included when speech is available.
Status Tf_VornSozluk::ExportAnkiDeck() {
    QStringList history;
    // Reads HistChro in list order, which is newest first because HistListGun inserts at row 0.
    for (int i = 0; i < HistChro->count(); ++i) history << HistChro->item(i)->text();
    const QList<review::DeckWord> words =
        FWordList ? review::HistoryDeckWords(history, review::ShownRecordFinder(*FWordList, G.DictionaryName),
                                             G.DictionaryName)
                  : QList<review::DeckWord>();
    // With no word list, no matched word or no dictionary name, the user is told and Ok is
    // returned, since nothing failed.
    if (words.isEmpty() || G.DictionaryName.isEmpty()) {
        Dialogs().ShowMessage(this, Tx(txtAnkiNoHistory));
        return Status::Ok();
    }
    TSaveDialogRequest request;
    request.objectName = QStringLiteral("AnkiSaveDialog");
    request.title = Tx(txtAnkiExportTitle);
    request.folder = QDir::currentPath();
    request.fileName = QApplication::applicationName() + QLatin1Char('_') + G.DictionaryName +
                       QStringLiteral(".apkg");
    request.filters = {Tx(txtAnkiDeckFilter)};
    QString file = Desktop().AskSaveFileName(this, request);
    if (file.isEmpty()) return Status::Ok();
    if (!file.endsWith(QLatin1String(".apkg"), Qt::CaseInsensitive)) file += QStringLiteral(".apkg");
    if (QFileInfo::exists(file) &&
        !Dialogs().AskYesNo(this, QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                      .arg(QDir::toNativeSeparators(file))))
        return Status::Ok();

    // Each word spoken in its language's voice of the dictionary, as the word panel speaks it
    // (no voice for its language: silent), ahead of the deck writer that takes them in order.
    QString noSpeech;
    // When speech is unavailable, recorder stays null and speak stays empty. The deck is then
    // written without sounds, and this is reported after writing.
    std::unique_ptr<WordRecorder> recorder;
    review::WordSpeaker speak;
    if (WordRecorder::available(&noSpeech)) {
        recorder = std::make_unique<WordRecorder>();
        // Index 0 holds the primary language's voice and index 1 the secondary's;
        // DeckWord::secondary picks one per word.
        const QString voices[2] = {WordRecorder::voiceFor(G.DictVoice_pr_name, G.DictLang_ID_pr),
                                   WordRecorder::voiceFor(G.DictVoice_sr_name, G.DictLang_ID_sr)};
        QList<WordRecorder::Planned> plan;
        for (const review::DeckWord& w : words) plan << WordRecorder::Planned{w.word, voices[w.secondary ? 1 : 0]};
        recorder->plan(plan);
        // speak ignores its argument and takes the next planned recording. It therefore relies on
        // being called once per word, in the order of words. recorder is captured by reference and
        // lives until this function returns.
        speak = [&recorder](const review::DeckWord&) -> review::WordSound {
            const RecordedWord r = recorder->next();
            // An empty sample buffer gives an empty sound. Otherwise the samples are wrapped as
            // WAV at the synthesizer's rate; the IPA is passed along in both cases.
            return {r.ipa, r.samples.isEmpty() ? QByteArray() : WavBytes(r.samples, EspeakSynth::sampleRate())};
        };
    }
    Status written;
    {
        TExportProgress progress(cxProgressBar1);
        written = review::WriteAnkiDeck(
            review::HistoryDeckSource(G.DictionaryName, G.DictionaryCaption, words, speak), file,
            progress.Callback());
    }
    if (!written) return written;
    // Reported only after a successful write, with the reason WordRecorder::available gave.
    if (!recorder) Dialogs().ShowMessage(this, Tx(txtAnkiNoSound).arg(noSpeech));
    Desktop().OpenDocument(file);
    return Status::Ok();
}

// Measures the columns once, sets up the page and runs the preview. Each paint pass gets its own
// painter and progress display, and a paint error is shown without leaving the preview.
void Tf_VornSozluk::btnIzleClick() {
    Timer_clip->stop();
    const ExportTable table = GridExportTable();
    const QList<ColumnMeasure> measured = MeasureColumns(table);  // once, however often it is painted
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout(measured));  // landscape when the columns need it
    printer.setFullPage(true);  // the report places its own margins, header and footer
    printer.setDocName(table.title);
    Desktop().RunPrintPreview(this, &printer, [this, &table, &measured](QPrinter* target) {
        QPainter painter(target);
        TExportProgress progress(cxProgressBar1);
        if (Status s = PaintReport(painter, *target, table, progress.Callback(), measured); !s)
            ShowError(s.message());
    });
    // Like ExportToAll, lets ApplyWatchRule decide whether the timer stopped at the start runs
    // again.
    ApplyWatchRule();
}

// Grabs the primary screen, saves it as a JPEG named from the current time and opens it. A blank
// picture is reported and nothing is saved.
void Tf_VornSozluk::btnShotClick() {
    QString why;
    const QImage shot = Desktop().GrabPrimaryScreen(&why);
    if (IsBlankPicture(shot)) {
        // The grab may fail without giving a reason; the generic text keeps the message complete.
        if (why.isEmpty()) why = Tx(txtEmptyScreenPicture);
        ShowError(Tx(txtScreenNotCaptured).arg(why));
        return;
    }
    const QString file = ScreenShotFileName(QDateTime::currentDateTime());
    if (Status s = SaveJpeg(shot, file); !s) {
        ShowError(s.message());
        return;
    }
    Desktop().OpenDocument(file);
}

// Right button only: writes the shown word and the meaning pane's plain text to a file named after
// the word, then opens it. A failed write is shown and nothing is opened.
void Tf_VornSozluk::btnShotMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    const QString word = lbWord->text();
    const QString file = WordShotFileName(word);
    if (Status s = textfile::writeAtomically(file, WordShotBytes(word, RaText->toPlainText())); !s) {
        ShowError(s.message());
        return;
    }
    Desktop().OpenDocument(file);
}

}  // namespace vorn
