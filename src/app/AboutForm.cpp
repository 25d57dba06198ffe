#include "AboutForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "WindowPlacement.h"

namespace vorn {

namespace {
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
    const QPoint corner(mainFrame.right() + 1, mainFrame.top());
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen) screen = mainWindow->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The frame is as wide as the help width; the frame's own borders come off the inside.
    const HelpPlacement p = PlaceHelpBeside(mainFrame, kHelpWidth, workArea);
    const QMargins border(geometry().left() - frameGeometry().left(),
                          geometry().top() - frameGeometry().top(),
                          frameGeometry().right() - geometry().right(),
                          frameGeometry().bottom() - geometry().bottom());
    setGeometry(p.help.marginsRemoved(border));
    move(p.help.topLeft());
    if (p.mainTopLeft != mainFrame.topLeft()) mainWindow->move(p.mainTopLeft);
}

}  // namespace vorn

#include "moc_AboutForm.cpp"
