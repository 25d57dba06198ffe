/*
 * Two pure helpers over plain data: one finds the checked item of a named sub-menu in a window's
 * menu bars, the other turns a history-navigator button press into the index to select.
 */
#include "MenuTree.h"

#include "QivSozlUtils.h"

namespace vorn {

namespace {
void ScanSubMenu(const MenuNode& sub, TWStringArray* result) {
    for (const MenuNode& item : sub.children) {
        if (item.isSubMenu) {
            // The nested scan writes into the same result, so a checked item found deeper replaces
            // an earlier find, and this level's loop goes on afterwards.
            ScanSubMenu(item, result);
        } else if (item.down) {
            const QString found[] = {item.name, item.caption};
            *result = MakeWStringArray(found);
            return;
        }
    }
}
}  // namespace

TWStringArray FindCheckedMenuItem(const QList<QList<MenuNode>>& bars, const QString& subMenuName) {
    TWStringArray result;
    if (subMenuName.isEmpty()) return result;
    for (const QList<MenuNode>& bar : bars)
        for (const MenuNode& link : bar)
            if (link.isSubMenu && link.name == subMenuName) ScanSubMenu(link, &result);
    return result;
}

int NavigatorTarget(NavButton button, int selected, int top, int count) {
    int target = -1;
    switch (button) {
        case NavButton::First: target = 0; break;
        case NavButton::PriorPage:
            // Pressed while the top row is selected, it goes a page up from there (top 40 gives
            // 20); otherwise it first moves to the top row.
            target = selected == top ? selected - kNavigatorPage : top;
            break;
        case NavButton::Prior: target = selected - 1; break;
        case NavButton::Next: target = selected + 1; break;
        case NavButton::NextPage: target = selected + kNavigatorPage; break;
        case NavButton::Last: target = count - 1; break;
        default: return -1;
    }
    return target >= 0 && target < count ? target : -1;
}

}  // namespace vorn
