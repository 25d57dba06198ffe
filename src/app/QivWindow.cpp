#include "QivWindow.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "Ports.h"
#include "XWindowState.h"

#include <xcb/xcb.h>

namespace vorn {

QString StripAccelerators(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') out += u'&', ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

QString EscapeAccelerators(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

namespace {
MenuNode NodeOf(const QAction* action) {
    MenuNode node;
    if (const QMenu* menu = action->menu()) {
        node.isSubMenu = true;
        node.name = menu->objectName();
        node.caption = StripAccelerators(menu->title());
        for (const QAction* child : menu->actions())
            if (!child->isSeparator()) node.children << NodeOf(child);
    } else {
        node.name = action->objectName();
        node.caption = StripAccelerators(action->text());
        node.down = action->isCheckable() && action->isChecked();
    }
    return node;
}
}  // namespace

QList<QList<MenuNode>> MenuBarsOf(const QWidget* form) {
    QList<QList<MenuNode>> bars;
    for (const QMenuBar* bar : form->findChildren<QMenuBar*>()) {
        QList<MenuNode> links;
        for (const QAction* a : bar->actions())
            if (!a->isSeparator()) links << NodeOf(a);
        bars << links;
    }
    return bars;
}

TWStringArray FindCheckedMenuItem(const QWidget* form, const QString& subMenuName) {
    return FindCheckedMenuItem(MenuBarsOf(form), subMenuName);
}

bool ShowAppWindow(QWidget* window, int code, TUserDialogs* dialogs) {
    if (code < 1 || code > 12) {
        TUserDialogs fallback;
        (dialogs ? dialogs : &fallback)->ShowMessage(window, QStringLiteral("Param yanlış"));
        return false;
    }
    if (!window) return true;
    const Qt::WindowStates state = window->windowState();
    const auto unMinimised = [&] {
        window->setWindowState(state & ~Qt::WindowMinimized);
        window->show();
    };
    switch (code) {
        case 1: window->hide(); break;
        case 2: case 7: window->showMaximized(); break;
        case 3: case 8: case 9: window->showMinimized(); break;
        case 5: case 6: window->show(); break;
        case 10: window->setAttribute(Qt::WA_ShowWithoutActivating), window->show(); break;
        case 11:
            window->setAttribute(Qt::WA_ShowWithoutActivating);
            unMinimised();
            break;
        default:  // 4 restore, 12 normal
            unMinimised();
            window->activateWindow();
            break;
    }
    if (code != 10 && code != 11) window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    return true;
}

xcb_connection_t* QtX11Connection() {
    if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool SetTaskbarEntryHidden(QWidget* window, bool hidden) {
    xcb_connection_t* c = window ? QtX11Connection() : nullptr;
    return c && SetSkipTaskbar(c, quint32(window->window()->winId()), hidden);
}

void FlushDisplayRequests() {
    if (xcb_connection_t* c = QtX11Connection()) xcb_flush(c);
}

void BringAppToFront(QWidget* mainWindow) {
    if (!mainWindow) return;
    SetTaskbarEntryHidden(mainWindow, false);
    ShowAppWindow(mainWindow, 12);
    mainWindow->setVisible(true);
    mainWindow->raise();
    mainWindow->activateWindow();
}

// The minimising and the way back are asked of the window manager directly, and Qt learns the
// window's state from it: Qt's own change of state takes a maximised window's maximised state
// away and gives it back around every change, which makes it lay the window out twice and now
// and then leaves it restored instead of maximised.
bool MinimiseOutOfTaskbar(QWidget* window) {
    xcb_connection_t* c = window && window->isVisible() ? QtX11Connection() : nullptr;
    if (!c || !WindowManagerSkipsTaskbar(c)) return false;
    const quint32 id = quint32(window->winId());
    return SetSkipTaskbar(c, id, true) && Iconify(c, id);
}

void BringMinimisedToFront(QWidget* window) {
    xcb_connection_t* c = window ? QtX11Connection() : nullptr;
    if (!c) return BringAppToFront(window);
    const quint32 id = quint32(window->winId());
    Deiconify(c, id);  // leaves first
    // One left on another desktop stays minimised there: moved to the user's desktop, it is
    // asked for again.
    if (MoveToCurrentDesktop(c, id)) Deiconify(c, id);
    window->raise();
    window->activateWindow();  // Qt asks for it once the window is mapped
    SetSkipTaskbar(c, id, false);
}

QIcon AppIcon() {
    // The pictures rendered from packaging/vornsozluk.svg, the same as the desktop menu's; decoded
    // once (the window and the tray share them) and let go with the application object.
    static QIcon* icon = nullptr;
    if (!icon) {
        icon = new QIcon;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon->addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

}  // namespace vorn
