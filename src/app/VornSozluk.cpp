// Tf_VornSozluk: the layout of the dictionary window and its creation handler.
#include "ProgramTexts.h"
#include "VornSozluk.h"
#include "Clipboard.h"
#include "GridViewSearch.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cstdio>

#include "HotKey.h"
#include "LookAndFeel.h"
#include "QivSozlUtils.h"
#include "QivWindow.h"
#include "StopWatch.h"
#include "TableFiles.h"
#include "TextFile.h"
#include "Widgets.h"
#include "WordGridDelegate.h"

namespace vorn {

namespace {
VORN_TEXT(txtTrayHint, "Click to restore Vorn Sözlük");
}  // namespace

namespace {

// The font is taken by value, so the caller's font is left alone; only the point size of the
// returned copy differs.
QFont WithPointSize(QFont f, int size) {
    f.setPointSize(size);
    return f;
}


}  // namespace

// Any part of the environment left empty (dialog port, desktop port, program folder) is filled in
// first, because the read-ahead, the stopwatch reporter and the layout below all use FEnv.
Tf_VornSozluk::Tf_VornSozluk(TWindowEnv env, QWidget* parent)
    : TfmBaseForm(parent), mdLexionList(&mdLanguageList), FEnv(std::move(env)) {
    if (!FEnv.dialogs) FEnv.dialogs = std::make_shared<TUserDialogs>();
    if (!FEnv.desktop) FEnv.desktop = std::make_shared<TDesktopPort>();
    if (FEnv.programDir.isEmpty()) FEnv.programDir = QCoreApplication::applicationDirPath();
    // Reading of the first dictionary word file starts here, before FormCreate; when no such file
    // is found, nothing is started.
    if (const QString first = FirstDictionaryWordFile(FEnv.programDir); !first.isEmpty())
        FReadAhead.Start(first, Full);
    // Stopwatch reports of the window program come in a message box, not on stderr.
    FPreviousStopWatchReporter = TIFXStopWatch::defaultReporter();
    // The lambda holds its own share of the dialog port and only a QPointer to the window. The
    // destructor puts the previous reporter back, so no report reaches this lambda once the window
    // is gone.
    TIFXStopWatch::setDefaultReporter([dialogs = FEnv.dialogs, self = QPointer<QWidget>(this)](
                                          const QString& text) { dialogs->ShowMessage(self, text); });

    // The menu: Help becomes visible; "Dictionaries" and "Languages" stand between File and Help.
    if (TMenuItemDesc* about = mmMain.Find(QStringLiteral("miAbout"))) {
        about->caption = QStringLiteral("&Help");
        about->enabled = true;
        about->visible = true;
    }
    TMenuItemDesc dictionaries;
    dictionaries.name = QStringLiteral("Dictionaries");
    dictionaries.caption = QStringLiteral("&Dictionaries");
    dictionaries.subMenu = true;
    TMenuItemDesc languages;
    languages.name = QStringLiteral("Language1");
    languages.caption = QStringLiteral("Languages");
    languages.subMenu = true;
    // Inserted at 1 and then 2, so File keeps index 0, then Dictionaries and Languages follow in
    // that order. DictionariesMenu later finds the built menu by the name "Dictionaries" given
    // here. AddExportMenu runs on the description with these two already in it.
    mmMain.children.insert(1, dictionaries);
    mmMain.children.insert(2, languages);
    AddExportMenu();

    // The watch timer ticks every second into Timer_clipTimer; in this file only ApplyWatchRule
    // starts and stops it.
    Timer_clip = new QTimer(this);
    Timer_clip->setObjectName(QStringLiteral("Timer_clip"));
    Timer_clip->setInterval(1000);
    connect(Timer_clip, &QTimer::timeout, this, [this] { Timer_clipTimer(); });
    // Neither Timer_teach nor Timer_hist gets a timeout connection here. Timer_hist's 5000 ms
    // equals the default of cx_ReadHTime, whose handler overwrites it whenever that value changes.
    Timer_teach = new QTimer(this);
    Timer_teach->setObjectName(QStringLiteral("Timer_teach"));
    Timer_teach->setInterval(300);
    Timer_hist = new QTimer(this);
    Timer_hist->setObjectName(QStringLiteral("Timer_hist"));
    Timer_hist->setInterval(5000);

    // Must come after the timers: building the Timing page sets cx_ReadHTime to 5, which emits
    // valueChanged and calls Timer_hist->setInterval, so Timer_hist has to exist already.
    BuildLayout();
    ShowSpinAffixes();
}

Tf_VornSozluk::~Tf_VornSozluk() {
    // The previous stopwatch reporter is restored first, so later reports no longer route through
    // this window's dialog port.
    TIFXStopWatch::setDefaultReporter(FPreviousStopWatchReporter);
    // The data source goes first, then the word list.
    if (FFilter) FFilter->setSourceModel(nullptr);
    delete FDataSource;
    FDataSource = nullptr;
    FWordList.reset();
}

void Tf_VornSozluk::LookAndFeelChanged() {
    // The base reaction runs first; the grid's style sheet, the window's own colours and, while
    // unchanged by anyone, the default column widths are then redone for the new look.
    TfmBaseForm::LookAndFeelChanged();
    ApplyGridStyleSheet(cxGrid);
    ApplyFixedColours();
    // FDefaultColumns is cleared by any column resize not made by the code itself (see BuildGrid),
    // so a user's or stored width is never reset by a change of look.
    if (FDefaultColumns && cxGrid) ApplyDefaultColumnWidths();  // the header's padding may differ
}

// The window's own colours in the variant of the look (light or dark): the history lists, the
// description bar, the grid's focused row and the meaning's marks.
void Tf_VornSozluk::ApplyFixedColours() {
    const look::FixedColours& f = TcxLookAndFeelController::Fixed();
    const bool dark = TcxLookAndFeelController::IsDark();
    // Lists not built yet are skipped, so this may run at any point during construction.
    for (QListWidget* l : {HistChro, HistAlpha}) {
        if (!l) continue;
        QPalette pal = QApplication::palette(l);
        pal.setColor(QPalette::Base, ToQColor(f.histRow));
        // Odd rows: the look's light edge colour, or the dark variant's own under a dark look.
        pal.setColor(QPalette::AlternateBase, dark ? ToQColor(f.histAltRow) : pal.color(QPalette::Midlight));
        pal.setColor(QPalette::Text, ToQColor(f.histText));
        // Both Active and Inactive get the same highlight, so the focused history row looks the
        // same when the window loses focus.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, ToQColor(f.histFocus));
            pal.setColor(group, QPalette::HighlightedText, ToQColor(f.histFocusText));
        }
        l->setPalette(pal);
        l->viewport()->setPalette(pal);  // a style sheet may have given the viewport one of its own
    }
    if (lbDescription) {
        QPalette pal = QApplication::palette(lbDescription);
        pal.setColor(QPalette::Window, ToQColor(f.descBack));
        pal.setColor(QPalette::WindowText, ToQColor(f.descText));
        lbDescription->setPalette(pal);
    }
    if (cxGrid) {
        QPalette pal = QApplication::palette(cxGrid);
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, ToQColor(f.rowBack));
            pal.setColor(group, QPalette::HighlightedText, ToQColor(f.rowText));
        }
        cxGrid->setPalette(pal);
    }
    const std::array<QColor, 3> marks{ToQColor(f.markRed), ToQColor(f.markBlue), ToQColor(f.markMaroon)};
    // The meaning is drawn again only when a mark colour actually changed and a meaning is shown;
    // the stored text and marks are handed over as fresh copies.
    if (marks != FMarkColours) {
        FMarkColours = marks;
        if (RaText && !FMeaning.isEmpty()) ShowMeaning(QString(FMeaning), QList<TextMark>(FMeaningMarks));
    }
}

QString Tf_VornSozluk::ProgramFileName() const {
    // A program file given in the environment overrides the base form's own answer.
    return FEnv.programFile.isEmpty() ? TfmBaseForm::ProgramFileName() : FEnv.programFile;
}

QString Tf_VornSozluk::HelpFileName() const {
    // Both this and the lexicon list path are built from the program folder, not from the working
    // folder.
    return FEnv.programDir + QStringLiteral("/VornYardim.txt");
}

QString Tf_VornSozluk::LexionListFileName() const {
    return FEnv.programDir + QStringLiteral("/LexiconData/LexiconList.dat");
}

// Errors go through the environment's dialog port, so whichever port FEnv holds receives them.
void Tf_VornSozluk::ShowError(const QString& message) { Dialogs().ShowError(this, message); }

QMenu* Tf_VornSozluk::DictionariesMenu() const {
    // Returns nullptr when no child menu carries that object name, for example before the menu bar
    // is built from mmMain.
    return findChild<QMenu*>(QStringLiteral("Dictionaries"));
}

// --- layout ----------------------------------------------------------------------------------

void Tf_VornSozluk::BuildLayout() {
    // Order matters: the top bar is built first because the Timing page's cx_ReadSTime handler,
    // run while that page is built, calls dx_ReadTime.
    auto* column = new QVBoxLayout(pn_base);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addWidget(BuildTopBar());

    cxPageControl1 = new QTabWidget(pn_base);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(BuildWordsPage(), QStringLiteral("Words"));
    // Connected after the words page is added, so adding that first page does not run
    // cxPageControl1Change.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });
    // Stretch 1 gives the page control all extra height below the top bar.
    column->addWidget(cxPageControl1, 1);
    BuildLookupControls();
    BuildHistoryControls();
    BuildExportControls();
}

QWidget* Tf_VornSozluk::BuildTopBar() {
    pnTop = new QWidget(pn_base);
    pnTop->setObjectName(QStringLiteral("pnTop"));
    auto* row = new TFlowLayout(pnTop);  // wraps onto a second line in a narrow window
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    bt_saveAll = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                 QStringLiteral("Save data now."), pnTop);
    bt_saveAll->setObjectName(QStringLiteral("bt_saveAll"));
    bt_saveAll->setToolTip(QStringLiteral("Save data now."));
    connect(bt_saveAll, &QPushButton::clicked, this, [this] {
        // The note is taken before the save runs. On failure, only the error is shown and the note
        // is dropped.
        const QString note = HistorySaveNote(false);
        if (Status s = bt_saveAllClick(); !s) ShowError(s.message());
        else if (!note.isEmpty()) Dialogs().ShowMessage(this, note);
    });
    bt_saveHist = ToolButton(pnTop, "bt_saveHist", QStringLiteral("Save history"),
                             QStringLiteral("Save history now."));
    connect(bt_saveHist, &QToolButton::clicked, this, [this] {
        // A save that writes nothing says why.
        if (const QString note = HistorySaveNote(true); !note.isEmpty())
            Dialogs().ShowMessage(this, note);
        else if (Status s = bt_saveHistClick(); !s)
            ShowError(s.message());
    });
    bt_fontBig = ToolButton(pnTop, "bt_fontBig", QStringLiteral("A+"),
                            QStringLiteral("Increase font size (max. 24)"));
    connect(bt_fontBig, &QToolButton::clicked, this, [this] { bt_fontBigClick(); });
    bt_fontSmall = ToolButton(pnTop, "bt_fontSmall", QStringLiteral("A-"),
                              QStringLiteral("Decrease font size (min. 6)"));
    connect(bt_fontSmall, &QToolButton::clicked, this, [this] { bt_fontSmallClick(); });

    // A count-down clock starting at 7, the same as cx_ReadSTime's default. With toggleOnClick, a
    // click stops it, and reaching the end calls CountDownEnded.
    dx_ReadTime = new TCountClock(TCountClock::Direction::Down, pnTop);
    dx_ReadTime->setObjectName(QStringLiteral("dx_ReadTime"));
    dx_ReadTime->setToolTip(QStringLiteral("Stop backward counting. Click to stop. Adjust timing "
                                           "params for various durations."));
    dx_ReadTime->SetEndTime(7);
    dx_ReadTime->toggleOnClick = true;
    dx_ReadTime->setMinimumWidth(60);
    connect(dx_ReadTime, &TCountClock::finished, this, [this] { CountDownEnded(); });

    row->addWidget(bt_saveAll);
    row->addWidget(bt_saveHist);
    row->addSpacing(12);
    row->addWidget(bt_fontBig);
    row->addWidget(bt_fontSmall);
    // The stretch pushes the clock to the right end of its line.
    row->addStretch();
    row->addWidget(dx_ReadTime);
    return pnTop;
}

QWidget* Tf_VornSozluk::BuildWordsPage() {
    // Created without a parent; addTab in BuildLayout makes the tab widget its owner.
    tsWords = new QWidget;
    tsWords->setObjectName(QStringLiteral("tsWords"));
    auto* outer = new QHBoxLayout(tsWords);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* split = new QSplitter(Qt::Horizontal, tsWords);
    // The named splitter has three panes: history panel, centre, MemoShow. Its name lets the view
    // store keep its Sizes between runs.
    split->setObjectName(QStringLiteral("splitWords"));
    outer->addWidget(split);

    split->addWidget(BuildHistoryPanel());

    auto* center = new QWidget(split);
    auto* centerColumn = new QVBoxLayout(center);
    centerColumn->setContentsMargins(0, 0, 0, 0);
    auto* vsplit = new QSplitter(Qt::Vertical, center);
    // Named as well, so the split between the word pane and the grid is also kept between runs.
    vsplit->setObjectName(QStringLiteral("splitWordGrid"));
    centerColumn->addWidget(vsplit, 1);

    auto* top = new QWidget(vsplit);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* wordColumn = new QVBoxLayout;
    lbWord = new TElidedLabel(top);
    lbWord->setObjectName(QStringLiteral("lbWord"));
    lbWord->setToolTip(QStringLiteral("Click for reading."));
    QFont wf = lbWord->font();
    wf.setPointSize(16);
    wf.setBold(true);
    lbWord->setFont(wf);
    lbWord->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LbIPA = new TElidedLabel(top);
    LbIPA->setObjectName(QStringLiteral("LbIPA"));
    LbIPA->setFont(WithPointSize(LbIPA->font(), 12));
    RaText = new QTextEdit(top);
    RaText->setObjectName(QStringLiteral("RaText"));
    RaText->setReadOnly(true);
    RaText->setFont(WithPointSize(RaText->font(), 11));
    WrapWithoutWidening(lbWord);
    WrapWithoutWidening(LbIPA);
    // The rest of a long meaning when the reader reaches the end of what is shown.
    connect(RaText->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Pieces are appended only while part of the meaning is still unshown, so reaching the
        // bottom after the whole text is in does nothing.
        if (value >= RaText->verticalScrollBar()->maximum() && !MeaningShownWhole())
            ShowNextMeaningPiece();
    });
    wordColumn->addWidget(lbWord);
    wordColumn->addWidget(LbIPA);
    wordColumn->addWidget(RaText, 1);
    topRow->addLayout(wordColumn, 1);
    topRow->addWidget(BuildOptions());
    vsplit->addWidget(top);

    auto* gridBox = new QWidget(vsplit);
    auto* gridColumn = new QVBoxLayout(gridBox);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(1);
    BuildGrid(gridBox);
    gridColumn->addWidget(cxGrid, 1);
    BuildGridNavigator(gridBox);
    gridColumn->addWidget(cxGridNavigator);
    vsplit->addWidget(gridBox);
    // The top pane's share: the word, its reading and the option pages (which scroll in less).
    vsplit->setStretchFactor(0, 2);
    // With factors 2 and 3, extra height is shared between the word pane and the grid pane in that
    // ratio.
    vsplit->setStretchFactor(1, 3);

    BuildFunctionStatusBar();
    centerColumn->addWidget(dxStatusBarFonks);
    split->addWidget(center);

    // The third pane starts hidden; a double click on the history status bar shows it at 300 px
    // wide.
    MemoShow = new QPlainTextEdit(split);
    MemoShow->setObjectName(QStringLiteral("MemoShow"));
    MemoShow->setReadOnly(true);
    MemoShow->hide();
    MemoShow->viewport()->installEventFilter(this);
    split->addWidget(MemoShow);
    // Only the centre pane stretches, so the history panel and the memo keep their widths as the
    // window resizes. The 210/900/300 start sizes are replaced by stored Sizes when the view store
    // restores them.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    split->setSizes({210, 900, 300});
    return tsWords;
}

QWidget* Tf_VornSozluk::BuildOptions() {
    cxPageControl2 = new QTabWidget;
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    // Capped at 380 px so the option pages do not take width from the word and meaning column.
    cxPageControl2->setMaximumWidth(380);

    tsGeneral = new QWidget;
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    auto* general = new QVBoxLayout(tsGeneral);
    // Each check box gets an object name, which is what lets the view store keep its Checked
    // state.
    const auto check = [&](const char* name, const QString& caption, bool on, const QString& hint) {
        auto* c = new TWrapCheckBox(caption, tsGeneral);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        c->setToolTip(hint);
        general->addWidget(c);
        return c;
    };
    AktifBekle = check("AktifBekle", QStringLiteral("Active waiting"), true, {});
    cb_ActMinimize = check("cb_ActMinimize", QStringLiteral("Oto minimize active"), true,
                           QStringLiteral("Timer counts"));
    cb_waitSecondary = check("cb_waitSecondary", QStringLiteral("Waiting secondary."), false, {});
    cb_histTurkish = check("cb_histTurkish", QStringLiteral("Hisory includes secondary"), false, {});
    cb_histShow = check("cb_histShow", QStringLiteral("Show history"), true, {});
    // These use clicked, not toggled, so setChecked from code does not run ApplyWatchRule. The
    // view store's restore emits clicked itself when it flips a box.
    connect(AktifBekle, &QCheckBox::clicked, this, [this] { ApplyWatchRule(); });
    connect(cb_ActMinimize, &QCheckBox::clicked, this, [this] { ApplyWatchRule(); });
    // Unchecking hides the whole history panel, the navigator included.
    connect(cb_histShow, &QCheckBox::clicked, this,
            [this] { PanelHist->setVisible(cb_histShow->isChecked()); });

    ModeGrp = new QGroupBox(QStringLiteral("Mode"), tsGeneral);
    ModeGrp->setObjectName(QStringLiteral("ModeGrp"));
    auto* modes = new QVBoxLayout(ModeGrp);
    // The radio buttons get ids 0 and 1 and the names ModeGrp0 and ModeGrp1. idClicked fires only
    // on user clicks, not on the setChecked below.
    FModeButtons = new QButtonGroup(ModeGrp);
    const QString modeCaptions[] = {QStringLiteral("Systray icon stays visible"),
                                    QStringLiteral("Remove systray icon when program form is visible")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new TWrapRadioButton(modeCaptions[i], ModeGrp);
        r->setObjectName(QStringLiteral("ModeGrp%1").arg(i));
        FModeButtons->addButton(r, i);
        modes->addWidget(r);
    }
    FModeButtons->button(1)->setChecked(true);  // at every start
    connect(FModeButtons, &QButtonGroup::idClicked, this, [this] { ModeGrpClick(); });
    general->addWidget(ModeGrp);
    general->addStretch(1);

    tsReadNumber = new QWidget;
    tsReadNumber->setObjectName(QStringLiteral("tsReadNumber"));
    auto* readNumber = new QVBoxLayout(tsReadNumber);
    // Hidden, but its key sequence is what CreateHotKey registers during FormCreate.
    HotKey1 = new QKeySequenceEdit(tsReadNumber);
    HotKey1->setObjectName(QStringLiteral("HotKey1"));
    HotKey1->hide();
    readNumber->addWidget(HotKey1);
    readNumber->addStretch(1);

    tsTiming = new QWidget;
    tsTiming->setObjectName(QStringLiteral("tsTiming"));
    auto* timing = new QFormLayout(tsTiming);
    // After setRange(3, 3600) the value is 3, so setValue(7) emits valueChanged. That runs
    // SetEndTime(7) and Reset on dx_ReadTime during construction.
    cx_ReadSTime = new QSpinBox(tsTiming);
    cx_ReadSTime->setObjectName(QStringLiteral("cx_ReadSTime"));
    cx_ReadSTime->setRange(3, 3600);
    cx_ReadSTime->setValue(7);
    cx_ReadSTime->setToolTip(QStringLiteral("Minimize backround time"));
    connect(cx_ReadSTime, &QSpinBox::valueChanged, this, [this](int v) {
        dx_ReadTime->SetEndTime(v);
        dx_ReadTime->Reset();
    });
    timing->addRow(QStringLiteral("Minimize time"), cx_ReadSTime);
    cx_ReadHTime = new QSpinBox(tsTiming);
    cx_ReadHTime->setObjectName(QStringLiteral("cx_ReadHTime"));
    // Seconds: the handler turns, for example, 5 into a 5000 ms Timer_hist interval. The top value
    // of 99999 gives 99 999 000 ms, within int range.
    cx_ReadHTime->setRange(3, 99999);
    cx_ReadHTime->setGroupSeparatorShown(true);
    cx_ReadHTime->setToolTip(QStringLiteral("History read interval"));
    // Changing from 3 to 5 emits valueChanged here as well, so Timer_hist's interval is set by
    // this handler at build time too.
    cx_ReadHTime->setValue(5);
    connect(cx_ReadHTime, &QSpinBox::valueChanged, this,
            [this](int v) { Timer_hist->setInterval(v * 1000); });
    timing->addRow(QStringLiteral("History read interval"), cx_ReadHTime);

    // Each page scrolls where the window is too low for it. The scroll area is the tab's page and takes its name (the tab's caption is found by it);
    // a focused control inside is scrolled into view, so the area itself takes no focus.
    const auto scrolled = [](QWidget* page) {
        // With the names swapped, the area built for tsTiming is named "tsTiming" and the page
        // inside becomes "tsTimingPage".
        auto* area = new QScrollArea;
        area->setObjectName(page->objectName());
        page->setObjectName(page->objectName() + QStringLiteral("Page"));
        area->setFocusPolicy(Qt::NoFocus);
        // A resizable widget follows the area's width. With the horizontal bar off, the wrapping
        // check boxes and radio buttons break their lines instead of scrolling sideways.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidget(page);
        return area;
    };
    cxPageControl2->addTab(scrolled(tsGeneral), QStringLiteral("General checks"));
    cxPageControl2->addTab(scrolled(tsReadNumber), QStringLiteral("Read number"));
    cxPageControl2->addTab(scrolled(tsTiming), QStringLiteral("Timing"));
    return cxPageControl2;
}

QWidget* Tf_VornSozluk::BuildHistoryPanel() {
    PanelHist = new QWidget;
    PanelHist->setObjectName(QStringLiteral("PanelHist"));
    auto* column = new QVBoxLayout(PanelHist);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    lbHist = new QLabel(QStringLiteral("History"), PanelHist);
    lbHist->setObjectName(QStringLiteral("lbHist"));
    lbHist->setToolTip(QStringLiteral("Remove duplicates"));
    // A pointing cursor marks the label as clickable; its tooltip names what a click does.
    lbHist->setCursor(Qt::PointingHandCursor);
    column->addWidget(lbHist);

    pcHist = new QTabWidget(PanelHist);
    pcHist->setObjectName(QStringLiteral("pcHist"));
    // Tabs on the west side leave the whole panel width to the list.
    pcHist->setTabPosition(QTabWidget::West);
    const auto list = [&](const char* name) {
        auto* l = new QListWidget(pcHist);
        l->setObjectName(QLatin1String(name));
        l->setFont(WithPointSize(l->font(), 10));
        // The lambda captures the list itself, so HistClick learns which of the two lists was
        // clicked.
        connect(l, &QListWidget::itemClicked, this, [this, l] { HistClick(l); });
        return l;
    };
    HistChro = list("HistChro");
    HistAlpha = list("HistAlpha");
    pcHist->addTab(HistChro, QStringLiteral("Chronological"));
    pcHist->addTab(HistAlpha, QStringLiteral("Alphabetical"));
    // The chronological list is the current history list at start.
    FHistBox = HistChro;
    column->addWidget(pcHist, 1);

    dxfHistTime = new TCountClock(TCountClock::Direction::Up, PanelHist);
    dxfHistTime->setObjectName(QStringLiteral("dxfHistTime"));
    column->addWidget(dxfHistTime);
    dxStatusBarHist = new TPanelBar(PanelHist);
    dxStatusBarHist->setObjectName(QStringLiteral("dxStatusBarHist"));
    dxStatusBarHist->setToolTip(
        QStringLiteral("History file on disk / Last added items to history list"));
    // Two panels: the first 180 px wide, the second given 0.
    dxStatusBarHist->AddTextPanel(180);
    dxStatusBarHist->AddTextPanel(0);
    // Toggles the memo pane. A hidden splitter pane reports size 0, so on showing with sizes {210,
    // 900, 0} the centre becomes max(100, 900 + 0 - 300) = 600 and the memo 300. The centre never
    // drops below 100; hiding leaves the sizes alone.
    connect(dxStatusBarHist, &TPanelBar::doubleClicked, this, [this] {
        MemoShow->setVisible(MemoShow->isHidden());
        if (auto* split = qobject_cast<QSplitter*>(MemoShow->parentWidget())) {
            QList<int> sizes = split->sizes();
            if (sizes.size() == 3 && !MemoShow->isHidden()) {
                sizes[1] = std::max(100, sizes[1] + sizes[2] - 300);
                sizes[2] = 300;
                split->setSizes(sizes);
            }
        }
    });
    column->addWidget(dxStatusBarHist);
    lbHistSay = new QLabel(QStringLiteral("0 / 0"), PanelHist);
    lbHistSay->setObjectName(QStringLiteral("lbHistSay"));
    lbHistSay->setToolTip(QStringLiteral("index number / total number"));
    column->addWidget(lbHistSay);
    return PanelHist;
}

void Tf_VornSozluk::BuildFunctionStatusBar() {
    // The panel order fixes their indexes: indicators 0, VU meter 1, rate slider 2, start clock 3,
    // then the text panels 4 to 7. Inserting a panel shifts every index after it.
    dxStatusBarFonks = new TPanelBar;
    dxStatusBarFonks->setObjectName(QStringLiteral("dxStatusBarFonks"));
    // StateIndicator_OnOff accepts only indices 0 to 3 of these lights.
    FIndicators = new TStateLights;
    FIndicators->setObjectName(QStringLiteral("StateIndicators"));
    dxStatusBarFonks->AddContainerPanel(FIndicators, 100);
    cxProgressBar1 = new QProgressBar;
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setRange(0, 100);
    cxProgressBar1->setValue(0);
    cxProgressBar1->setTextVisible(false);
    cxProgressBar1->setMaximumHeight(14);
    cxProgressBar1->setAccessibleName(QStringLiteral("VU meter"));
    dxStatusBarFonks->AddContainerPanel(cxProgressBar1, 110);
    bRate = new QSlider(Qt::Horizontal);
    bRate->setObjectName(QStringLiteral("bRate"));
    // A range of -4 to 4 with ticks every 2 puts marks at -4, -2, 0, 2 and 4.
    bRate->setRange(-4, 4);
    bRate->setTickInterval(2);
    bRate->setTickPosition(QSlider::TicksBelow);
    bRate->setToolTip(QStringLiteral("Voice rate"));
    bRate->setAccessibleName(bRate->toolTip());
    dxStatusBarFonks->AddContainerPanel(bRate, 100);
    dxfTimer_start = new TCountClock(TCountClock::Direction::Up);
    dxfTimer_start->setObjectName(QStringLiteral("dxfTimer_start"));
    dxfTimer_start->setToolTip(QStringLiteral("Time since the word file was read"));
    dxStatusBarFonks->AddContainerPanel(dxfTimer_start, 70);
    dxStatusBarFonks->AddTextPanel(130)->setToolTip(QStringLiteral("Head words shown"));
    dxStatusBarFonks->AddTextPanel(130)->setToolTip(QStringLiteral("Lines of the word file"));
    dxStatusBarFonks->AddTextPanel(150);  // 6: "Modified : "
    dxStatusBarFonks->AddTextPanel(0);
}

void Tf_VornSozluk::BuildGrid(QWidget* parent) {
    cxGrid = new QTableView(parent);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    QFont f = cxGrid->font();
    // Segoe UI is preferred; where it is not installed, the font falls back to the family the grid
    // already had.
    f.setFamilies({QStringLiteral("Segoe UI"), f.family()});
    f.setPointSize(9);
    cxGrid->setFont(f);
    // The grid shows the filter proxy, never the data source directly; the search and the
    // navigation lambdas below work in the proxy's rows.
    FFilter = new TSecFilterProxy(this);
    FFilter->setObjectName(QStringLiteral("cxGridBandedTableViewLexionData"));
    cxGrid->setModel(FFilter);
    FGridDelegate = new TWordGridDelegate(this);
    cxGrid->setItemDelegate(FGridDelegate);
    // After the view's own handling (connected by setItemDelegate), which has put the editor away.
    connect(FGridDelegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Only an edit the user abandoned (RevertModelCache) calls GridEditReverted;
                // committed edits do not.
                if (hint == QAbstractItemDelegate::RevertModelCache) GridEditReverted();
            });
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only by clicking a cell of the already selected row or by the platform's edit
    // key, so a first click only selects.
    cxGrid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    cxGrid->setWordWrap(false);
    cxGrid->setTabKeyNavigation(true);
    QHeaderView* rows = cxGrid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6; bt_font_size recomputes it the same way after each
    // step.
    rows->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    rows->setFixedWidth(14);
    QHeaderView* columns = cxGrid->horizontalHeader();
    // Movable sections make the column order something the user can change and the view store can
    // keep.
    columns->setSectionsMovable(true);
    columns->setMinimumSectionSize(16);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    connect(columns, &QHeaderView::sectionResized, this, [this] {
        // FSizingColumns is set while the code sizes columns itself, so only other resizes give up
        // the default widths.
        if (!FSizingColumns) FDefaultColumns = false;  // the user's width (or the stored one) wins
    });

    // Connected after setModel, which gives the view a new selection model; an earlier connection
    // would have been on the old one.
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While FTypeAheadMoves is set, a row change made by type-ahead itself keeps the typed
        // prefix.
        if (!FTypeAheadMoves) FTypeAhead.Cancel();  // a click or a look-up: typing starts anew
        cxGridBandedTableViewLexionDataFocusedRecordChanged();
    });
    connect(cxGrid, &QTableView::clicked, this, [this] {
        FTypeAhead.Cancel();
        cxGridBandedTableViewLexionDataCellClick();
    });
    connect(cxGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Double clicks on the register column are ignored here; that column's clicks arrive
        // through registerClicked instead.
        if (index.column() != ItemRegister) cxGridBandedTableViewLexionDataCellDblClick();
    });
    connect(FGridDelegate, &TWordGridDelegate::registerClicked, this, [this](const QModelIndex& i) {
        // The row is made current before the register handler runs, so the handler works on the
        // clicked row.
        cxGrid->setCurrentIndex(i);
        tvSozlukColumn9PropertiesButtonClick();
    });
    connect(FGridDelegate, &TWordGridDelegate::editChanged, this,
            [this] { MemoShowAdd(QStringLiteral("EditChanged")); });
    connect(FGridDelegate, &TWordGridDelegate::editValueChanged, this,
            [this] { MemoShowAdd(QStringLiteral("EditValueChanged")); });
    cxGrid->installEventFilter(this);
    cxGrid->viewport()->installEventFilter(this);  // its width: the meaning column's share
}

// --- creation --------------------------------------------------------------------------------

Status Tf_VornSozluk::FormCreate() {
    // When the base creation fails, nothing below runs and its status is returned.
    if (Status s = TfmBaseForm::FormCreate(); !s) return s;
    CoolTrayIconCreate();
    NavigatorCreate();
    SetFormatSettings();
    // Leftovers of interrupted saves are removed before any list is loaded, so the loads below
    // never see them.
    RemoveStaleTemporaries({QStringLiteral("LexiconData"), QStringLiteral("History"),
                            QFileInfo(LexionListFileName()).path()});
    // The language list is loaded before the lexicon list, which was constructed with a pointer to
    // mdLanguageList. A failure stops creation with that status.
    if (Status s = LoadLanguageList(mdLanguageList, QStringLiteral("LexiconData/LanguageList.txt"));
        !s)
        return s;
    if (Status s = LoadSaveLexionList(false); !s) return s;
    // The search needs FFilter and cxGrid, both made in BuildGrid. A found cell becomes current
    // and is scrolled to the middle of the view.
    FSearch = new TcxGridViewSearch(
        FFilter,
        [this](int row, int column) {
            const QModelIndex index = FFilter->index(row, column);
            cxGrid->setCurrentIndex(index);
            cxGrid->scrollTo(index, QAbstractItemView::PositionAtCenter);
        },
        this);
    FSearch->SetRulesOfRow([this](int row) { return RulesOfViewRow(row); });
    return Status::Ok();
}

void Tf_VornSozluk::RemoveStaleTemporaries(const QStringList& folders) {
    QStringList done;
    for (const QString& folder : folders) {
        // Relative names resolve against the current directory. When that is the program folder,
        // "LexiconData" and the lexicon list's folder resolve to the same path, and it is cleaned
        // once.
        const QString path = QFileInfo(folder).absoluteFilePath();
        if (done.contains(path)) continue;
        done << path;
        // Each removed name is reported on stderr; an empty result prints nothing.
        for (const QString& name : textfile::removeStaleTemporaries(path))
            std::fprintf(stderr, "vornsozluk: removed %s/%s, left by a save that was interrupted\n",
                         qPrintable(path), qPrintable(name));
    }
}

void Tf_VornSozluk::CoolTrayIconCreate() {
    // A tray factory in the environment takes precedence; without one, the system tray is used.
    FTrayIcon = FEnv.makeTray ? FEnv.makeTray(this) : std::make_unique<TSystemTray>(this);
    FTrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    ShowTrayHint();
    connect(FTrayIcon.get(), &TTrayPort::clicked, this, [this] { RestoreFromTray(); });
    UpdateTrayIcon();
    // The hot key is made here, after BuildLayout, because it reads HotKey1 from the Read number
    // page.
    CreateHotKey();
}

void Tf_VornSozluk::ShowTrayHint() {
    // Before CoolTrayIconCreate there is no tray, and this does nothing.
    if (FTrayIcon) FTrayIcon->SetHint(Tx(txtTrayHint));
}

void Tf_VornSozluk::CreateHotKey() {
    FHotKey = new TAppHotKey(this);
    FHotKey->setObjectName(QStringLiteral("HotKey"));
    // The key is the sequence HotKey1 holds at the time FormCreate runs.
    FHotKey->SetKey(HotKey1->keySequence());
    FHotKey->Activate();
    // The key hides only the program's task-bar entry; the window itself does not change.
    connect(FHotKey, &TAppHotKey::pressed, this, [this] { SetTaskbarEntryHidden(this, true); });
}

void Tf_VornSozluk::NavigatorCreate() {
    // The navigator's buttons go into the history panel; each click reports which button was
    // pressed to cxNavigator1ButtonsButtonClick.
    cxNavigator1 = NavigatorBar<NavButton>(
        PanelHist, "cxNavigator1",
        {
            {NavButton::First, "navFirst", "|<", "First"},
            {NavButton::PriorPage, "navPriorPage", "<<", "Prior page"},
            {NavButton::Prior, "navPrior", "<", "Prior"},
            {NavButton::Next, "navNext", ">", "Next"},
            {NavButton::NextPage, "navNextPage", ">>", "Next page"},
            {NavButton::Last, "navLast", ">|", "Last"},
            {NavButton::Delete, "navDelete", "-", "Delete"},
            {NavButton::SaveBookmark, "navSaveBookmark", "*", "Save bookmark"},
            {NavButton::GotoBookmark, "navGotoBookmark", "@", "Goto bookmark"},
        },
        [this](NavButton which) { cxNavigator1ButtonsButtonClick(which); });
    auto* row = static_cast<QHBoxLayout*>(cxNavigator1->layout());
    // The trailing stretch keeps the buttons packed at the left.
    row->addStretch(1);
    // Below the history lists.
    auto* column = static_cast<QVBoxLayout*>(PanelHist->layout());
    // In BuildHistoryPanel's column, lbHist is at 0 and pcHist at 1, so the navigator lands at 2,
    // between the lists and the history clock.
    column->insertWidget(column->indexOf(pcHist) + 1, cxNavigator1);
}

// --- window-wide reactions -------------------------------------------------------------------

void Tf_VornSozluk::cxPageControl1Change() {
    // The user turned to another page to work there (a review, the Phonetic page): the
    // count-down of the last hands-free look-up no longer hides the window under them.
    if (cxPageControl1->currentIndex() != 0 && !FPageForced) dx_ReadTime->Stop();
    // Run on every page change, so leaving the words page stops the clipboard watch and returning
    // restarts it if AktifBekle is checked.
    ApplyWatchRule();
}

void Tf_VornSozluk::ApplyWatchRule() {
    const bool on = cxPageControl1->currentIndex() == 0 && AktifBekle->isChecked();
    // start is skipped when the timer already runs, because QTimer::start would restart the
    // one-second interval.
    if (on && !Timer_clip->isActive()) Timer_clip->start();
    if (!on) Timer_clip->stop();
}


void Tf_VornSozluk::bt_fontBigClick() {
    // Only HistChro's size is checked. Lists start at 10 pt, so ten clicks reach 20 and further
    // clicks do nothing. A- likewise stops at 7, three clicks down.
    if (HistChro->font().pointSize() < 20) bt_font_size(1);
}

void Tf_VornSozluk::bt_fontSmallClick() {
    if (HistChro->font().pointSize() > 7) bt_font_size(-1);
}

void Tf_VornSozluk::bt_font_size(int d) {
    // All six widgets step together, keeping their differences: lbWord at 16 and HistChro at 10
    // become 17 and 11 after one A+.
    for (QWidget* w : {static_cast<QWidget*>(lbWord), static_cast<QWidget*>(LbIPA),
                       static_cast<QWidget*>(cxGrid), static_cast<QWidget*>(RaText),
                       static_cast<QWidget*>(HistChro), static_cast<QWidget*>(HistAlpha)}) {
        QFont f = w->font();
        f.setPointSize(std::max(1, f.pointSize() + d));
        w->setFont(f);
    }
    cxGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(cxGrid->font()).height() + 6);
    // The history item height moves by 2 px per step and never goes below 4. The lists are laid
    // out again so their items take the new height.
    FHistItemHeight = std::max(4, FHistItemHeight + 2 * d);
    HistChro->doItemsLayout();
    HistAlpha->doItemsLayout();
}

void Tf_VornSozluk::StateIndicator_OnOff(int indicator) {
    // Indices outside 0 to 3 are ignored.
    if (indicator < 0 || indicator >= 4) return;
    // Each light keeps its own colour while it is off: lights blink independently.
    const QColor c = FIndicators->Color(indicator);
    if (c.isValid()) {
        // Off is an invalid QColor. The colour is saved per light so that turning it on again
        // restores that light's own colour.
        FSavedIndicatorColor[indicator] = c;
        FIndicators->SetColor(indicator, QColor());
    } else {
        FIndicators->SetColor(indicator, FSavedIndicatorColor[indicator]);
    }
}

}  // namespace vorn

#include "moc_VornSozluk.cpp"
