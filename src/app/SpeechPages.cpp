// Tf_VornSozluk_00: the speech engine and its voice list, the Phonetic page, the tool-bar
// buttons Play / Pause / Stop, the handling of the engine's events, the page guard and the
// speaking of the word label and the meaning text.
#include "ProgramTexts.h"
#include "SpeechPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DlgImage.h"
#include "InterfaceTexts.h"
#include "LookAndFeel.h"
#include "SpeechEngine.h"
#include "SpeechTexts.h"
#include "VornSozluk00.h"
#include "Widgets.h"
#include "WordDisplay.h"

namespace vorn {

namespace {

// The speech log's lines of the window's creation and the voice's attributes.
VORN_TEXT(txtLogEnumerating, "About to enumerate voices");
VORN_TEXT(txtLogEnumerated, "Enumerated voices");
VORN_TEXT(txtLogChecking, "About to check attributes");
VORN_TEXT(txtLogChecked, "Checked attributes");
VORN_TEXT(txtVoiceSpeaker, "Speaker : ");
VORN_TEXT(txtVoiceVendor, "Vendor : ");
VORN_TEXT(txtVoiceVersion, "Version : ");
VORN_TEXT(txtVoiceAge, "Age : ");
VORN_TEXT(txtVoiceGender, "Gender : ");
VORN_TEXT(txtVoiceLanguage, "Language : ");
VORN_TEXT(txtVoiceRegKey, "Reg key : ");
// FillEngineInfo compares these three against the voice's attribute values by their English text,
// so that wording must match what the engine reports.
VORN_TEXT(txtVoiceMale, "Male");
VORN_TEXT(txtVoiceFemale, "Female");
VORN_TEXT(txtVoiceAdult, "Adult");

// Makes an auto-raised tool button with a standard icon from parent's style. The single hint text
// serves as accessible name, tooltip and status-bar tip.
QToolButton* BarButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                       const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAccessibleName(hint);  // the button shows only its icon
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    return b;
}

// The box layout below root that holds w directly.
QBoxLayout* LayoutHolding(QLayout* root, QWidget* w) {
    // Searches depth-first: items that are widgets or spacers give no sub-layout and end their
    // branch as a null root. Only a layout that holds w itself counts, and if that holder is not a
    // box layout (a grid, say) the search gives null instead of looking further.
    if (!root) return nullptr;
    if (root->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(root);
    for (int i = 0; i < root->count(); ++i)
        if (QBoxLayout* found = LayoutHolding(root->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

// An editable sample box holding one block per list entry, plain text only, with no wrapping and
// no undo history.
QTextEdit* SampleEdit(QWidget* parent, const char* name, const QStringList& lines) {
    auto* e = new QTextEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAcceptRichText(false);
    e->setLineWrapMode(QTextEdit::NoWrap);
    e->setUndoRedoEnabled(false);
    e->setPlainText(lines.join(QLatin1Char('\n')));
    return e;
}

// The text is written plain: no mark or style of the old text carries over (setPlainText
// would give the whole text the format at the caret).
void SetPlainText(QTextEdit* edit, const QString& text) {
    edit->setCurrentCharFormat(QTextCharFormat());
    edit->setPlainText(text);
}

// Brings a range inside the text so cursor positions stay valid. With 10 characters
// (characterCount 11), start 8 and length 5 become length 2. Start -3 becomes 0, and start 15
// becomes 10 with length 0.
void Clamp(const QTextEdit* edit, int* start, int* length) {
    const int n = edit->document()->characterCount() - 1;  // without the closing separator
    *start = std::clamp(*start, 0, n);
    *length = std::clamp(*length, 0, n - *start);
}

}  // namespace

// --- the window as the event table's view ----------------------------------------------------

int TSpeechWindowView::ActivePage() const { return w_->cxPageControl1->currentIndex(); }
bool TSpeechWindowView::WordLabelMode() const { return w_->G.WordLabelMode; }
void TSpeechWindowView::SetStreamActive(bool active) { w_->G.SpeechStreamActive = active; }

// SampleList holds the sample edit that Play last spoke from, so this part follows the IPA or
// Oxford tab chosen then.
QTextEdit* TSpeechWindowView::Edit(SpeechPart part) const {
    switch (part) {
        case SpeechPart::LbIPA: return nullptr;
        case SpeechPart::MemoIPA: return w_->MemoIPA;
        case SpeechPart::RaText: return w_->RaText;
        case SpeechPart::SampleList: return w_->SampleList;
        case SpeechPart::PhonIPA: return w_->PhonIPA;
        case SpeechPart::PhonENG: return w_->PhonENG;
    }
    return nullptr;
}

// Replacing the text also removes every spoken colour and italic in the edit, through
// SetPlainText.
void TSpeechWindowView::SetText(SpeechPart part, const QString& text) {
    if (part == SpeechPart::LbIPA) w_->LbIPA->setText(text);
    else if (QTextEdit* e = Edit(part)) SetPlainText(e, text);
}

// The whole text is written back, as the displays always did: marks made in it are gone.
void TSpeechWindowView::Append(SpeechPart part, const QString& text) {
    if (part == SpeechPart::LbIPA) w_->LbIPA->setText(w_->LbIPA->text() + text);
    else if (QTextEdit* e = Edit(part)) SetPlainText(e, e->toPlainText() + text);
}

// The length that marks are measured against: the label's string size, or the document's
// characters without its closing separator. A part without an edit counts as 0.
int TSpeechWindowView::TextLength(SpeechPart part) const {
    if (part == SpeechPart::LbIPA) return int(w_->LbIPA->text().size());
    const QTextEdit* e = Edit(part);
    return e ? e->document()->characterCount() - 1 : 0;
}

// The edit can be null (the label, or no sample list yet); the window's method then does nothing.
void TSpeechWindowView::MarkSpokenRange(SpeechPart part, int start, int length) {
    w_->MarkSpokenRange(Edit(part), start, length);
}

void TSpeechWindowView::SetRangeStyle(SpeechPart part, int start, int length, bool italic) {
    w_->SetRangeStyle(Edit(part), start, length, italic);
}

// Sets the default format on every character, so colours and italics go while the text stays.
void TSpeechWindowView::ClearSpokenMarks(SpeechPart part) {
    QTextEdit* e = Edit(part);
    if (!e) return;
    QTextCursor all(e->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(QTextCharFormat());
}

void TSpeechWindowView::Progress(const QString& line) { w_->AddProgressLine(line); }
void TSpeechWindowView::Trace(const QString& text) { w_->MemoShowAdd(text); }
void TSpeechWindowView::BlinkWordLight() { w_->StateIndicator_OnOff(3); }

void TSpeechWindowView::ShowViseme(int visemeId) {
    // Without a lips window the viseme is dropped.
    if (w_->FLips) w_->FLips->UpdatePictureField(visemeId);
}

// The same level goes to both meters; the Phonetic page's bar takes 0 to 100.
void TSpeechWindowView::SetAudioLevel(int level) {
    w_->ProgressBar->setValue(level);
    w_->cxProgressBar1->setValue(level);
}

// --- building ------------------------------------------------------------------------------

void Tf_VornSozluk_00::BuildSpeechControls() {
    // The view is made first because the event table is given raw pointers to it and to
    // G.IpaSymbols, before the table is connected to FSpVoice.
    FSpeechView = std::make_unique<TSpeechWindowView>(this);
    FEventTable = std::make_unique<SpeechEventTable>(FSpeechView.get(), &G.IpaSymbols);
    FEventTable->Connect(FSpVoice, this);

    // Play, Pause and Stop at the left of the description bar, which names the speaker.
    auto* bar = new QHBoxLayout(lbDescription);
    // The layout is put on the description label itself, so the three buttons sit inside it; the
    // stretch after them keeps them at its left.
    bar->setContentsMargins(4, 0, 4, 0);
    bar->setSpacing(0);
    btnPlay = BarButton(lbDescription, "btnPlay", QStyle::SP_MediaPlay, QStringLiteral("Play voice"));
    btnPause = BarButton(lbDescription, "btnPause", QStyle::SP_MediaPause, QStringLiteral("Pause voice"));
    btnStop = BarButton(lbDescription, "btnStop", QStyle::SP_MediaStop, QStringLiteral("Stop voice"));
    bar->addWidget(btnPlay);
    bar->addWidget(btnPause);
    bar->addWidget(btnStop);
    bar->addStretch(1);
    connect(btnPlay, &QToolButton::clicked, this, [this] { btnPlayClick(); });
    connect(btnPause, &QToolButton::clicked, this, [this] { btnPauseClick(); });
    connect(btnStop, &QToolButton::clicked, this, [this] { btnStopClick(); });
    // The label has no click signal. The pointing cursor hints at one, and eventFilter turns a
    // left-button release on it into lbDescriptionClick.
    lbDescription->setToolTip(QStringLiteral("Select voice"));
    lbDescription->setCursor(Qt::PointingHandCursor);
    lbDescription->installEventFilter(this);

    // The Words page: a "Voice" button beside the word label and beside the meaning text, and
    // the phonetic memo under the meaning text.
    LbIPA->setTextFormat(Qt::PlainText);
    // What these show is data or is set by code.
    for (QObject* o : {static_cast<QObject*>(lbWord), static_cast<QObject*>(LbIPA),
                       static_cast<QObject*>(lbDescription), static_cast<QObject*>(lbHistSay),
                       static_cast<QObject*>(lbGridInfo)})
        TInterfaceTexts::MarkDynamic(o, {QStringLiteral("text")});
    TInterfaceTexts::MarkDynamic(this, {QStringLiteral("windowTitle")});
    // A left release on the word label reaches eventFilter, which calls lbWordClick and still lets
    // the label have the event.
    lbWord->installEventFilter(this);
    // Both Voice buttons are made on the parent of the widget they join, so the rows built below
    // can hold them side by side.
    cxButtonReadWord = new QPushButton(QStringLiteral("Voice"), lbWord->parentWidget());
    cxButtonReadWord->setObjectName(QStringLiteral("cxButtonReadWord"));
    cxButtonReadWord->setToolTip(QStringLiteral("Click for reading."));
    connect(cxButtonReadWord, &QPushButton::clicked, this, [this] { lbWordClick(); });
    v_raText = new QPushButton(QStringLiteral("Voice"), RaText->parentWidget());
    v_raText->setObjectName(QStringLiteral("v_raText"));
    connect(v_raText, &QPushButton::clicked, this, [this] { v_raTextClick(); });
    // The phonetic memo is read-only to the user and capped at 90 pixels. It goes under the
    // meaning text when the layout below is found.
    MemoIPA = new QTextEdit(RaText->parentWidget());
    MemoIPA->setObjectName(QStringLiteral("MemoIPA"));
    MemoIPA->setReadOnly(true);
    MemoIPA->setAcceptRichText(false);
    MemoIPA->setMaximumHeight(90);
    // If the word label sits directly in a box layout, it is taken out and a row of button and
    // label goes in at the same index, so the column keeps its order. With at 2 the row lands at
    // 2, as removing the label shifts nothing before it. When no such layout is found the button
    // stays outside any layout.
    if (QBoxLayout* column = LayoutHolding(lbWord->parentWidget()->layout(), lbWord)) {
        const int at = column->indexOf(lbWord);
        column->removeWidget(lbWord);
        auto* row = new QHBoxLayout;
        row->addWidget(cxButtonReadWord);
        row->addWidget(lbWord, 1);
        column->insertLayout(at, row);
    }
    if (QBoxLayout* column = LayoutHolding(RaText->parentWidget()->layout(), RaText)) {
        const int at = column->indexOf(RaText);
        // The stretch is read before removal, which loses it, and is given to the new row. MemoIPA
        // then goes right after that row, at at + 1.
        const int stretch = column->stretch(at);
        column->removeWidget(RaText);
        auto* row = new QHBoxLayout;
        row->addWidget(v_raText, 0, Qt::AlignTop);
        row->addWidget(RaText, 1);
        column->insertLayout(at, row, stretch);
        column->insertWidget(at + 1, MemoIPA);
    }

    // "Show lips window" on the "General checks" page, before the mode group.
    cbLipsShow = new TWrapCheckBox(QStringLiteral("Show lips window"), tsGeneral);
    cbLipsShow->setObjectName(QStringLiteral("cbLipsShow"));
    cbLipsShow->setToolTip(QStringLiteral("Lips movements show"));
    connect(cbLipsShow, &QCheckBox::clicked, this, [this] { cbLipsShowClick(); });
    // If ModeGrp is not in this layout indexOf gives -1, and std::max turns it into 0, so the box
    // goes first. A page whose layout is not a box layout gets no placement for it.
    if (auto* general = qobject_cast<QBoxLayout*>(tsGeneral->layout()))
        general->insertWidget(std::max(0, general->indexOf(ModeGrp)), cbLipsShow);

    // bRate is handled through tbRate, which BuildPhoneticPage makes, so that page must be built
    // before bRate's value can change.
    connect(bRate, &QSlider::valueChanged, this, [this] { tbRate_PropertiesChange(bRate); });
}

// The page is made without a parent and is not added to any tab control here. Its voice list,
// sliders, meters and logs are the widgets the speech code below writes to.
void Tf_VornSozluk_00::BuildPhoneticPage() {
    tsPhonetic = new QWidget;
    tsPhonetic->setObjectName(QStringLiteral("tsPhonetic"));
    auto* page = new QHBoxLayout(tsPhonetic);

    auto* left = new QWidget(tsPhonetic);
    left->setMaximumWidth(380);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    cbVoices = new QComboBox(left);
    cbVoices->setObjectName(QStringLiteral("cbVoices"));
    cbVoices->setEditable(false);
    TInterfaceTexts::MarkDynamic(cbVoices, {QStringLiteral("item")});
    // activated fires only on a user's choice, not on setCurrentIndex, so code that picks a voice
    // calls cbVoicesChange itself, as SpeechCreate does.
    connect(cbVoices, &QComboBox::activated, this, [this] { cbVoicesChange(); });
    lstEngineInfo = new QListWidget(left);
    lstEngineInfo->setObjectName(QStringLiteral("lstEngineInfo"));
    lstEngineInfo->setMaximumHeight(150);

    // A page step the size of the tick interval makes a click beside the handle jump one tick.
    const auto slider = [&](const char* name, int lo, int hi, int tick) {
        auto* s = new QSlider(Qt::Horizontal, left);
        s->setObjectName(QLatin1String(name));
        s->setRange(lo, hi);
        s->setTickInterval(tick);
        s->setPageStep(tick);
        s->setTickPosition(QSlider::TicksBelow);
        return s;
    };
    tbRate = slider("tbRate", SpeechEngine::kMinRate, SpeechEngine::kMaxRate, 2);
    tbVolume = slider("tbVolume", SpeechEngine::kMinVolume, SpeechEngine::kMaxVolume, 20);
    // This is set before the signal is connected, so neither the engine nor the value label hears
    // it. The labels start from their literal texts and follow from the first change.
    tbVolume->setValue(SpeechEngine::kMaxVolume);
    auto* rateValue = new QLabel(QStringLiteral("0"), left);
    auto* volumeValue = new QLabel(QStringLiteral("100"), left);
    for (QLabel* l : {rateValue, volumeValue}) l->setMinimumWidth(28);
    // Each slider updates its number label before passing the value to the engine.
    connect(tbRate, &QSlider::valueChanged, this, [this, rateValue](int v) {
        rateValue->setNum(v);
        tbRate_PropertiesChange(tbRate);
    });
    connect(tbVolume, &QSlider::valueChanged, this, [this, volumeValue](int v) {
        volumeValue->setNum(v);
        tbVolume_PropertiesChange();
    });

    ProgressBar = new QProgressBar(left);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    lstProgress = new QListWidget(left);
    lstProgress->setObjectName(QStringLiteral("lstProgress"));
    lstProgress->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse clicks in a list land on its viewport, so the double-click that clears the log is
    // caught there.
    lstProgress->viewport()->installEventFilter(this);

    // Adds one row to the left column: the caption, the control taking all spare width, and an
    // optional value label at the end.
    const auto labelled = [&](const QString& caption, QWidget* w, QWidget* value = nullptr) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(caption, left);
        l->setBuddy(w);  // the control's accessible name
        l->setMinimumWidth(64);
        row->addWidget(l);
        row->addWidget(w, 1);
        if (value) row->addWidget(value);
        column->addLayout(row);
    };
    labelled(QStringLiteral("Voices"), cbVoices);
    column->addWidget(lstEngineInfo);
    labelled(QStringLiteral("Rate"), tbRate, rateValue);
    labelled(QStringLiteral("Volume"), tbVolume, volumeValue);
    labelled(QStringLiteral("VU Meter"), ProgressBar);
    column->addWidget(lstProgress, 1);
    page->addWidget(left);

    // The phonetic edits take the top third of the splitter's height and the sample tabs the
    // bottom two thirds, by stretch factors 1 and 2.
    auto* split = new QSplitter(Qt::Vertical, tsPhonetic);
    split->setObjectName(QStringLiteral("splitPhonetic"));
    auto* phon = new QWidget(split);
    auto* phonRow = new QHBoxLayout(phon);
    phonRow->setContentsMargins(0, 0, 0, 0);
    PhonIPA = new QTextEdit(phon);
    PhonIPA->setObjectName(QStringLiteral("PhonIPA"));
    PhonENG = new QTextEdit(phon);
    PhonENG->setObjectName(QStringLiteral("PhonENG"));
    PhonENG->setReadOnly(true);
    for (QTextEdit* e : {PhonIPA, PhonENG}) {
        e->setAcceptRichText(false);
        e->setUndoRedoEnabled(false);
        QFont f = e->font();
        f.setPointSize(12);
        e->setFont(f);
        phonRow->addWidget(e);
    }
    split->addWidget(phon);
    cxPageControl3 = new QTabWidget(split);
    cxPageControl3->setObjectName(QStringLiteral("cxPageControl3"));
    rbText = SampleEdit(cxPageControl3, "rbText", IpaSampleLines());
    rbText->setToolTip(QStringLiteral("Double click for IPA / oxford vowels"));
    roText = SampleEdit(cxPageControl3, "roText", OxfordSampleLines());
    cxPageControl3->addTab(rbText, QStringLiteral("IPA"));
    cxPageControl3->addTab(roText, QStringLiteral("Oxford"));
    // FPage3Index is the last accepted tab. A change that the page guard refuses is undone with
    // signals blocked, so setting the old index does not come back into this handler and
    // FPage3Index stays unchanged.
    connect(cxPageControl3, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == FPage3Index) return;
        if (!PageChangeAllowed()) {
            const QSignalBlocker block(cxPageControl3);
            cxPageControl3->setCurrentIndex(FPage3Index);
            return;
        }
        FPage3Index = page;
    });
    split->addWidget(cxPageControl3);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    page->addWidget(split, 1);
}

// The speech part of the window's creation.
void Tf_VornSozluk_00::SpeechCreate() {
    // Each voice's item holds its index in FSpVoice->voices(). cbVoicesChange and ShowEngineVoice
    // use that index to match combo and engine, so they rely on that list keeping its order.
    AddProgressLine(txtLogEnumerating);
    cbVoices->clear();
    const QList<VoiceToken> voices = FSpVoice->voices();
    for (int i = 0; i < voices.size(); ++i) cbVoices->addItem(voices[i].description, i);
    // The first voice is chosen here because a programmatic index change does not emit activated.
    // With no voices the engine keeps its own.
    if (cbVoices->count() > 0) {
        cbVoices->setCurrentIndex(0);
        cbVoicesChange();
    }
    AddProgressLine(txtLogEnumerated);
    AddProgressLine(txtLogChecking);
    // The sliders take the engine's current rate and volume. A value that differs from the
    // slider's fires valueChanged, which sends it back to the engine.
    tbRate->setValue(FSpVoice->rate());
    tbVolume->setValue(FSpVoice->volume());
    AddProgressLine(txtLogChecked);
}

// --- voice list, rate, volume, progress log ------------------------------------------------

void Tf_VornSozluk_00::AddProgressLine(const QString& text) {
    // Lines written before the Phonetic page exists are dropped. Making the new row current
    // scrolls the log to it.
    if (!lstProgress) return;
    lstProgress->addItem(text);
    lstProgress->setCurrentRow(lstProgress->count() - 1);
}

// A line of the program's own: it keeps its text's name, so that it follows a new language.
void Tf_VornSozluk_00::AddProgressLine(const ProgramText& text) {
    AddProgressLine(Tx(text));
    // The text's address goes into UserRole so RetranslateSpeechTexts can find it again. It is
    // dereferenced later, so only texts that live as long as the list may be passed. Lines added
    // as plain strings carry no such data.
    if (lstProgress) lstProgress->item(lstProgress->count() - 1)->setData(Qt::UserRole, QVariant::fromValue(quintptr(&text)));
}

void Tf_VornSozluk_00::RetranslateSpeechTexts() {
    // Items with no stored address read as 0 and keep their text. The rest are rewritten in the
    // current language, then the voice attributes are refilled.
    for (int i = 0; lstProgress && i < lstProgress->count(); ++i)
        if (const auto text = lstProgress->item(i)->data(Qt::UserRole).value<quintptr>())
            lstProgress->item(i)->setText(Tx(*reinterpret_cast<const ProgramText*>(text)));
    FillEngineInfo();
}

// Clears every line, the translated ones as well.
void Tf_VornSozluk_00::lstProgressDblClick() { lstProgress->clear(); }

void Tf_VornSozluk_00::cbVoicesChange() {
    const int item = cbVoices->currentIndex();
    // The item's data is an index into voices(), so item 2 holding data 2 selects voices()[2].
    // value() gives an empty token for a stale index, and the attribute list is then cleared
    // rather than read past the list.
    const VoiceToken t =
        item < 0 ? VoiceToken() : FSpVoice->voices().value(cbVoices->itemData(item).toInt());
    if (t.isNull()) {
        lstEngineInfo->clear();
        return;
    }
    FSpVoice->setVoice(t);
    ShowEngineVoice();
}

// Brings the combo box into line with the engine's current voice, then shows its attributes and
// the speaker name. A voice not found in voices() gives findData(-1), which matches no item, and
// the combo keeps its selection.
void Tf_VornSozluk_00::ShowEngineVoice() {
    lstEngineInfo->clear();
    const VoiceToken t = FSpVoice->voice();
    if (t.isNull()) return;
    const int item = cbVoices->findData(int(FSpVoice->voices().indexOf(t)));
    if (item >= 0) cbVoices->setCurrentIndex(item);
    FillEngineInfo();
    ShowSpeaker(t.description);
}

// The voice's attributes on the Phonetic page, captions and the engine's words for age and
// gender in the interface language.
void Tf_VornSozluk_00::FillEngineInfo() {
    lstEngineInfo->clear();
    // With no engine or no voice the list stays empty.
    const VoiceToken t = FSpVoice ? FSpVoice->voice() : VoiceToken();
    if (t.isNull()) return;
    // Only values equal to the English text of Male, Female or Adult are translated; any other
    // attribute value is shown as the engine gives it.
    const auto value = [&](const char* attribute) {
        const QString v = t.attribute(QLatin1String(attribute));
        for (const ProgramText* word : {&txtVoiceMale, &txtVoiceFemale, &txtVoiceAdult})
            if (v == word->english()) return Tx(*word);
        return v;
    };
    const auto line = [&](const ProgramText& caption, const QString& v) {
        lstEngineInfo->addItem(Tx(caption) + v + QLatin1Char(' '));
    };
    line(txtVoiceSpeaker, value("Name"));
    line(txtVoiceVendor, value("Vendor"));
    line(txtVoiceVersion, value("Version"));
    line(txtVoiceAge, value("Age"));
    line(txtVoiceGender, value("Gender"));
    line(txtVoiceLanguage, value("Language"));
    // The voice's id is shown as it stands, without translation.
    line(txtVoiceRegKey, t.id);
}

void Tf_VornSozluk_00::lbDescriptionClick() {
    cxPageControl1->setCurrentIndex(1);
    // The popup opens only when index 1 is current afterwards, so a refused page change opens
    // nothing.
    if (cxPageControl1->currentIndex() == 1) cbVoices->showPopup();
}

// sender is bRate or tbRate. From bRate, the engine takes the rate and tbRate is moved to match;
// tbRate's own valueChanged then updates its label and runs this again with tbRate. From tbRate,
// setting tbRate to its own value changes nothing, so there is no loop.
void Tf_VornSozluk_00::tbRate_PropertiesChange(QSlider* sender) {
    FSpVoice->setRate(sender->value());
    tbRate->setValue(sender->value());
}

void Tf_VornSozluk_00::tbVolume_PropertiesChange() { FSpVoice->setVolume(tbVolume->value()); }

// --- Play, Pause, Stop ---------------------------------------------------------------------

void Tf_VornSozluk_00::btnPlayClick() {
    // Paused speech is resumed before anything else, so Play after Pause continues instead of
    // starting the chosen text anew.
    if (VoicePaused) {
        FSpVoice->resume();
        VoicePaused = false;
    } else if (cxPageControl1->currentIndex() != 0) {
        // Off the Words page (index 0) the visible sample tab is spoken: tab 0 is rbText, any
        // other is roText. SampleList remembers it so the speech events mark that edit.
        SampleList = cxPageControl3->currentIndex() != 0 ? roText : rbText;
        FSpVoice->speak(SampleList->toPlainText());
        ShowActedVoice(FSpVoice->voice().attribute(QStringLiteral("Name")));
    } else if (G.WordLabelMode) {
        // On the Words page in word-label mode the label's text is spoken as it stands. Otherwise
        // the meaning text is shown and spoken through v_raTextClick.
        FSpVoice->speak(lbWord->text());
    } else {
        v_raTextClick();
    }
}

// pause is sent only once however often the button is pressed; the flag then makes Play and Stop
// resume first.
void Tf_VornSozluk_00::btnPauseClick() {
    if (!VoicePaused) FSpVoice->pause();
    VoicePaused = true;
}

void Tf_VornSozluk_00::btnStopClick() {
    // Resuming before skipping leaves VoicePaused false, so the next Play speaks anew instead of
    // resuming something skipped.
    if (VoicePaused) {
        FSpVoice->resume();
        VoicePaused = false;
    }
    FSpVoice->skipAll();
}

// --- marking -------------------------------------------------------------------------------

void Tf_VornSozluk_00::MarkSpokenRange(QTextEdit* edit, int start, int length) {
    // A null edit (the label, or no sample list) is not marked.
    if (!edit) return;
    bool holdsWord = false;
    // The word test runs only on the Words page with a focused record, on the range as the engine
    // gave it, before Clamp. A spoken piece holding the record's NAME is painted markRed, any
    // other spokenGreen.
    if (cxPageControl1->currentIndex() == 0)
        if (const TSozcuk* r = FocusedRecord())
            holdsWord = SpokenPieceHoldsWord(edit->toPlainText(), start, length, r->NAME());
    Clamp(edit, &start, &length);
    QTextCursor range(edit->document());
    range.setPosition(start);
    range.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    const look::FixedColours& colours = TcxLookAndFeelController::Fixed();
    f.setForeground(ToQColor(holdsWord ? colours.markRed : colours.spokenGreen));
    // Merging changes only the colour, so italics set by SetRangeStyle stay.
    range.mergeCharFormat(f);
    // The colour shows the spoken word (a selection would paint over it); the text scrolls to
    // it, the caret stays where the user left it.
    QTextCursor at(edit->document());
    // Scrolls by just enough to bring the end of the range into view. With a 200-pixel viewport
    // and the range's line ending at 230, the bar moves down 30; a line starting at -15 moves it
    // up 15.
    at.setPosition(start + length);
    const QRect r = edit->cursorRect(at);
    QScrollBar* bar = edit->verticalScrollBar();
    if (r.top() < 0) bar->setValue(bar->value() + r.top());
    else if (r.bottom() > edit->viewport()->height())
        bar->setValue(bar->value() + r.bottom() - edit->viewport()->height());
}

// Merges only the italic flag over the clamped range, so spoken colours stay; a null edit is
// skipped.
void Tf_VornSozluk_00::SetRangeStyle(QTextEdit* edit, int start, int length, bool italic) {
    if (!edit) return;
    Clamp(edit, &start, &length);
    QTextCursor range(edit->document());
    range.setPosition(start);
    range.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontItalic(italic);
    range.mergeCharFormat(f);
}

// --- page guard ----------------------------------------------------------------------------

bool Tf_VornSozluk_00::PageChangeAllowed() const {
    // Both tab controls refuse a page change while speech streams (the flag the event table sets
    // through SetStreamActive) or while Timer_hist runs.
    return !G.SpeechStreamActive && !Timer_hist->isActive();
}

void Tf_VornSozluk_00::cxPageControl1Change() {
    const int page = cxPageControl1->currentIndex();
    // A change to the same page, or one made while FPageForced is set, goes through even during
    // speech.
    if (page != FPage1Index && !FPageForced && !PageChangeAllowed()) {
        // The old page is put back with signals blocked so this handler is not entered again. The
        // base handler does not run and FPage1Index stays.
        const QSignalBlocker block(cxPageControl1);
        cxPageControl1->setCurrentIndex(FPage1Index);
        return;
    }
    FPage1Index = page;
    Tf_VornSozluk::cxPageControl1Change();
    // The review page reloads each time it becomes current.
    if (tsReview && cxPageControl1->currentWidget() == tsReview) tsReview->Reload();
}

// --- speaking the word label and the meaning text ------------------------------------------

void Tf_VornSozluk_00::Oku_pr_sr() {
    const TSozcuk* r = FocusedRecord();
    if (!r) return;
    // The primary side records history before speaking with the primary voice. The secondary side
    // speaks with the secondary voice and records history only when cb_histTurkish is checked.
    // Neither does nothing.
    switch (WordSideOf(r->TRANSLANG(), G.DictionaryName)) {
        case WordSide::Primary:
            HistKayit();
            VoiceReadVoiceID(G.DictVoice_pr_name, lbWord->text());
            break;
        case WordSide::Secondary:
            VoiceReadVoiceID(G.DictVoice_sr_name, lbWord->text());
            if (cb_histTurkish->isChecked()) HistKayit();
            break;
        case WordSide::Neither: break;
    }
}

// Speaks the meaning text with the voice of the translation's side, taken from TRANSLANG from its
// fourth character on. It records no history.
void Tf_VornSozluk_00::Oku_pr_sr_inv() {
    const TSozcuk* r = FocusedRecord();
    if (!r) return;
    // The translation's language: characters 4-5 of the word's direction code.
    switch (WordSideOf(QStringView(r->TRANSLANG()).mid(3), G.DictionaryName)) {
        case WordSide::Primary: VoiceReadVoiceID(G.DictVoice_pr_name, RaText->toPlainText()); break;
        case WordSide::Secondary: VoiceReadVoiceID(G.DictVoice_sr_name, RaText->toPlainText()); break;
        case WordSide::Neither: break;
    }
}

void Tf_VornSozluk_00::lbWordClick() {
    const TSozcuk* r = FocusedRecord();
    const QString caption = lbWord->text();
    // When the label shows something other than the focused record's name, that text is looked up
    // instead of spoken: label run with record ran searches for run. A non-empty label with no
    // record also searches. An empty label with no record reaches Oku_pr_sr, which returns at
    // once.
    if ((r ? r->NAME() : QString()) != caption) {
        AraSozcuk(caption, false);
        return;
    }
    Oku_pr_sr();
}

void Tf_VornSozluk_00::v_raTextClick() {
    // Leaves word-label mode, so Play and the speech events treat the meaning text as what is
    // spoken.
    G.WordLabelMode = false;
    RaText->setFocus();
    const TSozcuk* r = FocusedRecord();
    QString memo = r ? r->MemoSTR() : QString();
    memo.replace(QLatin1Char('\r'), QLatin1Char('\n'));  // one character each: positions hold
    ShowMeaning(std::move(memo));
    Oku_pr_sr_inv();
    // The separator is appended after speaking has been started. Writing the whole memo back also
    // clears any marks in it.
    SetPlainText(MemoIPA, MemoIPA->toPlainText() + QStringLiteral("\n --- Fonetik okunuş --- \n"));
}

// --- lips window, mouse --------------------------------------------------------------------

void Tf_VornSozluk_00::cbLipsShowClick() {
    // Without a lips window the box changes state but nothing is shown or hidden. When
    // TFormViewProps restores this box to the other state it emits clicked, which also comes here.
    if (!FLips) return;
    if (cbLipsShow->isChecked()) FLips->ShowLipsWindow();
    else FLips->hide();
}

bool Tf_VornSozluk_00::eventFilter(QObject* watched, QEvent* event) {
    const auto leftRelease = [event] {
        return event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    };
    // A release on the word label returns false so the label still gets it. A release on the
    // description label is consumed after lbDescriptionClick, and a double-click in the progress
    // log clears it and is consumed. Anything else goes to the base class.
    if (watched == lbWord && leftRelease()) {
        lbWordClick();
        return false;
    }
    if (watched == lbDescription && leftRelease()) {
        lbDescriptionClick();
        return true;
    }
    if (lstProgress && watched == lstProgress->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        lstProgressDblClick();
        return true;
    }
    return Tf_VornSozluk::eventFilter(watched, event);
}

}  // namespace vorn
