// Tf_VornSozluk: the word grid's reactions, the focused word's display, the diagnostics log,
// recording look-ups in the history lists and the history navigator.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "ProgramTexts.h"
#include "LexiconText.h"
#include "InterfaceTexts.h"
#include "VornSozluk.h"
#include "GridViewSearch.h"
#include "Widgets.h"
#include "WordDisplay.h"
#include "WordSearch.h"

namespace vorn {

namespace {
}  // namespace

// Returns the data-source row, not the filtered-view row, of the grid's current cell. Gives -1
// when no cell is current or no data source is loaded.
int Tf_VornSozluk::FocusedRow() const {
    const QModelIndex current = cxGrid->currentIndex();
    if (!current.isValid() || !FDataSource) return -1;
    return FFilter->mapToSource(current).row();
}

TSozcuk* Tf_VornSozluk::FocusedRecord() const {
    return FDataSource ? FDataSource->Record(FocusedRow()) : nullptr;
}

// row is a view row of FFilter. The rules come from that row's TRANSLANG text together with the
// dictionary name.
CaseRules Tf_VornSozluk::RulesOfViewRow(int row) const {
    return CaseRulesForWord(FFilter->index(row, ItemTRANSLANG).data().toString(),
                            G.DictionaryName);
}

// Does nothing while G.ClearingTraces or G.DictionaryLoading is set, or when no record is focused.
void Tf_VornSozluk::cxGridBandedTableViewLexionDataFocusedRecordChanged() {
    if (G.ClearingTraces || G.DictionaryLoading) return;
    const TSozcuk* r = FocusedRecord();
    if (!r) return;
    // The meanings, one per line; every character keeps its position.
    QString shown = r->MemoSTR();
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // FocusedWordMarks gets the original MemoSTR. Its offsets still fit shown, because the
    // replacement keeps the length.
    ShowMeaning(std::move(shown), FocusedWordMarks(r->NAME(), r->MemoSTR()));
    G.WordLabelMode = true;
    lbWord->setText(LowerAsciiLetters(r->NAME()));
    // The IPA label is emptied, as it was filled for an earlier word.
    LbIPA->clear();
}

// Replaces the pane's content and adds only the first piece. Later pieces come from
// ShowNextMeaningPiece, so a long meaning is not laid out all at once.
void Tf_VornSozluk::ShowMeaning(QString text, QList<TextMark> marks) {
    FMeaning.clear();  // emptying the pane moves its scroll bar: nothing is to be added then
    FMeaningShown = 0;
    RaText->setUndoRedoEnabled(false);  // a read-only pane: no undo steps to keep
    // A caret left in coloured text would lend its colour to the whole new text.
    RaText->setCurrentCharFormat(QTextCharFormat());
    RaText->clear();
    FMeaning = std::move(text);
    FMeaningMarks = std::move(marks);
    ShowNextMeaningPiece();
    // Moves the caret back to the start so the pane opens at the top of the meaning.
    RaText->moveCursor(QTextCursor::Start);
}

// Appends the text from FMeaningShown up to MeaningPieceEnd, colours the marks inside it and
// restores the scroll position. Returns false when nothing more is left to add.
bool Tf_VornSozluk::ShowNextMeaningPiece() {
    if (MeaningShownWhole() && FMeaningShown > 0) return false;
    const qsizetype from = FMeaningShown;
    const qsizetype to = MeaningPieceEnd(FMeaning, from);
    FMeaningShown = to;  // before the insertion, whose scroll bar changes ask for the next piece
    const QScrollBar* bar = RaText->verticalScrollBar();
    // Appending can move the scroll bar; the value saved here is restored after the edit, so the
    // reading position stays put.
    const int keep = bar->value();
    QTextCursor cursor(RaText->document());
    // One edit: the piece is laid out once, not again after every mark.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    // Inserted with a blank format so the previous piece's last colour does not carry into it.
    cursor.insertText(QStringView(FMeaning).mid(from, to - from).toString(), QTextCharFormat());
    for (const TextMark& m : MarksWithin(FMeaningMarks, from, to)) {
        QTextCharFormat f;
        switch (m.color) {
            // Red, Blue and Maroon take FMarkColours 0, 1 and 2.
            case MarkColor::Red: f.setForeground(FMarkColours[0]); break;
            case MarkColor::Blue: f.setForeground(FMarkColours[1]); break;
            case MarkColor::Maroon: f.setForeground(FMarkColours[2]); break;
        }
        // Mark offsets index FMeaning. They match document positions because the pane holds
        // exactly FMeaning's pieces, in order.
        cursor.setPosition(m.start);
        cursor.setPosition(m.start + m.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(f);
    }
    cursor.endEditBlock();
    RaText->verticalScrollBar()->setValue(keep);
    return true;
}

// A single click only stops the read timer. A double click reads the word and records it in the
// history.
void Tf_VornSozluk::cxGridBandedTableViewLexionDataCellClick() { dx_ReadTime->Stop(); }

void Tf_VornSozluk::cxGridBandedTableViewLexionDataCellDblClick() {
    Oku_pr_sr();
    HistKayit();
}

// The button column behaves exactly like a double click.
void Tf_VornSozluk::tvSozlukColumn9PropertiesButtonClick() {
    cxGridBandedTableViewLexionDataCellDblClick();
}

// Shows the data source's modification count in status panel 6 and keeps it in FModifiedShown.
void Tf_VornSozluk::DoSmthOnModify(TSozcukDataSource* sender) {
    MemoShowAdd(QStringLiteral("DoSmthOnModify  ") + QString::number(sender->ModifyCount()));
    TStatusPanel* panel = dxStatusBarFonks->TextPanel(6);
    FModifiedShown = sender->ModifyCount();
    panel->setText(ModifiedText(FModifiedShown));
    panel->SetIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

// While the diagnostics memo is hidden, lines are dropped, not buffered.
void Tf_VornSozluk::MemoShowAdd(const QString& text) {
    if (MemoShow->isHidden()) return;
    MemoShow->appendPlainText(text + QStringLiteral("   [ ") + DateTimeToStr(NowDateTime()) +
                              QStringLiteral(" ]"));
}

// Stamps the focused record with the current time and one more look-up, then updates the history
// lists. It stops at the first failed write, so KEZ is not raised when TARIH could not be set.
void Tf_VornSozluk::HistKayit() {
    const int row = FocusedRow();
    const TSozcuk* r = FocusedRecord();
    if (!r || FDictionaryFailed) return;  // no history is open to take it
    if (Status s = FDataSource->SetValue(row, ItemTARIH, NowDateTime()); !s) {
        ShowError(s.message());
        return;
    }
    // KEZ is taken from the record and raised by one; for example, 4 becomes 5.
    if (Status s = FDataSource->SetValue(row, ItemKEZ, qlonglong(r->KEZ) + 1); !s) {
        ShowError(s.message());
        return;
    }
    HistListGun();
}

// Returns an exact match if there is one, else the first entry with the same upper key, else -1.
// For example, with "Ankara" and "ANKARA" listed, looking for "ANKARA" returns index 1.
int Tf_VornSozluk::FindHistItem(const QListWidget* list, const QString& word,
                                CaseRules rules) const {
    // An exact copy first: words that differ only in letter case keep both lists in step.
    const QString key = UpperKey(word, rules);
    int loose = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        if (text == word) return i;
        if (loose < 0 && UpperKey(text, rules) == key) loose = i;
    }
    return loose;
}

int Tf_VornSozluk::FindHistItem(const QListWidget* list, const QString& word) const {
    // A history entry alone does not tell its section: the dictionary's first language.
    return FindHistItem(list, word, CaseRulesForWord({}, G.DictionaryName));
}

// An out-of-range row, -1 included, clears the selection rather than leaving a stale one.
void Tf_VornSozluk::SelectHistItem(QListWidget* list, int row) {
    if (row < 0 || row >= list->count()) {
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
}

// If the focused word is not yet in the chronological list, it goes to that list's front and into
// the alphabetical list. The addition is counted and the history file marked changed. The word is
// then selected in both lists.
void Tf_VornSozluk::HistListGun() {
    const TSozcuk* r = FocusedRecord();
    if (!r) return;
    const QString w = r->NAME();
    const CaseRules rules = CaseRulesForWord(r->TRANSLANG(), G.DictionaryName);
    if (FindHistItem(HistChro, w, rules) < 0) {
        ++G.HistoryAddedCount;
        SetHistPanel(1, QStringLiteral("+ ") + QString::number(G.HistoryAddedCount));
        HistChro->insertItem(0, w);
        AddAlphabetical(w);
        FHistFile.MarkChanged();
    }
    SelectHistItem(HistAlpha, FindHistItem(HistAlpha, w, rules));
    SelectHistItem(HistChro, FindHistItem(HistChro, w, rules));
}

void Tf_VornSozluk::cxNavigator1ButtonsButtonClick(NavButton button) {
    // Tab 1 uses the alphabetical list; any other tab uses the chronological one.
    FHistBox = pcHist->currentIndex() == 1 ? HistAlpha : HistChro;
    FHistBox->setFocus();
    QListWidget* list = FHistBox;
    const int selected = list->currentRow();
    // top is the row of the item at viewport point (2,2), the first visible item, used for page
    // moves. It is -1 for an empty list.
    const int top = list->count() > 0 ? list->row(list->itemAt(2, 2)) : -1;
    switch (button) {
        case NavButton::Delete: HistDelete(list); break;
        case NavButton::SaveBookmark:
            if (list->currentItem()) {
                FBookmark = list->currentItem()->text();
                if (auto* go = cxNavigator1->findChild<QToolButton*>(QStringLiteral("navGotoBookmark"))) {
                    go->setToolTip(FBookmark);  // the word itself, in every language
                    TInterfaceTexts::MarkDynamic(go, {QStringLiteral("toolTip")});
                }
                MemoShowAdd(QStringLiteral("Bookmark : ") + FBookmark);
            }
            break;
        case NavButton::GotoBookmark: {
            int found = -1;
            // Requires an exact text match; a missing bookmark clears the selection.
            for (int i = 0; i < list->count() && found < 0; ++i)
                if (list->item(i)->text() == FBookmark) found = i;
            SelectHistItem(list, found);
            break;
        }
        default: {
            const int target = NavigatorTarget(button, selected, top, list->count());
            SelectHistItem(list, target);
            // Next-page also scrolls the target to the top, so the following page starts there.
            if (button == NavButton::NextPage && target >= 0)
                list->scrollToItem(list->item(target), QAbstractItemView::PositionAtTop);
            break;
        }
    }
    // Every button ends here, so the chosen entry is located in the grid and read.
    HistClick(list);
}

void Tf_VornSozluk::HistClick(QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    if (!item) return;
    FHistRead.FUserPicked = true;  // the next session starts here
    // Shows the 1-based position: row 0 of 40 items reads "1 / 40".
    lbHistSay->setText(QStringLiteral("%1 / %2").arg(list->currentRow() + 1).arg(list->count()));
    // The word is read only when it could be focused in the grid.
    if (!FocusHistWord(item->text())) return;
    Oku_pr_sr();
}

// Skips the search when the focused record already is the word. Otherwise the search is reset and
// locates the word by NAME.
bool Tf_VornSozluk::FocusHistWord(const QString& word) {
    const TSozcuk* r = FocusedRecord();
    if (r && r->NAME() == word) return true;
    if (!FSearch) return false;
    FSearch->Reset();
    return FSearch->Locate(ItemNAME, word);
}

bool Tf_VornSozluk::eventFilter(QObject* watched, QEvent* event) {
    // The lookup and history filters run first and may consume the event.
    if (LookupEventFilter(watched, event)) return true;
    if (HistoryEventFilter(watched, event)) return true;
    if (watched == cxGrid && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        // Keypad state is ignored, so both Enter keys count. Ctrl+Enter records the word and still
        // passes the key to the grid, while Insert alone appends a word and is consumed.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
            mods == Qt::ControlModifier)
            HistKayit();
        if (ke->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
            AppendWord();
            return true;
        }
    }
    // While the default column widths are in use, every resize of the grid's viewport reapplies
    // them.
    if (watched == cxGrid->viewport() && event->type() == QEvent::Resize && FDefaultColumns) ApplyDefaultColumnWidths();
    // Double-clicking the diagnostics memo empties it.
    if (MemoShow && watched == MemoShow->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        MemoShow->clear();
        return true;
    }
    return TfmBaseForm::eventFilter(watched, event);
}

}  // namespace vorn
