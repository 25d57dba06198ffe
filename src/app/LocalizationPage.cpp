// Tf_VornSozluk_00: the voices of each dictionary. The "Lexion List" and "Language ID" grids of
// the Localization page with their language-id and voice editors and test buttons, and the
// speaking with a voice chosen by name or by language.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ProgramTexts.h"
#include "MemTableModel.h"
#include "SpeechEngine.h"
#include "VoiceMatch.h"
#include "VornSozluk00.h"
#include "Widgets.h"

namespace vorn {

namespace {

namespace {
// Message templates declared through VORN_TEXT and read with Tx(); %1 takes a dictionary name,
// voice name or language id.
VORN_TEXT(txtNoLanguageSetting, "No language setting for %1 found");
VORN_TEXT(txtNoVoice, "No Voice : - %1 ");
VORN_TEXT(txtVoiceNotFound, "Voice not found for : %1 ");
VORN_TEXT(txtLanguageIdNotFound, "Language ID not found for : %1 ");
VORN_TEXT(txtSampleNotFound, "Sample sentence not found for : %1 ");
}  // namespace

// Field names of the dictionary table in primary (pr) and secondary (sr) pairs; the delegate and
// the valueEdited handler choose what to do by comparing against them.
const QString kLangIdPr = QStringLiteral("Lang_ID_pr");
const QString kLangIdSr = QStringLiteral("Lang_ID_sr");
const QString kVoicePr = QStringLiteral("Voice_pr_name");
const QString kVoiceSr = QStringLiteral("Voice_sr_name");
const QString kTestPr = QStringLiteral("test_voice_pr");
const QString kTestSr = QStringLiteral("test_voice_sr");

// The editors of the dictionary rows: a drop-down over the language table for the language
// ids, a drop-down of the fitting voices for the voice names; both post the value as soon as
// one is chosen.
class TLexionListDelegate : public QStyledItemDelegate {
public:
    TLexionListDelegate(Tf_VornSozluk_00* window, TMemTableModel* model)
        : QStyledItemDelegate(window), w_(window), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Other columns get the default editor. Language-id columns list the language table as "ID
        // Locale", with the ID as item data. Voice columns list the voices that fit the row's
        // language id.
        const QString field = model_->Field(index.column());
        const bool languageId = field == kLangIdPr || field == kLangIdSr;
        const bool voice = field == kVoicePr || field == kVoiceSr;
        if (!languageId && !voice) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(field + QStringLiteral("Editor"));
        if (languageId) {
            const LanguageTable& languages = w_->mdLanguageList;
            for (int r = 0; r < languages.rowCount(); ++r) {
                const QString id = languages.text(r, u"ID");
                box->addItem(id + QStringLiteral("    ") + languages.text(r, u"Locale"), id);
            }
        } else {
            // VoiceNamePopup runs each time the editor opens, so the list follows the row's
            // current language id.
            for (const QString& name : w_->VoiceNamePopup(index.row(), field == kVoicePr))
                box->addItem(name, name);
        }
        // activated fires only on a user's choice, not on setCurrentIndex, so setEditorData does
        // not commit anything. The const_cast is needed because createEditor is const while these
        // signals are not.
        QObject::connect(box, &QComboBox::activated, box, [this, box] {
            auto* self = const_cast<TLexionListDelegate*>(this);
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // An unknown stored value gives findData -1, which leaves nothing selected.
            box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // With nothing chosen, the cell keeps its value.
            if (box->currentIndex() >= 0) model->setData(index, box->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    Tf_VornSozluk_00* w_;
    TMemTableModel* model_;
};

// Builds a grid with single-row selection, 24-pixel rows and the last column stretched.
QTableView* GridView(QWidget* parent, const char* name, TMemTableModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                       QAbstractItemView::EditKeyPressed);
    v->verticalHeader()->setDefaultSectionSize(24);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

}  // namespace

void Tf_VornSozluk_00::BuildLocalizationPage() {
    tsLocalization = new QWidget;
    tsLocalization->setObjectName(QStringLiteral("tsLocalization"));
    auto* column = new QVBoxLayout(tsLocalization);

    using C = TMemTableModel::Column;
    // The caption equals the field name. A button column also carries the caption shown on its
    // buttons.
    const auto field = [](const QString& name, bool editable = false) {
        return C{name, name, editable, QString()};
    };
    const auto button = [](const QString& name, const QString& caption) {
        return C{name, name, false, caption};
    };
    // The order of this list is the order of the model's columns; ColumnOf later finds the test
    // columns by name.
    FLexionModel = new TMemTableModel(
        &mdLexionList,
        {field(u"Name"_qs), field(u"Description"_qs, true), field(u"Active"_qs, true),
         field(u"FileName"_qs), field(kLangIdPr, true), field(u"Lang_pr"_qs),
         button(kTestPr, u"Test voice pr."_qs), field(kVoicePr, true), field(kLangIdSr, true),
         field(u"Lang_sr"_qs), button(kTestSr, u"Test voice sr."_qs), field(kVoiceSr, true)},
        this);
    FLexionModel->setObjectName(QStringLiteral("mdLexionListModel"));
    FLanguageModel = new TMemTableModel(
        &mdLanguageList, {field(u"ID"_qs), field(u"Locale"_qs), field(u"SampleSentence"_qs)}, this);
    FLanguageModel->setObjectName(QStringLiteral("mdLanguageListModel"));

    cxGrid1 = new QTabWidget(tsLocalization);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setTabPosition(QTabWidget::South);
    cxGrid1DBTableView1 = GridView(cxGrid1, "cxGrid1DBTableView1", FLexionModel);
    // Only the dictionary grid gets the combo editors.
    cxGrid1DBTableView1->setItemDelegate(new TLexionListDelegate(this, FLexionModel));
    cxGrid1DBTableView2 = GridView(cxGrid1, "cxGrid1DBTableView2", FLanguageModel);
    cxGrid1->addTab(cxGrid1DBTableView1, QStringLiteral("Lexion List"));
    cxGrid1->addTab(cxGrid1DBTableView2, QStringLiteral("Language ID"));
    column->addWidget(cxGrid1, 1);

    TntRichEdit1 = new QTextEdit(tsLocalization);
    TntRichEdit1->setObjectName(QStringLiteral("TntRichEdit1"));
    TntRichEdit1->setReadOnly(true);
    TntRichEdit1->setAcceptRichText(false);
    TntRichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    TntRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One text line tall, plus 14 pixels for the frame.
    TntRichEdit1->setFixedHeight(TntRichEdit1->fontMetrics().height() + 14);
    column->addWidget(TntRichEdit1);
    // Its right click opens the pop-up of the meaning text ("Look up selected" uses RaText).
    TntRichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TntRichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RaTextMouseDown(TntRichEdit1->viewport()->mapToGlobal(pos));
    });

    connect(FLexionModel, &TMemTableModel::valueRefused, this, [this](const QString& message) {
        ShowError(message);
    });
    // Each accepted edit first updates the voices (a new language id picks a voice, a new voice is
    // applied to the current dictionary), then saves the table at once.
    connect(FLexionModel, &TMemTableModel::valueEdited, this,
            [this](int row, const QString& field) {
                if (field == kLangIdPr || field == kLangIdSr) LanguageIdChanged(row, field == kLangIdPr);
                else if (field == kVoicePr || field == kVoiceSr) VoiceNameChanged(row);
                SaveLexionListNow();
            });
}

void Tf_VornSozluk_00::RefreshTestButtons() {
    // Creates a new button in both test columns of each row. setIndexWidget deletes a widget it
    // replaces, and the row captured by value stays valid only until the rows change.
    for (int row = 0; row < FLexionModel->rowCount(); ++row) {
        for (bool primary : {true, false}) {
            const int col = FLexionModel->ColumnOf(primary ? kTestPr : kTestSr);
            auto* b = new QPushButton(FLexionModel->Columns()[col].button);
            // The object name is "test_voice_pr_<row>"; NameOf drops the trailing number, so all
            // rows share one translatable caption.
            b->setObjectName(QStringLiteral("%1_%2").arg(primary ? kTestPr : kTestSr).arg(row));
            connect(b, &QPushButton::clicked, this,
                    [this, row, primary] { TestVoiceButtonClick(row, primary); });
            cxGrid1DBTableView1->setIndexWidget(FLexionModel->index(row, col), b);
        }
    }
}

// The dictionary table is written as soon as a row is changed here: the change of a voice
// must not wait for a change of the word list to be saved with it.
void Tf_VornSozluk_00::SaveLexionListNow() {
    if (Status s = LoadSaveLexionList(true); !s) ShowError(s.message());
}

int Tf_VornSozluk_00::LexionRowOf(const QString& name) const {
    // The name match ignores case; the first matching row wins, and -1 means none.
    for (int r = 0; r < mdLexionList.rowCount(); ++r)
        if (mdLexionList.text(r, u"Name").compare(name, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

// --- voices per dictionary -----------------------------------------------------------------

void Tf_VornSozluk_00::SetVoices_prsr(const QString& dictName, QString* summary) {
    // summary is optional. For an unknown dictionary only the message is set, and the voices stay
    // unchanged.
    if (LexionRowOf(dictName) < 0) {
        if (summary) *summary = Tx(txtNoLanguageSetting).arg(dictName);
        return;
    }
    SetVoices_prsr(dictName);
    // Built from the G.DictLang fields as they stand after the call above.
    if (summary)
        *summary = QStringLiteral("prim. voice : [ ") + G.DictLang_ID_pr + QStringLiteral(" ] ") +
                   G.DictLang_pr + QStringLiteral("seco. voice : [ ") + G.DictLang_ID_sr +
                   QStringLiteral(" ] ") + G.DictLang_sr;
}

void Tf_VornSozluk_00::VoiceReadVoiceID(const QString& voiceName, const QString& text) {
    const QList<VoiceToken> all = FSpVoice->voices();
    // Takes the first voice with that name. With none, only the message is shown and nothing is
    // spoken.
    const int i = voices::FirstNamed(all, voiceName);
    if (i < 0) {
        SetActedVoice(txtNoVoice, voiceName);
        return;
    }
    FSpVoice->setVoice(all[i]);
    FSpVoice->speak(text);
    ShowActedVoice(voiceName);
    ShowEngineVoice();
}

int Tf_VornSozluk_00::SpeakInLanguage(const QString& languageId, const QString& text) {
    const QList<VoiceToken> all = FSpVoice->voices();
    QList<VoiceToken> listed;  // in the order of the voice list
    // Each item's data is an index into voices(), so the search follows the user's list order;
    // value() gives a default token for an index out of range.
    for (int item = 0; item < cbVoices->count(); ++item)
        listed << all.value(cbVoices->itemData(item).toInt());
    const int i = voices::FirstForLanguage(listed, languageId);
    if (i < 0) {
        Dialogs().ShowMessage(this, Tx(txtVoiceNotFound).arg(languageId));
        // Returns 0 when no voice fits, otherwise the result of speak.
        return 0;
    }
    FSpVoice->setVoice(listed[i]);
    ShowActedVoice(listed[i].attribute(u"Name"_qs));
    ShowEngineVoice();
    return FSpVoice->speak(text);
}

void Tf_VornSozluk_00::TestVoice(const QString& languageId, const QString& voiceName) {
    int row = -1;
    // The id match ignores case, and the first matching row wins.
    for (int r = 0; r < mdLanguageList.rowCount() && row < 0; ++r)
        if (mdLanguageList.text(r, u"ID").compare(languageId, Qt::CaseInsensitive) == 0) row = r;
    if (row < 0) {
        Dialogs().ShowMessage(this, Tx(txtLanguageIdNotFound).arg(languageId));
        return;
    }
    const QString sample = mdLanguageList.text(row, u"SampleSentence");
    if (sample.isEmpty()) {
        Dialogs().ShowMessage(this, Tx(txtSampleNotFound).arg(voiceName));
        return;
    }
    TntRichEdit1->setPlainText(sample);
    TntRichEdit1->setAlignment(Qt::AlignCenter);
    // The sample is read back from the edit after it is placed there.
    VoiceReadVoiceID(voiceName, TntRichEdit1->toPlainText());
}

void Tf_VornSozluk_00::LanguageIdChanged(int row, bool primary) {
    const QString languageId = mdLexionList.text(row, primary ? kLangIdPr : kLangIdSr);
    const QString& voiceField = primary ? kVoicePr : kVoiceSr;
    // The row's current voice goes in as well. The result gives both the voice name written back
    // to the row and the diagnostics shown in the edit.
    const voices::LanguageIdChange change =
        voices::VoiceForLanguageId(FSpVoice->voices(), languageId, mdLexionList.text(row, voiceField));
    TntRichEdit1->setPlainText(voices::LanguageIdDiagnostics(primary, languageId, change));
    TntRichEdit1->setAlignment(Qt::AlignCenter);
    FLexionModel->SetValue(row, voiceField, change.voiceName);
    const QString name = mdLexionList.text(row, u"Name");
    // Only the active dictionary applies its new voices at once.
    if (name == G.DictionaryName) SetVoices_prsr(name);
}

QStringList Tf_VornSozluk_00::VoiceNamePopup(int row, bool primary) {
    const QList<VoiceToken> all = FSpVoice->voices();
    QStringList names;
    for (int i : voices::FittingVoices(all, mdLexionList.text(row, primary ? kLangIdPr : kLangIdSr))) {
        // After the loop, the engine holds the last fitting voice, which ShowEngineVoice then
        // reports; with no fitting voice the engine is left alone.
        FSpVoice->setVoice(all[i]);
        names << all[i].attribute(u"Name"_qs);
    }
    if (!names.isEmpty()) ShowEngineVoice();
    return names;
}

void Tf_VornSozluk_00::VoiceNameChanged(int row) {
    const QString name = mdLexionList.text(row, u"Name");
    if (name == G.DictionaryName) SetVoices_prsr(name);
}

void Tf_VornSozluk_00::TestVoiceButtonClick(int row, bool primary) {
    // The row is selected first, so the tested row is the highlighted one.
    cxGrid1DBTableView1->setCurrentIndex(FLexionModel->index(row, 0));
    TestVoice(mdLexionList.text(row, primary ? kLangIdPr : kLangIdSr),
              mdLexionList.text(row, primary ? kVoicePr : kVoiceSr));
}

}  // namespace vorn
