#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "Status.h"

namespace vorn {

// A dynamic array of wide strings.
using TWStringArray = QStringList;

// The ten direction codes: two-letter language, the digit 2, two-letter language.
inline constexpr std::array<const char*, 10> DirectionCodes = {
    "en2tr", "tr2en", "en2en", "en2sp", "en2gr", "en2fr", "en2it", "en2lt", "en2pr", "sp2en"};

bool IsDirectionCode(QStringView text);  // exact match against DirectionCodes

// A dictionary name becomes part of file paths ("LexiconData/<name>.txt",
// "History/hist_<name>.txt"): it must be a plain name. Fails, naming the name and the reason,
// for an empty name, a path separator, "..", or a control character.
Status CheckDictionaryName(const QString& name);

// The program-wide state the window layers share: the current dictionary, its file names,
// caption, languages and voices, and the flags that suppress grid reactions while a word file
// is being read. One object for the whole run, owned by the main window.
struct Globals {
    QString DictionaryName;
    QString LexiconFileName;   // "LexiconData/" + DictionaryName + ".txt"
    QString HistoryFileName;   // "History/hist_" + DictionaryName + ".txt"
    QString LanguagesIniName;  // "Localization/LanguagesANSI.ini"
    QString DictionaryCaption;

    QString DictLang_pr, DictLang_sr, DictLang_ID_pr, DictLang_ID_sr;
    QString DictVoice_pr_name, DictVoice_sr_name;

    bool FormShownOnce = false;
    bool DictionaryLoading = false;
    bool ClearingTraces = false;
    bool SpeechStreamActive = false;
    bool WordLabelMode = false;
    int HistoryAddedCount = 0;

    TWStringArray IpaSymbols;

    // Names the files of dictionary `name`. A name that is not a plain name is refused and
    // nothing changes.
    Status SetFileNames(const QString& name);
};

}  // namespace vorn
