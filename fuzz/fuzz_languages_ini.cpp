// The translations file reader and the localizer over what it read.
#include <QByteArray>
#include <QSet>
#include <cstdint>

#include "FuzzCheck.h"
#include "LocalizationRes.h"
#include "Localizer.h"

using namespace vorn;

namespace {

// Line breaks in a translation only come from " \n", as CR LF pairs.
bool onlyCrLfBreaks(const QString& text) {
    // A CR must be followed by an LF, and an LF must follow a CR. So "a\r\nb" and empty text pass,
    // while "a\nb" and a trailing "\r" fail.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')) return false;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The registry is static and made once per process, and the custom strings are registered into
    // it only once. Every input's localizer sees the same registered strings.
    static ResourceStringRegistry registry;
    static CustomResourceStringsRegistration custom(registry);

    LanguagesFileContent content;
    const Status st = ParseLanguagesFile(bytes, QStringLiteral("LanguagesANSI.ini"), &content);
    // A failed parse must leave the content empty, and its message must name the file and a line.
    if (!st) {
        FUZZ_CHECK(content.languages.empty() && content.customStrings.isEmpty());
        FUZZ_CHECK(st.message().startsWith(QStringLiteral("LanguagesANSI.ini, line ")));
    }
    QSet<int> ids;
    // Across languages, locale IDs must be unique. Every language needs a display name, and
    // translation keys must already be lower-case.
    for (const LocalizerLanguage& l : content.languages) {
        FUZZ_CHECK(!ids.contains(l.localeId));
        ids.insert(l.localeId);
        FUZZ_CHECK(!l.displayName.isEmpty());
        for (auto it = l.translations.cbegin(); it != l.translations.cend(); ++it) {
            FUZZ_CHECK(it.key() == it.key().toLower());
            FUZZ_CHECK(onlyCrLfBreaks(it.value()));
        }
    }

    TLocalizer loc(&registry);
    loc.setFileName(QStringLiteral("LanguagesANSI.ini"));
    // The localizer reading the same bytes must succeed exactly when the parser did, and it must
    // hold as many languages.
    FUZZ_CHECK(loc.activateFromBytes(bytes).ok() == st.ok());
    FUZZ_CHECK(loc.languageCount() == int(content.languages.size()));
    // Indexes -1 through languageCount() include one out-of-range value at the top. Whatever index
    // is kept must stay in -1..count-1, and every custom string must have a non-empty text under
    // it.
    for (int i = -1; i <= loc.languageCount(); ++i) {
        loc.setLanguageIndex(i);
        FUZZ_CHECK(loc.languageIndex() >= -1 && loc.languageIndex() < loc.languageCount());
        for (const ResourceString& s : CustomResourceStrings()) FUZZ_CHECK(!loc.text(s.name).isEmpty());
    }
    return 0;
}
