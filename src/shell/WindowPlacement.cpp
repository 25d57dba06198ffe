#include "WindowPlacement.h"

namespace vorn {

HelpPlacement PlaceHelpBeside(const QRect& mainFrame, int helpWidth, const QRect& workArea) {
    HelpPlacement p;
    p.help = QRect(mainFrame.right() + 1, mainFrame.top(), helpWidth, mainFrame.height());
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
