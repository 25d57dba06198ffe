/*
 * Matches voices by name and by language over a list of VoiceToken, reading only their "Name" and
 * "Language" attributes. Fits is the single language test. FirstForLanguage upper-cases the
 * attribute, but FittingVoices and VoiceForLanguageId do not, so one voice can fit in one but not
 * the other. Results are indices into the given list, or a voice name, and the list is never
 * changed.
 */
#include "VoiceMatch.h"

namespace vorn::voices {

namespace {
const QString kName = QStringLiteral("Name");
const QString kLanguage = QStringLiteral("Language");
}  // namespace

bool Fits(const QString& languageAttribute, const QString& languageId, bool upperAttribute) {
    // QString::contains("") is true; an empty attribute names no language.
    if (languageAttribute.isEmpty()) return false;
    const QString attribute = upperAttribute ? languageAttribute.toUpper() : languageAttribute;
    // "41F" is found in "041F"; with upperAttribute false, an attribute "41f" is not.
    return languageId.toUpper().contains(attribute);
}

int FirstNamed(const QList<VoiceToken>& voices, const QString& name) {
    if (name.isEmpty()) return -1;
    // With duplicate names, the first one wins.
    for (int i = 0; i < voices.size(); ++i)
        if (voices[i].attribute(kName) == name) return i;
    return -1;
}

int FirstForLanguage(const QList<VoiceToken>& voices, const QString& languageId) {
    for (int i = 0; i < voices.size(); ++i)
        if (Fits(voices[i].attribute(kLanguage), languageId, true)) return i;
    return -1;
}

QList<int> FittingVoices(const QList<VoiceToken>& voices, const QString& languageId) {
    QList<int> out;
    for (int i = 0; i < voices.size(); ++i)
        if (Fits(voices[i].attribute(kLanguage), languageId, false)) out << i;
    return out;
}

LanguageIdChange VoiceForLanguageId(const QList<VoiceToken>& voices, const QString& languageId,
                                    const QString& rowVoiceName) {
    LanguageIdChange c;
    QString lastFitting;
    for (const VoiceToken& v : voices) {
        if (!Fits(v.attribute(kLanguage), languageId, false)) continue;
        c.tokenFound = true;
        // lastFitting is updated before the check, so when no row match is found the voice name
        // falls back to the last fitting voice, not the first.
        lastFitting = v.attribute(kName);
        // An empty Name is skipped here because contains("") is true and would match every row.
        // The match is a case-insensitive substring test, so "voice a" matches the row name "Voice
        // A - English".
        if (!lastFitting.isEmpty() && rowVoiceName.contains(lastFitting, Qt::CaseInsensitive)) {
            c.voiceFound = true;
            break;
        }
    }
    // A voice that still fits the new language stays; otherwise the last fitting one, or none.
    c.voiceName = c.voiceFound ? rowVoiceName : lastFitting;
    return c;
}

QString LanguageIdDiagnostics(bool primary, const QString& languageId,
                              const LanguageIdChange& change) {
    // The flags print as "True"/"False" in this capitalisation.
    const auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    QString line = primary ? QStringLiteral("0  ") : QString();
    return line + languageId + QStringLiteral("  token_found : ") + b(change.tokenFound) +
           QStringLiteral("  ") + QStringLiteral("voice_found : ") + b(change.voiceFound);
}

}  // namespace vorn::voices
