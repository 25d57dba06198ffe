#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "SpeechEngine.h"

namespace vorn {

// Choosing voices by name and by language id.
//
// A language id is a Windows language id in hexadecimal text, as the dictionary and language
// tables write it ("409", "041f", "080a"): it may carry leading zeros and lower-case letters.
// A voice fits an id when its "Language" attribute occurs in the upper-cased id, at any
// position ("41F" fits "041f", "80A" fits "080a", "C0A" does not). An empty attribute fits
// nothing; an attribute listing several ids ("409;9") fits none of the usual ids.
namespace voices {

// upperAttribute: the attribute is upper-cased too (speaking in a language does that; the
// voice columns of the dictionary table take it as it is, so "41f" fits there only when
// upper-cased).
bool Fits(const QString& languageAttribute, const QString& languageId, bool upperAttribute);

// The first voice whose "Name" is exactly name (case-sensitive); -1 when none is, and always
// for an empty name.
int FirstNamed(const QList<VoiceToken>& voices, const QString& name);

// The first voice that fits languageId, attribute upper-cased; -1 when none does.
int FirstForLanguage(const QList<VoiceToken>& voices, const QString& languageId);

// The voices that fit languageId (attribute as it is), in order: what the voice drop-down of
// a dictionary row offers.
QList<int> FittingVoices(const QList<VoiceToken>& voices, const QString& languageId);

// What a new language id of a dictionary row does to its voice name.
//
// The voices are searched in order for ones that fit the id (attribute as it is): tokenFound
// when any does. voiceFound when a fitting voice's "Name" occurs in the row's voice name,
// letter case aside; the search stops there.
// The new voice name: the row's own when voiceFound; otherwise the "Name" of the last fitting
// voice; "" when no voice fits.
struct LanguageIdChange {
    bool tokenFound = false;
    bool voiceFound = false;
    QString voiceName;
};
LanguageIdChange VoiceForLanguageId(const QList<VoiceToken>& voices, const QString& languageId,
                                    const QString& rowVoiceName);

// The line shown under the dictionary table after a change of a language id:
// primary: "0  041f  token_found : True  voice_found : False" (0 is the editor's tag);
// secondary: the same without the tag and its two blanks.
QString LanguageIdDiagnostics(bool primary, const QString& languageId,
                              const LanguageIdChange& change);

}  // namespace voices
}  // namespace vorn
