/*
 * Builds the program's own translatable texts as name and English-text pairs and keeps them
 * registered in a ResourceStringRegistry for as long as a registration object lives. The
 * constructor registers them under kCustomResourceStringsProduct and the destructor removes that
 * product again, so the registry passed in must outlive the registration object.
 */
#include "LocalizationRes.h"

namespace vorn {

std::vector<ResourceString> CustomResourceStrings() {
    // Names are plain ASCII and read as Latin-1, while the English texts may hold letters such as
    // "ö", so they are decoded as UTF-8.
    auto s = [](const char* name, const char* text) {
        return ResourceString{QString::fromLatin1(name), QString::fromUtf8(text)};
    };
    return {
        s(res::sAppName, "Vorn sözlük"),
        s(res::sFile1, "File"),
        s(res::sClose1, "Close"),
        s(res::sHelp, "Help"),
        s(res::sLanguage1, "Language"),
        s(res::sCheckSpelling, "Check Spelling"),
        s(res::sDescription,
          "Point to the Language menu, and select a new language to see changes made to the user "
          "interface language.\r\n"
          "Click the Localization tab to add or change a resource string's translation for the "
          "currently selected language.\r\n"
          "To see East Asian language files correctly, a font with their characters must be "
          "installed."),
        s(res::sName, "Name:"),
        s(res::sPicture, "Picture:"),
        s(res::sPrint, "Print..."),
        s(res::sRefresh, "Refresh Translation"),
        s(res::sReload, "Reload Translation"),
        s(res::sSave, "Save Translation"),
        s(res::sView, "View"),
    };
}

CustomResourceStringsRegistration::CustomResourceStringsRegistration(ResourceStringRegistry& registry)
    : registry_(registry) {
    // Registering the same product again replaces its list rather than adding a second copy.
    registry_.registerProduct(QString::fromLatin1(kCustomResourceStringsProduct), CustomResourceStrings());
}

CustomResourceStringsRegistration::~CustomResourceStringsRegistration() {
    registry_.unregisterProduct(QString::fromLatin1(kCustomResourceStringsProduct));
}

}  // namespace vorn
