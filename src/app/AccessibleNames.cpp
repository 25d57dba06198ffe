#include "AccessibleNames.h"

#include <QString>
#include <QWidget>

namespace vorn {

namespace {

struct Named {
    const char* objectName;
    const char* name;
};

// The main window's and the lips window's controls without a text of their own. Buttons and
// check boxes take their caption; controls beside a label take the label (QLabel::setBuddy).
constexpr Named kNames[] = {
    {"cxPageControl1", "Pages"},
    {"cxPageControl2", "Options"},
    {"cxPageControl3", "Phonetic texts"},
    {"pcHist", "History lists"},
    {"cxGrid1", "Dictionary and language tables"},
    {"cxGrid", "Words"},
    {"cxGrid1DBTableView1", "Lexion List"},
    {"cxGrid1DBTableView2", "Language ID"},
    {"cxGrid1DBTableView3", "User Translation"},
    {"HistChro", "Chronological history"},
    {"HistAlpha", "Alphabetical history"},
    {"RaText", "Meaning"},
    {"MemoShow", "Event log"},
    {"MemoSorgu", "Query trace"},
    {"MemoIPA", "Phonetic transcription"},
    {"PhonIPA", "Phonetic transcription (IPA)"},
    {"PhonENG", "Spoken text"},
    {"rbText", "IPA"},
    {"roText", "Oxford"},
    {"TntRichEdit1", "Translation"},
    {"lstEngineInfo", "Voice attributes"},
    {"lstProgress", "Speech progress"},
    {"HotKey1", "Hot key"},
    {"qt_keysequenceedit_lineedit", "Hot key"},
    {"Memo1", "Frames"},
    {"tsReview", "Review"},
    {"ReviewAnswer", "Answer"},
    {"btnReviewSpeak", "Speak the word"},
};

}  // namespace

void GiveAccessibleNames(QWidget* root) {
    if (!root) return;
    for (const Named& n : kNames)
        for (QWidget* w : root->findChildren<QWidget*>(QLatin1String(n.objectName)))
            if (w->accessibleName().isEmpty()) w->setAccessibleName(QString::fromUtf8(n.name));
}

}  // namespace vorn
