/*
 * Checks the voices helpers that pick VoiceToken entries by name or by language id; V builds the
 * tokens through ScriptedEngine::makeVoice. Fits compares a voice's language attribute with an id
 * such as "041f", and its third argument decides whether the attribute is upper-cased first.
 * FirstForLanguage and FirstNamed return an index into the list, or -1 when nothing matches;
 * FittingVoices returns a list of indices, empty when none fit. VoiceForLanguageId decides what a
 * stored voice name becomes after a language id change, and LanguageIdDiagnostics formats that
 * result as one line.
 */
#include <QtTest>

#include "ScriptedEngine.h"
#include "VoiceMatch.h"

using namespace vorn;

namespace {
VoiceToken V(const QString& name, const QString& language) {
    return ScriptedEngine::makeVoice(name, language);
}
}  // namespace

class TestVoiceMatch : public QObject {
    Q_OBJECT
private slots:
    void fits_data() {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("fits");
        // The id's leading zero and letter case make no difference, but the attribute's case does
        // unless upper is true: "41f" fits "041f" only when upper-cased.
        QTest::newRow("409 fits 409") << "409" << "409" << true << true;
        QTest::newRow("41F fits 041f") << "41F" << "041f" << true << true;
        QTest::newRow("41F fits 041f, attribute as it is") << "41F" << "041f" << false << true;
        QTest::newRow("41f fits 041f upper-cased") << "41f" << "041f" << true << true;
        QTest::newRow("41f does not fit 041f as it is") << "41f" << "041f" << false << false;
        QTest::newRow("80A fits 080a") << "80A" << "080a" << true << true;
        QTest::newRow("C0A does not fit 080a") << "C0A" << "080a" << true << false;
        QTest::newRow("C0A fits 0c0a") << "C0A" << "0c0a" << true << true;
        // An attribute listing several ids separated by ";" fits no id, not even one it lists.
        QTest::newRow("several ids fit none") << "409;9" << "409" << true << false;
        QTest::newRow("several ids, Turkish") << "41F;1F" << "041f" << true << false;
        // An empty attribute fits nothing, not even an empty id.
        QTest::newRow("empty fits nothing") << "" << "409" << true << false;
        QTest::newRow("empty attribute, empty id") << "" << "" << true << false;
        QTest::newRow("809 does not fit 409") << "809" << "409" << true << false;
        QTest::newRow("neutral id fits no language") << "1000" << "407" << true << false;
    }
    void fits() {
        QFETCH(QString, attribute);
        QFETCH(QString, id);
        QFETCH(bool, upper);
        QFETCH(bool, fits);
        QCOMPARE(voices::Fits(attribute, id, upper), fits);
    }

    void firstNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // The list holds Zed, Anna, Anna, anna and an unnamed voice. The first "Anna", at index 1,
        // wins. Only the exact lower-case name finds "anna" at 3. An empty name does not match the
        // unnamed voice at 4.
        QTest::newRow("the first of two with the same name") << "Anna" << 1;
        QTest::newRow("exact case only") << "anna" << 3;
        QTest::newRow("not installed") << "Bob" << -1;
        QTest::newRow("empty never matches") << "" << -1;
    }
    void firstNamed() {
        QFETCH(QString, name);
        QFETCH(int, index);
        const QList<VoiceToken> list{V("Zed", "409"), V("Anna", "409"), V("Anna", "41F"),
                                     V("anna", "407"), V("", "409")};
        QCOMPARE(voices::FirstNamed(list, name), index);
    }

    void firstForLanguageAndFitting() {
        const QList<VoiceToken> list{V("Multi", "409;9"), V("Brit", "809"), V("Tr", "41f"),
                                     V("Us", "409"), V("Us2", "409"), V("Es", "C0A"),
                                     V("Mx", "80A")};
        // FirstForLanguage passes over "Multi" at index 0, whose attribute lists two ids, and
        // gives the first of the two "409" voices.
        QCOMPARE(voices::FirstForLanguage(list, "409"), 3);
        QCOMPARE(voices::FirstForLanguage(list, "041f"), 2);  // attribute upper-cased
        QCOMPARE(voices::FirstForLanguage(list, "080a"), 6);
        QCOMPARE(voices::FirstForLanguage(list, "407"), -1);
        // FittingVoices returns every fitting index in list order.
        QCOMPARE(voices::FittingVoices(list, "409"), (QList<int>{3, 4}));
        QCOMPARE(voices::FittingVoices(list, "041f"), QList<int>{});  // "41f" as it is
        QCOMPARE(voices::FittingVoices(list, "0c0a"), QList<int>{5});
    }

    void languageIdChange_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("rowVoice");
        QTest::addColumn<bool>("tokenFound");
        QTest::addColumn<bool>("voiceFound");
        QTest::addColumn<QString>("voice");
        // a voice that still fits stays, whatever the letter case of the stored name
        QTest::newRow("mixed-case name that fits stays") << "409" << "English (America)" << true
                                                         << true << "English (America)";
        QTest::newRow("other case of a fitting name stays") << "409" << "english (AMERICA)"
                                                            << true << true << "english (AMERICA)";
        QTest::newRow("upper-case name that fits stays") << "409" << "US ENGLISH" << true << true
                                                         << "US ENGLISH";
        QTest::newRow("name of another language") << "409" << "Turkish" << true << false
                                                  << "English (NYC)";
        QTest::newRow("no voice fits: emptied") << "407" << "English (America)" << false << false
                                                << "";
        QTest::newRow("empty name") << "041f" << "" << true << false << "Turkish";
    }
    void languageIdChange() {
        QFETCH(QString, id);
        QFETCH(QString, rowVoice);
        QFETCH(bool, tokenFound);
        QFETCH(bool, voiceFound);
        QFETCH(QString, voice);
        const QList<VoiceToken> list{V("English (America)", "409"), V("US ENGLISH", "409"),
                                     V("Turkish", "41F"), V("English (NYC)", "409")};
        const voices::LanguageIdChange c = voices::VoiceForLanguageId(list, id, rowVoice);
        QCOMPARE(c.tokenFound, tokenFound);
        QCOMPARE(c.voiceFound, voiceFound);
        QCOMPARE(c.voiceName, voice);
    }

    // With the first argument true the line starts with "0  " before the id; the flags print as
    // "True" or "False", and a default LanguageIdChange prints both as False.
    void diagnostics() {
        voices::LanguageIdChange c;
        c.tokenFound = true;
        QCOMPARE(voices::LanguageIdDiagnostics(true, "041f", c),
                 QString("0  041f  token_found : True  voice_found : False"));
        QCOMPARE(voices::LanguageIdDiagnostics(false, "409", {}),
                 QString("409  token_found : False  voice_found : False"));
    }
};

// QTEST_GUILESS_MAIN runs these test functions under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestVoiceMatch)
#include "tst_voicematch.moc"
