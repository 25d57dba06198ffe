#pragma once

#include <QString>
#include <span>

#include "QivGlobals.h"
#include "Status.h"

namespace vorn {

// Text without the blanks (every character with a code up to 32) at both ends.
QString TrimBlanks(QStringView text);

// Text with every trailing sign (the 33 characters of TrailingSigns, the blank among them)
// removed from its end. Signs at the start or inside stay. Only signs, or nothing: "".
QString TrimTrailingSigns(const QString& text);
bool IsTrailingSign(QChar c);

// The text a clipboard tick looks up: the clipboard text as 8-bit (code page 1254) text, at most
// its first 40 characters, without blanks and control characters at both ends and without
// trailing signs. "" means there is nothing to look up.
QString PrepareClipText(const QString& clipboardText);

// The number of characters of b left over after the longest common start of a and b
// (compared exactly, character by character); 99 when they do not share even the first
// character (also when either is empty). 0: b is a prefix of a or equal to it.
int PrefixRemainder(QStringView a, QStringView b);

// A new wide string of the given characters, all of them as they are (NUL characters and lone
// surrogates included).
QString WideCharsToString(std::span<const char16_t> chars);
// A new array of the given wide strings, in order (empty strings included).
TWStringArray MakeWStringArray(std::span<const QString> items);

// The 49 display symbols of the phone ids 1..49 of the American English phone set;
// entry k belongs to id k + 1.
TWStringArray BuildIpaTable();

// Creates the file (or replaces it, atomically) with text and one CR LF, in code page 1254.
Status SaveTextToFile(const QString& fileName, const QString& text);

// Fixes the process-wide number format: decimal ".", thousands ",". The date and time format
// is the fixed one of DateTime.h everywhere. Called once before any number is shown.
void SetFormatSettings();

}  // namespace vorn
