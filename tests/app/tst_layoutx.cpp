// The window's layout on a real X server with a window manager, on the screen the script gives
// (1280 x 800 or 800 x 600), in English, Turkish, German and Spanish, under "Standard" and
// "Dark": the grid's headers are not cut, a status panel whose text does not fit carries the
// whole text as its tool tip, the window stays within the screen, a skin leaves the layout
// alone, and the help window stays inside the work area. Pictures go to build/screenshots for a
// person to look at.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLayout>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QtTest>

#include "AboutForm.h"
#include "AppFixture.h"
#include "LookAndFeel.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

namespace {

QString ScreenName() {
    const QSize s = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

void Shot(const QString& name) {
    const QString dir = QStringLiteral(VORN_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/layout_") + ScreenName() +
                                                         QLatin1Char('_') + name + QStringLiteral(".png"));
}

// The width a header section needs for its caption, as the header itself measures it.
int HeaderNeed(const QHeaderView* header, int logical) {
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.section = logical;
    opt.text = header->model()->headerData(logical, Qt::Horizontal).toString();
    opt.fontMetrics = header->fontMetrics();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
}

int SkinTag(const char* name) {
    return kFirstSkinTag + int(TcxLookAndFeelController::SkinNames().indexOf(QLatin1String(name)));
}

}  // namespace

class TestLayoutX : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TcxLookAndFeelController::Instance().ApplyTag(kNativeTag); }

    void windowInEachLanguageAndSkin_data() {
        QTest::addColumn<int>("languageId");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("skinTag");
        for (const auto& [id, name] : {std::pair{1033, "en"}, {1055, "tr"}, {1031, "de"}, {3082, "es"}}) {
            QTest::addRow("%s standard", name) << id << QString(name) << int(TcxLookAndFeelKind::lfStandard);
            QTest::addRow("%s dark", name) << id << QString(name) << SkinTag("Dark");
        }
    }
    void windowInEachLanguageAndSkin() {
        QFETCH(int, languageId);
        QFETCH(QString, language);
        QFETCH(int, skinTag);
        const QString look = skinTag == int(TcxLookAndFeelKind::lfStandard) ? "standard" : "dark";
        ProgramFolder folder;
        QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/data/VornYardim.txt"), folder.Path("VornYardim.txt"));
        TWindowEnv env;
        env.systemLanguageId = languageId;
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        TcxLookAndFeelController::Instance().ApplyTag(skinTag);
        w->showMaximized();
        Settle(1200);
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();

        // Within the screen: every edge of the frame on it.
        const QRect frame = w->frameGeometry();
        QVERIFY2(work.adjusted(-8, -8, 8, 8).contains(frame),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a work area of %5x%6")
                                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                .arg(work.width()).arg(work.height())));

        // The headers whole: the word grid's and the Localization page's lists.
        for (const QTableView* view : {w->cxGrid, w->cxGrid1DBTableView1,
                                       w->cxGrid1DBTableView2}) {
            const QHeaderView* h = view->horizontalHeader();
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i)) continue;
                const QString caption = h->model()->headerData(i, Qt::Horizontal).toString();
                QVERIFY2(h->sectionSize(i) >= HeaderNeed(h, i),
                         qPrintable(QStringLiteral("%1: \"%2\": %3 px of %4").arg(view->objectName(), caption)
                                        .arg(h->sectionSize(i)).arg(HeaderNeed(h, i))));
            }
        }
        const QHeaderView* header = w->cxGrid->horizontalHeader();
        QVERIFY2(header->sectionSize(ItemID) >= w->cxGrid->fontMetrics().horizontalAdvance("999999"),
                 "the id column holds six digits");

        // A status panel shows its text whole, or carries it as its tool tip.
        for (const TStatusPanel* p : w->findChildren<TStatusPanel*>()) {
            if (!p->isVisible() || p->text().isEmpty()) continue;
            const int room = p->contentsRect().width() - 2 * p->margin() - (p->HasIcon() ? 20 : 0);
            QVERIFY2(p->alignment() & Qt::AlignLeft, qPrintable(p->objectName()));
            if (p->fontMetrics().elidedText(p->text(), Qt::ElideRight, room) != p->text())
                QVERIFY2(p->ToolTipText().contains(p->text().trimmed()) &&
                             p->accessibleDescription() == p->text(),
                         qPrintable(p->objectName() + ": \"" + p->text() + "\" cut without a tool tip"));
        }

        const QString name = language + QLatin1Char('_') + look;
        Shot(name + "_words");
        for (int page = 0; page < w->cxPageControl2->count(); ++page) {
            w->cxPageControl2->setCurrentIndex(page);
            Settle(300);
            // The option buttons' texts whole within the page's width: on one line, or wrapped
            // onto lines that all have room.
            QWidget* shown = w->cxPageControl2->currentWidget();
            for (QAbstractButton* b : shown->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(shown) || b->text().isEmpty()) continue;
                if (!b->inherits("QCheckBox") && !b->inherits("QRadioButton")) continue;
                const int right = b->mapTo(shown, QPoint(b->width(), 0)).x();
                const bool oneLine = b->width() >= b->sizeHint().width();
                const int wrapped = b->hasHeightForWidth() ? b->heightForWidth(b->width()) : -1;
                QVERIFY2(right <= shown->width() && (oneLine || (wrapped > 0 && b->height() >= wrapped - 1)),
                         qPrintable(b->objectName() + ": \"" + b->text() + "\" cut"));
            }
            Shot(name + QStringLiteral("_options%1").arg(page));
        }

        // Another skin changes neither the panes' sizes nor the window's.
        auto* split = w->findChild<QSplitter*>("splitWords");
        const QList<int> panes = split->sizes();
        const QSize before = w->size();
        TcxLookAndFeelController::Instance().ApplyTag(skinTag == SkinTag("Dark") ? int(TcxLookAndFeelKind::lfOffice11)
                                                                                 : SkinTag("Caramel"));
        Settle(600);
        // the history panel as it was (the others may differ by the new frames' widths)
        QCOMPARE(split->sizes().first(), panes.first());
        QVERIFY2(qAbs(split->sizes().at(1) - panes.at(1)) <= 6, "the grid's pane as it was");
        QCOMPARE(w->size(), before);
        TcxLookAndFeelController::Instance().ApplyTag(skinTag);
        Settle(300);

        // The help window inside the work area, beside the main window where there is room.
        w->showNormal();
        w->setGeometry(work.left() + work.width() / 4, work.top() + 40, work.width() * 2 / 3, work.height() - 80);
        Settle(800);
        w->ShowFormHelp();
        Settle(1000);
        const TformAbout* help = w->HelpWindow();
        QVERIFY(help && help->isVisible());
        const QRect helpFrame = help->frameGeometry();
        QVERIFY2(work.adjusted(-2, -2, 2, 2).contains(helpFrame),
                 qPrintable(QStringLiteral("help %1,%2 %3x%4 on a work area of %5x%6")
                                .arg(helpFrame.x()).arg(helpFrame.y()).arg(helpFrame.width())
                                .arg(helpFrame.height()).arg(work.width()).arg(work.height())));
        QVERIFY2(work.adjusted(-8, -8, 8, 8).contains(w->frameGeometry()), "the main window on the screen");
        Shot(name + "_help");
    }

    void smallestWindowFitsTheSmallScreens() {
        ProgramFolder folder;
        TWindowEnv env;
        env.systemLanguageId = 1031;  // the longest texts
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        for (int tag : {int(TcxLookAndFeelKind::lfStandard), SkinTag("Dark"), int(TcxLookAndFeelKind::lfOffice11)}) {
            TcxLookAndFeelController::Instance().ApplyTag(tag);
            w->ChcAraGoster->setChecked(true);
            w->ChcAraGosterClick();
            Settle(200);
            const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
            // 800 x 600 with a title bar and a panel of 40 px
            QVERIFY2(least.width() <= 800 && least.height() <= 530,
                     qPrintable(QStringLiteral("least size %1 x %2 (look %3)").arg(least.width()).arg(least.height()).arg(tag)));
        }
    }
};

QTEST_MAIN(TestLayoutX)
#include "tst_layoutx.moc"
