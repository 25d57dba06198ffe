/*
 * Builds the help window, a top-most tool window holding a read-only plain-text view, and places
 * it beside the main window. The constructor creates the text view before calling SetColours,
 * which writes into that view's palette, and places the window only when a main window is given.
 * PlaceBeside asks PlaceHelpBeside for frame rectangles. It then turns the help frame into a
 * client area by taking off border widths measured on a window that already has a frame.
 */
#include "AboutForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "WindowPlacement.h"

namespace vorn {

namespace {
// The help window's frame width handed to the placement rule.
constexpr int kHelpWidth = 460;
}

TformAbout::TformAbout(const QString& text, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("formAbout"));
    setWindowTitle(QStringLiteral("Yardım"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    redDescription = new QTextEdit(this);
    redDescription->setObjectName(QStringLiteral("redDescription"));
    redDescription->setReadOnly(true);
    redDescription->setAcceptRichText(false);
    redDescription->setFrameShape(QFrame::NoFrame);
    redDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Must come after redDescription is created, since SetColours changes that view's palette.
    SetColours(Qt::white, Qt::black);
    redDescription->setPlainText(text);
    column->addWidget(redDescription);
    if (mainWindow) PlaceBeside(mainWindow);
}

void TformAbout::SetColours(const QColor& back, const QColor& text) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    setPalette(pal);
    QPalette textPal = redDescription->palette();
    textPal.setColor(QPalette::Base, back);
    textPal.setColor(QPalette::Text, text);
    redDescription->setPalette(textPal);
}

void TformAbout::PlaceBeside(QWidget* mainWindow) {
    const QRect mainFrame = mainWindow->frameGeometry();
    // The point just right of the main frame's top edge picks the screen. Failing that, the main
    // window's screen is used, then the primary screen, then a 1920 by 1080 area at the origin.
    const QPoint corner(mainFrame.right() + 1, mainFrame.top());
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen) screen = mainWindow->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The rule places frames; the window's own area is the frame less the borders the window
    // manager adds. Before the help window is first shown it has none yet: the main window's
    // borders (the same window manager's) stand in for them.
    const HelpPlacement p = PlaceHelpBeside(mainFrame, kHelpWidth, workArea);
    const QWidget* framed = isVisible() ? static_cast<const QWidget*>(this) : mainWindow;
    const QMargins border(framed->geometry().left() - framed->frameGeometry().left(),
                          framed->geometry().top() - framed->frameGeometry().top(),
                          framed->frameGeometry().right() - framed->geometry().right(),
                          framed->frameGeometry().bottom() - framed->geometry().bottom());
    // setGeometry takes the client area, which is the frame less the borders. move then puts the
    // frame's top-left at the rule's point, because moving a top-level widget places its frame.
    setGeometry(p.help.marginsRemoved(border));
    move(p.help.topLeft());
    // The main window moves only when the rule shifted it to make room on the screen.
    if (p.mainTopLeft != mainFrame.topLeft()) mainWindow->move(p.mainTopLeft);
}

}  // namespace vorn

#include "moc_AboutForm.cpp"
