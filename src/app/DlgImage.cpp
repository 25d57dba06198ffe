#include "DlgImage.h"

namespace vorn {

Tf_dlg_Image::Tf_dlg_Image(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("f_dlg_Image"));
    setWindowTitle(QStringLiteral("Lips"));
    resize(220, 240);
}

}  // namespace vorn
