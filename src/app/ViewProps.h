#pragma once

// The view of a window kept between runs: which properties of which of its components the
// property store keeps (by kind of component), and moving the values between the widgets and
// the store.
//
//   kind                                   properties
//   the window                             WindowState, Top, Left, Height, Width
//   a named sub-menu of the menu bar       "down" of each of its checkable items, at any depth
//   splitter                               Sizes
//   grid view (table or tree)              ColumnWidths, ColumnOrder, HiddenColumns
//   spin edit                              Value
//   radio group named "_par_..."           ItemIndex
//   the look-and-feel controller           SkinName, Kind, NativeStyle
//   check box                              Checked
//   combo box                              ItemIndex
//   line edit marked with KeepTextInView   Text (setting it emits editingFinished)
//
// Only widgets of the window itself are visited (not those of its dialogs and tool windows),
// and only those with an object name. A check box restored to the other state emits clicked(),
// so what it governs follows as after the user's click. A splitter not shown during the run
// stores what it was given (the restored sizes, or nothing), not the sizes of no layout.

#include <QHash>
#include <QPointer>
#include <QStringList>

#include "Status.h"
#include "ViewStore.h"

class QAbstractItemView;
class QWidget;

namespace vorn {

// The component name of the look-and-feel controller in the view file.
inline constexpr char kSkinControllerComponent[] = "SkinController";

// Marks a line edit whose text the view file keeps (line edits are not kept otherwise).
void KeepTextInView(QWidget* lineEdit);

class TFormViewProps {
public:
    explicit TFormViewProps(QWidget* window) : window_(window) {}

    TViewPropsStore& Store() { return store_; }

    // Registers the window's components, makes the folder workingFolder/IniSozluk/FormViews/
    // <className>_<number> and restores from its ViewProps.ini when that exists. Returns the
    // file name. folderStatus: whether the folder could be made; readStatus: a file that could
    // not be read, or values in it that could not be used (those keep their design values).
    QString RegisterViewProps(const QString& className, int number, Status* folderStatus,
                              Status* readStatus, const QString& workingFolder);

    // Writes every registered property anew. When the folder could not be made at the start
    // (which was said then), it is tried again; while it still cannot be made nothing is written
    // and nothing said again.
    Status StoreViewProps();

    // Stores text for the property in place of what the component holds (a component this run
    // does not have included), until ClearKeptValues: a choice this run cannot show, kept for a
    // later run.
    void KeepStoredValue(const QString& component, const QString& property, const QString& text);
    void ClearKeptValues() { kept_.clear(); }

    // A grid view whose columns come later (the word grid before its first dictionary): the
    // stored layout is kept and applied by this call once the columns exist. Failure: the values
    // refused then (a list that would hide every column), named as RegisterViewProps does.
    static Status ApplyPendingColumns(QAbstractItemView* view);

private:
    void RegisterComponentProps();
    void Register(QObject* obj, const QStringList& properties);
    std::optional<QString> Read(const QString& component, const QString& property) const;
    bool Write(QObject* obj, const QString& property, const QString& text);

    QWidget* window_;
    TViewPropsStore store_;
    QString folder_;            // the folder of the view file
    bool folderMissing_ = false;  // it could not be made at the start
    QHash<QString, QPointer<QObject>> components_;
    QHash<QString, QString> kept_;  // component + '/' + property -> text
};

}  // namespace vorn
