// The look menu: where it stands, what each item chooses, the grid's style sheet under a
// skin and without one, and the help window's failure when its text is missing.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTextEdit>
#include <QtTest>

#include "AboutForm.h"
#include "AppFixture.h"
#include "LookAndFeel.h"
#include "QivWindow.h"

using namespace vorn;
using namespace vorn::test;

namespace {

TWindowEnv ProgramFile(const QString& file) {
    TWindowEnv env;
    env.programFile = file;
    return env;
}

// What the application looks like: its style, its window colour and its style sheet.
QString LookOf() {
    return QApplication::style()->name() + '|' + QApplication::palette().color(QPalette::Window).name() +
           '|' + QString::number(qHash(qApp->styleSheet()));
}

}  // namespace

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void init() { TcxLookAndFeelController::Instance().ApplyTag(kNativeTag); }

    void lookMenuStandsAfterFile_data() {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<bool>("hasMenu");
        QTest::newRow("plain") << "/opt/vorn/vornsozluk" << true;
        QTest::newRow("styles in the name") << "/opt/vorn/VornSTYLESdemo" << false;
        QTest::newRow("any case") << "/opt/vorn/my-Styles" << false;
        QTest::newRow("only the folder") << "/opt/styles/vornsozluk" << true;
    }
    void lookMenuStandsAfterFile() {
        QFETCH(QString, programFile);
        QFETCH(bool, hasMenu);
        ProgramFolder folder;
        Window w(folder, true, RecordingSpeech::FixtureVoices(), ProgramFile(programFile));
        QStringList top;
        for (QAction* a : w->menuBar()->actions()) top << StripAccelerators(a->text());
        if (!hasMenu) {
            QCOMPARE(top, (QStringList{"File", "Dictionaries", "Languages", "Help"}));
            QVERIFY(!w->LookMenu());
            return;
        }
        QCOMPARE(top, (QStringList{"File", "Skins", "Dictionaries", "Languages", "Help"}));
        QStringList items;
        for (QAction* a : w->LookMenu()->actions()) items << a->text();
        QCOMPARE(items, (QStringList{"Native", "Standard", "Flat", "UltraFlat", "Office11", "Skins"}));
        QList<int> tags;
        for (int i = 0; i < 5; ++i) tags << w->LookMenu()->actions()[i]->property("tag").toInt();
        QCOMPARE(tags, (QList<int>{4, 1, 0, 2, 3}));
        QMenu* skins = w->LookMenu()->actions()[5]->menu();
        QCOMPARE(skins->actions().size(), TcxLookAndFeelController::SkinNames().size());
        QVERIFY(TcxLookAndFeelController::SkinNames().contains("Dark"));
        // one radio group across the kinds and the skins
        QCOMPARE(skins->actions()[0]->actionGroup(), w->LookItem(kNativeTag)->actionGroup());
        QVERIFY(w->LookItem(kNativeTag)->actionGroup()->isExclusive());
    }

    void everyChoiceChangesTheLook() {
        ProgramFolder folder;
        Window w(folder);
        QSet<QString> looks{LookOf()};
        QList<int> tags{1, 0, 2, 3};
        for (int i = 0; i < TcxLookAndFeelController::SkinNames().size(); ++i) tags << kFirstSkinTag + i;
        for (int tag : tags) {
            w->LookItem(tag)->trigger();
            QVERIFY(w->LookItem(tag)->isChecked());
            const QString look = LookOf();
            QVERIFY2(!looks.contains(look), qPrintable(QString("tag %1 looks like another choice").arg(tag)));
            looks << look;
        }
        // the dark skin is dark: light text on a dark window
        w->LookItem(kFirstSkinTag + int(TcxLookAndFeelController::SkinNames().indexOf("Dark")))->trigger();
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
        QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 180);
        QVERIFY(w->cxGrid->palette().color(QPalette::Base).lightness() < 80);  // every widget follows
    }

    void flatAfterASkinAndNativeKeepsIt() {
        ProgramFolder folder;
        Window w(folder);
        auto& look = TcxLookAndFeelController::Instance();
        const int caramel = kFirstSkinTag + int(TcxLookAndFeelController::SkinNames().indexOf("Caramel"));
        w->LookItem(caramel)->trigger();
        QVERIFY(look.SkinInUse());
        QVERIFY(w->cxGrid->styleSheet().isEmpty());  // a skin: no grid style sheet
        w->LookItem(int(TcxLookAndFeelKind::lfFlat))->trigger();
        QVERIFY(!look.SkinInUse());
        QVERIFY(look.SkinName().isEmpty());
        QCOMPARE(w->cxGrid->styleSheet(), TcxLookAndFeelController::GridTableViewStyleSheet());
        w->LookItem(caramel)->trigger();
        QVERIFY(w->cxGrid->styleSheet().isEmpty());
        // Native keeps the skin's name and only switches native drawing on
        w->LookItem(kNativeTag)->trigger();
        QVERIFY(look.NativeStyle());
        QCOMPARE(look.SkinName(), QString("Caramel"));
        QVERIFY(!look.SkinInUse());
        QCOMPARE(w->cxGrid->styleSheet(), TcxLookAndFeelController::GridTableViewStyleSheet());
    }

    void helpWindowReadsItsTextOnce() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->ShowFormHelp();  // no text yet: a message naming the file, no window
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY2(w.dialogs->errors[0].contains("VornYardim.txt"), qPrintable(w.dialogs->errors[0]));
        QVERIFY(!w->HelpWindow());
        folder.Write("VornYardim.txt", "Yard\xFDm metni\r\nsecond line\r\n");
        w->findChild<QAction*>("miAbout")->trigger();  // the next use tries again
        TformAbout* help = w->HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QString("Yardım"));
        QVERIFY(help->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(help->redDescription->toPlainText(), QString("Yardım metni\nsecond line\n"));
        QVERIFY(help->redDescription->isReadOnly());
        help->close();
        folder.Write("VornYardim.txt", "changed");
        w->ShowFormHelp();
        QCOMPARE(w->HelpWindow(), help);
        QVERIFY(help->redDescription->toPlainText().startsWith("Yardım"));  // not read again
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
