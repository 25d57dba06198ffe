#pragma once

#include <QDialog>

namespace vorn {

// The lips window: a small tool window that shows the mouth pictures of the speech. Made at
// start-up and kept hidden until the user asks for it.
class Tf_dlg_Image : public QDialog {
    Q_OBJECT
public:
    explicit Tf_dlg_Image(QWidget* parent = nullptr);
};

}  // namespace vorn
