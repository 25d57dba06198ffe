#include "LanguageId.h"

#include <unicode/uloc.h>

#include <string>

namespace vorn {

namespace {

constexpr int kCap = ULOC_FULLNAME_CAPACITY;

std::string baseName(const std::string& locale) {
    char buf[kCap] = {};
    UErrorCode st = U_ZERO_ERROR;
    uloc_getBaseName(locale.c_str(), buf, kCap, &st);
    return U_SUCCESS(st) ? std::string(buf) : std::string();
}

std::string part(const std::string& locale,
                 int32_t (*get)(const char*, char*, int32_t, UErrorCode*)) {
    char buf[kCap] = {};
    UErrorCode st = U_ZERO_ERROR;
    get(locale.c_str(), buf, kCap, &st);
    return U_SUCCESS(st) ? std::string(buf) : std::string();
}

std::string withLikelySubtags(const std::string& locale) {
    char buf[kCap] = {};
    UErrorCode st = U_ZERO_ERROR;
    uloc_addLikelySubtags(locale.c_str(), buf, kCap, &st);
    return U_SUCCESS(st) ? std::string(buf) : locale;
}

// The id of a language in a region (sub-language bits set), or 0.
uint32_t regionalLcid(const std::string& locale) {
    if (locale.empty()) return 0;
    uint32_t id = uloc_getLCID(locale.c_str());
    if (id >= 0x400) return id;
    // Try without the script: tr_Latn_TR has no id of its own, tr_TR has.
    const std::string lang = part(locale, uloc_getLanguage);
    const std::string country = part(locale, uloc_getCountry);
    if (lang.empty() || country.empty()) return 0;
    id = uloc_getLCID((lang + "_" + country).c_str());
    return id >= 0x400 ? id : 0;
}

}  // namespace

QString WindowsLanguageId(const QString& languageTag) {
    const QByteArray tag = languageTag.trimmed().toLatin1();
    if (tag.isEmpty()) return QString::fromLatin1(kNeutralLanguageId);
    char buf[kCap] = {};
    int32_t parsed = 0;
    UErrorCode st = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.constData(), buf, kCap, &parsed, &st);
    if (U_FAILURE(st) || parsed <= 0) return QString::fromLatin1(kNeutralLanguageId);

    std::string base = baseName(buf);
    // Latin-American Spanish has the id 580A, which no speech voice reports: voices for it
    // report Mexico's, 80A (espeak-ng lists es-mx among the languages of its es-419 voice), and
    // the program reads Spanish numbers with "080a".
    if (part(base, uloc_getLanguage) == "es" && part(base, uloc_getCountry) == "419")
        base = "es_MX";
    uint32_t id = 0;
    if (part(base, uloc_getCountry).empty()) {
        id = regionalLcid(withLikelySubtags(base));
    } else {
        id = regionalLcid(base);
        if (id == 0) id = regionalLcid(withLikelySubtags(part(base, uloc_getLanguage)));
    }
    if (id == 0) return QString::fromLatin1(kNeutralLanguageId);
    return QString::number(id, 16).toUpper();
}

}  // namespace vorn
