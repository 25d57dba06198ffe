// The window's view kept between runs: the first run makes the folders and the file, the next
// run finds the options, the columns, the dictionary, the language, the look and the place again;
// a broken file or a folder that cannot be made never stops the program.
#include <QAction>
#include <QSpinBox>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QActionGroup>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <QElapsedTimer>
#include <QMessageBox>

#include "AppFixture.h"
#include "LookAndFeel.h"
#include "QivWindow.h"
#include "ViewStore.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

namespace {

const QString kViewFile = QStringLiteral("IniSozluk/FormViews/Tf_VornSozluk_00_0/ViewProps.ini");

TWindowEnv SystemLanguage(int id) {
    TWindowEnv env;
    env.systemLanguageId = id;
    return env;
}

void CloseForGood(Window& w) {
    w.dialogs->closeAnswers << true;
    w->close();
}

QAction* Entry(QMenu* menu, const QString& name) {
    for (QAction* a : menu->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

}  // namespace

class TestViewProps : public QObject {
    Q_OBJECT
private slots:
    void init() { TcxLookAndFeelController::Instance().ApplyTag(kNativeTag); }

    void secondRunRestoresTheFirst() {
        ProgramFolder folder;
        QList<int> widths;
        {
            Window w(folder, true, RecordingSpeech::FixtureVoices(), SystemLanguage(1033));
            w.Show();
            QVERIFY(QFileInfo(folder.Path("IniSozluk/FormViews/Tf_VornSozluk_00_0")).isDir());
            QVERIFY(!QFileInfo::exists(folder.Path(kViewFile)));  // nothing restored, nothing yet written
            QVERIFY(w.dialogs->errors.isEmpty());
            // the user changes options, columns, dictionary, language, look and place
            w->cb_histShow->setChecked(false);
            w->cb_histTurkish->setChecked(true);
            w->cx_ReadSTime->setValue(12);
            w->cx_ReadHTime->setValue(9);
            QHeaderView* header = w->cxGrid->horizontalHeader();
            header->resizeSection(1, 211);
            header->resizeSection(2, 97);
            Entry(w->DictionariesMenu(), "tr2en")->trigger();
            QCOMPARE(w->G.DictionaryName, QString("tr2en"));
            Entry(w->LanguageMenu(), "Language_1031")->trigger();
            w->LookItem(int(TcxLookAndFeelKind::lfOffice11))->trigger();
            w->setGeometry(40, 50, 1150, 720);
            // The widths at closing: the user's, and any the German captions made wider.
            for (int i = 0; i < header->count(); ++i) widths << header->sectionSize(i);
            QCOMPARE(widths[1], 211);
            CloseForGood(w);
            QVERIFY(w.dialogs->errors.isEmpty());
        }
        QVERIFY(QFileInfo::exists(folder.Path(kViewFile)));
        TcxLookAndFeelController::Instance().ApplyTag(kNativeTag);

        Window w(folder, true, RecordingSpeech::FixtureVoices(), SystemLanguage(1033));
        w.Show();
        QVERIFY2(w.dialogs->errors.isEmpty(), qPrintable(w.dialogs->errors.join('\n')));
        QVERIFY(!w->cb_histShow->isChecked());
        QVERIFY(!w->PanelHist->isVisibleTo(w.w.get()));
        QVERIFY(w->cb_histTurkish->isChecked());
        QCOMPARE(w->cx_ReadSTime->value(), 12);
        QCOMPARE(w->cx_ReadHTime->value(), 9);
        QCOMPARE(w->G.DictionaryName, QString("tr2en"));  // opened, not only checked
        QCOMPARE(w->Localizer()->language(w->Localizer()->languageIndex()).localeId, 1031);
        QVERIFY(Entry(w->LanguageMenu(), "Language_1031")->isChecked());
        QCOMPARE(w->dxStatusBarFonks->TextPanel(6)->text(), QString());  // nothing modified
        QHeaderView* header = w->cxGrid->horizontalHeader();
        QList<int> now;
        for (int i = 0; i < header->count(); ++i) now << header->sectionSize(i);
        if (header->stretchLastSection()) {  // the last one fills what the hidden history left
            now.removeLast();
            widths.removeLast();
        }
        QCOMPARE(now, widths);  // reached the first grid of the run
        const auto& look = TcxLookAndFeelController::Instance();
        QVERIFY(!look.NativeStyle());
        QCOMPARE(look.Kind(), TcxLookAndFeelKind::lfOffice11);
        QVERIFY(w->LookItem(int(TcxLookAndFeelKind::lfOffice11))->isChecked());
        QCOMPARE(w->geometry(), QRect(40, 50, 1150, 720));
    }

    // A check box comes back with its effect, not only with its tick.
    void restoredBoxAppliesItsEffect_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pane");
        QTest::newRow("Show query") << "ChcAraGoster" << "MemoSorgu";
        QTest::newRow("Show history") << "cb_histShow" << "PanelHist";
    }
    void restoredBoxAppliesItsEffect() {
        QFETCH(QString, box);
        QFETCH(QString, pane);
        ProgramFolder folder;
        bool checked = false;
        {
            Window w(folder);
            w.Show();
            auto* b = w->findChild<QCheckBox*>(box);
            QWidget* p = w->findChild<QWidget*>(pane);
            QVERIFY(b && p);
            const bool shown = p->isVisibleTo(w.w.get());
            b->click();
            QCOMPARE(p->isVisibleTo(w.w.get()), !shown);
            checked = b->isChecked();
            CloseForGood(w);
        }
        Window w(folder);
        w.Show();
        QCOMPARE(w->findChild<QCheckBox*>(box)->isChecked(), checked);
        QCOMPARE(w->findChild<QWidget*>(pane)->isVisibleTo(w.w.get()), checked);
    }

    // The Phonetic page's splitter, through a run that opens the page or not.
    void splitterKeepsWhatItWasGiven_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("openPage");
        QTest::addColumn<QString>("expected");  // "" = not written, "laid out" = the page's sizes
        QTest::newRow("given, never shown") << QByteArray("165,380") << false << "165,380";
        QTest::newRow("nothing given, never shown") << QByteArray() << false << "";
        QTest::newRow("given, shown") << QByteArray("165,380") << true << "laid out";
    }
    void splitterKeepsWhatItWasGiven() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, openPage);
        QFETCH(QString, expected);
        ProgramFolder folder;
        if (!stored.isEmpty()) {
            QDir(folder.dir.path()).mkpath("IniSozluk/FormViews/Tf_VornSozluk_00_0");
            folder.Write(kViewFile, "[splitPhonetic]\nSizes=" + stored + "\n");
        }
        {
            Window w(folder);
            w.Show();
            if (openPage) {
                w->cxPageControl1->setCurrentIndex(1);
                QCoreApplication::processEvents();
            }
            CloseForGood(w);
        }
        ViewProps file;
        QVERIFY(ParseViewProps(folder.Read(kViewFile), kViewFile, &file).ok());
        const QString* sizes = file.value("splitPhonetic", "Sizes");
        if (expected.isEmpty()) {
            QVERIFY2(!sizes, qPrintable(sizes ? *sizes : QString()));
        } else if (expected == "laid out") {
            QVERIFY(sizes);
            int sum = 0;
            for (const QString& part : sizes->split(',')) sum += part.toInt();
            QVERIFY2(sum > 200, qPrintable(*sizes));
        } else {
            QVERIFY(sizes);
            QCOMPARE(*sizes, expected);
        }
    }

    void minimisingAtCloseStoresToo() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->cx_ReadSTime->setValue(21);
        w->close();  // "Which action?" answered with Minimize
        QVERIFY(w->InTray());
        QVERIFY(folder.Read(kViewFile).contains("Value=21"));
    }

    // German is chosen; a run follows whose language file cannot offer it; the next run with
    // the good file is German again, unless the user chose another language in between.
    void languageChoiceOutlivesABadLanguageFile_data() {
        QTest::addColumn<QByteArray>("badFile");  // empty: no file at all
        QTest::addColumn<QString>("picked");      // what the user chooses in that run, if anything
        QTest::addColumn<int>("expected");
        const QByteArray turkishOnly = "[1055]\r\nsFile1=\"Dosya\"\r\n";
        QTest::newRow("no language file") << QByteArray() << "" << 1031;
        QTest::newRow("file without German") << turkishOnly << "" << 1031;
        QTest::newRow("file without German, Turkish picked") << turkishOnly << "Language_1055" << 1055;
    }
    void languageChoiceOutlivesABadLanguageFile() {
        QFETCH(QByteArray, badFile);
        QFETCH(QString, picked);
        QFETCH(int, expected);
        ProgramFolder folder;
        const QByteArray good = folder.Read("Localization/LanguagesANSI.ini");
        {
            Window w(folder, true, RecordingSpeech::FixtureVoices(), SystemLanguage(1033));
            w.Show();
            Entry(w->LanguageMenu(), "Language_1031")->trigger();
            CloseForGood(w);
        }
        if (badFile.isEmpty()) folder.Remove("Localization/LanguagesANSI.ini");
        else folder.Write("Localization/LanguagesANSI.ini", badFile);
        {
            Window w(folder, true, RecordingSpeech::FixtureVoices(), SystemLanguage(1033));
            w.Show();
            QVERIFY(!Entry(w->LanguageMenu(), "Language_1031"));
            QCOMPARE(w->Localizer()->languageIndex(), -1);  // the built-in texts meanwhile
            if (!picked.isEmpty()) Entry(w->LanguageMenu(), picked)->trigger();
            CloseForGood(w);
        }
        folder.Write("Localization/LanguagesANSI.ini", good);
        Window w(folder, true, RecordingSpeech::FixtureVoices(), SystemLanguage(1033));
        w.Show();
        const int index = w->Localizer()->languageIndex();
        QCOMPARE(index >= 0 ? w->Localizer()->language(index).localeId : -1, expected);
        QVERIFY(Entry(w->LanguageMenu(), QString("Language_%1").arg(expected))->isChecked());
    }

    void storedDictionaryNoLongerActiveFallsBackToTheFirst() {
        ProgramFolder folder;
        {
            Window w(folder);
            w.Show();
            Entry(w->DictionariesMenu(), "tr2en")->trigger();
            CloseForGood(w);
        }
        ProgramFolder::SetActive(folder, "tr2en", false);
        Window w(folder);
        w.Show();
        QVERIFY(!Entry(w->DictionariesMenu(), "tr2en"));
        QVERIFY(Entry(w->DictionariesMenu(), "en2tr")->isChecked());
        QCOMPARE(w->G.DictionaryName, QString("en2tr"));
    }

    void brokenFileNeverStopsTheStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("named");
        QTest::newRow("not an ini file") << QByteArray("\x01\x02 this is [not\nan=ini\x80\xff") << "ViewProps.ini";
        QTest::newRow("values out of range")
            << QByteArray("[ViewProps]\nVersion=1\n[cx_ReadSTime]\nValue=abc\n[cx_ReadHTime]\nValue=8\n"
                          "[cb_histShow]\nChecked=maybe\n")
            << "cx_ReadSTime.Value";
    }
    void brokenFileNeverStopsTheStart() {
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        ProgramFolder folder;
        QDir(folder.dir.path()).mkpath("IniSozluk/FormViews/Tf_VornSozluk_00_0");
        folder.Write(kViewFile, content);
        Window w(folder);
        w.Show();
        QVERIFY(!w->FirstShowFailed());
        QCOMPARE(w.dialogs->errors.size(), 1);  // one message naming the file
        QVERIFY2(w.dialogs->errors[0].contains("ViewProps.ini") && w.dialogs->errors[0].contains(named) &&
                     (!named.contains("Value") || w.dialogs->errors[0].contains("cb_histShow.Checked")),
                 qPrintable(w.dialogs->errors[0]));
        QCOMPARE(w->cx_ReadSTime->value(), 7);  // design value
        QVERIFY(w->cb_histShow->isChecked());
        QCOMPARE(w->G.DictionaryName, QString("en2tr"));
        if (content.startsWith("[ViewProps]")) QCOMPARE(w->cx_ReadHTime->value(), 8);  // the good one
    }

    // A hand-edited file that hides every column of a grid: the value is refused and named, the
    // grid keeps its shown columns (the word grid its Word column), and the next close stores that.
    void everyColumnHiddenIsRefused_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("word grid, columns come with the dictionary") << "cxGrid";
        QTest::newRow("Lexion List grid") << "cxGrid1DBTableView1";
    }
    void everyColumnHiddenIsRefused() {
        QFETCH(QString, view);
        ProgramFolder folder;
        QDir(folder.dir.path()).mkpath("IniSozluk/FormViews/Tf_VornSozluk_00_0");
        QStringList all;
        for (int i = 0; i < 40; ++i) all << QString::number(i);
        folder.Write(kViewFile, ("[" + view + "]\nHiddenColumns=" + all.join(',') + "\n").toUtf8());
        Window w(folder);
        w.Show();
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY2(w.dialogs->errors[0].contains("ViewProps.ini") &&
                     w.dialogs->errors[0].contains(view + ".HiddenColumns"),
                 qPrintable(w.dialogs->errors[0]));
        auto* v = w->findChild<QAbstractItemView*>(view);
        QHeaderView* header = qobject_cast<QTableView*>(v)->horizontalHeader();
        QVERIFY(header->count() > 0);
        QCOMPARE(header->hiddenSectionCount(), 0);  // the design: every column shown
        if (view == "cxGrid") QVERIFY(!header->isSectionHidden(ItemNAME));
        CloseForGood(w);
        ViewProps file;
        QVERIFY(ParseViewProps(folder.Read(kViewFile), kViewFile, &file).ok());
        QVERIFY(file.value(view, "HiddenColumns"));
        QCOMPARE(*file.value(view, "HiddenColumns"), QString());
    }

    // A folder that cannot be made is said once, in a warning that closes itself; closing the
    // window later says nothing more, and a folder that can be made by then gets the view.
    void viewThatCannotBeSavedIsSaidOnce() {
        ProgramFolder folder;
        folder.Write("IniSozluk", "a file where the folder should be");
        {
            Window w(folder);
            w.Show();
            QCOMPARE(w.dialogs->warnings.size(), 1);
            const QString ms = w.dialogs->warnings[0].section('|', 0, 0);
            QVERIFY2(ms.toInt() >= 3000 && ms.toInt() <= 15000, qPrintable(ms));  // time to read it
            QVERIFY(w.dialogs->warnings[0].section('|', 1).startsWith("Cannot create "));
            QCOMPARE(w.dialogs->messages, QStringList());
            CloseForGood(w);
            QCOMPARE(w.dialogs->errors, QStringList());  // the one message was the warning
            QCOMPARE(w.dialogs->warnings.size(), 1);
            QVERIFY(!w->isVisible());
            QVERIFY(w->SaveForSessionEnd().isEmpty());
        }
        {
            Window w(folder);
            w.Show();
            folder.Remove("IniSozluk");  // the user made room meanwhile
            CloseForGood(w);
            QCOMPARE(w.dialogs->errors, QStringList());
        }
        QVERIFY(QFileInfo::exists(folder.Path(kViewFile)));
    }

    // The real warning box: a warning, and it closes itself.
    void timedWarningClosesItself() {
        TUserDialogs dialogs;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) icon = box->icon();
        });
        QElapsedTimer clock;
        clock.start();
        dialogs.ShowTimedWarning(nullptr, "Cannot create /nowhere", 400);
        QCOMPARE(icon, QMessageBox::Warning);
        QVERIFY2(clock.elapsed() >= 350 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    // What the store writes, its reader takes: sizes beyond the limits (a window made very wide
    // once) are kept clamped, and the next start says nothing.
    void storedSizesAreReadBack() {
        ProgramFolder folder;
        {
            Window w(folder);
            w.Show();
            w->cxGrid->horizontalHeader()->resizeSection(ItemNAME, 7000);
            CloseForGood(w);
            QVERIFY(w.dialogs->errors.isEmpty());
        }
        const QByteArray file = folder.Read(kViewFile);
        QVERIFY2(file.contains("ColumnWidths=") && !file.contains("7000"), file.constData());
        Window w(folder);
        w.Show();
        QCOMPARE(w.dialogs->errors, QStringList());
        QCOMPARE(w->cxGrid->horizontalHeader()->sectionSize(ItemNAME), 5000);
    }

    // A file written before the limits were kept on both sides: larger sizes are taken clamped.
    void sizesBeyondTheLimitsAreClamped() {
        ProgramFolder folder;
        QDir(folder.dir.path()).mkpath("IniSozluk/FormViews/Tf_VornSozluk_00_0");
        folder.Write(kViewFile, "[ViewProps]\nVersion=1\n[cxGrid]\nColumnWidths=40,6177,45\n"
                                "[splitWords]\nSizes=100,30000\n");
        Window w(folder);
        w.Show();
        QCOMPARE(w.dialogs->errors, QStringList());
        QCOMPARE(w->cxGrid->horizontalHeader()->sectionSize(ItemNAME), 5000);
    }

    void modeGroupIsNotKept() {
        ProgramFolder folder;
        {
            Window w(folder);
            w.Show();
            w->FModeButtons->button(0)->setChecked(true);
            CloseForGood(w);
        }
        QVERIFY(!folder.Read(kViewFile).contains("[ModeGrp]"));
        Window w(folder);
        w.Show();
        QCOMPARE(w->FModeButtons->checkedId(), 1);
    }
};

QTEST_MAIN(TestViewProps)
#include "tst_viewprops.moc"
