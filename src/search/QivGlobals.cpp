/*
 * Checks and records the names that the open dictionary's files are derived from: a direction-code
 * test against the fixed list, a plain-name test for dictionary names, and the setting of the file
 * names in Globals.
 */
#include "QivGlobals.h"

namespace vorn {

bool IsDirectionCode(QStringView text) {
    if (text.size() != 5) return false;
    for (const char* code : DirectionCodes)
        if (text == QLatin1StringView(code)) return true;
    return false;
}

Status CheckDictionaryName(const QString& name) {
    const auto bad = [&](const char* why) {
        return Status::Fail(QStringLiteral("The dictionary name \"%1\" is not a plain name: %2")
                                .arg(name, QLatin1StringView(why)));
    };
    if (name.trimmed().isEmpty()) return bad("it is empty");
    for (QChar c : name) {
        if (c == u'/' || c == u'\\') return bad("it holds a path separator");
        // Refuses C0 controls (below 32), DEL (127) and C1 controls (0x80 to 0x9F).
        if (c.unicode() < 32 || c.unicode() == 127 || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return bad("it holds a control character");
    }
    if (name.contains(QStringLiteral(".."))) return bad("it holds \"..\"");
    return Status::Ok();
}

Status Globals::SetFileNames(const QString& name) {
    // The check comes first, so a refused name leaves every field of Globals as it was.
    if (Status s = CheckDictionaryName(name); !s) return s;
    DictionaryName = name;
    LexiconFileName = QStringLiteral("LexiconData/") + name + QStringLiteral(".txt");
    HistoryFileName = QStringLiteral("History/hist_") + name + QStringLiteral(".txt");
    LanguagesIniName = QStringLiteral("Localization/LanguagesANSI.ini");
    return Status::Ok();
}

}  // namespace vorn
