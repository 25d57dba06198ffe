/*
 * Implements the base window. The constructor lays out the description bar and client panel, and
 * fills the menu description mmMain and the status widths sbMain. AfterConstruction runs once
 * after the derived constructors: it calls FormCreate, then turns those descriptions into a
 * QMenuBar and a status bar and clears both. The look menu is an exclusive group of checkable
 * actions, each tagged with a look kind, Native, or a skin index, and kept in step with the
 * program-wide controller through its changed signal. The help window is made on first request
 * from the text file beside the program, decoded as code page 1254, and recoloured on each look
 * change.
 */
#include "BaseForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QTextEdit>
#include <QFileInfo>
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

#include "AboutForm.h"
#include "InterfaceTexts.h"
#include "Cp1254.h"
#include "LookAndFeel.h"
#include "ProgramTexts.h"
#include "TextFile.h"
#include "Widgets.h"

namespace vorn {

// %1 receives the help file's path in native separators.
VORN_TEXT(txtHelpCannotOpen, "Cannot open the help text %1: it is missing or cannot be read.");

// Static, so it is shared by every window. Each converted submenu and each finished main menu
// advances it.
int TfmBaseForm::MenuGroupCounter = 0;

// Searches depth-first: first the item itself, then each child's subtree in order. The first match
// wins, so with duplicate names the earliest in that order is returned; it returns nullptr when
// nothing matches.
TMenuItemDesc* TMenuItemDesc::Find(const QString& itemName) {
    if (name == itemName) return this;
    for (TMenuItemDesc& c : children)
        if (TMenuItemDesc* f = c.Find(itemName)) return f;
    return nullptr;
}

// Builds only the widgets here, plus the descriptions of the menu and status bar. Derived
// constructors may change those descriptions before AfterConstruction converts them.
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
    // The Form help item stays hidden and disabled unless a derived layer changes it in mmMain
    // before construction ends.
    about.visible = false;
    about.enabled = false;
    about.onClick = [this] { miAboutClick(); };
    mmMain.children << file << about;

    // Design widths of the seven status panels; MakeStatusBar makes one panel per entry.
    sbMain = {250, 230, 300, 280, 280, 280, 280};
}

TfmBaseForm::~TfmBaseForm() = default;

void TfmBaseForm::ShowError(const QString& message) {
    QMessageBox::critical(this, QApplication::applicationName(), message);
}

void TfmBaseForm::AfterConstruction() {
    // A second call does nothing, so the menu bar and status bar are built only once.
    if (constructed_) return;
    constructed_ = true;
    // A failing FormCreate is reported, but construction still goes on to build the menus and the
    // status bar.
    if (Status s = FormCreate(); !s) ShowError(s.message());

    // The look and feel follows the program-wide style.
    lookAndFeel_.reset(QStyleFactory::create(QApplication::style()->name()));
    // Every later look change rechecks the look menu and then calls the overridable
    // LookAndFeelChanged.
    connect(&TcxLookAndFeelController::Instance(), &TcxLookAndFeelController::changed, this,
            [this] {
                SyncLookMenu();
                LookAndFeelChanged();
            });
    // The order matters: the menu bar must exist before AdjustBarDock moves it and AddSkinsMenu
    // inserts into it.
    ConvertMainMenu();
    AdjustBarDock();
    if (CanAddSkinsMenu()) AddSkinsMenu();
    MakeStatusBar();
    LookAndFeelChanged();
}

// --- look menu -------------------------------------------------------------------------------

void TfmBaseForm::LookAndFeelChanged() { ColourHelpWindow(); }

void TfmBaseForm::ColourHelpWindow() {
    const look::FixedColours& f = TcxLookAndFeelController::Fixed();
    if (FHelpWindow) FHelpWindow->SetColours(ToQColor(f.helpBack), ToQColor(f.helpText));
}

QString TfmBaseForm::ProgramFileName() const { return QCoreApplication::applicationFilePath(); }

bool TfmBaseForm::CanAddSkinsMenu() const {
    // For example, a program file named "app_styles" upper-cases to contain STYLES, so it gets no
    // skins menu.
    return !QFileInfo(ProgramFileName()).fileName().toUpper().contains(QLatin1String("STYLES"));
}

void TfmBaseForm::AddSkinsMenu() {
    FLookMenu = new QMenu(QStringLiteral("&Skins"), FBarManager);
    FLookMenu->setToolTipsVisible(true);
    FLookMenu->menuAction()->setObjectName(QStringLiteral("miSkins"));
    QList<QAction*> top = FBarManager->actions();
    // The look menu goes before the second top-level entry, that is, right after the first. With
    // fewer than two entries it is appended.
    FBarManager->insertMenu(top.size() > 1 ? top[1] : nullptr, FLookMenu);
    BuildLookAndFeelMenu(FLookMenu);
}

QAction* TfmBaseForm::AddLookItem(QMenu* parent, const QString& caption, int tag) {
    auto* item = new QAction(caption, parent);
    item->setCheckable(true);
    item->setProperty("tag", tag);
    // The object name is "look" plus the caption without spaces; for example, "Office11" becomes
    // "lookOffice11".
    item->setObjectName(QStringLiteral("look") + QString(caption).remove(u' '));
    FLookGroup->addAction(item);
    parent->addAction(item);
    // The item applies its own tag; it keeps working whatever becomes of the menu's builder.
    connect(item, &QAction::triggered, item, [item] {
        item->setChecked(true);
        TcxLookAndFeelController::Instance().ApplyTag(item->property("tag").toInt());
    });
    return item;
}

void TfmBaseForm::BuildLookAndFeelMenu(QMenu* menu) {
    // Uses the group for the current counter, which ConvertMainMenu has already advanced past the
    // main menu's groups.
    FLookGroup = MenuGroup(MenuGroupCounter);
    AddLookItem(menu, QStringLiteral("Native"), kNativeTag);
    AddLookItem(menu, QStringLiteral("Standard"), int(TcxLookAndFeelKind::lfStandard));
    AddLookItem(menu, QStringLiteral("Flat"), int(TcxLookAndFeelKind::lfFlat));
    AddLookItem(menu, QStringLiteral("UltraFlat"), int(TcxLookAndFeelKind::lfUltraFlat));
    AddLookItem(menu, QStringLiteral("Office11"), int(TcxLookAndFeelKind::lfOffice11));
    const QStringList& skins = TcxLookAndFeelController::SkinNames();
    if (skins.isEmpty()) return;
    QMenu* sub = menu->addMenu(QStringLiteral("Skins"));
    sub->menuAction()->setObjectName(QStringLiteral("lookSkins"));
    auto& look = TcxLookAndFeelController::Instance();
    for (int i = 0; i < skins.size(); ++i) {
        QAction* item = AddLookItem(sub, skins[i], kFirstSkinTag + i);
        // Triggering the item whose caption matches the controller's skin (ignoring case) checks
        // it and applies that skin again through ApplyTag.
        if (skins[i].compare(look.SkinName(), Qt::CaseInsensitive) == 0 && look.SkinInUse()) item->trigger();
    }
    SyncLookMenu();
}

QAction* TfmBaseForm::LookItem(int tag) const {
    if (!FLookGroup) return nullptr;
    for (QAction* a : FLookGroup->actions())
        if (a->property("tag").toInt() == tag) return a;
    return nullptr;
}

void TfmBaseForm::SyncLookMenu() {
    const auto& look = TcxLookAndFeelController::Instance();
    // The kind is the default tag. Native takes precedence, and a skin's tag is kFirstSkinTag plus
    // its index in SkinNames; with skins starting at 5, the third skin is tag 7.
    int tag = int(look.Kind());
    if (look.NativeStyle()) tag = kNativeTag;
    else if (look.SkinInUse()) tag = kFirstSkinTag + int(TcxLookAndFeelController::SkinNames().indexOf(look.SkinName()));
    if (QAction* item = LookItem(tag)) item->setChecked(true);
}

bool TfmBaseForm::NoSkinInUse() { return !TcxLookAndFeelController::Instance().SkinInUse(); }

void TfmBaseForm::ApplyGridStyleSheet(QAbstractItemView* view) {
    if (!view) return;
    // With a skin in use, an empty sheet removes any table sheet set earlier.
    view->setStyleSheet(NoSkinInUse() ? TcxLookAndFeelController::GridTableViewStyleSheet() : QString());
}

// --- help window -----------------------------------------------------------------------------

QString TfmBaseForm::HelpFileName() const {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VornYardim.txt");
}

// The help text of `file`; an error box naming the file, and false, when it cannot be read.
bool TfmBaseForm::ReadHelpText(const QString& file, QString* text) {
    QByteArray bytes;
    // On a failed read the error box names the file, and *text is left unchanged.
    if (Status s = textfile::readAll(file, &bytes); !s) {
        ShowError(Tx(txtHelpCannotOpen).arg(QDir::toNativeSeparators(file)));
        return false;
    }
    *text = cp1254::decode(bytes);
    return true;
}

void TfmBaseForm::ShowFormHelp() {
    // The file is read only when the window is first made; later calls just show and raise it. A
    // failed read leaves FHelpWindow null, so the next call tries again.
    if (!FHelpWindow) {
        const QString file = HelpFileName();
        QString text;
        if (!ReadHelpText(file, &text)) return;
        FHelpWindow = new TformAbout(text, this);
        FHelpFile = file;
        // The new window is passed to WindowCreated first and then coloured to match the current
        // look.
        WindowCreated(FHelpWindow);
        ColourHelpWindow();
    }
    FHelpWindow->show();
    FHelpWindow->raise();
}

void TfmBaseForm::ReloadHelpText() {
    const QString file = HelpFileName();
    if (!FHelpWindow || file == FHelpFile) return;
    QString text;
    if (!ReadHelpText(file, &text)) return;  // the text shown stays
    FHelpWindow->redDescription->setPlainText(text);
    FHelpFile = file;
}

void TfmBaseForm::AdjustBarDock() {
    if (FBarManager) FBarManager->move(0, 0);
}

void TfmBaseForm::miExitClick() { close(); }

// Indexing the map inserts a null entry on first use. That entry is replaced by an exclusive group
// owned by the window, and later calls return the same group.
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
    // Paired with the restoreOverrideCursor at the end of this method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FBarManager = new QMenuBar(this);
    FBarManager->setObjectName(QStringLiteral("FBarManager"));
    bool newGroup = false;
    // A "-" caption only sets a flag that puts one separator before the next real item. Repeated
    // dashes give a single separator, and trailing ones give none.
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
    // Later groups, such as the look menu's, get a number this menu did not use.
    ++MenuGroupCounter;
    QApplication::restoreOverrideCursor();
}

void TfmBaseForm::ConvertMenuItem(QMenu* into, const TMenuItemDesc& item) {
    QAction* action = nullptr;
    // Children or the subMenu flag make a submenu. Each submenu opened advances the counter, which
    // numbers the group that radio items without a groupIndex join.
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
    // Settings shared by both kinds of item; for a submenu this sets its menu action's text and
    // state.
    action->setObjectName(item.name);
    action->setText(item.caption);
    action->setEnabled(item.enabled);
    action->setVisible(item.visible);
    action->setStatusTip(item.hint);
    if (!item.hint.isEmpty()) action->setToolTip(item.hint);  // else the caption is the tip
    if (!item.shortcut.isEmpty()) action->setShortcut(item.shortcut);
    action->setProperty("tag", item.tag);
}

void TfmBaseForm::MakeStatusBar() {
    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("FStatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    // The first panel gives way to the hints of the menus and buttons; the others share a bar,
    // the last taking what is left.
    auto* permanent = new TPanelBar(FStatusBar);
    permanent->setObjectName(QStringLiteral("FStatusBarPanels"));
    permanent->layout()->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < sbMain.size(); ++i) {
        auto* panel = new TStatusPanel(sbMain[i], FStatusBar);
        panel->setObjectName(QStringLiteral("FStatusBarPanel%1").arg(i));
        TInterfaceTexts::MarkDynamic(panel, {QStringLiteral("text")});
        if (i == 0) FStatusBar->addWidget(panel, 0);
        else permanent->AddPanel(panel, i == sbMain.size() - 1);
        statusPanels_ << panel;
    }
    FStatusBar->addPermanentWidget(permanent, 1);
    setStatusBar(FStatusBar);
    // sbMain describes the bar only until construction ends; afterwards the panels are reached
    // through StatusPanel.
    sbMain.clear();
}

// An index out of range gives nullptr.
TStatusPanel* TfmBaseForm::StatusPanel(int i) const { return statusPanels_.value(i); }

}  // namespace vorn

#include "moc_BaseForm.cpp"
