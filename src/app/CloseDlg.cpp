/*
 * Builds the modal close-action dialog: a fixed-size row with "Close" as the default button wired
 * to accept and "Minimize" wired to reject, centred on the primary screen's available area.
 */
#include "CloseDlg.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

namespace vorn {

TCloseDlg::TCloseDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CloseDlg"));
    setWindowTitle(QStringLiteral("Which action?"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    OKBtn = new QPushButton(QStringLiteral("Close"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Minimize"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Minimize does not take over the default role when it gets focus, so Enter keeps choosing
    // Close.
    CancelBtn->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->addStretch();
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    row->addStretch();
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too
    setFixedSize(235, 69);
    // Without a primary screen the dialog stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace vorn

#include "moc_CloseDlg.cpp"
