/*
 * Exercises the translation layer: decoding single values, parsing a code page 1254 languages file
 * into languages and custom strings, locale display names, the TLocalizer that loads such a file
 * and switches the active language, and the registry of built-in strings. Localizer tests keep a
 * CustomResourceStringsRegistration alive for their whole body so the built-in English texts can
 * be found. TLocalizer loads from disk through activate or from bytes through activateFromBytes,
 * and the tests count its translationChanged signals with a QSignalSpy.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "Cp1254.h"
#include "LocalizationRes.h"
#include "Localizer.h"
#include "TextFile.h"

using namespace vorn;

namespace {

// A translations file as a user would write it, in code page 1254.
QByteArray languagesFile(const QString& text) { return cp1254::encode(text); }

// The file mixes lines the parser must skip (the ';' comment, a name line before any section, a
// line without '=') with values that need trimming, quote stripping and a line-break escape, plus
// a custom section that is kept verbatim.
const QString kTurkishGerman = QStringLiteral(
    "; translations of the interface\r\n"
    "stray=line before any section\r\n"
    "[1055]\r\n"
    "sFile1=\"Dosya\"\r\n"
    "  sHelp = 'Yardım'  \r\n"
    "sDescription=\"Birinci satır \\nİkinci satır\"\r\n"
    "a line without an equals sign\r\n"
    "[Custom Resource Strings]\r\n"
    "sFile1=File\r\n"
    "[1031]\r\n"
    "sFile1=\"Datei\"\r\n");

}  // namespace

class TestLocalizer : public QObject {
    Q_OBJECT
private slots:
    void decodingValues_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << "\"Dosya\"" << "Dosya";
        // The first and last characters are dropped whatever they are, so xDosya] still gives
        // Dosya.
        QTest::newRow("any delimiters") << "xDosya]" << "Dosya";
        // Backslash n, in either case, becomes CRLF, and the space before it is dropped.
        QTest::newRow("line break") << "\"Line one \\nLine two\"" << "Line one\r\nLine two";
        QTest::newRow("line break, upper case N") << "\"a \\Nb\"" << "a\r\nb";
        // A doubled backslash yields one literal backslash, so the n after it stays plain text.
        QTest::newRow("escaped backslash n") << "\"C:\\\\new\"" << "C:\\new";
        QTest::newRow("both") << "\"a \\n\\\\n\"" << "a\r\n\\n";
        QTest::newRow("empty") << "\"\"" << "";
        // A lone quote is both the first and the last character, so nothing is left.
        QTest::newRow("one character") << "\"" << "";
        QTest::newRow("nothing") << "" << "";
    }
    void decodingValues() {
        QFETCH(QString, written);
        QFETCH(QString, text);
        QCOMPARE(DecodeTranslationValue(written), text);
    }

    void parsingTheFile() {
        LanguagesFileContent content;
        QVERIFY(ParseLanguagesFile(languagesFile(kTurkishGerman), "L.ini", &content).ok());
        QCOMPARE(content.languages.size(), size_t(2));
        const LocalizerLanguage& tr = content.languages[0];
        QCOMPARE(tr.localeId, 1055);
        QVERIFY(tr.displayName.startsWith("Turkish ("));
        // Keys are stored in lower case; sHelp, written with spaces around its name and value, is
        // found trimmed, and its Turkish letters survive the trip through code page 1254.
        QCOMPARE(tr.translations.value("sfile1"), "Dosya");
        QCOMPARE(tr.translations.value("shelp"), "Yardım");
        QCOMPARE(tr.translations.value("sdescription"), "Birinci satır\r\nİkinci satır");
        QCOMPARE(tr.translations.size(), 3);  // the line without '=' and the stray line are not names
        QCOMPARE(content.languages[1].localeId, 1031);
        QVERIFY(content.languages[1].displayName.startsWith("German ("));
        // Lines of the custom section are kept as written, with name and value together.
        QCOMPARE(content.customStrings, QStringList{"sFile1=File"});
    }

    void sectionsThatAreNotLanguages() {
        LanguagesFileContent content;
        // Pre-filled so the test can show that a failed parse clears all of the output, not only
        // the languages.
        content.customStrings << "left over";
        const Status st = ParseLanguagesFile(
            languagesFile("[1055]\r\nsFile1=\"Dosya\"\r\n\r\n[Türkçe]\r\nsFile1=\"x\"\r\n"), "L.ini",
            &content);
        QVERIFY(!st.ok());
        // The line count includes the empty third line, and the message quotes the section
        // together with its brackets.
        QCOMPARE(st.message(), "L.ini, line 4: the section name \"[Türkçe]\" is not a language id "
                               "(a whole number such as 1055)");
        QVERIFY(content.languages.empty());
        QVERIFY(content.customStrings.isEmpty());

        // A section given twice is one language; hexadecimal ids as Windows writes them count.
        QVERIFY(ParseLanguagesFile("[$41F]\nsFile1='A'\nsHelp='H'\n[0x41f]\nsFile1='B'\n", "L.ini",
                                   &content).ok());
        QCOMPARE(content.languages.size(), size_t(1));
        QCOMPARE(content.languages[0].localeId, 1055);
        // Both $41F and 0x41f are 1055, so they name the same language: the later sFile1 wins,
        // while sHelp from the first section stays.
        QCOMPARE(content.languages[0].translations.value("sfile1"), "B");
        QCOMPARE(content.languages[0].translations.value("shelp"), "H");
    }

    void displayNames() {
        QVERIFY(LanguageDisplayName(1033).startsWith("English (United States"));
        QVERIFY(LanguageDisplayName(3082).startsWith("Spanish ("));
        QCOMPARE(LanguageDisplayName(0), "<unknown>");
        QCOMPARE(LanguageDisplayName(-5), "<unknown>");
        QCOMPARE(LanguageDisplayName(0x7F1F), "<unknown>");  // Turkish language, no such country
        QCOMPARE(LanguageDisplayName(99999999), "<unknown>");
    }

    void localizerOnDisk() {
        ResourceStringRegistry registry;
        CustomResourceStringsRegistration custom(registry);
        QTemporaryDir dir;
        const QString path = dir.filePath("LanguagesANSI.ini");
        QVERIFY(textfile::writeAtomically(path, languagesFile(kTurkishGerman)).ok());

        TLocalizer loc(&registry);
        QSignalSpy changed(&loc, &TLocalizer::translationChanged);
        loc.setFileName(path);
        QVERIFY(loc.activate().ok());
        QVERIFY(loc.isActive());
        QCOMPARE(loc.languageCount(), 2);
        // Right after activate no language is chosen; index -1 stands for the built-in English.
        QCOMPARE(loc.languageIndex(), -1);
        QCOMPARE(loc.languageDisplayName(), "English (Original translation)");
        QCOMPARE(loc.text(res::sFile1), "File");
        QCOMPARE(changed.count(), 0);

        loc.setLanguageIndex(0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(loc.text(res::sFile1), "Dosya");
        QCOMPARE(loc.text(res::sView), "View");       // no translation: the built-in text
        QCOMPARE(loc.text("noSuchName"), "noSuchName");
        loc.setLanguageIndex(0);                      // already active: no notification
        QCOMPARE(changed.count(), 1);
        loc.setLanguageIndex(17);                     // clamped to the last language
        QCOMPARE(loc.languageIndex(), 1);
        QCOMPARE(loc.text(res::sFile1), "Datei");
        loc.setLanguageIndex(-9);
        QCOMPARE(loc.languageIndex(), -1);
        // Three notifications: the switch to 0, the clamped switch to 1 and the drop to -1;
        // repeating index 0 sent none.
        QCOMPARE(changed.count(), 3);

        QVERIFY(loc.setLanguageByLocaleId(1031));
        QCOMPARE(loc.languageIndex(), 1);
        QVERIFY(!loc.setLanguageByLocaleId(1036));   // French is not in the file: stays German
        QCOMPARE(loc.languageIndex(), 1);
        QVERIFY(loc.setLanguageByDisplayName(loc.language(0).displayName));
        QCOMPARE(loc.languageIndex(), 0);
        // The built-in English can be chosen by its display name too, which gives index -1.
        QVERIFY(loc.setLanguageByDisplayName("English (Original translation)"));
        QCOMPARE(loc.languageIndex(), -1);
        QVERIFY(!loc.setLanguageByDisplayName("Klingon"));

        // Translations changed for this run; names match regardless of case.
        loc.setLanguageIndex(0);
        // Changes made here live only in memory, and the upper-case name still reaches sView.
        loc.setTranslation(0, "SVIEW", "Görünüm");
        QCOMPARE(loc.translation(0, res::sView), "Görünüm");
        QCOMPARE(loc.text(res::sView), "Görünüm");
        loc.removeTranslation(0, res::sFile1);
        QCOMPARE(loc.translation(0, res::sFile1), "");
        QCOMPARE(loc.text(res::sFile1), "File");
        loc.setTranslation(5, res::sView, "nowhere");  // no such language: nothing happens
        QCOMPARE(loc.translation(5, res::sView), "");
        // Index -1, the built-in English, has no translations either.
        QCOMPARE(loc.translation(-1, res::sView), "");

        // Activating again reads the file anew: the run's changes are gone, no language active.
        QVERIFY(loc.activate().ok());
        QCOMPARE(loc.languageIndex(), -1);
        // sFile1, removed above, is back because it was read from the file again.
        QCOMPARE(loc.translation(0, res::sFile1), "Dosya");
    }

    void aMissingOrBrokenFileLeavesTheBuiltInTexts() {
        ResourceStringRegistry registry;
        CustomResourceStringsRegistration custom(registry);
        QTemporaryDir dir;
        TLocalizer loc(&registry);
        loc.setFileName(dir.filePath("Localization/LanguagesANSI.ini"));
        // The path lies under a folder that was never created, so opening fails, yet the localizer
        // counts as active and serves the built-in texts.
        const Status missing = loc.activate();
        QVERIFY(!missing.ok());
        QVERIFY2(missing.message().startsWith("Cannot open " + dir.filePath("Localization/LanguagesANSI.ini")),
                 qPrintable(missing.message()));
        QVERIFY(loc.isActive());
        QCOMPARE(loc.languageCount(), 0);
        QCOMPARE(loc.text(res::sAppName), "Vorn sözlük");

        QVERIFY(loc.activateFromBytes("[1055]\nsFile1='Dosya'\n").ok());
        loc.setLanguageIndex(0);
        // The spy starts after Turkish is chosen, so it counts only what the failed parse sends.
        QSignalSpy changed(&loc, &TLocalizer::translationChanged);
        // The section [tr] is not a number, so this parse fails and the languages are emptied.
        QVERIFY(!loc.activateFromBytes("[1055]\nsFile1='Dosya'\n[tr]\n").ok());
        QCOMPARE(loc.languageCount(), 0);
        QCOMPARE(loc.languageIndex(), -1);
        QCOMPARE(changed.count(), 1);  // the Turkish texts on screen must go back to English
        QCOMPARE(loc.text(res::sFile1), "File");
    }

    void registry() {
        ResourceStringRegistry registry;
        registry.registerProduct("Library", {{"sOk", "OK"}, {"sFile1", "Library file"}});
        {
            // While this object lives the custom strings form a second product; leaving the block
            // unregisters them.
            CustomResourceStringsRegistration custom(registry);
            QCOMPARE(registry.products().size(), size_t(2));
            QCOMPARE(registry.products()[1].name, "Custom Resource Strings");
            QCOMPARE(registry.products()[1].strings.size(), size_t(14));
            QCOMPARE(registry.original(res::sView), "View");
            QCOMPARE(registry.original("sFile1"), "Library file");  // the first product that has it
            QVERIFY(registry.original(res::sDescription).contains("\r\nClick the Localization tab"));
        }
        QCOMPARE(registry.products().size(), size_t(1));
        QVERIFY(registry.original(res::sView).isNull());
        // Registering a name again replaces its strings rather than adding a product, so sFile1
        // from the first registration is gone.
        registry.registerProduct("Library", {{"sOk", "Okay"}});
        QCOMPARE(registry.products().size(), size_t(1));
        QCOMPARE(registry.original("sOk"), "Okay");
        QVERIFY(registry.original("sFile1").isNull());
    }
};

// Runs under a QCoreApplication, since none of these tests needs widgets.
QTEST_GUILESS_MAIN(TestLocalizer)
#include "tst_localizer.moc"
