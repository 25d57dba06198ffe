#include "VornSozluk00.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QCoreApplication>
#include <QTranslator>
#include <QTreeView>

#include "AccessibleNames.h"
#include "EspeakEngine.h"
#include "LocalizationRes.h"
#include "ProgramTexts.h"
#include "TranslationTable.h"
#include "MemTableModel.h"
#include "SpeechPages.h"
#include "QivSozlUtils.h"
#include "Lookup.h"
#include "QivWindow.h"
#include "Widgets.h"
#include "WordDisplay.h"
#include "GridViewSearch.h"
#include <QListWidget>

namespace vorn {

namespace {
VORN_TEXT(txtLoadedAt, "Loaded : ");
VORN_TEXT(txtSpeakerNow, "Speaker : %1    ");
VORN_TEXT(txtActedVoiceNow, "Acted voice : + %1 ");
}  // namespace

Tf_VornSozluk_00::Tf_VornSozluk_00(TWindowEnv env, QWidget* parent)
    : Tf_VornSozluk(std::move(env), parent) {
    setObjectName(QStringLiteral("f_VornSozluk_00"));
    setWindowTitle(QStringLiteral("Vorn sözlük"));
    setWindowIcon(AppIcon());
    if (TMenuItemDesc* file = mmMain.Find(QStringLiteral("miFile"))) file->caption = QStringLiteral("&File");
    if (TMenuItemDesc* exit = mmMain.Find(QStringLiteral("miExit"))) exit->caption = QStringLiteral("E&xit");

    // The speech engine lives as long as the window; its events are handled from the start.
    FSpVoice = FEnv.speech;
    if (!FSpVoice) {
        FOwnEngine = std::make_unique<EspeakEngine>();
        FSpVoice = FOwnEngine.get();
    }
    BuildSpeechControls();
    BuildPhoneticPage();
    // The translatable texts: main's registry with the custom strings, or one of the window's own.
    FRegistry = FEnv.registry;
    if (!FRegistry) {
        FOwnRegistry = std::make_unique<ResourceStringRegistry>();
        FOwnCustomStrings = std::make_unique<CustomResourceStringsRegistration>(*FOwnRegistry);
        FRegistry = FOwnRegistry.get();
    }
    cxLocalizer1 = new TLocalizer(FRegistry, this);
    cxLocalizer1->setObjectName(QStringLiteral("cxLocalizer1"));
    SetInterfaceLocalizer(cxLocalizer1);
    BuildLocalizationPage();
    BuildUserTranslationGrid();
    BuildReadNumberPage();
    cxPageControl1->addTab(tsPhonetic, QStringLiteral("Phonetic"));
    cxPageControl1->addTab(tsLocalization, QStringLiteral("Localization"));
    BuildReviewPage();
    cxPageControl1->addTab(tsReview, QStringLiteral("Review"));
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(Timer_teach, &QTimer::timeout, this, [this] { Timer_teachTimer(); });
    GiveAccessibleNames(this);
    resize(1100, 760);
}

Tf_VornSozluk_00::~Tf_VornSozluk_00() {
    // No engine event may reach the window's parts while they are being taken down.
    if (FSpVoice) FSpVoice->disconnect(this);
    // Nor the number field's leaving, which closing the window still sends after this.
    if (edNumber) edNumber->disconnect(this);
    // The window stops listening to the translations; the interface texts leave the registry.
    cxLocalizer1->disconnect(this);
    if (InterfaceLocalizer() == cxLocalizer1) SetInterfaceLocalizer(nullptr);
    FRegistry->unregisterProduct(QString::fromUtf8(kInterfaceTextsProduct));
    if (FQtTranslator) QCoreApplication::removeTranslator(FQtTranslator.get());
    cxGrid1DBTableView3->setModel(nullptr);
    // The tables die with the dictionary window's members, before the widgets: the grids of
    // the Localization page must not ask their models for rows after that.
    for (QTableView* view : {cxGrid1DBTableView1, cxGrid1DBTableView2})
        if (view) view->setModel(nullptr);
    delete FLexionModel;
    FLexionModel = nullptr;
    delete FLanguageModel;
    FLanguageModel = nullptr;
}

void Tf_VornSozluk_00::BuildReviewPage() {
    TReviewHost host;
    host.dictionaryName = [this] { return G.DictionaryName; };
    host.history = [this] {
        QStringList words;
        for (int i = 0; i < HistChro->count(); ++i) words << HistChro->item(i)->text();
        return words;
    };
    // The card's word becomes the grid's focused row; its meanings, when the grid has it.
    host.showWord = [this](const QString& word) {
        if (!FSearch) return QString();
        FSearch->Reset();
        if (!FSearch->Locate(ItemNAME, word)) return QString();
        const TSozcuk* r = FocusedRecord();
        return r && r->NAME().compare(word, Qt::CaseInsensitive) == 0 ? r->MemoSTR() : QString();
    };
    // In the voice of the word's language, as the word panel speaks; a review records no look-up.
    const auto secondary = [this] {
        const TSozcuk* r = FocusedRecord();
        return r && WordSideOf(r->TRANSLANG(), G.DictionaryName) == WordSide::Secondary;
    };
    host.speak = [this, secondary](const QString& word) {
        VoiceReadVoiceID(secondary() ? G.DictVoice_sr_name : G.DictVoice_pr_name, word);
    };
    // The same voice's IPA, synthesised into memory (nothing is heard), as the Anki deck has it.
    host.transcription = [this, secondary](const QString& word) {
        const QString voice = secondary() ? WordRecorder::voiceFor(G.DictVoice_sr_name, G.DictLang_ID_sr)
                                          : WordRecorder::voiceFor(G.DictVoice_pr_name, G.DictLang_ID_pr);
        if (voice.isEmpty() || !WordRecorder::available()) return QString();
        if (!FReviewRecorder) FReviewRecorder = std::make_unique<WordRecorder>();
        return FReviewRecorder->record(word, voice).ipa;
    };
    host.now = [this] { return FEnv.clock ? FEnv.clock() : QDateTime::currentDateTimeUtc(); };
    host.locale = [this] {
        const int index = cxLocalizer1->languageIndex();
        const QString name = index < 0 ? QString() : LocaleNameOf(cxLocalizer1->language(index).localeId);
        return name.isEmpty() ? QLocale() : QLocale(name);
    };
    host.askYesNo = [this](const QString& q) { return Dialogs().AskYesNo(this, q); };
    host.showError = [this](const QString& m) { Dialogs().ShowError(this, m); };
    tsReview = new TReviewPage(std::move(host));
}

Status Tf_VornSozluk_00::FormCreate() {
    const Status created = Tf_VornSozluk::FormCreate();
    // The grids of the Localization page show the tables as far as they were read.
    FLexionModel->Reload();
    FLanguageModel->Reload();
    RefreshTestButtons();
    cxGrid1DBTableView1->resizeColumnsToContents();
    cxGrid1DBTableView2->resizeColumnsToContents();
    if (!created) return created;
    TeachStep = 0;
    SpeechCreate();
    G.IpaSymbols = BuildIpaTable();
    return Localizer_params(QStringLiteral("Localization/LanguagesANSI.ini"));
}

void Tf_VornSozluk_00::showEvent(QShowEvent* event) {
    Tf_VornSozluk::showEvent(event);
    if (G.FormShownOnce || !FFirstShow.ok()) return;
    FFirstShow = FormShow();
    if (!FFirstShow) ShowError(FFirstShow.message());
}

Status Tf_VornSozluk_00::FormShow() {
    if (G.FormShownOnce) return Status::Ok();
    cxPageControl1->setCurrentIndex(0);
    cxPageControl2->setCurrentIndex(2);
    FindMenuItemsDictLang();
    RestoreViewProps();
    const TWStringArray checked = FindCheckedMenuItem(this, QStringLiteral("Dictionaries"));
    if (checked.size() == 2)
        if (Status s = Yukle_DataBase(checked[0], checked[1]); !s) return s;
    const TWStringArray language = FindCheckedMenuItem(this, QStringLiteral("Language1"));
    if (language.size() == 2) cxLocalizer1->setLanguageByDisplayName(language[1]);
    FitLocalizationCaptions();  // the look and the language are the window's own by now
    cxGrid->setFocus();
    G.FormShownOnce = true;
    return Status::Ok();
}

void Tf_VornSozluk_00::FindMenuItemsDictLang() {
    FStatusBar->setFixedHeight(24);
    // The panels' texts stay left-aligned: centred, a text cut at both ends could not be read.
    FIndicators->SetSpacing(10);
    if (TStatusPanel* last = dxStatusBarFonks->TextPanel(dxStatusBarFonks->PanelCount() - 1))
    {
        FLoadedAt = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy ")) +
                    QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
        last->setText(Tx(txtLoadedAt) + FLoadedAt);
    }

    // The captions that the program's custom strings give.
    for (const auto& [object, resource] : {std::pair{"miFile", res::sFile1}, {"miExit", res::sClose1},
                                           {"miAbout", res::sHelp}, {"Language1", res::sLanguage1},
                                           {"btnIzle", res::sView}}) {
        QObject* o = findChild<QAction*>(QLatin1String(object));
        if (auto* menu = findChild<QMenu*>(QLatin1String(object))) o = menu->menuAction();
        if (!o) o = findChild<QWidget*>(QLatin1String(object));
        TInterfaceTexts::MarkCustomCaption(o, QLatin1String(resource));
    }
    connect(cxLocalizer1, &TLocalizer::translationChanged, this, &Tf_VornSozluk_00::TranslationChanged,
            Qt::UniqueConnection);
    RegisterInterfaceTexts();
    BuildLanguageMenu();
    BuildDictionariesMenu();
}

void Tf_VornSozluk_00::ShowSpeaker(const QString& description) {
    FSpeaker = description;
    lbDescription->setText(Tx(txtSpeakerNow).arg(FSpeaker));
}

void Tf_VornSozluk_00::SetActedVoice(const ProgramText& text, const QString& voiceName) {
    FActedText = &text;
    FActedVoice = voiceName;
    if (TStatusPanel* p = StatusPanel(6)) p->setText(Tx(text).arg(voiceName));
}

void Tf_VornSozluk_00::ShowActedVoice(const QString& voiceName) { SetActedVoice(txtActedVoiceNow, voiceName); }

void Tf_VornSozluk_00::RetranslateDynamicTexts() {
    Tf_VornSozluk::RetranslateDynamicTexts();
    if (tsReview) tsReview->Retranslate();
    if (!FSpeaker.isEmpty()) ShowSpeaker(FSpeaker);
    if (FActedText) SetActedVoice(*FActedText, FActedVoice);
    RetranslateSpeechTexts();
    if (TStatusPanel* last = dxStatusBarFonks->TextPanel(dxStatusBarFonks->PanelCount() - 1);
        last && !FLoadedAt.isEmpty())
        last->setText(Tx(txtLoadedAt) + FLoadedAt);
}

void Tf_VornSozluk_00::FormKeyDown(QKeyEvent* event) {
    // On the "Review" page Space shows the answer: it does not send the window away.
    const bool reviewing = tsReview && cxPageControl1->currentWidget() == tsReview;
    if (!(reviewing && event->key() == Qt::Key_Space)) Tf_VornSozluk::FormKeyDown(event);
    StopTeach();
}

void Tf_VornSozluk_00::btnSearchClick() {
    if (cxPageControl1->currentIndex() != 0) cxPageControl1->setCurrentIndex(0);
    if (Timer_teach->isActive()) StopTeach();
    else StartTeach();
}

void Tf_VornSozluk_00::StartTeach() {
    const int row = std::max(0, cxGrid->currentIndex().row());
    cxGrid->setCurrentIndex(FFilter->index(row, 0));
    TeachStep = 0;
    RestartTeachSearch();
    Timer_clip->stop();
    Timer_teach->start();
}

void Tf_VornSozluk_00::StopTeach() {
    Timer_teach->stop();
    ApplyWatchRule();
}

void Tf_VornSozluk_00::RestartTeachSearch() {
    cxGrid->setCurrentIndex(FFilter->index(0, std::max(0, cxGrid->currentIndex().column())));
    GridTypeAhead().Cancel();
    TypeAheadSearchFor(QStringLiteral("p"));
}

void Tf_VornSozluk_00::Timer_teachTimer() {
    if (!cxGrid->isVisible() || !GridTypeAhead().Active()) return;
    StateIndicator_OnOff(1);
    if (++TeachStep >= TeachTextLength + 1) StartTeach();  // the demonstration starts over
    if (TeachWordBegins(TeachStep)) RestartTeachSearch();
    const QString typed = TeachTypedText(TeachStep);
    if (typed.isEmpty()) return;
    if (typed != GridTypeAhead().Text()) TypeAheadSearchFor(typed);
    else TypeAheadNext();
}

void Tf_VornSozluk_00::Timer_histTimer() {
    Tf_VornSozluk::Timer_histTimer();
    StateIndicator_OnOff(2);  // the green light blinks once a reading tick
}

void Tf_VornSozluk_00::Timer_clipTimer() {
    Tf_VornSozluk::Timer_clipTimer();
    StateIndicator_OnOff(0);
}

}  // namespace vorn

#include "moc_VornSozluk00.cpp"
