#pragma once

#include <QString>

namespace vorn {

// The Windows language id of a language tag, written as the voices' "Language" attribute
// writes it: upper-case hexadecimal without leading zeros ("409", "41F", "C0A", "80A").
//
// The tag (an espeak-ng voice language such as "en-us", "tr", "es-419", "en-gb-x-rp") is
// canonicalised as a BCP 47 tag; a tag without a region gets its likely region (tr -> tr_TR,
// de -> de_DE, es -> es_ES). Only ids of a language in a region count: a bare language id such
// as 0x41 for Swahili would occur inside unrelated ids ("041f"), so a tag whose region has no id
// falls back to its language's likely region (ru-lv -> 419), and a tag with no id at all gives
// kNeutralLanguageId. Latin-American Spanish (es-419) gets Mexico's id 80A, the one its voices
// report on Windows.
QString WindowsLanguageId(const QString& languageTag);

// LOCALE_CUSTOM_UNSPECIFIED: what a voice without a Windows language id reports. It occurs in
// no language id of a real language.
inline constexpr char kNeutralLanguageId[] = "1000";

}  // namespace vorn
