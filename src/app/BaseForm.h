#pragma once

// The base window of the program's windows: a description bar at the top, a client panel for
// the window's own content, a menu bar made from the window's menu description, and the main
// status bar.

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>

#include "Status.h"

class QAbstractItemView;
class QActionGroup;
class QLabel;
class QMenu;
class QStatusBar;
class QStyle;

namespace vorn {

class TStatusPanel;
class TformAbout;

// One item of a window's menu description. The layers of a window fill and change the
// description in their constructors; the base window turns it into the menu bar once.
struct TMenuItemDesc {
    QString name;
    QString caption;  // "-" is a separator: the next item begins a new group
    QString hint;
    QKeySequence shortcut;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool radioItem = false;
    bool autoCheck = false;
    bool subMenu = false;  // a sub-menu even while it has no items yet
    int groupIndex = 0;
    int tag = 0;
    std::function<void()> onClick;
    QList<TMenuItemDesc> children;

    TMenuItemDesc* Find(const QString& itemName);  // this item or a descendant, by name
};

class TfmBaseForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmBaseForm(QWidget* parent = nullptr);
    ~TfmBaseForm() override;

    // Ends construction: runs the creation handler (a failure is shown in the error box), then
    // makes the menu bar and the main status bar. Called once, right after the constructor.
    void AfterConstruction();

    // Makes a window of class T and completes its construction.
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        auto w = std::make_unique<T>(std::forward<Args>(args)...);
        w->AfterConstruction();
        return w;
    }

    QWidget* PDesc = nullptr;
    QLabel* lbDescription = nullptr;
    QWidget* pn_base = nullptr;
    QStatusBar* FStatusBar = nullptr;
    QMenuBar* FBarManager = nullptr;
    TStatusPanel* StatusPanel(int i) const;
    int StatusPanelCount() const { return int(statusPanels_.size()); }
    QStyle* FLookAndFeel() const { return lookAndFeel_.get(); }

    // Counts the radio groups given to converted menu items.
    static int MenuGroupCounter;

    // The program's error box, showing the error's own message.
    virtual void ShowError(const QString& message);

    // --- look menu and help window ---
    // False when the program file's name holds "styles" in any case.
    virtual bool CanAddSkinsMenu() const;
    virtual QString ProgramFileName() const;
    QMenu* LookMenu() const { return FLookMenu; }
    // The look menu's item of a tag (0..3 kinds, 4 Native, 5.. skins).
    QAction* LookItem(int tag) const;
    // Checks the look item that matches the program-wide look.
    void SyncLookMenu();
    static bool NoSkinInUse();
    // With no skin in use the grid takes the table style sheet; with one it has none.
    static void ApplyGridStyleSheet(QAbstractItemView* view);
    void miAboutClick() { ShowFormHelp(); }
    void ShowFormHelp();
    // The help window's text read again when HelpFileName() names another file than the one it
    // shows (the interface language changed); nothing while there is no help window.
    void ReloadHelpText();
    TformAbout* HelpWindow() const { return FHelpWindow; }

protected:
    // The creation handler. The derived layers call the inherited one first.
    virtual Status FormCreate() { return Status::Ok(); }
    virtual void LookAndFeelChanged();
    void ColourHelpWindow();  // the help page in the look's variant of its white
    virtual void AdjustBarDock();
    // The help text beside the program file.
    virtual QString HelpFileName() const;
    // A window or grid columns the program made after the main window's texts were translated.
    virtual void WindowCreated(QWidget*) {}
    void miExitClick();

    // The window's menu description (root item) and the design widths of the main status bar's
    // panels; both are replaced when construction ends.
    TMenuItemDesc mmMain;
    QList<int> sbMain;

    // The radio group of a menu group number (made on first use).
    QActionGroup* MenuGroup(int groupIndex);

private:
    void ConvertMainMenu();
    void ConvertMenuItem(QMenu* into, const TMenuItemDesc& item);
    void MakeStatusBar();
    void AddSkinsMenu();
    void BuildLookAndFeelMenu(QMenu* menu);
    QAction* AddLookItem(QMenu* parent, const QString& caption, int tag);

    QMenu* FLookMenu = nullptr;
    QActionGroup* FLookGroup = nullptr;
    bool ReadHelpText(const QString& file, QString* text);
    TformAbout* FHelpWindow = nullptr;
    QString FHelpFile;  // the file the help window shows

    std::unique_ptr<QStyle> lookAndFeel_;
    QList<TStatusPanel*> statusPanels_;
    QMap<int, QActionGroup*> menuGroups_;
    bool constructed_ = false;
};

}  // namespace vorn
