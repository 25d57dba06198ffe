#pragma once

#include <QList>
#include <QString>

#include "QivGlobals.h"

namespace vorn {

// A window's menu as plain data: each item with its component name, caption (without
// accelerator marks) and checked ("down") state; a sub-menu holds its items in order.
struct MenuNode {
    QString name;
    QString caption;
    bool isSubMenu = false;
    bool down = false;
    QList<MenuNode> children;
};

// The checked entry of the window's sub-menu named subMenuName, looked for in the top-level
// items of every menu bar: [0] its component name, [1] its caption. Inside the sub-menu the
// items are scanned in order; a checked button ends the scan of the sub-menu it is in, a nested
// sub-menu is scanned the same way, depth first, and a later find overwrites an earlier one.
// Empty when there is no such sub-menu or nothing in it is checked.
TWStringArray FindCheckedMenuItem(const QList<QList<MenuNode>>& bars, const QString& subMenuName);

// The buttons of the history navigator.
enum class NavButton {
    First, PriorPage, Prior, Next, NextPage, Last, Delete, SaveBookmark, GotoBookmark
};
inline constexpr int kNavigatorPage = 20;

// The index a move button of the history navigator selects in a list of count items whose
// selected index is selected (-1: none) and whose top visible index is top; -1 when the target
// lies outside the list (nothing is selected then). Not for Delete and the bookmark buttons.
int NavigatorTarget(NavButton button, int selected, int top, int count);

}  // namespace vorn
