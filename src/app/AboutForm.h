#pragma once

// The help window: a tool window on top of the others beside the main window, holding the
// program's help text.

#include <QWidget>

class QTextEdit;

namespace vorn {

class TformAbout : public QWidget {
    Q_OBJECT
public:
    TformAbout(const QString& text, QWidget* mainWindow);

    // Places the window right of the main window, as high as it; when that passes the right
    // edge of the screen's work area, both move left so that they fit.
    void PlaceBeside(QWidget* mainWindow);
    // The page's colours (white and black, or their dark variant under a dark look).
    void SetColours(const QColor& back, const QColor& text);

    QTextEdit* redDescription = nullptr;
};

}  // namespace vorn
