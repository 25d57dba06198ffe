#pragma once

#include <QDialog>

class QPushButton;

namespace vorn {

// The close-action dialog: "Close" ends the program, "Minimize" (also Esc and the dialog's own
// close box) keeps it running in the tray.
class TCloseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCloseDlg(QWidget* parent = nullptr);
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

}  // namespace vorn
