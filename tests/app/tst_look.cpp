// The look menu: where it stands, what each item chooses, the grid's style sheet under a
// skin and without one, and the help window's failure when its text is missing.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QListWidget>
#include <QLabel>
#include <QTableView>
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
#include "LookColours.h"
#include "QivWindow.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Builds a window environment that differs from the default only in its program file path, so each
// test row can pick the path that decides whether the look menu appears.
TWindowEnv ProgramFile(const QString& file) {
    TWindowEnv env;
    env.programFile = file;
    return env;
}

// What the application looks like: its style, its window colour and its style sheet.
QString LookOf() {
    // Joins the style name, the window colour's name and a hash of the application style sheet
    // with '|'; two looks match only when all three parts agree, so a choice that changes just the
    // sheet still gives a new string.
    return QApplication::style()->name() + '|' + QApplication::palette().color(QPalette::Window).name() +
           '|' + QString::number(qHash(qApp->styleSheet()));
}

// Converts both Qt colours to the look library's colour type and returns its ratio; the checks
// below read it as "N:1", with 4.5 required for text and 3 for outlines.
double Contrast(const QColor& a, const QColor& b) { return look::ContrastRatio(FromQColor(a), FromQColor(b)); }

// How well a drawn box shows on its background: the strongest contrast of any of its pixels.
double Visibility(const QImage& image, const QColor& background) {
    // Starts at 1, the ratio of a colour against itself, so an empty image or one that is all
    // background yields 1 and fails every threshold used here.
    double best = 1;
    // Every pixel is compared, so one sharp outline pixel is enough to lift the result; the cost
    // is width times height contrast computations.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) best = std::max(best, Contrast(image.pixelColor(x, y), background));
    return best;
}

}  // namespace

// Every slot starts from the native look set in init, builds its own window on a fresh program
// folder, switches looks through the menu items and reads what the application, the widgets and
// the controller report.
class TestLook : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so a skin or kind chosen in one test does not reach the
    // next through the controller's shared instance.
    void init() { TcxLookAndFeelController::Instance().ApplyTag(kNativeTag); }

    // The rows show that "styles" anywhere in the file name, in any letter case, hides the look
    // menu, while a "styles" folder earlier in the path does not.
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
        // The fourth argument carries the environment, so the window sees the row's program file.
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
        // Only the first five items, the kinds, are read for a "tag" property; the sixth opens the
        // skins submenu. Menu order differs from tag order: Native is listed first but carries tag
        // 4.
        for (int i = 0; i < 5; ++i) tags << w->LookMenu()->actions()[i]->property("tag").toInt();
        QCOMPARE(tags, (QList<int>{4, 1, 0, 2, 3}));
        QMenu* skins = w->LookMenu()->actions()[5]->menu();
        // One skin item for each name the controller knows.
        QCOMPARE(skins->actions().size(), TcxLookAndFeelController::SkinNames().size());
        QVERIFY(TcxLookAndFeelController::SkinNames().contains("Dark"));
        // one radio group across the kinds and the skins
        QCOMPARE(skins->actions()[0]->actionGroup(), w->LookItem(kNativeTag)->actionGroup());
        QVERIFY(w->LookItem(kNativeTag)->actionGroup()->isExclusive());
    }

    void everyChoiceChangesTheLook() {
        ProgramFolder folder;
        Window w(folder);
        // Seeded with the starting look, so the first choice must already differ from the native
        // look that init set.
        QSet<QString> looks{LookOf()};
        // The kinds other than Native; the skins follow from kFirstSkinTag upward, one tag per
        // skin name in SkinNames order.
        QList<int> tags{1, 0, 2, 3};
        for (int i = 0; i < TcxLookAndFeelController::SkinNames().size(); ++i) tags << kFirstSkinTag + i;
        for (int tag : tags) {
            w->LookItem(tag)->trigger();
            QVERIFY(w->LookItem(tag)->isChecked());
            const QString look = LookOf();
            // A repeated fingerprint means two menu choices gave the same style, window colour and
            // sheet.
            QVERIFY2(!looks.contains(look), qPrintable(QString("tag %1 looks like another choice").arg(tag)));
            looks << look;
        }
        // the dark skin is dark: light text on a dark window
        w->LookItem(kFirstSkinTag + int(TcxLookAndFeelController::SkinNames().indexOf("Dark")))->trigger();
        // Lightness is on Qt's 0 to 255 scale: below 80 counts as dark, above 180 as light.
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
        // A kind drops the skin, its name included, and gives the grid back the controller's
        // sheet.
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
        // The grid sheet returns as it did after Flat, even though the skin's name is still set.
        QCOMPARE(w->cxGrid->styleSheet(), TcxLookAndFeelController::GridTableViewStyleSheet());
    }

    // Under every look the colours the widgets really use read well: the application's text,
    // the history lists, the meaning's marks, the description bar, the grid's focused row, the
    // help page (4.5:1), and unchecked check boxes, radio buttons and the grid's check boxes
    // show their outline (3:1).
    void everyLookIsReadable() {
        ProgramFolder folder;
        // Writing the help text first lets ShowFormHelp below open a window instead of reporting
        // the missing file.
        folder.Write("VornYardim.txt", "Yard\xFDm metni\r\n");
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        w->HistChro->addItems({"book", "Cat"});
        w->ShowFormHelp();
        QVERIFY(w->HelpWindow());
        const QString meaning = w->RaText->toPlainText();
        // Offsets in the meaning pane where the mark colours are sampled: the first "books", four
        // characters after it, and the first '2'.
        const int books = int(meaning.indexOf("books")), digit = int(meaning.indexOf('2'));
        // Standalone unchecked boxes, never shown in the window, are grabbed under each look to
        // measure their outlines.
        QCheckBox box;
        QRadioButton radio;
        box.resize(box.sizeHint());
        radio.resize(radio.sizeHint());
        // Native first, then the other kinds, then every skin, so each look is checked once.
        QList<int> tags{kNativeTag, 1, 0, 2, 3};
        for (int i = 0; i < TcxLookAndFeelController::SkinNames().size(); ++i) tags << kFirstSkinTag + i;
        // Failures are gathered instead of verified one at a time, so one run reports every
        // unreadable pair under every look.
        QStringList failing;
        for (int tag : tags) {
            w->LookItem(tag)->trigger();
            // Lets the palette and style changes reach the widgets before their colours are read.
            QCoreApplication::processEvents();
            const QString name = w->LookItem(tag)->text();
            // Appends a line of the form "name: what fg on bg is 3.20:1" whenever the ratio falls
            // below the needed value.
            const auto need = [&](const QString& what, const QColor& fg, const QColor& bg, double needed) {
                const double r = Contrast(fg, bg);
                if (r < needed)
                    failing << QString("%1: %2 %3 on %4 is %5:1").arg(name, what, fg.name(), bg.name()).arg(r, 0, 'f', 2);
            };
            const QPalette app = QApplication::palette();
            need("text on window", app.color(QPalette::WindowText), app.color(QPalette::Window), 4.5);
            need("text on base", app.color(QPalette::Text), app.color(QPalette::Base), 4.5);
            need("button text", app.color(QPalette::ButtonText), app.color(QPalette::Button), 4.5);
            need("selected text", app.color(QPalette::HighlightedText), app.color(QPalette::Highlight), 4.5);
            const QPalette hist = w->HistChro->palette();
            need("history row", hist.color(QPalette::Text), hist.color(QPalette::Base), 4.5);
            need("history odd row", hist.color(QPalette::Text), hist.color(QPalette::AlternateBase), 4.5);
            need("history focused word", hist.color(QPalette::HighlightedText), hist.color(QPalette::Highlight), 4.5);
            // The empty area below the rows is painted with the viewport's own Base colour, which
            // can differ from the list's.
            need("history list's empty part", hist.color(QPalette::Text), w->HistChro->viewport()->palette().color(QPalette::Base), 4.5);
            const QColor paneBase = w->RaText->palette().color(QPalette::Base);
            need("red mark", ColorAt(w->RaText, books), paneBase, 4.5);
            need("blue mark", ColorAt(w->RaText, books + 4), paneBase, 4.5);
            need("maroon mark", ColorAt(w->RaText, digit), paneBase, 4.5);
            need("meaning text", w->RaText->palette().color(QPalette::Text), paneBase, 4.5);
            // a spoken word on the Phonetic page's sample text: green, or red for the focused word
            w->MarkSpokenRange(w->rbText, 0, 3);
            need("spoken word", ColorAt(w->rbText, 1), w->rbText->palette().color(QPalette::Base), 4.5);
            const QPalette desc = w->lbDescription->palette();
            need("description bar", desc.color(QPalette::WindowText), desc.color(QPalette::Window), 4.5);
            const QPalette grid = w->cxGrid->palette();
            need("focused row", grid.color(QPalette::HighlightedText), grid.color(QPalette::Highlight), 4.5);
            const QPalette help = w->HelpWindow()->redDescription->palette();
            need("help page", help.color(QPalette::Text), help.color(QPalette::Base), 4.5);
            // the boxes as the style draws them, unchecked
            for (QWidget* b : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&radio)}) {
                // grab renders the widget through the current style, so the measured pixels are
                // the ones the user sees.
                const QImage shot = b->grab().toImage();
                const double r = Visibility(shot, b->palette().color(QPalette::Window));
                if (r < 3) failing << QString("%1: unchecked %2 outline %3:1").arg(name, b->metaObject()->className()).arg(r, 0, 'f', 2);
            }
            // the grid's "Modified" box of a row that is not focused
            QModelIndex cell;
            // Takes the first row that is not the current one, because the focused row is drawn in
            // highlight colours that would change the background.
            for (int row = 0; row < w->cxGrid->model()->rowCount() && !cell.isValid(); ++row)
                if (row != w->cxGrid->currentIndex().row()) cell = w->cxGrid->model()->index(row, ItemMODIFIED);
            QVERIFY(cell.isValid());
            w->cxGrid->scrollTo(cell);
            // Shrinks the cell by one pixel on each side to leave out the grid lines.
            const QRect rect = w->cxGrid->visualRect(cell).adjusted(1, 1, -1, -1);
            const QImage gridShot = w->cxGrid->viewport()->grab(rect).toImage();
            // The background is read from pixel (1, 1) of the shrunken cell, which is taken to be
            // the cell's fill and not the box.
            const double r = Visibility(gridShot, gridShot.pixelColor(1, 1));
            if (r < 3) failing << QString("%1: the grid's unchecked box outline %2:1").arg(name).arg(r, 0, 'f', 2);
        }
        // Joined with newlines, so the failure message lists every failing pair.
        QVERIFY2(failing.isEmpty(), qPrintable(failing.join('\n')));
    }

    // A missing help file gives one error naming it and no window; a later request reads the file
    // once it exists; after that the same window is reused without reading the file again.
    void helpWindowReadsItsTextOnce() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->ShowFormHelp();  // no text yet: a message naming the file, no window
        QCOMPARE(w.dialogs->errors.size(), 1);
        QVERIFY2(w.dialogs->errors[0].contains("VornYardim.txt"), qPrintable(w.dialogs->errors[0]));
        QVERIFY(!w->HelpWindow());
        folder.Write("VornYardim.txt", "Yard\xFDm metni\r\nsecond line\r\n");
        // Goes through the "miAbout" action rather than ShowFormHelp, showing that the menu
        // reaches the same help window.
        w->findChild<QAction*>("miAbout")->trigger();  // the next use tries again
        TformAbout* help = w->HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QString("Yardım"));
        QVERIFY(help->windowFlags() & Qt::WindowStaysOnTopHint);
        // The file's CRLF line ends come out as plain newlines in the text box.
        QCOMPARE(help->redDescription->toPlainText(), QString("Yardım metni\nsecond line\n"));
        QVERIFY(help->redDescription->isReadOnly());
        help->close();
        // Closing does not drop the window: ShowFormHelp then returns the same pointer, and its
        // text still starts with the first file's content.
        folder.Write("VornYardim.txt", "changed");
        w->ShowFormHelp();
        QCOMPARE(w->HelpWindow(), help);
        QVERIFY(help->redDescription->toPlainText().startsWith("Yardım"));  // not read again
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn, calling init
// before each one.
QTEST_MAIN(TestLook)
#include "tst_look.moc"
