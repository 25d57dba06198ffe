// Tf_VornSozluk: opening and saving dictionaries, the history file, closing and the tray.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "HistoryFile.h"
#include "LexiconText.h"
#include "QivWindow.h"
#include "TableFiles.h"
#include "TextFile.h"
#include "VornSozluk.h"
#include "InterfaceTexts.h"
#include "ProgramTexts.h"
#include "ViewProps.h"
#include "Widgets.h"

namespace vorn {

namespace {
// Word files from this size on show their reading on the progress bar.
constexpr qint64 kProgressShownFrom = 8 << 20;

VORN_TEXT(txtLeftOutOfMenu, "Left out of the \"Dictionaries\" menu:");
VORN_TEXT(txtReplaceChanged, "Replace it with what Vorn Sözlük holds now?");
VORN_TEXT(txtWordFileReadOnly, "  Read-only :  ");
VORN_TEXT(txtFileWriteProtected,
          "%1 is read-only: saving will not replace it, and what it would hold stays in memory.");
VORN_TEXT(txtLexiconDataBase, "  Lexicon DataBase :  ");
VORN_TEXT(txtPrimVoice, "prim. voice : [ %1 ] %2");
VORN_TEXT(txtSecoVoice, "seco. voice : [ %1 ] %2");
VORN_TEXT(txtWordsCount, "Words : ");
VORN_TEXT(txtLinesCount, "Lines : ");
VORN_TEXT(txtNoHistFile, "No hist. file!");
VORN_TEXT(txtModifiedNow, "Modified : ");
VORN_TEXT(txtNoHistoryOpen, "No history open!");
VORN_TEXT(txtDictionaryFailed, "%1 : failed to open");
VORN_TEXT(txtHistoryNotSaved, "No history is open: the history was not saved.");
VORN_TEXT(txtHistoryEmpty, "The history is empty: there is nothing to save.");
VORN_TEXT(txtMoreLeftOut, "... and %1 more (%2 in all)");
}  // namespace

// --- dictionaries ----------------------------------------------------------------------------

Status Tf_VornSozluk::SaveAskingOnChange(const std::function<Status(bool overwrite)>& save) {
    Status s = save(false);
    // Another program changed the file since it was read: the user decides.
    if (s.code() == Status::Code::ChangedOnDisk && !FNoQuestions &&
        Dialogs().AskYesNo(this, s.message() + QStringLiteral("\n\n") + Tx(txtReplaceChanged)))
        s = save(true);
    return s;
}

Status Tf_VornSozluk::LoadSaveLexionList(bool write) {
    if (write)
        return SaveAskingOnChange([this](bool overwrite) {
            return SaveLexionListDat(mdLexionList, LexionListFileName(), overwrite);
        });
    return LoadLexionListDat(mdLexionList, LexionListFileName());
}

Status Tf_VornSozluk::SetFileNames(const QString& name) {
    if (Status s = G.SetFileNames(name); !s) return s;
    SetVoices_prsr(G.DictionaryName);
    ShowWordFilePanel();
    return Status::Ok();
}

void Tf_VornSozluk::ShowWordFilePanel() {
    // The panel is narrow: a write-protected file is marked in place of the panel's title.
    const bool protectedFile = textfile::isWriteProtected(G.LexiconFileName);
    StatusPanel(2)->setText(Tx(protectedFile ? txtWordFileReadOnly : txtLexiconDataBase) +
                            G.LexiconFileName);
}

QString Tf_VornSozluk::WriteProtectedNote() const {
    QStringList lines;
    QStringList files{G.LexiconFileName, LexionListFileName()};
    if (FHistFile.IsFor(G.HistoryFileName)) files << G.HistoryFileName;
    for (const QString& file : files)
        if (!file.isEmpty() && textfile::isWriteProtected(file))
            lines << Tx(txtFileWriteProtected).arg(file);
    return lines.join(QLatin1Char('\n'));
}

SaveAnswer Tf_VornSozluk::AskSaveChangesQuestion() {
    ShowWordFilePanel();
    return Dialogs().AskSaveChanges(this, WriteProtectedNote());
}

void Tf_VornSozluk::SetVoices_prsr(const QString& dictName) {
    for (int r = 0; r < mdLexionList.rowCount(); ++r) {
        if (mdLexionList.text(r, u"Name").compare(dictName, Qt::CaseInsensitive) != 0) continue;
        G.DictLang_ID_pr = mdLexionList.text(r, u"Lang_ID_pr");
        G.DictLang_ID_sr = mdLexionList.text(r, u"Lang_ID_sr");
        G.DictLang_pr = mdLexionList.text(r, u"Lang_pr");
        G.DictLang_sr = mdLexionList.text(r, u"Lang_sr");
        G.DictVoice_pr_name = mdLexionList.text(r, u"Voice_pr_name");
        G.DictVoice_sr_name = mdLexionList.text(r, u"Voice_sr_name");
        StatusPanel(4)->setText(Tx(txtPrimVoice)
                                    .arg(G.DictLang_ID_pr, G.DictLang_pr));
        StatusPanel(5)->setText(Tx(txtSecoVoice)
                                    .arg(G.DictLang_ID_sr, G.DictLang_sr));
        return;
    }
}

void Tf_VornSozluk::Show_Caption() {
    // A dictionary whose word file failed to open is still the one the window holds (what was
    // read of it, its files and voices): named, with the failure.
    const QString caption =
        FDictionaryFailed ? Tx(txtDictionaryFailed).arg(G.DictionaryCaption) : G.DictionaryCaption;
    setWindowTitle(Tx(QStringLiteral("sAppName"), QStringLiteral("Vorn sözlük")) +
                   QStringLiteral("  [ ") + caption + QStringLiteral(" ]  "));
    StatusPanel(1)->setText(caption);
}

void Tf_VornSozluk::BuildDictionariesMenu() {
    QMenu* menu = DictionariesMenu();
    if (!menu) return;
    menu->clear();
    delete FDictionaryGroup;
    FDictionaryGroup = new QActionGroup(this);
    FDictionaryGroup->setObjectName(QStringLiteral("MenuGroup2"));
    FDictionaryGroup->setExclusive(true);
    bool first = true;
    QStringList refused;
    for (int r = 0; r < mdLexionList.rowCount(); ++r) {
        if (!mdLexionList.value(r, u"Active").toBool()) continue;
        // A name that could not be opened gets no entry; the next dictionary is the first.
        if (Status s = CheckDictionaryName(mdLexionList.text(r, u"Name")); !s) {
            refused << s.message();
            continue;
        }
        auto* entry = new QAction(EscapeAccelerators(mdLexionList.text(r, u"Description")), menu);
        entry->setObjectName(mdLexionList.text(r, u"Name"));
        entry->setCheckable(true);
        entry->setProperty("tag", 1);
        TInterfaceTexts::MarkDynamic(entry);  // the dictionary's own description
        FDictionaryGroup->addAction(entry);
        menu->addAction(entry);
        if (first) entry->setChecked(true);
        first = false;
        connect(entry, &QAction::triggered, this, [this, entry] { LexionClick(entry); });
    }
    if (!refused.isEmpty()) {
        // A box a screen can hold: the first few, and how many more.
        constexpr qsizetype kListed = 10;
        QString text = Tx(txtLeftOutOfMenu) + QLatin1Char('\n') +
                       refused.mid(0, kListed).join(QLatin1Char('\n'));
        if (refused.size() > kListed)
            text += QLatin1Char('\n') + Tx(txtMoreLeftOut).arg(refused.size() - kListed).arg(refused.size());
        ShowError(text);
    }
}

void Tf_VornSozluk::CheckOpenDictionaryEntry() {
    if (!FDictionaryGroup) return;
    for (QAction* a : FDictionaryGroup->actions())
        if (a->objectName() == G.DictionaryName) a->setChecked(true);
}

void Tf_VornSozluk::LexionClick(QAction* entry) {
    // Cancel keeps the open dictionary (and its unsaved changes); so does a failed save.
    if (!AskToSaveChanges()) {
        CheckOpenDictionaryEntry();
        return;
    }
    const Status s = Yukle_DataBase(entry->objectName(), StripAccelerators(entry->text()));
    CheckOpenDictionaryEntry();
    if (!s) ShowError(s.message());
}

Status Tf_VornSozluk::Yukle_DataBase(const QString& name, const QString& caption) {
    if (caption.isEmpty()) return Status::Ok();
    G.DictionaryLoading = true;
    const auto loaded = qScopeGuard([this] { G.DictionaryLoading = false; });
    // A dictionary that failed to open is read again when chosen again (its file may be mended).
    if (name == G.DictionaryName && !FDictionaryFailed) return Status::Ok();
    if (Status s = SetFileNames(name); !s) return s;
    G.DictionaryCaption = caption;
    if (Status s = CustomizeGrid(Full); !s) {
        NoHistoryOpen();
        Show_Caption();
        return s;
    }
    FDictionaryFailed = false;
    FDataSource->OnModify = [this](TSozcukDataSource* sender) { DoSmthOnModify(sender); };
    Show_Caption();
    return hist_Load();
}

Status Tf_VornSozluk::CustomizeGrid(int mode) {
    // A reading session does not outlive the word list it reads from.
    if (FHistReading) StopHistReading();
    Timer_clip->stop();
    Timer_teach->stop();
    Timer_hist->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        ApplyWatchRule();
        dxfTimer_start->Reset();
        dxfTimer_start->Start();
    });

    // The file is read into a new list while the grid still shows the old one, so the window
    // can paint between parts of a large file and show how far the reading is. A file of a few
    // megabytes is read in a blink: painting the window for it would only hold the reading up
    // (and at start-up show the window with an empty grid). The first dictionary has mostly been
    // read on a worker while the window was built.
    const QScopedValueRollback reading(FReadingList, true);
    std::unique_ptr<TSozcukList> list = FReadAhead.Take(G.LexiconFileName, mode);
    Status s = Status::Ok();
    if (!list) {
        list = std::make_unique<TSozcukList>();
        s = LoadLexiconText(*list, G.LexiconFileName, mode, [this](qint64 done, qint64 total) {
            if (total < kProgressShownFrom) return;
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            if (percent == cxProgressBar1->value()) return;
            cxProgressBar1->setValue(percent);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    cxProgressBar1->setValue(0);

    // The new data source over the new list; the old data source goes before the old list.
    auto* source = new TSozcukDataSource(list.get(), this);
    source->setObjectName(QStringLiteral("FDataSource"));
    connect(source, &TSozcukDataSource::valueRejected, this,
            [this](const QString& message) { ShowError(message); });
    // Column order and widths the user chose outlive the change of data source.
    QHeaderView* header = cxGrid->horizontalHeader();
    const bool firstColumns = header->count() == 0;
    const QByteArray columns = header->count() == ItemCount ? header->saveState() : QByteArray();
    FFilter->setSourceModel(source);
    delete FDataSource;
    FDataSource = source;
    FWordList = std::move(list);
    if (!columns.isEmpty()) {
        header->restoreState(columns);
    } else {
        ApplyDefaultColumnWidths();
    }
    // The layout restored from the view file before the grid had columns comes now.
    if (firstColumns) {
        if (Status v = TFormViewProps::ApplyPendingColumns(cxGrid); !v) ShowError(v.message());
        WindowCreated(cxGrid);  // its captions join the interface texts
    }
    if (FFilter->rowCount() > 0) cxGrid->setCurrentIndex(FFilter->index(0, ItemNAME));
    ShowWordCounts();
    return s;
}

QString Tf_VornSozluk::ModifiedText(int count) { return Tx(txtModifiedNow) + QString::number(count); }

void Tf_VornSozluk::ShowWordCounts() {
    const QLocale numbers(QLocale::English);
    dxStatusBarFonks->TextPanel(4)->setText(Tx(txtWordsCount) + numbers.toString(FFilter->rowCount()));
    dxStatusBarFonks->TextPanel(5)->setText(Tx(txtLinesCount) +
                                            numbers.toString(FWordList ? FWordList->Count() : 0));
}

void Tf_VornSozluk::RetranslateDynamicTexts() {
    ShowTrayHint();
    ShowSpinAffixes();
    if (G.DictionaryName.isEmpty()) return;
    Show_Caption();
    ShowWordFilePanel();
    SetVoices_prsr(G.DictionaryName);
    ShowWordCounts();
    UpdateGridInfo();
    ShowHistReadCaption();
    // The captions in the new language: the default widths worked out again, or a width of the
    // user's widened where its caption no longer fits.
    if (FDefaultColumns) ApplyDefaultColumnWidths();
    else WidenColumnsToCaptions(cxGrid->horizontalHeader());
    // The panel's count again, in the new language (it keeps its count across a new reading).
    if (FModifiedShown > 0) dxStatusBarFonks->TextPanel(6)->setText(ModifiedText(FModifiedShown));
    if (FDictionaryFailed) SetHistPanel(0, Tx(txtNoHistoryOpen));
    else if (!QFileInfo::exists(G.HistoryFileName)) SetHistPanel(0, Tx(txtNoHistFile));
}

Status Tf_VornSozluk::bt_saveAllClick() {
    QStringList errors;
    // A history that cannot be written does not keep the words from being saved.
    if (Status s = bt_saveHistClick(); !s) errors << s.message();
    if (FWordList) {
        const Status s = SaveAskingOnChange([this](bool overwrite) {
            return SaveLexiconText(*FWordList, G.LexiconFileName, overwrite);
        });
        if (!s) errors << s.message();
        else if (Status t = LoadSaveLexionList(true); !t) errors << t.message();
    }
    ShowWordFilePanel();  // a file protected or freed meanwhile shows
    if (!errors.isEmpty()) return Status::Fail(errors.join(QLatin1Char('\n')));
    return Status::Ok();
}

// --- history file ----------------------------------------------------------------------------

Status Tf_VornSozluk::hist_Load() {
    G.HistoryAddedCount = 0;
    if (!QFileInfo::exists(G.HistoryFileName)) {
        FillHistLists({});
        FHistFile.Loaded(G.HistoryFileName, textfile::absentFileHash());
        SetHistPanel(0, Tx(txtNoHistFile));
        return Status::Ok();
    }
    QStringList words;
    QByteArray hash, unreadTail;
    if (Status s = LoadHistoryFile(G.HistoryFileName, &words, &hash, &unreadTail); !s) {
        // The file stays as it is: lists that were not read from it are never written to it.
        FillHistLists({});
        FHistFile.Unreadable();
        SetHistPanel(0, QStringLiteral("Hist. file unreadable!"));
        return s;
    }
    FillHistLists(words);
    FHistFile.Loaded(G.HistoryFileName, hash, unreadTail);
    SetHistPanel(0, G.HistoryFileName);
    return Status::Ok();
}

// The word file of the dictionary chosen could not be read whole: the lists of the dictionary
// open before are put away unsaved (the question before the change covered them), and no
// history takes look-ups until a dictionary opens.
void Tf_VornSozluk::NoHistoryOpen() {
    FDictionaryFailed = true;
    FillHistLists({});
    FHistFile.Unreadable();
    G.HistoryAddedCount = 0;
    SetHistPanel(0, Tx(txtNoHistoryOpen));
    SetHistPanel(1, QStringLiteral("+ 0"));
    lbHistSay->setText(QStringLiteral("0 / 0"));
}

QString Tf_VornSozluk::HistorySaveNote(bool emptyToo) const {
    if (G.HistoryFileName.isEmpty() || !FHistFile.IsFor(G.HistoryFileName))
        return Tx(txtHistoryNotSaved);
    if (emptyToo && !FHistFile.ShouldWrite(G.HistoryFileName, HistChro->count()))
        return Tx(txtHistoryEmpty);
    return {};
}

Status Tf_VornSozluk::bt_saveHistClick() {
    const QStringList words = HistWords();
    // Only the lists read from this dictionary's file are written to it; an emptied history is
    // written too (zero bytes).
    if (G.HistoryFileName.isEmpty() || !FHistFile.ShouldWrite(G.HistoryFileName, int(words.size())))
        return Status::Ok();
    if (Status s = SaveAskingOnChange(
            [&](bool overwrite) { return FHistFile.Save(words, overwrite); });
        !s)
        return s;
    SetHistPanel(0, G.HistoryFileName);
    if (words.isEmpty()) return Status::Ok();
    return FHistFile.SaveCopy(HistoryCopyFileName(G.DictionaryName, QDateTime::currentDateTime()),
                              words);
}

void Tf_VornSozluk::SetHistPanel(int panel, const QString& text) {
    if (TStatusPanel* p = dxStatusBarHist->TextPanel(panel)) p->setText(text);
}

// --- closing and the tray --------------------------------------------------------------------

bool Tf_VornSozluk::AskToSaveChanges() {
    if ((!FDataSource || !FDataSource->Modified()) && !HistoryUnsaved()) return true;
    // A reading session waits while the question is open (and goes on when nothing changes).
    const bool paused = PauseHistReading();
    const auto resume = qScopeGuard([this, paused] {
        if (paused) ResumeHistReading();
    });
    switch (AskSaveChangesQuestion()) {
        case SaveAnswer::Yes:
            if (Status s = bt_saveAllClick(); !s) {
                ShowError(s.message());
                return false;  // nothing was lost: stay open with the changes in memory
            }
            return true;
        case SaveAnswer::No: return true;
        case SaveAnswer::Cancel: return false;
    }
    return false;
}

QStringList Tf_VornSozluk::SaveForSessionEnd() {
    // While a word file is read, the file names already name the new dictionary, and what the
    // old one held was saved or given up when the user chose the new one: nothing to save.
    if (FReadingList) return {};
    if ((!FDataSource || !FDataSource->Modified()) && !HistoryUnsaved()) return {};
    const QScopedValueRollback noQuestions(FNoQuestions, true);
    if (Status s = bt_saveAllClick(); !s) return {s.message()};
    return {};
}

bool Tf_VornSozluk::FormCloseQuery() { return AskToSaveChanges(); }

bool Tf_VornSozluk::FormClose() { return Dialogs().RunCloseDialog(this, FCloseDlg); }

void Tf_VornSozluk::closeEvent(QCloseEvent* event) {
    if (FClosing) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    const bool closeForGood = FormClose();
    AfterFormClose();
    if (closeForGood) {
        FClosing = true;
        FTrayIcon.reset();
        event->accept();
        emit closedForGood();
        return;
    }
    event->ignore();
    MinimizeApp();
}

// A hidden window always waits on the "Words" page with the watch rule applied, also while a
// stream is being spoken (the page guard lets this change through).
void Tf_VornSozluk::FormHide() {
    const QScopedValueRollback force(FPageForced, true);
    cxPageControl1->setCurrentIndex(0);
    ApplyWatchRule();
}

void Tf_VornSozluk::hideEvent(QHideEvent* event) {
    FormHide();
    TfmBaseForm::hideEvent(event);
}

void Tf_VornSozluk::changeEvent(QEvent* event) {
    TfmBaseForm::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (FInTray && FMinimisedWait == MinimisedWait::Asked && isMinimized())
        FMinimisedWait = MinimisedWait::Seen;
    if (FInTray && FMinimisedWait == MinimisedWait::Seen && !isMinimized()) {
        // Brought back from its minimised wait by something else than the program (the window
        // manager's window list, say): it is out of the tray.
        FInTray = false;
        FMinimisedWait = MinimisedWait::No;
        SetTaskbarEntryHidden(this, false);
        UpdateTrayIcon();
        return;
    }
    if (!isMinimized() || FInTray) return;
    if (!FTrayIcon || !FTrayIcon->IsAvailable()) return;  // no tray: stay minimised as it is
    QTimer::singleShot(0, this, [this] {
        if (isMinimized() && !FInTray) MinimizeApp();
    });
}

void Tf_VornSozluk::MinimizeApp() {
    if (FTrayIcon && FTrayIcon->IsAvailable()) {
        FInTray = true;
        // Where it can, the window waits minimised and out of the task bar rather than withdrawn:
        // it comes back from a copy as fast as the window manager maps it, without being shown
        // and laid out anew (a few milliseconds for this window).
        FMinimisedWait = MinimiseOutOfTaskbar(this) ? MinimisedWait::Asked : MinimisedWait::No;
        if (FMinimisedWait == MinimisedWait::Asked) FormHide();
        else hide();
        UpdateTrayIcon();
    } else {
        showMinimized();
    }
}

void Tf_VornSozluk::CountDownEnded() {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    MinimizeApp();
}

void Tf_VornSozluk::RestoreFromTray() {
    ShowFromTray();
    UpdateTrayIcon();
}

// The window's requests leave now; the tray icon's (its window is taken down) are the caller's
// to make once the main window is on its way.
void Tf_VornSozluk::ShowFromTray() {
    FInTray = false;
    if (std::exchange(FMinimisedWait, MinimisedWait::No) != MinimisedWait::No)
        BringMinimisedToFront(this);
    else
        BringAppToFront(this);
    FlushDisplayRequests();
}

void Tf_VornSozluk::ModeGrpClick() { UpdateTrayIcon(); }

void Tf_VornSozluk::UpdateTrayIcon() {
    if (!FTrayIcon) return;
    const bool persistent = FModeButtons->checkedId() == 0;
    FTrayIcon->SetVisible(FTrayIcon->IsAvailable() && (persistent || FInTray));
}

}  // namespace vorn
