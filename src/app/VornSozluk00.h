#pragma once

// The main window: the dictionary window with the "Phonetic" and "Localization" pages, the
// speech engine and its voices, the speaking rules, number reading, the phonetic symbol table
// and the first showing.

#include <QPointer>
#include <memory>

#include "DlgImage.h"
#include "InterfaceTexts.h"
#include "Localizer.h"
#include "ProgramTexts.h"
#include "ViewProps.h"
#include "ReviewPage.h"
#include "SpeechEventTable.h"
#include "VornSozluk.h"
#include "WordRecorder.h"

class QComboBox;
class QDoubleSpinBox;
class QItemSelectionModel;
class QTranslator;
class QTreeView;

namespace vorn {

class SpeechEngine;
class TMemTableModel;
class TSpeechWindowView;
class TTranslationTable;
class CustomResourceStringsRegistration;

class Tf_VornSozluk_00 : public Tf_VornSozluk {
    Q_OBJECT
public:
    explicit Tf_VornSozluk_00(TWindowEnv env = {}, QWidget* parent = nullptr);
    ~Tf_VornSozluk_00() override;

    // The first showing: menus, the dictionary to open, once per run. A failure here ends the
    // program (the caller shows it and quits).
    Status FormShow();
    bool FirstShowFailed() const { return !FFirstShow.ok(); }
    const Status& FirstShowStatus() const { return FFirstShow; }

    void FindMenuItemsDictLang();
    void Timer_clipTimer() override;
    void Timer_histTimer() override;
    void FormKeyDown(QKeyEvent* event) override;

    // --- teach search ---
    void btnSearchClick();
    void StartTeach();
    void StopTeach();
    void RestartTeachSearch();
    void Timer_teachTimer();

    // --- speech engine, voice list, Phonetic page (SpeechPages.cpp) ---
    SpeechEngine* SpVoice() const { return FSpVoice; }
    void AddProgressLine(const QString& text);
    void AddProgressLine(const ProgramText& text);
    void RetranslateSpeechTexts();  // the log's own lines and the voice's attributes
    void cbVoicesChange();
    // The engine's voice, shown the same everywhere: selected in the voice list, its attributes
    // in the information list, its name in the description bar. Called after every change of
    // the engine's voice.
    void ShowEngineVoice();
    void FillEngineInfo();
    void lbDescriptionClick();
    void tbRate_PropertiesChange(QSlider* sender);
    void tbVolume_PropertiesChange();
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void lstProgressDblClick();
    // Colours the range green (red on the Words page where it holds the focused word) and
    // brings it into view.
    void MarkSpokenRange(QTextEdit* edit, int start, int length);
    void SetRangeStyle(QTextEdit* edit, int start, int length, bool italic);
    // The page guard: no page change while a stream is spoken or a reading session runs.
    bool PageChangeAllowed() const;
    void cxPageControl1Change() override;
    const SpeechEventTable& EventTable() const { return *FEventTable; }

    // --- speaking words and texts (SpeechPages.cpp) ---
    void Oku_pr_sr() override;
    void Oku_pr_sr_inv();
    void lbWordClick();
    void v_raTextClick();

    // --- voices per dictionary, Localization page (LocalizationPage.cpp) ---
    using Tf_VornSozluk::SetVoices_prsr;
    // Also gives the summary line (or "No language setting for <name> found").
    void SetVoices_prsr(const QString& dictName, QString* summary);
    // Speaks text with the first voice whose "Name" is voiceName; "No Voice : - <name> " in
    // status panel 6 and silence when there is none.
    virtual void VoiceReadVoiceID(const QString& voiceName, const QString& text);
    // Speaks text with the first listed voice that fits languageId; a message when none does.
    // Returns the request's stream number, 0 when nothing was spoken.
    int SpeakInLanguage(const QString& languageId, const QString& text);
    void TestVoice(const QString& languageId, const QString& voiceName);
    void LanguageIdChanged(int row, bool primary);
    // The voice names offered for a row (the engine is left with the last of them).
    QStringList VoiceNamePopup(int row, bool primary);
    void VoiceNameChanged(int row);
    void TestVoiceButtonClick(int row, bool primary);
    TMemTableModel* LexionListModel() const { return FLexionModel; }

    // --- interface language (Language.cpp) ---
    // Points the localizer to the translations file and reads it; French (1036) is chosen when
    // the file has it.
    Status Localizer_params(const QString& fileName);
    void BuildLanguageMenu();
    void LanguageItemClick(QAction* item);
    void TranslationChanged();
    TLocalizer* Localizer() const { return cxLocalizer1; }
    QMenu* LanguageMenu() const;
    TTranslationTable* UserTranslation() const { return dxMemData2; }
    const TInterfaceTexts& InterfaceTexts() const { return FInterfaceTexts; }
    // Registers the window's texts not registered yet under the interface product.
    void RegisterInterfaceTexts();
    void RetranslateDynamicTexts() override;
    void LookAndFeelChanged() override;
    void FitLocalizationCaptions();
    QString HelpFileName() const override;

    // --- view persistence (Language.cpp) ---
    TFormViewProps& ViewProps() { return FViewProps; }
    // The first showing's restore: registers the components, restores them, and makes sure
    // one dictionary entry is checked.
    void RestoreViewProps();
    void KeepLanguageChoice();
    Status StoreViewProps();

    // --- number reading (NumberPage.cpp) ---
    // Reads the number now: the button, Enter, and the pause after typing.
    void SayiOku();
    // How long the typing pauses before the number is read.
    static constexpr int kNumberPauseMs = 700;
    QTimer* NumberPauseTimer() const { return FNumberPause; }

    // --- lips window ---
    void SetLipsWindow(Tf_dlg_Image* lips) { FLips = lips; }
    Tf_dlg_Image* LipsWindow() const { return FLips; }
    void cbLipsShowClick();

    int TeachStep = -1;
    bool VoicePaused = false;
    QTextEdit* SampleList = nullptr;

    // Words page additions
    QPushButton* cxButtonReadWord = nullptr;
    QPushButton* v_raText = nullptr;
    QTextEdit* MemoIPA = nullptr;
    QCheckBox* cbLipsShow = nullptr;
    // Phonetic page
    QWidget* tsPhonetic = nullptr;
    QComboBox* cbVoices = nullptr;
    QListWidget* lstEngineInfo = nullptr;
    QSlider* tbRate = nullptr;
    QSlider* tbVolume = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QTextEdit* PhonIPA = nullptr;
    QTextEdit* PhonENG = nullptr;
    QListWidget* lstProgress = nullptr;
    QTabWidget* cxPageControl3 = nullptr;
    QTextEdit* rbText = nullptr;
    QTextEdit* roText = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnPause = nullptr;
    QToolButton* btnStop = nullptr;
    // Localization page
    QWidget* tsLocalization = nullptr;
    QTabWidget* cxGrid1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;  // "Lexion List"
    QTableView* cxGrid1DBTableView2 = nullptr;  // "Language ID"
    QTextEdit* TntRichEdit1 = nullptr;
    QTreeView* cxGrid1DBTableView3 = nullptr;  // "User Translation"
    // Review page (ReviewPage.cpp), after "Localization"
    TReviewPage* tsReview = nullptr;
    // Read number page
    QDoubleSpinBox* edNumber = nullptr;
    QComboBox* NumType = nullptr;
    QPushButton* btnNumRead = nullptr;

    // Also stores the view.
    QStringList SaveForSessionEnd() override;

protected:
    Status FormCreate() override;
    void showEvent(QShowEvent* event) override;
    void AfterFormClose() override;
    void WindowCreated(QWidget* window) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TSpeechWindowView;
    void BuildSpeechControls();
    void BuildPhoneticPage();
    void BuildLocalizationPage();
    void BuildReadNumberPage();
    void BuildUserTranslationGrid();
    void BuildReviewPage();
    void LoadQtTranslation();
    void SpeechCreate();
    // Status panel 6: text (with the voice's name for %1), again in each new language.
    void SetActedVoice(const ProgramText& text, const QString& voiceName);
    void ShowActedVoice(const QString& voiceName);  // "Acted voice : + <name> "
    // The description bar names the voice that speaks.
    void ShowSpeaker(const QString& description);
    int LexionRowOf(const QString& name) const;
    void SaveLexionListNow();
    void RefreshTestButtons();

    Status FFirstShow;
    std::unique_ptr<SpeechEngine> FOwnEngine;
    std::unique_ptr<WordRecorder> FReviewRecorder;  // the review card's transcription
    SpeechEngine* FSpVoice = nullptr;
    std::unique_ptr<TSpeechWindowView> FSpeechView;
    std::unique_ptr<SpeechEventTable> FEventTable;
    QPointer<Tf_dlg_Image> FLips;
    QTimer* FNumberPause = nullptr;  // a typed number is read when it runs out
    int FNumberStream = 0;           // the number reading not yet ended (0: none)
    bool FNumberStarted = false;     // ... and whether it is being heard
    TMemTableModel* FLexionModel = nullptr;
    TMemTableModel* FLanguageModel = nullptr;
    int FPage1Index = 0;
    int FPage3Index = 0;

    std::unique_ptr<ResourceStringRegistry> FOwnRegistry;
    std::unique_ptr<CustomResourceStringsRegistration> FOwnCustomStrings;
    ResourceStringRegistry* FRegistry = nullptr;
    TLocalizer* cxLocalizer1 = nullptr;
    TTranslationTable* dxMemData2 = nullptr;
    QActionGroup* FLanguageGroup = nullptr;
    TInterfaceTexts FInterfaceTexts;
    TFormViewProps FViewProps{this};
    std::unique_ptr<QTranslator> FQtTranslator;
    QString FSpeaker;
    const ProgramText* FActedText = nullptr;  // what panel 6 says, with FActedVoice
    QString FActedVoice;
    QString FLoadedAt;  // the description of the voice the description bar names
};

}  // namespace vorn
