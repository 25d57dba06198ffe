#pragma once

// The dictionary window: the word grid over the open dictionary's word list, the dictionary
// files, the history lists and their navigator, the tray icon and closing. Only its derived
// main window is ever made.

#include <QColor>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "BaseForm.h"
#include "HistoryFile.h"
#include "HistoryLists.h"
#include "HistoryReading.h"
#include "ExportTable.h"
#include "Lookup.h"
#include "MemTable.h"
#include "MenuTree.h"
#include "Ports.h"
#include "QivGlobals.h"
#include "SozcukDataSource.h"
#include "WordFileReadAhead.h"
#include "WordDisplay.h"
#include "WordSearch.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QKeySequenceEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTextEdit;
class QTimer;
class QToolButton;

namespace vorn {

class TAppHotKey;
class TCloseDlg;
class TClipboardPort;
class TCountClock;
class TcxGridViewSearch;
class TPanelBar;
class TStateLights;
class TWordGridDelegate;

class Tf_VornSozluk : public TfmBaseForm {
    Q_OBJECT
public:
    explicit Tf_VornSozluk(TWindowEnv env, QWidget* parent = nullptr);
    ~Tf_VornSozluk() override;

    void ShowError(const QString& message) override;
    void SetCloseDlg(TCloseDlg* dialog) { FCloseDlg = dialog; }

    // --- program-wide state and tables ---
    Globals G;
    LanguageTable mdLanguageList;
    LexionListTable mdLexionList;
    QString LexionListFileName() const;  // the dictionary table beside the program
    TSozcukList* WordList() const { return FWordList.get(); }
    TSozcukDataSource* DataSource() const { return FDataSource; }

    // --- dictionaries ---
    Status SetFileNames(const QString& name);
    virtual void SetVoices_prsr(const QString& dictName);
    void Show_Caption();
    Status Yukle_DataBase(const QString& name, const QString& caption);
    Status CustomizeGrid(int mode);
    void LexionClick(QAction* entry);
    void BuildDictionariesMenu();
    void CheckOpenDictionaryEntry();
    Status LoadSaveLexionList(bool write);
    // Runs save(false); for a file changed by another program since it was read, asks whether
    // to replace it and then runs save(true).
    Status SaveAskingOnChange(const std::function<Status(bool overwrite)>& save);
    Status bt_saveAllClick();
    Status bt_saveHistClick();
    Status hist_Load();
    // Why saving the history would write nothing (no history open; with emptyToo, also an
    // empty history never changed); empty when it writes.
    QString HistorySaveNote(bool emptyToo) const;
    // The unsaved-changes question; false when the caller must stop (Cancel, or a failed save).
    bool AskToSaveChanges();
    // The "Do you want to save the changes ?" box, telling which of the files a save writes are
    // write-protected (they will not be replaced).
    SaveAnswer AskSaveChangesQuestion();
    // One line for each file a save would write that is write-protected; empty when none is.
    QString WriteProtectedNote() const;
    // Panel 2 of the status bar: the word file, marked when it is write-protected.
    void ShowWordFilePanel();
    // Removes the temporary files that saves killed half-way left in the program's folders.
    void RemoveStaleTemporaries(const QStringList& folders);
    // The session ends (log-out, shut-down, a termination signal) with nobody to answer: what is
    // unsaved is saved without questions, and a file another program changed meanwhile is kept
    // as it is. Returns what could not be saved.
    virtual QStringList SaveForSessionEnd();

    // --- closing and the tray ---
    bool FormCloseQuery();
    virtual bool FormClose();
    void FormHide();
    void ModeGrpClick();
    void MinimizeApp();
    // The end of the count-down: into the tray, unless the user is in one of the program's
    // dialogs or menus (minimised, the window would take an open dialog out of sight with it,
    // and a modal one would keep the tray icon from answering).
    void CountDownEnded();
    void RestoreFromTray();
    bool InTray() const { return FInTray; }

    // --- window-wide reactions ---
    virtual void cxPageControl1Change();
    void ApplyWatchRule();
    virtual void Timer_clipTimer();
    void bt_fontBigClick();
    void bt_fontSmallClick();
    void bt_font_size(int d);
    void StateIndicator_OnOff(int indicator);
    int HistItemHeight() const { return FHistItemHeight; }

    // --- word grid ---
    TSozcuk* FocusedRecord() const;
    // The case rules of the word in a row of the shown (filtered) view.
    CaseRules RulesOfViewRow(int row) const;
    int FocusedRow() const;  // row of the focused record in the word list, -1 for none
    virtual void cxGridBandedTableViewLexionDataFocusedRecordChanged();
    void cxGridBandedTableViewLexionDataCellClick();
    void cxGridBandedTableViewLexionDataCellDblClick();
    void tvSozlukColumn9PropertiesButtonClick();
    void DoSmthOnModify(TSozcukDataSource* sender);
    void MemoShowAdd(const QString& text);
    // The meaning pane RaText gets text with its marks a piece at a time: the first piece now,
    // the next whenever the reader scrolls to the end of what is shown; a meaning of megabytes
    // never has to be laid out whole. ShowNextMeaningPiece returns false when all is shown.
    void ShowMeaning(QString text, QList<TextMark> marks = {});
    bool ShowNextMeaningPiece();
    bool MeaningShownWhole() const { return FMeaningShown >= FMeaning.size(); }
    // Speaks the focused word in the voice of its language and records the look-up as the
    // speaking rules say.
    virtual void Oku_pr_sr() = 0;
    void HistKayit();
    void HistListGun();
    void cxNavigator1ButtonsButtonClick(NavButton button);

    // --- the grid's navigator bar and column menu (VornSozlukGridBar.cpp) ---
    enum class GridNavButton { First, PriorPage, Prior, Next, NextPage, Last, Append };
    void GridNavigatorClick(GridNavButton button);
    // Appends a new word at the end of the list, focuses it and opens its Word cell.
    void AppendWord();
    // An editor of the grid closed with Escape: a new word's row with nothing entered goes, and
    // the row focused before it comes back.
    void GridEditReverted();
    QPersistentModelIndex FBeforeAppend;
    void UpdateGridInfo();
    // The header's context menu: one checkable entry per column, in display order; the
    // hidden columns are the header's hidden sections (its saved state keeps them).
    QMenu* GridColumnsMenu();
    void HistClick(QListWidget* list);
    // Focuses the grid row of a history word, as a click on it does: the focused row when it is
    // that word, else the best match (an exact one first). False when no row matches.
    bool FocusHistWord(const QString& word);
    // The position of word in a history list: an exact copy first, else one that differs only
    // in letter case under the given case rules (the word's own, CaseRulesForWord; without
    // them the dictionary's first language); -1 for none.
    int FindHistItem(const QListWidget* list, const QString& word, CaseRules rules) const;
    int FindHistItem(const QListWidget* list, const QString& word) const;
    // Selects row (none for -1) and scrolls to it.
    static void SelectHistItem(QListWidget* list, int row);

    // --- history lists, clearing and the reading session (VornSozlukHistory.cpp) ---
    QStringList HistWords() const;  // the chronological list, as the history file holds it
    // The lists hold changes not yet written to the current dictionary's history file.
    bool HistoryUnsaved() const { return FHistFile.Unsaved(G.HistoryFileName); }
    void GecmisSil();
    void btnClearSearchClick();
    // Delete in a history list: the selected word leaves both lists.
    void HistDelete(QListWidget* list);
    void HistChroStartDrag();
    void HistChroDragOver(const QPoint& pos);
    void HistChroEndDrag(const QPoint& pos);
    void lbHistClick();
    void pcHistChange();
    bool pcHistPageChanging() const;
    void ReadHistory();
    virtual void Timer_histTimer();
    void StopHistReading();
    // A question keeps a running session waiting: Pause says whether it paused one, which
    // Resume then lets go on (unless it was stopped meanwhile).
    bool PauseHistReading();
    void ResumeHistReading();
    // The button's caption during a session and after it, in the interface language.
    void ShowHistReadCaption();
    bool FHistCaptionByCode = false;
    bool FDefaultColumns = true;  // no width set by the user or the view file yet
    bool FSizingColumns = false;
    void se_skipEachDblClick();
    void dx_ReadTimeClick();
    bool FHistDragging = false;
    int FDragFrom = -1;
    bool FHistReading = false;
    THistReadSession FHistRead;

    // --- look-up (VornSozlukLookup.cpp) ---
    // Looks word up among the shown rows; popUp for the clipboard watch (raises the program,
    // remembers the word in LastWord, starts the count-down).
    void AraSozcuk(const QString& word, bool popUp);
    void ClipboardRead(const ClipboardWatch::Read& read);
    void ClipboardChanged();
    void RaTextDblClick();
    void copy1Click();
    void RaTextMouseDown(const QPoint& globalPos);
    void ChcAraGosterClick();
    // The window sees every key before its controls (and passes it on); FKeyReceiver is the
    // control the key goes to.
    virtual void FormKeyDown(QKeyEvent* event);
    QPointer<QWidget> FKeyReceiver;
    TcxGridViewSearch* GridSearch() const { return FSearch; }
    const QString& LastWord() const { return FWatch.LastWord; }
    const QString& ClipText() const { return FWatch.ClipText; }
    TypeAheadSearch& GridTypeAhead() { return FTypeAhead; }
    // The grid's type-ahead search in the Word column: searches text from the focused row.
    void TypeAheadSearchFor(const QString& text);
    void TypeAheadNext();
    TypeAheadSearch::Row TypeAheadRow(int row) const;

    // --- export, print preview, screen shot (VornSozlukExport.cpp) ---
    // An item of the "Export" sub-menu: the export in the item's format (its tag, 1 to 7), with
    // the clipboard timer off meanwhile.
    void ExportToAll(QAction* item);
    Status ExportGrid(int tag);
    // The last item, "Anki deck (*.apkg)": the open dictionary's history as an Anki deck, each
    // word with its sound and transcription.
    static constexpr int kAnkiDeckTag = 7;
    Status ExportAnkiDeck();
    void btnIzleClick();
    void btnShotClick();
    void btnShotMouseDown(Qt::MouseButton button);
    // The grid as shown: its visible columns in their order, the rows of the view.
    exporting::ExportTable GridExportTable() const;
    QPushButton* btnIzle = nullptr;
    QToolButton* btnShot = nullptr;

    // --- components ---
    QWidget* pnTop = nullptr;
    QPushButton* bt_saveAll = nullptr;
    QToolButton* bt_saveHist = nullptr;
    QToolButton* bt_fontBig = nullptr;
    QToolButton* bt_fontSmall = nullptr;
    TCountClock* dx_ReadTime = nullptr;
    QTabWidget* cxPageControl1 = nullptr;
    QWidget* tsWords = nullptr;
    QTabWidget* cxPageControl2 = nullptr;
    QWidget* tsGeneral = nullptr;
    QWidget* tsReadNumber = nullptr;
    QWidget* tsTiming = nullptr;
    QCheckBox* AktifBekle = nullptr;
    QCheckBox* cb_ActMinimize = nullptr;
    QCheckBox* cb_waitSecondary = nullptr;
    QCheckBox* cb_histTurkish = nullptr;
    QCheckBox* cb_histShow = nullptr;
    QGroupBox* ModeGrp = nullptr;
    QButtonGroup* FModeButtons = nullptr;
    QKeySequenceEdit* HotKey1 = nullptr;
    QSpinBox* cx_ReadSTime = nullptr;
    QSpinBox* cx_ReadHTime = nullptr;
    QPushButton* btnTeachHist = nullptr;
    QPushButton* btnTrashHist = nullptr;
    QPushButton* btnClearSearch = nullptr;
    QGroupBox* pnHistRead = nullptr;  // "History read routine"
    QSpinBox* se_totalRead = nullptr;
    QSpinBox* se_skipEach = nullptr;
    QSpinBox* se_readRevised = nullptr;
    QLabel* lbWord = nullptr;
    QLabel* LbIPA = nullptr;
    QTextEdit* RaText = nullptr;
    QString FMeaning;              // what RaText shows, whole
    QList<TextMark> FMeaningMarks;
    std::array<QColor, 3> FMarkColours;  // red, blue, maroon in the look's variant
    qsizetype FMeaningShown = 0;   // how much of it RaText holds
    QPlainTextEdit* MemoShow = nullptr;
    QPlainTextEdit* MemoSorgu = nullptr;
    QCheckBox* ChcAraGoster = nullptr;
    QPushButton* btnSearch = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* copy1 = nullptr;
    QTableView* cxGrid = nullptr;
    TSecFilterProxy* FFilter = nullptr;
    TWordGridDelegate* FGridDelegate = nullptr;
    QWidget* cxGridNavigator = nullptr;
    QLabel* lbGridInfo = nullptr;  // "Record 5 of 34,406"
    QWidget* PanelHist = nullptr;
    QLabel* lbHist = nullptr;
    QLabel* lbHistSay = nullptr;
    QTabWidget* pcHist = nullptr;
    QListWidget* HistChro = nullptr;
    QListWidget* HistAlpha = nullptr;
    QListWidget* FHistBox = nullptr;
    QWidget* cxNavigator1 = nullptr;
    QString FBookmark;
    TCountClock* dxfHistTime = nullptr;
    TPanelBar* dxStatusBarHist = nullptr;
    TPanelBar* dxStatusBarFonks = nullptr;
    TStateLights* FIndicators = nullptr;
    QProgressBar* cxProgressBar1 = nullptr;
    QSlider* bRate = nullptr;
    TCountClock* dxfTimer_start = nullptr;
    QTimer* Timer_clip = nullptr;
    QTimer* Timer_teach = nullptr;
    QTimer* Timer_hist = nullptr;
    TTrayPort* TrayIcon() const { return FTrayIcon.get(); }
    TAppHotKey* HotKey() const { return FHotKey; }
    QMenu* DictionariesMenu() const;
    // The grid's columns as wide as their captions and contents, the meaning taking the rest.
    void ApplyDefaultColumnWidths();
    bool DefaultColumns() const { return FDefaultColumns; }

signals:
    // The user chose "Close": the program ends.
    void closedForGood();

protected:
    Status FormCreate() override;
    void CoolTrayIconCreate();
    void CreateHotKey();
    void NavigatorCreate();
    void ShowFromTray();
    void UpdateTrayIcon();
    TUserDialogs& Dialogs() { return *FEnv.dialogs; }
    TDesktopPort& Desktop() { return *FEnv.desktop; }

    void LookAndFeelChanged() override;
    void ApplyFixedColours();
    void ShowTrayHint();     // the tray icon's tip in the interface language
    void ShowSpinAffixes();  // the units of the spin boxes in the interface language
    QString ProgramFileName() const override;
    QString HelpFileName() const override;
    // After the close handling (whether the program ends or goes to the tray).
    virtual void AfterFormClose() {}
    // Sets again the texts code built from the interface texts (the caption, status texts).
    virtual void RetranslateDynamicTexts();

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TWindowEnv FEnv;
    TCloseDlg* FCloseDlg = nullptr;
    std::unique_ptr<TSozcukList> FWordList;
    // The first dictionary's word file, read on a worker while the window is built.
    WordFileReadAhead FReadAhead;
    TSozcukDataSource* FDataSource = nullptr;
    int FModifiedShown = 0;  // the count panel 6 of dxStatusBarFonks shows; 0: none shown yet
    std::unique_ptr<TTrayPort> FTrayIcon;
    TAppHotKey* FHotKey = nullptr;
    QActionGroup* FDictionaryGroup = nullptr;
    QColor FSavedIndicatorColor[4];
    int FHistItemHeight = 20;
    bool FInTray = false;
    // Whether the window waits in the tray minimised, with its frame (asked of the window
    // manager, then seen minimised), rather than withdrawn.
    enum class MinimisedWait { No, Asked, Seen };
    MinimisedWait FMinimisedWait = MinimisedWait::No;
    bool FClosing = false;
    bool FNoQuestions = false;  // SaveForSessionEnd: no dialog may be shown
    bool FReadingList = false;  // CustomizeGrid is reading a word file
    // The last dictionary chosen could not be read whole: no history is open and look-ups are
    // not recorded until a dictionary opens.
    bool FDictionaryFailed = false;
    void NoHistoryOpen();
    TcxGridViewSearch* FSearch = nullptr;
    ClipboardWatch FWatch;
    std::unique_ptr<TClipboardPort> FClipboard;
    TypeAheadSearch FTypeAhead;
    bool FTypeAheadMoves = false;  // the type-ahead is moving the focused row
    bool FClipReadPending = false;  // a clipboard tick waits for its answer
    bool FPageForced = false;       // FormHide is putting the "Words" page up
    std::function<void(const QString&)> FPreviousStopWatchReporter;

    void BuildLookupControls();
    void BuildExportControls();
    void AddExportMenu();
    bool LookupEventFilter(QObject* watched, QEvent* event);
    THistoryFileState FHistFile;
    // The order of HistAlpha: the collation of the open dictionary's first language.
    HistoryCollation FHistCollation;
    int FHistPage = 0;
    QPoint FHistPressPos;
    void BuildHistoryControls();
    bool HistoryEventFilter(QObject* watched, QEvent* event);
    void FillHistLists(const QStringList& words);
    // Adds a word to HistAlpha in its place.
    void AddAlphabetical(const QString& word);
    bool GridTypeAheadKey(QKeyEvent* event);

private:
    void BuildLayout();
    QWidget* BuildTopBar();
    QWidget* BuildWordsPage();
    QWidget* BuildOptions();
    QWidget* BuildHistoryPanel();
    void BuildFunctionStatusBar();
    void BuildGrid(QWidget* parent);
    void BuildGridNavigator(QWidget* parent);
    void SetHistPanel(int panel, const QString& text);
    void ShowWordCounts();
    static QString ModifiedText(int count);  // "Modified : <count>"
};

}  // namespace vorn
