#pragma once

// Where the help window stands beside the main window.

#include <QRect>

namespace vorn {

struct HelpPlacement {
    QRect help;        // the help window's frame
    QPoint mainTopLeft;  // where the main window's frame moves (unchanged when it fits)
};

// The help window (of helpWidth) stands right of the main window, as high as it and at its top.
// When it would pass the right edge of workArea by d pixels, it moves d pixels to the left and
// so does the main window, to 0 at most (the work area's left edge). The help window always stays
// inside the work area: never wider or higher than it, its top moved up or down into it.
HelpPlacement PlaceHelpBeside(const QRect& mainFrame, int helpWidth, const QRect& workArea);

}  // namespace vorn
