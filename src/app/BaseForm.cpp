#include "BaseForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

#include "Widgets.h"

namespace vorn {

int TfmBaseForm::MenuGroupCounter = 0;

TMenuItemDesc* TMenuItemDesc::Find(const QString& itemName) {
    if (name == itemName) return this;
    for (TMenuItemDesc& c : children)
        if (TMenuItemDesc* f = c.Find(itemName)) return f;
    return nullptr;
}

TfmBaseForm::TfmBaseForm(QWidget* parent) : QMainWindow(parent) {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    PDesc = new QWidget(client);
    PDesc->setObjectName(QStringLiteral("PDesc"));
    PDesc->setFixedHeight(31);
    auto* descRow = new QVBoxLayout(PDesc);
    descRow->setContentsMargins(0, 0, 0, 0);
    lbDescription = new QLabel(PDesc);
    lbDescription->setObjectName(QStringLiteral("lbDescription"));
    lbDescription->setAlignment(Qt::AlignCenter);
    lbDescription->setAutoFillBackground(true);
    QPalette pal = lbDescription->palette();
    pal.setColor(QPalette::Window, QColor(245, 245, 194));
    lbDescription->setPalette(pal);
    descRow->addWidget(lbDescription);
    column->addWidget(PDesc);

    pn_base = new QWidget(client);
    pn_base->setObjectName(QStringLiteral("pn_base"));
    column->addWidget(pn_base, 1);
    setCentralWidget(client);

    mmMain.name = QStringLiteral("mmMain");
    TMenuItemDesc file;
    file.name = QStringLiteral("miFile");
    file.caption = QStringLiteral("&Dosya");
    TMenuItemDesc exit;
    exit.name = QStringLiteral("miExit");
    exit.caption = QStringLiteral("Çı&kış");
    exit.hint = QStringLiteral("Sayfayı kapatır");
    exit.shortcut = QKeySequence(Qt::ALT | Qt::Key_X);
    exit.onClick = [this] { miExitClick(); };
    file.children << exit;
    TMenuItemDesc about;
    about.name = QStringLiteral("miAbout");
    about.caption = QStringLiteral("&Form yardım");
    about.hint = QStringLiteral("Mevcut form için kısa bir açıklama sayfası açar");
    about.visible = false;
    about.enabled = false;
    mmMain.children << file << about;

    sbMain = {250, 230, 300, 280, 280, 280, 280};
}

TfmBaseForm::~TfmBaseForm() = default;

void TfmBaseForm::ShowError(const QString& message) {
    QMessageBox::critical(this, QApplication::applicationName(), message);
}

void TfmBaseForm::AfterConstruction() {
    if (constructed_) return;
    constructed_ = true;
    if (Status s = FormCreate(); !s) ShowError(s.message());

    // The look and feel follows the program-wide style.
    lookAndFeel_.reset(QStyleFactory::create(QApplication::style()->name()));
    ConvertMainMenu();
    AdjustBarDock();
    MakeStatusBar();
    LookAndFeelChanged();
}

void TfmBaseForm::AdjustBarDock() {
    if (FBarManager) FBarManager->move(0, 0);
}

void TfmBaseForm::miExitClick() { close(); }

QActionGroup* TfmBaseForm::MenuGroup(int groupIndex) {
    QActionGroup*& g = menuGroups_[groupIndex];
    if (!g) {
        g = new QActionGroup(this);
        g->setObjectName(QStringLiteral("MenuGroup%1").arg(groupIndex));
        g->setExclusive(true);
    }
    return g;
}

void TfmBaseForm::ConvertMainMenu() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FBarManager = new QMenuBar(this);
    FBarManager->setObjectName(QStringLiteral("FBarManager"));
    bool newGroup = false;
    for (const TMenuItemDesc& item : std::as_const(mmMain.children)) {
        if (item.caption == QLatin1String("-")) {
            newGroup = true;
            continue;
        }
        if (newGroup) FBarManager->addSeparator();
        newGroup = false;
        ConvertMenuItem(nullptr, item);
    }
    setMenuBar(FBarManager);
    mmMain.children.clear();  // from now on the window has only the menu bar
    ++MenuGroupCounter;
    QApplication::restoreOverrideCursor();
}

void TfmBaseForm::ConvertMenuItem(QMenu* into, const TMenuItemDesc& item) {
    QAction* action = nullptr;
    if (!item.children.isEmpty() || item.subMenu) {
        ++MenuGroupCounter;
        auto* menu = into ? into->addMenu(item.caption) : FBarManager->addMenu(item.caption);
        menu->setObjectName(item.name);
        menu->setToolTipsVisible(true);
        action = menu->menuAction();
        bool newGroup = false;
        for (const TMenuItemDesc& child : item.children) {
            if (child.caption == QLatin1String("-")) {
                newGroup = true;
                continue;
            }
            if (newGroup) menu->addSeparator();
            newGroup = false;
            ConvertMenuItem(menu, child);
        }
    } else {
        action = new QAction(item.caption, this);
        if (into) into->addAction(action);
        else FBarManager->addAction(action);
        if (item.checked || item.radioItem || item.autoCheck) {
            action->setCheckable(true);
            if (item.radioItem)
                MenuGroup(item.groupIndex ? item.groupIndex : MenuGroupCounter)->addAction(action);
            action->setChecked(item.checked);
        }
        if (item.onClick) connect(action, &QAction::triggered, this, item.onClick);
    }
    action->setObjectName(item.name);
    action->setText(item.caption);
    action->setEnabled(item.enabled);
    action->setVisible(item.visible);
    action->setStatusTip(item.hint);
    action->setToolTip(item.hint.isEmpty() ? item.caption : item.hint);
    if (!item.shortcut.isEmpty()) action->setShortcut(item.shortcut);
    action->setProperty("tag", item.tag);
}

void TfmBaseForm::MakeStatusBar() {
    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("FStatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    for (int i = 0; i < sbMain.size(); ++i) {
        auto* panel = new TStatusPanel(sbMain[i], FStatusBar);
        panel->setObjectName(QStringLiteral("FStatusBarPanel%1").arg(i));
        // The first panel gives way to the hints of the menus and buttons.
        if (i == 0) FStatusBar->addWidget(panel, 0);
        else FStatusBar->addPermanentWidget(panel, 0);
        statusPanels_ << panel;
    }
    setStatusBar(FStatusBar);
    sbMain.clear();
}

TStatusPanel* TfmBaseForm::StatusPanel(int i) const { return statusPanels_.value(i); }

}  // namespace vorn
