#pragma once

// The texts the program's code builds at run time (messages, status texts, captions that
// change), each registered under a stable name when the program starts, and the lookup that
// gives them in the active interface language.
//
//   VORN_TEXT(txtWords, "Words : ");            // at namespace scope of a .cpp
//   panel->setText(Tx(txtWords) + count);       // "Kelime : " when Turkish is active
//
// The texts of the widgets themselves are not listed here: the window registers them by
// walking its widgets (object name + property).

#include <QString>
#include <vector>

#include "Localizer.h"

namespace vorn {

// The product under which the program registers every text of its interface (the window's
// widget texts and the texts of this list).
inline constexpr char kInterfaceTextsProduct[] = "Vorn Sözlük Interface";

class ProgramText {
public:
    // Adds the text to the program-wide list; name must be unique among all program texts.
    ProgramText(const char* name, const char* english);
    QString name() const { return QString::fromLatin1(name_); }
    QString english() const { return QString::fromUtf8(english_); }

private:
    const char* name_;
    const char* english_;
};

#define VORN_TEXT(id, english) static const ::vorn::ProgramText id{#id, english}

// Every program text registered so far, sorted by name.
std::vector<ResourceString> ProgramTextStrings();

// The localizer whose active language Tx() follows (null: English). Not owned.
void SetInterfaceLocalizer(const TLocalizer* localizer);
const TLocalizer* InterfaceLocalizer();

// The text in the active interface language (its translation, else the English text).
QString Tx(const ProgramText& text);
// The same for any registered name (a widget text, a custom resource string), with a fallback
// for a name nobody registered.
QString Tx(const QString& name, const QString& english);

}  // namespace vorn
