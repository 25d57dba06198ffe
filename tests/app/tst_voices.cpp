// Voices per dictionary and the speaking rules: a voice chosen by name and by language, which
// voice speaks a word and its meaning, the dictionary's settings in the status bar, and the
// "Lexion List" grid of the Localization page with its editors and test buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include "AppFixture.h"
#include "MemTableModel.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

namespace {

VoiceToken V(const QString& name, const QString& language, const QString& idSuffix = {}) {
    VoiceToken v = ScriptedEngine::makeVoice(name, language);
    v.id += idSuffix;
    return v;
}

QString Panel(const Window& w, int i) { return w->StatusPanel(i)->text(); }

// Name and voice of the last request since `from`, "" when nothing was asked.
QString SpokenSince(const Window& w, qsizetype from) {
    if (w.speech.requests().size() <= from) return {};
    const ScriptedEngine::Request& r = w.speech.requests().last();
    return r.voice.id + "|" + r.text;
}

// A word file with an en2tr, a tr2en and an en2en section.
const QByteArray kThreeSections =
    "en2tr\t\t01.01.2001\t0\t0\r\n"
    "book\tkitap\t01.01.2001\t0\t0\r\n"
    "tr2en\t\t01.01.2001\t0\t0\r\n"
    "kedi\tcat\t01.01.2001\t0\t0\r\n"
    "en2en\t\t01.01.2001\t0\t0\r\n"
    "big\tlarge\t01.01.2001\t0\t0\r\n";

int Row(const Window& w, const QString& name) {
    for (int r = 0; r < w->mdLexionList.rowCount(); ++r)
        if (w->mdLexionList.text(r, u"Name") == name) return r;
    return -1;
}

QModelIndex Cell(const Window& w, const QString& name, const QString& field) {
    return w->LexionListModel()->index(Row(w, name), w->LexionListModel()->ColumnOf(field));
}

}  // namespace

class TestVoices : public QObject {
    Q_OBJECT
private slots:
    void voiceReadVoiceID_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("voiceId");  // "" : nothing spoken
        QTest::addColumn<QString>("panel");
        QTest::newRow("the first of two with the same name")
            << "Anna" << "scripted:Anna" << "Acted voice : + Anna ";
        QTest::newRow("exact case") << "anna" << "scripted:anna" << "Acted voice : + anna ";
        QTest::newRow("no such spelling") << "ANNA" << "" << "No Voice : - ANNA ";
        QTest::newRow("no voice named") << "" << "" << "No Voice : -  ";
    }
    void voiceReadVoiceID() {
        QFETCH(QString, name);
        QFETCH(QString, voiceId);
        ProgramFolder folder;
        Window w(folder, true, {V("Zed", "809"), V("Anna", "409"), V("Anna", "41F", "#2"), V("anna", "407")});
        w.Show();
        const qsizetype from = w.speech.requests().size();
        w->VoiceReadVoiceID(name, "hello");
        QTEST(Panel(w, 6), "panel");
        if (voiceId.isEmpty()) {
            QCOMPARE(SpokenSince(w, from), QString());
            QCOMPARE(w.speech.voice().id, QString("scripted:Zed"));  // unchanged
            return;
        }
        QCOMPARE(SpokenSince(w, from), voiceId + "|hello");
        QCOMPARE(w.speech.voice().id, voiceId);  // the voice stays set
        QCOMPARE(w->lbDescription->text(), "Speaker : " + name + "    ");
    }

    void speakInLanguage_data() {
        QTest::addColumn<QList<VoiceToken>>("voices");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("voice");  // "" : the message
        QTest::newRow("409") << QList<VoiceToken>{V("Brit", "809"), V("Us", "409"), V("Us2", "409")}
                             << "409" << "Us";
        QTest::newRow("41F fits 041f") << QList<VoiceToken>{V("Tr", "41F")} << "041f" << "Tr";
        QTest::newRow("41f fits too, upper-cased") << QList<VoiceToken>{V("tr", "41f")} << "041f" << "tr";
        QTest::newRow("80A fits 080a, C0A does not")
            << QList<VoiceToken>{V("Es", "C0A"), V("Mx", "80A")} << "080a" << "Mx";
        QTest::newRow("only C0A for 080a") << QList<VoiceToken>{V("Es", "C0A")} << "080a" << "";
        QTest::newRow("several ids") << QList<VoiceToken>{V("Multi", "409;9")} << "409" << "";
        QTest::newRow("empty attribute") << QList<VoiceToken>{V("None", "")} << "409" << "";
    }
    void speakInLanguage() {
        QFETCH(QList<VoiceToken>, voices);
        QFETCH(QString, id);
        QFETCH(QString, voice);
        ProgramFolder folder;
        Window w(folder, true, voices);
        w.Show();
        const QString panelBefore = Panel(w, 6);
        const qsizetype from = w.speech.requests().size();
        w->SpeakInLanguage(id, "iki");
        if (voice.isEmpty()) {
            QCOMPARE(w.dialogs->messages, QStringList{"Voice not found for : " + id + " "});
            QCOMPARE(SpokenSince(w, from), QString());
            QCOMPARE(Panel(w, 6), panelBefore);
            return;
        }
        QVERIFY(w.dialogs->messages.isEmpty());
        QCOMPARE(SpokenSince(w, from), "scripted:" + voice + "|iki");
        QCOMPARE(Panel(w, 6), "Acted voice : + " + voice + " ");
    }

    // Which voice speaks the word and its meaning, and what is recorded, by the word's
    // direction code in dictionary en2tr.
    void languageRules_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("historyIncludesSecondary");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<QString>("wordVoice");
        QTest::addColumn<QString>("meaningVoice");
        QTest::newRow("en2tr word") << "book" << false << 1 << "en2tr-pr" << "en2tr-sr";
        QTest::newRow("tr2en word") << "kedi" << false << 0 << "en2tr-sr" << "en2tr-pr";
        QTest::newRow("tr2en word, history includes secondary")
            << "kedi" << true << 1 << "en2tr-sr" << "en2tr-pr";
        QTest::newRow("en2en word") << "big" << false << 1 << "en2tr-pr" << "en2tr-pr";
    }
    void languageRules() {
        QFETCH(QString, word);
        QFETCH(bool, historyIncludesSecondary);
        QFETCH(int, recorded);
        QFETCH(QString, wordVoice);
        QFETCH(QString, meaningVoice);
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", kThreeSections);
        Window w(folder);
        w.Show();
        w->cb_histTurkish->setChecked(historyIncludesSecondary);
        QVERIFY(w.Focus(word));
        qsizetype from = w.speech.requests().size();
        w->cxButtonReadWord->click();
        QCOMPARE(w.Record(word)->KEZ, recorded);
        QCOMPARE(w->HistChro->count(), recorded);
        QCOMPARE(SpokenSince(w, from), "scripted:" + wordVoice + "|" + word);
        from = w.speech.requests().size();
        w->v_raText->click();
        QCOMPARE(SpokenSince(w, from).section('|', 0, 0), "scripted:" + meaningVoice);
        QCOMPARE(w.Record(word)->KEZ, recorded);  // the meaning is never recorded
    }

    // Codes compare case-sensitively: a dictionary named in capitals matches no word.
    void capitalDictionaryName() {
        ProgramFolder folder({{"EN2TR", "Capitals", true}});
        folder.Write("LexiconData/EN2TR.txt", kThreeSections);
        Window w(folder, true, {V("EN2TR-pr", "409"), V("EN2TR-sr", "41F")});
        w.Show();
        QCOMPARE(w->G.DictionaryName, QString("EN2TR"));
        for (const char* word : {"book", "kedi", "big"}) {
            QVERIFY(w.Focus(word));
            const qsizetype from = w.speech.requests().size();
            w->lbWordClick();
            w->v_raTextClick();
            QCOMPARE(SpokenSince(w, from), QString());
            QCOMPARE(w.Record(word)->KEZ, 0);
        }
    }

    // A primary word is recorded before it is spoken, also when its voice is missing; three
    // clicks record and speak three times.
    void recordedEvenWithoutVoice() {
        ProgramFolder folder;
        Window w(folder, true, {V("someone", "409")});
        w.Show();
        QVERIFY(w.Focus("dog"));
        for (int i = 0; i < 3; ++i) w->lbWordClick();
        QCOMPARE(w.Record("dog")->KEZ, 3);
        QCOMPARE(Panel(w, 6), QString("No Voice : - en2tr-pr "));

        Window w2(folder);
        w2.Show();
        QVERIFY(w2.Focus("dog"));
        const qsizetype from = w2.speech.requests().size();
        for (int i = 0; i < 3; ++i) w2->lbWordClick();
        QCOMPARE(w2.speech.requests().size() - from, 3);
    }

    // After a number was read the label shows something else: a click looks that text up.
    void labelClickAfterANumber() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        w->lbWord->setText("dog");
        const qsizetype from = w.speech.requests().size();
        QTest::mouseClick(w->lbWord, Qt::LeftButton);
        QVERIFY(w->MemoSorgu->toPlainText().contains("curr ->  dog"));
        QCOMPARE(SpokenSince(w, from), QString("scripted:en2tr-pr|dog"));
        QCOMPARE(w.Record("dog")->KEZ, 1);
    }

    void setVoicesSummary() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QString summary;
        w->SetVoices_prsr("TR2EN", &summary);  // the name is found ignoring case
        QCOMPARE(summary, QString("prim. voice : [ 041f ] Turkish (Turkey)seco. voice : [ 409 ] "
                                  "English (United States)"));
        QCOMPARE(w->G.DictVoice_pr_name, QString("tr2en-pr"));
        QCOMPARE(Panel(w, 4), QString("prim. voice : [ 041f ] Turkish (Turkey)"));
        QCOMPARE(Panel(w, 5), QString("seco. voice : [ 409 ] English (United States)"));
        w->SetVoices_prsr("zz2qq", &summary);
        QCOMPARE(summary, QString("No language setting for zz2qq found"));
        QCOMPARE(w->G.DictVoice_pr_name, QString("tr2en-pr"));  // unchanged
        QCOMPARE(Panel(w, 4), QString("prim. voice : [ 041f ] Turkish (Turkey)"));
    }

    // A new language id of a dictionary row: the diagnostics line, the row's voice, the open
    // dictionary's settings at once, the table on disk.
    void languageIdChange_data() {
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("voice");
        QTest::newRow("open dictionary, Turkish")
            << "en2tr" << "041f" << "0  041f  token_found : True  voice_found : False" << "Tr2";
        QTest::newRow("no voice fits") << "en2tr" << "407"
                                       << "0  407  token_found : False  voice_found : False" << "";
        QTest::newRow("another dictionary") << "tr2en" << "409"
                                            << "0  409  token_found : True  voice_found : False" << "Us";
    }
    void languageIdChange() {
        QFETCH(QString, dictionary);
        QFETCH(QString, id);
        QFETCH(QString, voice);
        ProgramFolder folder;
        Window w(folder, true, {V("Us", "409"), V("Tr1", "41F"), V("Tr2", "41F"), V("tr3", "41f")});
        w.Show();
        const QString panel4 = Panel(w, 4);
        QVERIFY(w->LexionListModel()->setData(Cell(w, dictionary, "Lang_ID_pr"), id));
        QTEST(w->TntRichEdit1->toPlainText(), "line");
        QCOMPARE(w->mdLexionList.text(Row(w, dictionary), u"Voice_pr_name"), voice);
        QCOMPARE(Cell(w, dictionary, "Voice_pr_name").data().toString(), voice);
        if (dictionary == "en2tr") {
            QCOMPARE(w->G.DictLang_ID_pr, id);
            QCOMPARE(w->G.DictVoice_pr_name, voice);
            QVERIFY(Panel(w, 4).startsWith("prim. voice : [ " + id + " ]"));
        } else {
            QCOMPARE(w->G.DictLang_ID_pr, QString("409"));
            QCOMPARE(w->G.DictVoice_pr_name, QString("en2tr-pr"));
            QCOMPARE(Panel(w, 4), panel4);
        }
        // written at once: a change of voices does not wait for the word file to be saved
        LexionListTable onDisk;
        QVERIFY(LoadLexionListDat(onDisk, folder.Path("LexiconData/LexiconList.dat")).ok());
        QCOMPARE(onDisk.text(Row(w, dictionary), u"Lang_ID_pr"), id);
        QCOMPARE(onDisk.text(Row(w, dictionary), u"Voice_pr_name"), voice);
    }

    // Changing a row's language id and back keeps the voice as long as it fits; the table on
    // disk holds the row's own voice name after the round trip.
    void languageIdRoundTripKeepsTheVoice() {
        ProgramFolder folder;
        Window w(folder, true, {V("English (America)", "409"), V("Turkish", "41F"),
                                V("English (America, New York City)", "409")});
        w.Show();
        QVERIFY(w->LexionListModel()->setData(Cell(w, "en2tr", "Voice_pr_name"), "English (America)"));
        for (const char* id : {"0409", "409"}) {
            QVERIFY(w->LexionListModel()->setData(Cell(w, "en2tr", "Lang_ID_pr"), id));
            QCOMPARE(w->TntRichEdit1->toPlainText(),
                     QString("0  %1  token_found : True  voice_found : True").arg(id));
            QCOMPARE(w->mdLexionList.text(Row(w, "en2tr"), u"Voice_pr_name"), QString("English (America)"));
        }
        LexionListTable onDisk;
        QVERIFY(LoadLexionListDat(onDisk, folder.Path("LexiconData/LexiconList.dat")).ok());
        QCOMPARE(onDisk.text(Row(w, "en2tr"), u"Voice_pr_name"), QString("English (America)"));
    }

    // The voice editor offers the voices that fit the row's language id (attribute as it is),
    // leaves the engine with the last of them, and posts the choice at once.
    void voiceEditor() {
        ProgramFolder folder;
        Window w(folder, true, {V("Us", "409"), V("Tr1", "41F"), V("Tr2", "41F"), V("tr3", "41f")});
        w.Show();
        w->cxPageControl1->setCurrentIndex(2);
        QTableView* view = w->cxGrid1DBTableView1;
        const QModelIndex cell = Cell(w, "en2tr", "Voice_sr_name");  // 041f
        view->setCurrentIndex(cell);
        view->edit(cell);
        auto* box = view->findChild<QComboBox*>("Voice_sr_nameEditor");
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        QCOMPARE(items, (QStringList{"Tr1", "Tr2"}));
        QCOMPARE(w.speech.voice().attribute("Name"), QString("Tr2"));
        box->setCurrentIndex(0);
        emit box->activated(0);
        QCOMPARE(w->mdLexionList.text(Row(w, "en2tr"), u"Voice_sr_name"), QString("Tr1"));
        QCOMPARE(w->G.DictVoice_sr_name, QString("Tr1"));

        // a language no voice fits: an empty list, the engine's voice unchanged
        w->LexionListModel()->setData(Cell(w, "tr2en", "Lang_ID_pr"), "407");
        w.speech.setVoice(V("Us", "409"));
        QVERIFY(w->VoiceNamePopup(Row(w, "tr2en"), true).isEmpty());
        QCOMPARE(w.speech.voice().attribute("Name"), QString("Us"));
    }

    // Text the table's file cannot hold is refused with a message; nothing changes.
    void textOutsideTheCodePage() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        const QString before = w->mdLexionList.text(Row(w, "en2tr"), u"Description");
        QVERIFY(!w->LexionListModel()->setData(Cell(w, "en2tr", "Description"), QString("Ангmédi ə")));
        QCOMPARE(w->mdLexionList.text(Row(w, "en2tr"), u"Description"), before);
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w.dialogs->errors[0].contains("Description was not changed"));
        QVERIFY(w->LexionListModel()->setData(Cell(w, "en2tr", "Description"), QString("Çeviri ğüşıöİ")));
        QCOMPARE(w->mdLexionList.text(Row(w, "en2tr"), u"Description"), QString("Çeviri ğüşıöİ"));
        LexionListTable saved;
        QVERIFY(LoadLexionListDat(saved, folder.Path("LexiconData/LexiconList.dat")).ok());
        QCOMPARE(saved.text(0, u"Description"), QString("Çeviri ğüşıöİ"));
    }

    void testButtons_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");  // "" : spoken
        QTest::newRow("sample sentence") << "041F" << "";
        QTest::newRow("unknown language id") << "0407" << "Language ID not found for : 0407 ";
        QTest::newRow("no sample sentence") << "0c0a" << "Sample sentence not found for : Tr2 ";
    }
    void testButtons() {
        QFETCH(QString, id);
        QFETCH(QString, message);
        ProgramFolder folder;
        folder.Write("LexiconData/LanguageList.txt",
                     "ID\tLocale\tSampleSentence\r\n409\tEnglish\tHello.\r\n"
                     "041f\tTurkish\tMerhaba d\xFCnya.\r\n0c0a\tSpanish\t\r\n");
        Window w(folder, true, {V("Us", "409"), V("Tr2", "41F")});
        w.Show();
        w->cxPageControl1->setCurrentIndex(2);
        const int row = Row(w, "tr2en");
        w->mdLexionList.setValue(row, u"Lang_ID_pr", id);
        w->mdLexionList.setValue(row, u"Voice_pr_name", "Tr2");
        const qsizetype from = w.speech.requests().size();
        auto* button = w->cxGrid1DBTableView1->findChild<QPushButton*>(QString("test_voice_pr_%1").arg(row));
        QVERIFY(button);
        button->click();
        if (!message.isEmpty()) {
            QCOMPARE(w.dialogs->messages, QStringList{message});
            QCOMPARE(SpokenSince(w, from), QString());
            return;
        }
        QCOMPARE(w->TntRichEdit1->toPlainText(), QString("Merhaba dünya."));
        QCOMPARE(SpokenSince(w, from), QString("scripted:Tr2|Merhaba dünya."));
        QCOMPARE(Panel(w, 6), QString("Acted voice : + Tr2 "));
    }
    // The voice that speaks is the one shown: in the voice list, its information and the
    // description bar, after a test button, a number's language and the drop-down of voices.
    void oneVoiceShownEverywhere() {
        ProgramFolder folder;
        Window w(folder, true, {V("Us", "409"), V("Nyc", "409"), V("Tr2", "41F")});
        w.Show();
        const auto shown = [&w] {
            return QStringList{w->cbVoices->currentText(),
                               w->lstEngineInfo->count() ? w->lstEngineInfo->item(0)->text() : "",
                               w->lbDescription->text(), w->SpVoice()->voice().attribute("Name")};
        };
        const auto showing = [](const QString& name) {
            return QStringList{name, "Speaker : " + name + " ", "Speaker : " + name + "    ", name};
        };
        w->cbVoices->setCurrentIndex(1);  // as the user picks it
        w->cbVoicesChange();
        QCOMPARE(shown(), showing("Nyc"));

        const int row = Row(w, "tr2en");
        w->mdLexionList.setValue(row, u"Lang_ID_pr", "041f");
        w->mdLexionList.setValue(row, u"Voice_pr_name", "Tr2");
        w->TestVoiceButtonClick(row, true);
        QCOMPARE(shown(), showing("Tr2"));
        // Play on the Phonetic page speaks with it.
        w->cxPageControl1->setCurrentIndex(1);
        const qsizetype from = w.speech.requests().size();
        w->btnPlayClick();
        QVERIFY(SpokenSince(w, from).startsWith("scripted:Tr2|"));

        w->SpeakInLanguage("409", "Twelve");
        QCOMPARE(shown(), showing("Us"));
        w->VoiceNamePopup(row, true);  // the engine is left with the last voice that fits
        QCOMPARE(shown(), showing("Tr2"));
    }

    // The voice chosen in the list is stored with the window's view and speaks after a restart.
    void restoredVoiceSpeaks() {
        ProgramFolder folder;
        const QList<VoiceToken> voices{V("Us", "409"), V("Nyc", "409"), V("Tr2", "41F")};
        {
            Window w(folder, true, voices);
            w.Show();
            w->cbVoices->setCurrentIndex(1);
            w->cbVoicesChange();
            QVERIFY(w->StoreViewProps().ok());
        }
        Window w(folder, true, voices);
        w.Show();
        QCOMPARE(w->cbVoices->currentText(), QString("Nyc"));
        QCOMPARE(w->SpVoice()->voice().attribute("Name"), QString("Nyc"));
        QCOMPARE(w->lbDescription->text(), QString("Speaker : Nyc    "));
        w->cxPageControl1->setCurrentIndex(1);
        const qsizetype from = w.speech.requests().size();
        w->btnPlayClick();
        QVERIFY(SpokenSince(w, from).startsWith("scripted:Nyc|"));
    }
};

QTEST_MAIN(TestVoices)
#include "tst_voices.moc"
