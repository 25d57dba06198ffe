/*
 * Keeps the program's translatable texts and the translations read from a languages file.
 * ResourceStringRegistry holds the built-in English originals by product. ParseLanguagesFile turns
 * the file's CP1254 bytes into languages keyed by locale id, with names stored in lower case.
 * TLocalizer holds the parsed content and the chosen language index, where -1 means the built-in
 * texts, and emits translationChanged when the shown texts may change. text() tries the chosen
 * translation, then the registry's original, then the name itself, and ICU converts between
 * Windows locale ids and locale names.
 */
#include "Localizer.h"

#include <unicode/uloc.h>

#include <QLocale>

#include <algorithm>

#include "Cp1254.h"
#include "TextFile.h"

namespace vorn {

// ---------------------------------------------------------------------------------------------
// ResourceStringRegistry

void ResourceStringRegistry::registerProduct(const QString& product,
                                             std::vector<ResourceString> strings) {
    // Names are compared exactly, with case; a product registered again keeps its place in the
    // order and takes the new list.
    for (ResourceProduct& p : products_) {
        if (p.name == product) {
            p.strings = std::move(strings);
            return;
        }
    }
    products_.push_back({product, std::move(strings)});
}

void ResourceStringRegistry::unregisterProduct(const QString& product) {
    // Removes every product of that name; nothing happens when none is registered.
    std::erase_if(products_, [&](const ResourceProduct& p) { return p.name == product; });
}

QString ResourceStringRegistry::original(const QString& name) const {
    // Products are searched in registration order, so when two products share a name the earlier
    // one wins; a name nobody registers gives a null string, which text() relies on.
    for (const ResourceProduct& p : products_)
        for (const ResourceString& s : p.strings)
            if (s.name == name) return s.original;
    return {};
}

// ---------------------------------------------------------------------------------------------
// The translations file

namespace {

// Names are matched regardless of case, as INI names are.
QString nameKey(const QString& name) { return name.toLower(); }

// Accepts "$41F" or "0x41F" as hexadecimal and "1055" as decimal; empty text, trailing characters
// or overflow make toInt fail and the result false.
bool parseLocaleId(const QString& text, int* id) {
    bool ok = false;
    if (text.startsWith(u'$'))
        *id = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(u"0x", Qt::CaseInsensitive))
        *id = text.mid(2).toInt(&ok, 16);
    else
        *id = text.toInt(&ok, 10);
    return ok;
}

}  // namespace

QString DecodeTranslationValue(QStringView value) {
    // Drops the first and last character, the quotes around the value; a value of one character
    // becomes empty.
    QString text = value.size() >= 2 ? value.mid(1, value.size() - 2).toString() : QString();
    // A space followed by \n becomes a CRLF line break, the space included: "a \nb" gives
    // "a\r\nb". This runs before the next step, so an escaped \\n is not matched here and then
    // becomes a literal \n.
    text.replace(QStringLiteral(" \\n"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\\\\n"), QStringLiteral("\\n"), Qt::CaseInsensitive);
    return text;
}

// Lines after a NUL byte, blank lines, ";" comments and lines before the first section are
// ignored. A section whose name is not a locale id fails the whole parse and clears *out;
// otherwise *out is replaced only at the end.
Status ParseLanguagesFile(QByteArrayView bytes, const QString& fileName, LanguagesFileContent* out) {
    LanguagesFileContent content;
    enum class In { Nothing, Language, Custom } in = In::Nothing;
    LocalizerLanguage* language = nullptr;
    int lineNo = 0;
    for (QByteArrayView raw : textfile::splitLines(bytes, /*nulEndsText=*/true)) {
        ++lineNo;
        const QString line = cp1254::decode(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            const QString section = line.mid(1, line.size() - 2).trimmed();
            // The custom section's lines are kept whole, not split at "=".
            if (section.compare(QLatin1String(kCustomResourceStringsProduct), Qt::CaseInsensitive) == 0) {
                in = In::Custom;
                continue;
            }
            int id = 0;
            if (!parseLocaleId(section, &id)) {
                *out = {};
                return Status::Fail(
                    QStringLiteral("%1, line %2: the section name \"[%3]\" is not a language id "
                                   "(a whole number such as 1055)")
                        .arg(fileName).arg(lineNo).arg(section.left(80)));
            }
            in = In::Language;
            auto same = std::find_if(content.languages.begin(), content.languages.end(),
                                     [id](const LocalizerLanguage& l) { return l.localeId == id; });
            // A section repeated with the same id adds to the earlier language rather than making
            // a second one.
            if (same == content.languages.end()) {
                content.languages.push_back({id, LanguageDisplayName(id), {}});
                // The pointer stays valid because languages only grows at a section header, where
                // it is set again.
                language = &content.languages.back();
            } else {
                language = &*same;
            }
            continue;
        }
        if (in == In::Custom) {
            content.customStrings << line;
        } else if (in == In::Language) {
            const qsizetype eq = line.indexOf(u'=');
            // Lines without "=" or starting with it are skipped; a later line with the same name
            // replaces the earlier one.
            if (eq <= 0) continue;
            const QString name = line.left(eq).trimmed();
            if (name.isEmpty()) continue;
            language->translations.insert(nameKey(name),
                                          DecodeTranslationValue(QStringView(line).mid(eq + 1).trimmed()));
        }
    }
    *out = std::move(content);
    return Status::Ok();
}

QString LanguageDisplayName(int localeId) {
    const QString unknown = QStringLiteral("<unknown>");
    if (localeId <= 0) return unknown;
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode st = U_ZERO_ERROR;
    // Maps the Windows locale id to an ICU locale name, e.g. 1055 to a Turkish locale.
    const int32_t len = uloc_getLocaleForLCID(uint32_t(localeId), locale, sizeof locale, &st);
    if (U_FAILURE(st) || len <= 0) return unknown;
    // An id ICU maps only by its language part (a made-up sub-language) is not that locale.
    if (uloc_getLCID(locale) != uint32_t(localeId)) return unknown;
    UChar name[256] = {};
    st = U_ZERO_ERROR;
    const int32_t n = uloc_getDisplayName(locale, nullptr, name, 256, &st);
    if (U_FAILURE(st) || n <= 0) return unknown;
    // A display name longer than the buffer is cut to it.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name), std::min(n, 255));
}

int LocaleIdOf(const QString& localeName) {
    // "tr-TR.UTF-8" becomes "tr_TR" before the lookup; "C", "POSIX" and empty names give 0,
    // meaning no locale.
    QByteArray name = localeName.toLatin1();
    name.replace('-', '_');
    const int dot = name.indexOf('.');  // "tr_TR.UTF-8"
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty() || name == "C" || name == "POSIX") return 0;
    return int(uloc_getLCID(name.constData()));
}

QString LocaleNameOf(int localeId) {
    if (localeId <= 0) return {};
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode st = U_ZERO_ERROR;
    const int32_t len = uloc_getLocaleForLCID(uint32_t(localeId), locale, sizeof locale, &st);
    if (U_FAILURE(st) || len <= 0) return {};
    return QString::fromLatin1(locale, len);
}

int SystemLocaleId() { return LocaleIdOf(QLocale::system().name()); }

// ---------------------------------------------------------------------------------------------
// TLocalizer

TLocalizer::TLocalizer(const ResourceStringRegistry* registry, QObject* parent)
    : QObject(parent), registry_(registry) {}

// The localizer becomes active even when reading fails; the read error is returned then, otherwise
// the parse result.
Status TLocalizer::activate() {
    QByteArray bytes;
    const Status read = textfile::readAll(fileName_, &bytes);
    // An unreadable file loads as an empty one: no languages, the built-in texts.
    const Status parsed = activateFromBytes(read ? bytes : QByteArray());
    return read ? parsed : read;
}

Status TLocalizer::activateFromBytes(QByteArrayView bytes) {
    const int before = languageIndex_;
    Status st = ParseLanguagesFile(bytes, fileName_, &content_);
    // Indexes into the old content mean nothing in the new one, so the choice falls back to the
    // built-in texts; the signal is sent only when a language had been chosen, since the built-in
    // texts do not change.
    languageIndex_ = -1;
    active_ = true;
    if (before != -1) emit translationChanged();
    return st;
}

QString TLocalizer::languageDisplayName() const {
    return languageIndex_ < 0 ? englishName() : language(languageIndex_).displayName;
}

void TLocalizer::setLanguageIndex(int index) {
    // Out-of-range indexes are pulled into range: 7 with three languages becomes 2, -5 becomes -1;
    // with no languages any index becomes -1.
    index = std::clamp(index, -1, languageCount() - 1);
    if (index == languageIndex_) return;
    languageIndex_ = index;
    emit translationChanged();
}

bool TLocalizer::setLanguageByDisplayName(const QString& displayName) {
    // The built-in name is checked first; among languages the first with that display name is
    // chosen.
    if (displayName == englishName()) {
        setLanguageIndex(-1);
        return true;
    }
    for (int i = 0; i < languageCount(); ++i) {
        if (language(i).displayName == displayName) {
            setLanguageIndex(i);
            return true;
        }
    }
    return false;
}

int TLocalizer::indexOfLocaleId(int localeId) const {
    for (int i = 0; i < languageCount(); ++i)
        if (language(i).localeId == localeId) return i;
    return -1;
}

bool TLocalizer::setLanguageByLocaleId(int localeId) {
    const int i = indexOfLocaleId(localeId);
    if (i < 0) return false;
    setLanguageIndex(i);
    return true;
}

// Lookup ignores case; index -1 or any index out of range gives an empty string.
QString TLocalizer::translation(int index, const QString& name) const {
    if (index < 0 || index >= languageCount()) return {};
    return language(index).translations.value(nameKey(name));
}

void TLocalizer::setTranslation(int index, const QString& name, const QString& text) {
    if (index < 0 || index >= languageCount()) return;
    // Changes only the content in memory; a later activate() replaces it with what the file holds.
    content_.languages[size_t(index)].translations.insert(nameKey(name), text);
}

void TLocalizer::removeTranslation(int index, const QString& name) {
    if (index < 0 || index >= languageCount()) return;
    content_.languages[size_t(index)].translations.remove(nameKey(name));
}

QString TLocalizer::text(const QString& name) const {
    // An empty translation counts as missing and falls through to the original.
    const QString translated = translation(languageIndex_, name);
    if (!translated.isEmpty()) return translated;
    const QString original = registry_ ? registry_->original(name) : QString();
    // Only a name that no registered product holds comes back as itself, e.g. text("sHelp")
    // without a translation gives "Help".
    return original.isNull() ? name : original;
}

}  // namespace vorn

#include "moc_Localizer.cpp"
