#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "Status.h"

namespace vorn {

// ---------------------------------------------------------------------------------------------
// Resource strings: the interface texts that can be translated, registered by product.

struct ResourceString {
    QString name;      // e.g. "sFile1"
    QString original;  // the built-in (English) text
};

struct ResourceProduct {
    QString name;
    std::vector<ResourceString> strings;
};

// The registry of translatable texts: products in the order they were registered, each with its
// strings in order. A name is looked up across all products (the first product that has it).
class ResourceStringRegistry {
public:
    // Registers a product; registering a product again replaces its strings in place.
    void registerProduct(const QString& product, std::vector<ResourceString> strings);
    void unregisterProduct(const QString& product);

    const std::vector<ResourceProduct>& products() const { return products_; }
    // The built-in text of a name, or a null string when no product has it.
    QString original(const QString& name) const;

private:
    std::vector<ResourceProduct> products_;
};

// ---------------------------------------------------------------------------------------------
// The translations file: an INI file in code page 1254.
//
//   [1055]                         one section a language, named by its Windows locale id
//   sFile1="Dosya"                 name=value; the value's first and last characters are its
//   sDescription="Bir \nİki"       delimiters; " \n" is a line break, "\\n" the text "\n"
//   [Custom Resource Strings]      kept apart, not used for translating
//
// Lines are trimmed; empty lines and lines starting with ';' are skipped, so are lines before
// the first section and lines without '=' in a language section. A language section that occurs
// twice adds to the first one (a later value of the same name wins).

inline constexpr char kCustomResourceStringsProduct[] = "Custom Resource Strings";

struct LocalizerLanguage {
    int localeId = 0;      // Windows locale id (LCID), e.g. 1055 for Turkish (Türkiye)
    QString displayName;   // LanguageDisplayName(localeId)
    QHash<QString, QString> translations;  // resource-string name -> translated text
};

struct LanguagesFileContent {
    std::vector<LocalizerLanguage> languages;  // in the order of their sections
    QStringList customStrings;                 // the lines of "Custom Resource Strings"
};

// Parses the translations file. A section name that is neither the custom-strings section nor a
// whole number fails the whole file: "<fileName>, line N: the section name "[x]" is not a
// language id (a whole number such as 1055)"; out is then left empty.
Status ParseLanguagesFile(QByteArrayView bytes, const QString& fileName, LanguagesFileContent* out);

// A value as written in the file -> the text it stands for: the first and the last character
// are dropped (whatever they are), then " \n" becomes CR LF and "\\n" becomes the two characters
// backslash, n (both regardless of case).
QString DecodeTranslationValue(QStringView value);

// The full name of a Windows locale id in the user's display language ("Turkish (Türkiye)"),
// or "<unknown>" for an id that names no locale.
QString LanguageDisplayName(int localeId);

// The Windows locale id of a locale name such as "tr_TR" or "de-DE" (0 when it has none); with
// no name, of the user's locale (LC_ALL / LC_MESSAGES / LANG, as Qt reads them).
int LocaleIdOf(const QString& localeName);
int SystemLocaleId();
// The locale name of a Windows locale id ("tr_TR" for 1055), empty for an unknown id.
QString LocaleNameOf(int localeId);

// ---------------------------------------------------------------------------------------------
// The localizer: the languages of the translations file, the active one, and the texts of the
// registered resource strings in it.

class TLocalizer : public QObject {
    Q_OBJECT
public:
    // The display name of language index -1: no translation, the built-in texts.
    static QString englishName() { return QStringLiteral("English (Original translation)"); }

    explicit TLocalizer(const ResourceStringRegistry* registry, QObject* parent = nullptr);

    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& fileName() const { return fileName_; }

    // Reads the file; afterwards no language is active. On failure the localizer is active with
    // no languages (the built-in texts only) and the status names the file and the reason.
    Status activate();
    bool isActive() const { return active_; }
    // Loads the languages of already read file contents (activate() without the disk).
    Status activateFromBytes(QByteArrayView bytes);

    int languageCount() const { return int(content_.languages.size()); }
    const LocalizerLanguage& language(int index) const { return content_.languages.at(size_t(index)); }
    const QStringList& customStrings() const { return content_.customStrings; }

    // -1 = none (the built-in texts).
    int languageIndex() const { return languageIndex_; }
    QString languageDisplayName() const;
    // Clamped to -1 .. languageCount()-1; a change emits translationChanged().
    void setLanguageIndex(int index);
    // false when no language has that name / id (the active language then stays).
    bool setLanguageByDisplayName(const QString& displayName);
    bool setLanguageByLocaleId(int localeId);
    int indexOfLocaleId(int localeId) const;

    // Translations of a language by index; an index out of range reads empty and changes nothing.
    QString translation(int languageIndex, const QString& name) const;
    void setTranslation(int languageIndex, const QString& name, const QString& text);
    void removeTranslation(int languageIndex, const QString& name);

    // The text of a registered name in the active language: its translation, or else the
    // built-in text, or else the name itself (a name nobody registered).
    QString text(const QString& name) const;

    const ResourceStringRegistry* registry() const { return registry_; }

signals:
    // The active language changed; every text() may read differently now.
    void translationChanged();

private:
    const ResourceStringRegistry* registry_;
    QString fileName_;
    bool active_ = false;
    LanguagesFileContent content_;
    int languageIndex_ = -1;
};

}  // namespace vorn
