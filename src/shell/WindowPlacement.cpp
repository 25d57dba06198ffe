/*
 * Places the help window right of the main window, clamped into the work area, and shifts both
 * left by any overflow past its right edge.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace vorn {

HelpPlacement PlaceHelpBeside(const QRect& mainFrame, int helpWidth, const QRect& workArea) {
    HelpPlacement p;
    const int width = std::min(helpWidth, workArea.width());
    const int height = std::min(mainFrame.height(), workArea.height());
    // QRect's bottom() is top + height - 1, hence the + 1.
    const int top = std::clamp(mainFrame.top(), workArea.top(), workArea.bottom() + 1 - height);
    p.help = QRect(mainFrame.right() + 1, top, width, height);
    p.mainTopLeft = mainFrame.topLeft();
    const int d = p.help.right() - workArea.right();
    if (d > 0) {
        p.help.moveLeft(p.help.left() - d);
        const int leftRoom = mainFrame.left() - workArea.left();
        p.mainTopLeft.setX(leftRoom < d ? workArea.left() : mainFrame.left() - d);
    }
    return p;
}

}  // namespace vorn
