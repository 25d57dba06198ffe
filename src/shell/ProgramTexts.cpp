/*
 * Collects every ProgramText into one program-wide list as it is constructed, and looks texts up
 * in the localizer set by SetInterfaceLocalizer.
 */
#include "ProgramTexts.h"

#include <algorithm>

namespace vorn {

namespace {

// A function-local static is built on first use, so ProgramText objects constructed during static
// initialisation of other files never find it unconstructed.
std::vector<ResourceString>& List() {
    static std::vector<ResourceString> list;
    return list;
}

const TLocalizer* gLocalizer = nullptr;

}  // namespace

ProgramText::ProgramText(const char* name, const char* english) : name_(name), english_(english) {
    List().push_back({QString::fromLatin1(name), QString::fromUtf8(english)});
}

std::vector<ResourceString> ProgramTextStrings() {
    std::vector<ResourceString> sorted = List();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ResourceString& a, const ResourceString& b) { return a.name < b.name; });
    return sorted;
}

void SetInterfaceLocalizer(const TLocalizer* localizer) { gLocalizer = localizer; }
const TLocalizer* InterfaceLocalizer() { return gLocalizer; }

QString Tx(const QString& name, const QString& english) {
    if (gLocalizer) {
        const QString translated = gLocalizer->translation(gLocalizer->languageIndex(), name);
        // An empty translation, including the one read for language index -1, falls back to the
        // English text.
        if (!translated.isEmpty()) return translated;
    }
    return english;
}

QString Tx(const ProgramText& text) { return Tx(text.name(), text.english()); }

}  // namespace vorn
