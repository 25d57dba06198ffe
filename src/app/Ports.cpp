#include "Ports.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "CloseDlg.h"
#include "QivWindow.h"

namespace vorn {

SaveAnswer TUserDialogs::AskSaveChanges(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                    QStringLiteral("Do you want to save the changes ?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("SaveQuestion"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes: return SaveAnswer::Yes;
        case QMessageBox::No: return SaveAnswer::No;
        default: return SaveAnswer::Cancel;
    }
}

void TUserDialogs::ShowError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void TUserDialogs::ShowMessage(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

namespace {
// A question box; true when the answer is `yes`. The other button is the default.
bool Ask(QWidget* parent, const QString& question, QMessageBox::Icon icon,
         QMessageBox::StandardButton no, const char* name) {
    QMessageBox box(icon, QApplication::applicationName(), question, QMessageBox::Yes | no, parent);
    box.setObjectName(QLatin1String(name));
    box.setDefaultButton(no);
    return box.exec() == QMessageBox::Yes;
}
}  // namespace

bool TUserDialogs::AskYesNo(QWidget* parent, const QString& question) {
    return Ask(parent, question, QMessageBox::Warning, QMessageBox::No, "YesNoQuestion");
}

bool TUserDialogs::AskYesCancel(QWidget* parent, const QString& question) {
    return Ask(parent, question, QMessageBox::Question, QMessageBox::Cancel, "YesCancelQuestion");
}

bool TUserDialogs::RunCloseDialog(QWidget* parent, TCloseDlg* dialog) {
    std::unique_ptr<TCloseDlg> own;
    if (!dialog) {
        own = std::make_unique<TCloseDlg>(parent);
        dialog = own.get();
    }
    dialog->OKBtn->setFocus();
    return dialog->exec() == QDialog::Accepted;
}

TSystemTray::TSystemTray(QObject* parent) : TTrayPort(parent), icon_(new QSystemTrayIcon(this)) {
    icon_->setIcon(AppIcon());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) emit clicked();
    });
}

bool TSystemTray::IsAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
void TSystemTray::SetVisible(bool visible) { icon_->setVisible(visible); }
bool TSystemTray::IsVisible() const { return icon_->isVisible(); }
void TSystemTray::SetHint(const QString& hint) { icon_->setToolTip(hint); }

}  // namespace vorn
