// The interface language in the window: the translations file, the Language menu, the
// translation of every text of the window, the "User Translation" table. Run with
// VORN_LIST_MISSING=1 (tools/missing-translations.sh) it prints the texts that lack a
// translation in the form of the translations file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QMenu>
#include <QTreeView>
#include <QtTest>
#include <cstdio>

#include "AboutForm.h"
#include "AppFixture.h"
#include "CloseDlg.h"
#include "DlgImage.h"
#include "Cp1254.h"
#include "InterfaceTexts.h"
#include "LocalizationRes.h"
#include "ProgramTexts.h"
#include "QivWindow.h"
#include "TranslationTable.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

namespace {

QAction* LanguageItem(Tf_VornSozluk_00* w, int tag) {
    for (QAction* a : w->LanguageMenu()->actions())
        if (a->property("tag").toInt() == tag) return a;
    return nullptr;
}

QStringList Captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) out << StripAccelerators(a->text());
    return out;
}

// A window whose system language is given.
struct LanguageWindow : Window {
    static TWindowEnv Env(int systemLanguage) {
        TWindowEnv env;
        env.systemLanguageId = systemLanguage;
        return env;
    }
    LanguageWindow(const ProgramFolder& folder, int systemLanguage) : Window(folder, true, RecordingSpeech::FixtureVoices(), Env(systemLanguage)) {}
};

// The words of a text (letters only, lower case, at least three letters).
QSet<QString> WordsOf(const QString& text) {
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    for (auto it = word.globalMatch(text); it.hasNext();) words << it.next().captured().toLower();
    return words;
}

// The texts the code of the window builds (not those of its design), each with where it shows:
// the dynamic texts of the window but those that show data only, the spin boxes' prefixes and
// suffixes, the voice attributes and the speech log, the tray's tip, the grid header's column
// chooser, the save question and the messages the window has shown.
QList<QPair<QString, QString>> CodeBuiltTexts(Window& w) {
    static const QStringList dataOnly{"lbWord", "LbIPA", "lbReviewWord", "ReviewAnswer", "cbVoices"};
    QList<QPair<QString, QString>> out;
    for (const auto& t : TInterfaceTexts::ShownTexts(w.w.get()))
        if (t.dynamic && t.obj && !dataOnly.contains(t.obj->objectName()))
            out.append({t.path + "." + t.property, t.text});
    for (QAbstractSpinBox* box : w->findChildren<QAbstractSpinBox*>()) {
        const QString where = box->objectName() + ".";
        if (auto* s = qobject_cast<QSpinBox*>(box))
            out.append({{where + "prefix", s->prefix()}, {where + "suffix", s->suffix()}});
        if (auto* s = qobject_cast<QDoubleSpinBox*>(box))
            out.append({{where + "prefix", s->prefix()}, {where + "suffix", s->suffix()}});
        out.append({where + "specialValueText", box->specialValueText()});
    }
    for (QListWidget* list : {w->lstEngineInfo, w->lstProgress})
        for (int i = 0; i < list->count(); ++i) out.append({list->objectName() + " row", list->item(i)->text()});
    out.append({"tray tip", w.tray->hint});
    std::unique_ptr<QMenu> columns(w->GridColumnsMenu());
    for (QAction* a : columns->actions()) out.append({"column chooser", a->text()});
    out.append({"save question", TUserDialogs::SaveQuestionText()});
    for (const QString& m : w.dialogs->errors + w.dialogs->messages) out.append({"message", m});
    return out;
}

const QString kTurkish = LanguageDisplayName(1055);
const QString kGerman = LanguageDisplayName(1031);

}  // namespace

class TestInterface : public QObject {
    Q_OBJECT
private slots:
    void languageMenuFromTheFile() {
        ProgramFolder folder;
        folder.Write("Localization/LanguagesANSI.ini",
                     cp1254::encode(u"[1055]\r\nsFile1=\"Dosya\"\r\nsDescription=\"Birinci satır \\nİkinci satır\"\r\n"
                                    u"[1031]\r\nsFile1=\"Datei\"\r\n"_qs));
        for (const auto& [system, checked] : {std::pair{1055, 1}, std::pair{1033, 0}}) {
            LanguageWindow w(folder, system);
            w.Show();
            QVERIFY(w.dialogs->errors.isEmpty());
            QMenu* menu = w->LanguageMenu();
            QCOMPARE(Captions(menu), (QStringList{"English (Original translation)", kTurkish, kGerman}));
            QList<int> tags;
            for (QAction* a : menu->actions()) tags << a->property("tag").toInt();
            QCOMPARE(tags, (QList<int>{-1, 0, 1}));
            QVERIFY(menu->actions()[checked]->isChecked());
            QCOMPARE(w->Localizer()->languageIndex(), checked - 1);
            QCOMPARE(w->StatusPanel(3)->text(),
                     "Local language : " + (checked ? kTurkish : TLocalizer::englishName()));
            if (checked) {
                // The custom captions follow; a two-line value stays two lines.
                QCOMPARE(w->findChild<QMenu*>("miFile")->menuAction()->text(), QString("Dosya"));
                QCOMPARE(w->Localizer()->text(res::sDescription), QString("Birinci satır\r\nİkinci satır"));
            } else {
                QCOMPARE(w->findChild<QMenu*>("miFile")->menuAction()->text(), QString("&File"));  // design caption
            }
        }
    }

    void missingOrBrokenFileLeavesEnglishOnly_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "Localization/LanguagesANSI.ini";
        QTest::newRow("broken") << QByteArray("[1055]\r\nsFile1=\"Dosya\"\r\n[Turkish]\r\n")
                                << "Localization/LanguagesANSI.ini, line 3";
    }
    void missingOrBrokenFileLeavesEnglishOnly() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        ProgramFolder folder;
        if (content.isEmpty()) folder.Remove("Localization/LanguagesANSI.ini");
        else folder.Write("Localization/LanguagesANSI.ini", content);
        LanguageWindow w(folder, 1055);
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY2(w.dialogs->errors[0].contains(message), qPrintable(w.dialogs->errors[0]));
        w.Show();
        QCOMPARE(Captions(w->LanguageMenu()), QStringList{"English (Original translation)"});
        QVERIFY(!w->LanguageMenu()->actions()[0]->isChecked());
        QCOMPARE(w->G.DictionaryName, QString("en2tr"));  // the program runs on
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ English-Turkish ]  "));
    }

    void userTranslationTable() {
        ProgramFolder folder;
        LanguageWindow w(folder, 1055);
        w.Show();
        TTranslationTable* table = w->UserTranslation();
        // grouped by product, the product column hidden; the program's own texts are there
        QVERIFY(w->cxGrid1DBTableView3->isColumnHidden(TTranslationTable::ProductName));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->index(0, 0).data().toString(), QString("Custom Resource Strings"));
        QCOMPARE(table->index(1, 0).data().toString(), QString::fromUtf8(kInterfaceTextsProduct));
        const QModelIndex file = table->IndexOf("sFile1", TTranslationTable::ResourceStringValue);
        QCOMPARE(file.data().toString(), QString("Dosya"));
        QCOMPARE(file.siblingAtColumn(TTranslationTable::OriginalValue).data().toString(), QString("File"));
        QVERIFY(!(table->flags(file.siblingAtColumn(TTranslationTable::OriginalValue)) & Qt::ItemIsEditable));
        const QModelIndex check = file.siblingAtColumn(TTranslationTable::Translated);
        QCOMPARE(check.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // an edit lives for the run; an emptied translation removes it
        QVERIFY(table->setData(file, "Kütük"));
        QCOMPARE(w->Localizer()->translation(0, "sFile1"), QString("Kütük"));
        QVERIFY(table->setData(file, QString()));
        QVERIFY(w->Localizer()->translation(0, "sFile1").isEmpty());
        QCOMPARE(check.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(w->Localizer()->text("sFile1"), QString("File"));

        // text code page 1254 cannot hold is refused with a message
        QVERIFY(!table->setData(file, QString::fromUtf8("Файл")));
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY(w.dialogs->errors[0].contains("code page 1254"));
        QVERIFY(w->Localizer()->translation(0, "sFile1").isEmpty());

        // English empties the table
        LanguageItem(w.w.get(), -1)->trigger();
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(w->StatusPanel(3)->text(), QString("Local language : English (Original translation)"));
    }

    // Every text the window shows has a name and a Turkish, a German and a Spanish translation, and the
    // window shows them after a switch; back in English every text is English again.
    void wholeWindowTranslated() {
        ProgramFolder folder;
        LanguageWindow w(folder, 1033);
        // the other windows of the program, as main makes them, and the help window
        TCloseDlg closeDlg(w.w.get());
        Tf_dlg_Image lips(w.w.get());
        w->SetCloseDlg(&closeDlg);
        w->SetLipsWindow(&lips);
        w.Show();
        QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/data/VornYardim.txt"), folder.Path("VornYardim.txt"));
        w->ShowFormHelp();
        QVERIFY(w->HelpWindow());
        const QString english = w->bt_saveAll->text();
        QStringList problems;
        QMap<QString, QMap<QString, QString>> missing;  // language -> name -> English
        TLocalizer* loc = w->Localizer();
        const auto originalOf = [&](const QString& name) {
            return loc->registry()->original(name);
        };
        for (int lcid : {1055, 1031, 3082}) {
            const int index = loc->indexOfLocaleId(lcid);
            QVERIFY2(index >= 0, "the shipped file has the language");
            const QString section = QString::number(lcid);
            LanguageItem(w.w.get(), index)->trigger();
            QCoreApplication::processEvents();
            for (const ResourceProduct& p : loc->registry()->products())
                for (const ResourceString& s : p.strings)
                    if (loc->translation(index, s.name).isEmpty()) missing[section][s.name] = s.original;
            for (const auto& t : TInterfaceTexts::ShownTexts(w.w.get())) {
                if (!TInterfaceTexts::IsWords(t.text)) continue;
                const QString where = t.path + "." + t.property + " '" + t.text + "'";
                if (t.dynamic) {
                    // Code-built texts: no English program text may be left in them.
                    for (const ResourceString& s : ProgramTextStrings()) {
                        const QString head = s.original.section(QLatin1Char('%'), 0, 0).trimmed();
                        if (head.size() >= 6 && t.text.contains(head) && loc->translation(index, s.name) != s.original &&
                            !loc->translation(index, s.name).contains(head))
                            problems << section + ": English left in " + where;
                    }
                    continue;
                }
                if (!t.custom.isEmpty()) {
                    if (t.text != loc->text(t.custom)) problems << section + ": not translated: " + where;
                    continue;
                }
                if (t.name.isEmpty()) {
                    problems << "no name (give the object a name): " + where;
                    continue;
                }
                if (originalOf(t.name).isNull()) {
                    problems << "not registered: " + where;
                    continue;
                }
                const QString expected = loc->translation(index, t.name);
                if (!expected.isEmpty() && t.text != expected)
                    problems << section + ": not translated on screen: " + where;
            }
        }
        for (const QString& c : w->InterfaceTexts().Conflicts()) problems << "one name, two texts: " + c;
        for (auto lang = missing.cbegin(); lang != missing.cend(); ++lang)
            for (auto m = lang->cbegin(); m != lang->cend(); ++m)
                problems << "[" + lang.key() + "] no translation: " + m.key() + " = '" + m.value() + "'";

        if (qEnvironmentVariableIsSet("VORN_LIST_MISSING")) {
            for (auto lang = missing.cbegin(); lang != missing.cend(); ++lang) {
                std::printf("[%s]\n", qPrintable(lang.key()));
                for (auto m = lang->cbegin(); m != lang->cend(); ++m) {
                    QString v = m.value();
                    v.replace(QLatin1String("\\n"), QLatin1String("\\\\n")).replace(QLatin1String("\r\n"), QLatin1String(" \\n"));
                    std::printf("%s=\"%s\"\n", qPrintable(m.key()), v.toUtf8().constData());
                }
            }
        }
        for (const QString& p : problems) std::fprintf(stderr, "%s\n", p.toUtf8().constData());
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + " texts (listed above)"));

        // back to English: the texts the window was built with
        LanguageItem(w.w.get(), -1)->trigger();
        QCOMPARE(w->bt_saveAll->text(), english);
        QCOMPARE(w->AktifBekle->text(), QString("Active waiting"));
        QCOMPARE(w->cxPageControl2->tabText(2), QString("Timing"));
        QCOMPARE(w->windowTitle(), QString("Vorn sözlük  [ English-Turkish ]  "));
        QVERIFY(w->dxStatusBarFonks->TextPanel(4)->text().startsWith("Words : "));
    }

    // What the code builds follows the language too, in a window started in it (as after a
    // restart) and after a switch: no English word of the program's texts is left in them,
    // but those the language's own translations use and those of the data shown (dictionary
    // descriptions, voices, language names), and no program text is shown in English where the
    // language has a translation of it.
    void codeBuiltTextsFollowTheLanguage() {
        ProgramFolder folder;
        QSet<QString> english;
        for (int lcid : {1055, 1031, 3082}) {
            for (bool switched : {false, true}) {
                LanguageWindow w(folder, switched ? 1033 : lcid);
                w.Show();
                TLocalizer* loc = w->Localizer();
                const int index = loc->indexOfLocaleId(lcid);
                QVERIFY(index >= 0);
                if (switched) {
                    w->SpeakInLanguage("409", "book");  // the acted voice in the status bar, then the switch
                    QVERIFY(w->StatusPanel(6)->text().startsWith("Acted voice"));
                    LanguageItem(w.w.get(), index)->trigger();
                }
                QCOMPARE(loc->languageIndex(), index);
                QVERIFY(w.Focus("book"));
                w->cbVoices->setCurrentIndex(1);  // a voice's attributes on the Phonetic page
                w->ShowFormHelp();                // the help text is missing: an error
                QCoreApplication::processEvents();
                QSet<QString> allowed;  // the language's own words and the data's
                for (const ResourceProduct& p : loc->registry()->products())
                    for (const ResourceString& s : p.strings) {
                        english += WordsOf(s.original);
                        allowed += WordsOf(loc->translation(index, s.name));
                    }
                allowed += WordsOf(TLocalizer::englishName());
                for (int i = 0; i < loc->languageCount(); ++i) allowed += WordsOf(loc->language(i).displayName);
                for (const VoiceToken& v : w.speech.voices()) allowed += WordsOf(v.description + ' ' + v.attribute("Name"));
                for (int r = 0; r < w->mdLexionList.rowCount(); ++r)
                    for (const char* field : {"Name", "Description", "Lang_pr", "Lang_sr"})
                        allowed += WordsOf(w->mdLexionList.text(r, QString::fromLatin1(field)));
                allowed += WordsOf(folder.dir.path());
                QStringList left;
                for (const auto& [where, text] : CodeBuiltTexts(w)) {
                    QStringList found;
                    for (const QString& word : WordsOf(text))
                        if (english.contains(word) && !allowed.contains(word)) found << word;
                    // a short program text (a unit) shown as it is in English where the language has its own
                    for (const ResourceString& s : ProgramTextStrings())
                        if (!text.trimmed().isEmpty() && text == s.original && !loc->translation(index, s.name).isEmpty() &&
                            loc->translation(index, s.name) != s.original)
                            found << s.name;
                    if (!found.isEmpty()) left << QString("%1%2: %3 '%4' (%5)").arg(lcid).arg(switched ? " switched" : "", where, text, found.join(", "));
                }
                for (const QString& l : left) std::fprintf(stderr, "English left: %s\n", l.toUtf8().constData());
                QVERIFY2(left.isEmpty(), qPrintable(QString::number(left.size()) + " texts (listed above)"));
            }
        }
    }

    // The help text follows the interface language where a translation of it is shipped; the
    // English one stands in for the others. The open help window changes with the language.
    void helpInTheInterfaceLanguage() {
        ProgramFolder folder;
        folder.Write("VornYardim.txt", "Short guide\r\n");
        folder.Write("VornYardim_1055.txt", "K\xFDsa k\xFDlavuz\r\n");
        LanguageWindow w(folder, 1055);
        w.Show();
        w->ShowFormHelp();
        TformAbout* help = w->HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->redDescription->toPlainText(), QString("Kısa kılavuz\n"));
        const TLocalizer* loc = w->Localizer();
        LanguageItem(w.w.get(), loc->indexOfLocaleId(1031))->trigger();  // no German help
        QCOMPARE(help->redDescription->toPlainText(), QString("Short guide\n"));
        LanguageItem(w.w.get(), loc->indexOfLocaleId(1055))->trigger();
        QCOMPARE(help->redDescription->toPlainText(), QString("Kısa kılavuz\n"));
        QCOMPARE(w->HelpWindow(), help);
        QVERIFY(w.dialogs->errors.isEmpty());
    }

    void aSwitchChangesTheWindowAtOnce() {
        ProgramFolder folder;
        LanguageWindow w(folder, 1033);
        w.Show();
        const TLocalizer* loc = w->Localizer();
        LanguageItem(w.w.get(), loc->indexOfLocaleId(1055))->trigger();
        QCOMPARE(w->AktifBekle->text(), loc->translation(loc->languageIndex(), "AktifBekle.text"));
        QVERIFY(w->AktifBekle->text() != "Active waiting");
        QVERIFY(!w->dxStatusBarFonks->TextPanel(4)->text().startsWith("Words : "));
        QCOMPARE(w->StatusPanel(3)->text().section(':', 1).trimmed(), kTurkish);
        // a message built by the code follows too
        QVERIFY(!Tx(QStringLiteral("txtTrayHint"), QString()).isEmpty());
        // Widths the user set: one just wide enough for its caption, one wider than any.
        QHeaderView* header = w->cxGrid->horizontalHeader();
        const int englishNeed = header->sectionSizeHint(ItemMODIFIED);
        header->resizeSection(ItemMODIFIED, englishNeed);
        header->resizeSection(ItemDESCRIPTION, 400);
        QVERIFY(!w->DefaultColumns());
        LanguageItem(w.w.get(), loc->indexOfLocaleId(1031))->trigger();
        QCOMPARE(w->AktifBekle->text(), loc->translation(loc->languageIndex(), "AktifBekle.text"));
        // The German caption ("Geändert") is wider: that column widens; the other keeps its width.
        QVERIFY(header->sectionSizeHint(ItemMODIFIED) > englishNeed);
        QVERIFY2(header->sectionSize(ItemMODIFIED) >= header->sectionSizeHint(ItemMODIFIED),
                 qPrintable(QString("%1 of %2 px").arg(header->sectionSize(ItemMODIFIED))
                                .arg(header->sectionSizeHint(ItemMODIFIED))));
        QCOMPARE(header->sectionSize(ItemDESCRIPTION), 400);
    }
};

QTEST_MAIN(TestInterface)
#include "tst_interface.moc"
