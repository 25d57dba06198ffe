/*
 * Saves and restores the look of one window between runs. At start RegisterViewProps records which
 * properties of which named children to keep, reads the ini file and writes each stored text back
 * through Write. On close StoreViewProps lets the store ask Read for the current text of every
 * registered property. Values that cannot be applied yet are parked as dynamic properties on the
 * widget until it can take them: splitter sizes until the first showing, column settings until the
 * header has columns. Read gives those back unchanged, and ApplyPendingColumns applies the column
 * ones later. Refused values keep their design values and are gathered into one Status naming the
 * file.
 */
#include "ViewProps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <limits>

#include "LookAndFeel.h"

namespace vorn {

namespace {

const QString kColumnWidths = QStringLiteral("ColumnWidths");
const QString kColumnOrder = QStringLiteral("ColumnOrder");
const QString kHiddenColumns = QStringLiteral("HiddenColumns");
// Prefix of the dynamic properties that park a restored text on a widget until it can take it, one
// per property name, as PendingKey builds.
constexpr char kPendingPrefix[] = "vornPending_";
// Flag set by KeepTextInView; only line edits carrying it are saved.
constexpr char kKeepText[] = "vornKeepTextInView";
constexpr char kPendingFile[] = "vornPendingFile";  // the file the pending values came from

// The dynamic property that holds a restored value until the widget can take it.
QByteArray PendingKey(const QString& property) { return QByteArray(kPendingPrefix) + property.toLatin1(); }

// Only table and tree views have a header here. Register keeps only views for which this is not
// null, so Write and Read use it unchecked.
QHeaderView* HeaderOf(QAbstractItemView* view) {
    if (auto* t = qobject_cast<QTableView*>(view)) return t->horizontalHeader();
    if (auto* t = qobject_cast<QTreeView*>(view)) return t->header();
    return nullptr;
}

// Joins numbers with commas: {120, 80} becomes "120,80", and an empty list an empty text.
QString IntList(const QList<int>& values) {
    QStringList parts;
    for (int v : values) parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// The largest sizes kept: what is stored is clamped to them, and what is read is too, so the file
// always holds what its reader takes (a window made very wide once does not leave widths that
// are refused at every later start).
constexpr int kMaxColumnWidth = 5000;
constexpr int kMaxSize = 20000;         // splitter sizes, the window's width and height
constexpr int kMaxPlace = 20000;        // the window's left and top, either side of 0

// Example with max 20000: {-5, 300, 30000} becomes {0, 300, 20000}.
QList<int> Clamped(QList<int> values, int max) {
    for (int& v : values) v = std::clamp(v, 0, max);
    return values;
}

// Sizes: non-negative numbers, each clamped to max.
std::optional<QList<int>> SizeListValue(const QString& text, int max) {
    // Sizes that are too large are cut to max rather than refused; only a list the parser refuses
    // gives no value.
    const auto sizes = ViewIntListValue(text, 0, std::numeric_limits<int>::max());
    if (!sizes) return std::nullopt;
    return Clamped(*sizes, max);
}

// One of the column properties applied to a header that has its columns.
bool ApplyColumns(QHeaderView* header, const QString& property, const QString& text) {
    const int n = header->count();
    // Widths apply to as many columns as both header and list have, and a width of 0 leaves that
    // column as designed. With a header of 4 and text 120,0,80, column 0 gets 120 and column 2
    // gets 80, while columns 1 and 3 keep theirs.
    if (property == kColumnWidths) {
        const auto widths = SizeListValue(text, kMaxColumnWidth);
        if (!widths) return false;
        for (int i = 0; i < std::min(n, int(widths->size())); ++i)
            if ((*widths)[i] > 0) header->resizeSection(i, (*widths)[i]);
        return true;
    }
    if (property == kColumnOrder) {
        const auto order = ViewIntListValue(text, 0, 1000);
        if (!order) return false;
        // A list of another length counts as read, not refused, so no complaint follows.
        if (order->size() != n) return true;  // another set of columns: keep the design order
        // The list gives the logical column at each visual place, filled left to right. With 0,1,2
        // shown and text 2,0,1, logical 2 moves from visual 2 to 0, giving 2,0,1, and the next two
        // are already in place. A number of n or more stops the loop, leaving moves already made.
        for (int visual = 0; visual < n; ++visual) {
            const int logical = (*order)[visual];
            if (logical >= n) return false;
            header->moveSection(header->visualIndex(logical), visual);
        }
        return true;
    }
    if (property == kHiddenColumns) {
        const auto hidden = ViewHiddenColumnsValue(text, n);
        if (!hidden) return false;
        // Every column's hidden state is set: the listed ones are hidden and all others shown.
        for (int i = 0; i < n; ++i) header->setSectionHidden(i, hidden->contains(i));
        return true;
    }
    // Other property names are taken as read with nothing done.
    return true;
}

// Watches a splitter that has not been shown yet, up to its first showing. Until then the
// splitter's sizes are those of no layout (a few pixels each): what it was given is kept instead.
class TNotShownYet : public QObject {
public:
    // The watcher is a child of the splitter and goes with it. The flag is a dynamic property on
    // the splitter, which On reads.
    explicit TNotShownYet(QWidget* watched) : QObject(watched) {
        watched->setProperty(kKey, true);
        watched->installEventFilter(this);
    }
    static bool On(const QObject* w) { return w->property(kKey).toBool(); }

protected:
    // On the first Show the flag is cleared and filtering stops. Returning false lets the splitter
    // still get the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->setProperty(kKey, QVariant());
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    static constexpr char kKey[] = "vornNotShownYet";
};

// Values of the file that were refused and left the design values in place.
Status RefusedValues(const QString& file, const QStringList& names) {
    // One status lists every refused value by component and property, with the file in native
    // separators.
    return Status::Fail(
        QStringLiteral("%1: these values could not be read and keep their design values: %2")
            .arg(QDir::toNativeSeparators(file), names.join(QStringLiteral(", "))));
}

// Maximized is tested first, so a window that is both gives wsMaximized.
QString WindowStateText(const QWidget* w) {
    if (w->isMaximized()) return QStringLiteral("wsMaximized");
    if (w->isMinimized()) return QStringLiteral("wsMinimized");
    return QStringLiteral("wsNormal");
}

}  // namespace

// Must be called before RegisterComponentProps, which saves only line edits carrying this flag.
void KeepTextInView(QWidget* lineEdit) { lineEdit->setProperty(kKeepText, true); }

void TFormViewProps::Register(QObject* obj, const QStringList& properties) {
    // The store keys values by object name, so unnamed objects are not kept. The first object
    // registered under a name stays in components_; a later one with that name is not put there.
    if (obj->objectName().isEmpty()) return;
    store_.registerProperties(obj->objectName(), properties);
    if (!components_.contains(obj->objectName())) components_.insert(obj->objectName(), obj);
}

// The order of the cast chain decides what a widget saves: a splitter its sizes, a table or tree
// its columns, spin boxes their value, a group box named with _par_ its checked radio, a check box
// its state, a combo box its index, and a flagged line edit its text. Other widgets save nothing.
void TFormViewProps::RegisterComponentProps() {
    // The window's own place comes first.
    Register(window_, {QStringLiteral("WindowState"), QStringLiteral("Top"), QStringLiteral("Left"),
                       QStringLiteral("Height"), QStringLiteral("Width")});
    // The menu states: every checkable item of a named sub-menu, at any depth.
    if (auto* main = qobject_cast<QMainWindow*>(window_); main && main->menuBar()) {
        // std::function lets the lambda call itself for sub-menus. Actions of unnamed sub-menus
        // are still walked, but Register skips unnamed actions.
        std::function<void(QMenu*)> items = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu()) items(a->menu());
                else if (a->isCheckable()) Register(a, {QStringLiteral("down")});
            }
        };
        // Only top-level menus need a name to be walked.
        for (QAction* top : main->menuBar()->actions())
            if (QMenu* m = top->menu(); m && !m->objectName().isEmpty()) items(m);
    }
    for (QWidget* w : window_->findChildren<QWidget*>()) {
        if (w->window() != window_) continue;  // dialogs and tool windows keep their own
        if (qobject_cast<QSplitter*>(w)) {
            Register(w, {QStringLiteral("Sizes")});
            // A splitter hidden now gets a watcher, so its given sizes are parked until it is
            // first shown.
            if (!w->isVisible()) new TNotShownYet(w);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && HeaderOf(view)) {
            Register(w, {kColumnWidths, kColumnOrder, kHiddenColumns});
        } else if (qobject_cast<QSpinBox*>(w) || qobject_cast<QDoubleSpinBox*>(w)) {
            Register(w, {QStringLiteral("Value")});
        } else if (qobject_cast<QGroupBox*>(w) && w->objectName().startsWith(QLatin1String("_par_"))) {
            Register(w, {QStringLiteral("ItemIndex")});
        } else if (qobject_cast<QCheckBox*>(w)) {
            Register(w, {QStringLiteral("Checked")});
        } else if (qobject_cast<QComboBox*>(w)) {
            Register(w, {QStringLiteral("ItemIndex")});
        } else if (qobject_cast<QLineEdit*>(w) && w->property(kKeepText).toBool()) {
            Register(w, {QStringLiteral("Text")});
        }
    }
    // The look-and-feel settings are kept under a fixed component name with no object behind it;
    // Read and RegisterViewProps handle that name themselves.
    store_.registerProperties(QLatin1String(kSkinControllerComponent),
                              {QStringLiteral("SkinName"), QStringLiteral("Kind"),
                               QStringLiteral("NativeStyle")});
}

QString TFormViewProps::RegisterViewProps(const QString& className, int number, Status* folderStatus,
                                          Status* readStatus, const QString& workingFolder) {
    // The steps run in order: register, find the file, name it in the store, then read it. A
    // missing file leaves Ok and every design value. A file that cannot be read returns its status
    // and applies nothing.
    RegisterComponentProps();
    const QString file = ViewPropsFolder(QStringLiteral("ViewProps.ini"), className, number,
                                         folderStatus, workingFolder);
    folder_ = QFileInfo(file).path();
    // A folder that could not be made is tried again by StoreViewProps.
    folderMissing_ = !folderStatus->ok();
    store_.setStorageName(file);
    *readStatus = Status::Ok();
    if (!store_.storageExists()) return file;
    if (Status s = store_.restore(); !s) {
        *readStatus = std::move(s);
        return file;
    }
    QStringList unreadable;
    // The window's place: all five values together, the state last.
    const QString self = window_->objectName();
    // A value not in the file gives no value and no complaint. One that is present but unreadable
    // or outside min to max is named among the refused.
    const auto windowInt = [&](const char* prop, int min, int max) -> std::optional<int> {
        const QString* text = store_.storedValue(self, QLatin1String(prop));
        if (!text) return std::nullopt;
        const std::optional<int> v = ViewIntValue(*text, min, max);
        if (!v) unreadable << self + QLatin1Char('.') + QLatin1String(prop);
        return v;
    };
    const auto left = windowInt("Left", -kMaxPlace, kMaxPlace), top = windowInt("Top", -kMaxPlace, kMaxPlace);
    const auto width = windowInt("Width", 100, kMaxSize), height = windowInt("Height", 100, kMaxSize);
    // The geometry is applied only when all four values are good. A Width of 50 is below 100 and
    // is refused, which leaves the window at its design place and size.
    if (left && top && width && height) {
        const QRect r(*left, *top, *width, *height);
        bool onScreen = false;
        // The rectangle must touch at least one screen. Left 5000 and width 800 with one
        // 1920-pixel screen starting at 0 touches none and is ignored.
        for (const QScreen* s : QGuiApplication::screens()) onScreen |= s->geometry().intersects(r);
        if (onScreen) {
            // Maximized is cleared first so the rectangle becomes the normal geometry; the stored
            // state is applied after.
            window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
            window_->setGeometry(r);
        }
    }
    if (const QString* state = store_.storedValue(self, QStringLiteral("WindowState"))) {
        // A stored wsMinimized is restored as normal, so the window never starts minimized; any
        // other text is refused.
        if (*state == QLatin1String("wsMaximized")) window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
        else if (*state == QLatin1String("wsNormal") || *state == QLatin1String("wsMinimized"))
            window_->setWindowState(window_->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        else unreadable << self + QStringLiteral(".WindowState");
    }
    const auto restoreEntry = [&](const TViewPropsStore::Entry& e, QObject* obj) {
        for (const QString& p : e.properties) {
            const QString* text = store_.storedValue(e.component, p);
            // A value not in the file is passed over; one that Write refuses is named among the
            // refused.
            if (text && !Write(obj, p, *text)) unreadable << e.component + QLatin1Char('.') + p;
        }
    };
    // Values come after the choices they are used with (the number after its language).
    std::vector<std::pair<const TViewPropsStore::Entry*, QObject*>> values;
    for (const TViewPropsStore::Entry& e : store_.entries()) {
        // The window's own values were handled above.
        if (e.component == self) continue;
        // Missing skin values take the controller's current ones. A bad NativeStyle is named among
        // the refused and the current one is used, while skin and kind still apply.
        if (e.component == QLatin1String(kSkinControllerComponent)) {
            const QString* skin = store_.storedValue(e.component, QStringLiteral("SkinName"));
            const QString* kind = store_.storedValue(e.component, QStringLiteral("Kind"));
            const QString* native = store_.storedValue(e.component, QStringLiteral("NativeStyle"));
            if (!skin && !kind && !native) continue;
            auto& look = TcxLookAndFeelController::Instance();
            const std::optional<bool> n = native ? ViewBoolValue(*native) : std::optional<bool>(look.NativeStyle());
            if (!n) unreadable << e.component + QStringLiteral(".NativeStyle");
            look.SetState(skin ? *skin : look.SkinName(), kind ? *kind : look.KindName(), n.value_or(look.NativeStyle()));
            continue;
        }
        QObject* obj = components_.value(e.component);
        // A stored name with no registered object is skipped without complaint.
        if (!obj) continue;
        // Spin boxes wait in values and are written in the loop below, after every other
        // component.
        if (qobject_cast<QAbstractSpinBox*>(obj)) values.emplace_back(&e, obj);
        else restoreEntry(e, obj);
    }
    for (const auto& [e, obj] : values) restoreEntry(*e, obj);
    // Any refused value replaces the Ok status with one naming the file and all of them.
    if (!unreadable.isEmpty()) *readStatus = RefusedValues(file, unreadable);
    return file;
}

// Returns false only when the text cannot be used. A value that does not fit the widget's current
// shape, such as another pane count, returns true and changes nothing.
bool TFormViewProps::Write(QObject* obj, const QString& property, const QString& text) {
    if (property == QLatin1String("down")) {
        auto* a = qobject_cast<QAction*>(obj);
        const std::optional<bool> v = ViewBoolValue(text);
        // A non-action takes nothing and counts as read whatever the text. A disabled action is
        // not checked.
        if (!a) return true;
        if (!v) return false;
        // Only the checked item of a radio group is taken: unchecking is the group's business.
        if (*v && a->isEnabled()) a->setChecked(true);
        else if (!*v && !a->actionGroup()) a->setChecked(false);
        return true;
    }
    if (auto* split = qobject_cast<QSplitter*>(obj)) {
        const auto sizes = SizeListValue(text, kMaxSize);
        if (!sizes) return false;
        // A list for another number of panes keeps the design sizes and counts as read.
        if (sizes->size() != split->count()) return true;
        split->setSizes(*sizes);
        // Before its first showing the splitter's own sizes say nothing, so the stored text is
        // parked for Read to give back unchanged.
        if (TNotShownYet::On(split)) split->setProperty(PendingKey(property).constData(), text);
        return true;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(obj)) {
        QHeaderView* header = HeaderOf(view);
        // All three column properties are first checked as lists of non-negative numbers;
        // ApplyColumns checks each again in its own way.
        if (!SizeListValue(text, kMaxColumnWidth)) return false;
        if (header->count() == 0) {  // the columns come later
            // The text and the file it came from are parked for ApplyPendingColumns, and Read
            // returns the text until then.
            view->setProperty(PendingKey(property).constData(), text);
            view->setProperty(kPendingFile, store_.storageName());
            return true;
        }
        return ApplyColumns(header, property, text);
    }
    // A number outside the box's range is refused and leaves the value as it was.
    if (auto* spin = qobject_cast<QSpinBox*>(obj)) {
        const auto v = ViewIntValue(text, spin->minimum(), spin->maximum());
        if (v) spin->setValue(*v);
        return v.has_value();
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(obj)) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok || v < spin->minimum() || v > spin->maximum()) return false;
        spin->setValue(v);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(obj)) {
        const QList<QRadioButton*> radios = group->findChildren<QRadioButton*>();
        // Radios are counted in findChildren order, nested ones included, and -1 means none
        // checked and changes nothing. With three radios, 2 checks the third and 3 is refused.
        const auto v = ViewIntValue(text, -1, int(radios.size()) - 1);
        if (v && *v >= 0) radios[*v]->setChecked(true);
        return v.has_value();
    }
    if (auto* check = qobject_cast<QCheckBox*>(obj)) {
        const auto v = ViewBoolValue(text);
        if (!v) return false;
        // A box restored to the other state acts as the user's click on it: what the box
        // governs (a pane shown, a timer on) follows, as its handler is bound to clicked().
        if (check->isChecked() != *v) {
            check->setChecked(*v);
            emit check->clicked(*v);
        }
        return true;
    }
    if (auto* box = qobject_cast<QComboBox*>(obj)) {
        // A value of -1 clears the selection; an index past the last item is refused.
        const auto v = ViewIntValue(text, -1, box->count() - 1);
        if (v) box->setCurrentIndex(*v);
        return v.has_value();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(obj)) {
        edit->setText(text);
        emit edit->editingFinished();  // what the field governs takes the text, as after typing
        return true;
    }
    return true;  // a property this component does not have keeps nothing
}

// Makes the store ask for this property and fixes the text it gets, because Read returns the kept
// text before looking at any object.
void TFormViewProps::KeepStoredValue(const QString& component, const QString& property,
                                     const QString& text) {
    store_.registerProperties(component, {property});
    kept_.insert(component + QLatin1Char('/') + property, text);
}

std::optional<QString> TFormViewProps::Read(const QString& component, const QString& property) const {
    if (const auto kept = kept_.constFind(component + QLatin1Char('/') + property); kept != kept_.cend())
        return *kept;
    // The look-and-feel values come from the controller, not from a registered object.
    if (component == QLatin1String(kSkinControllerComponent)) {
        const auto& look = TcxLookAndFeelController::Instance();
        if (property == QLatin1String("SkinName")) return look.SkinName();
        if (property == QLatin1String("Kind")) return look.KindName();
        if (property == QLatin1String("NativeStyle")) return ViewBoolText(look.NativeStyle());
        return std::nullopt;
    }
    QObject* obj = components_.value(component);
    if (!obj) return std::nullopt;
    if (obj == window_) {
        // A maximized or minimized window stores its normal geometry, the place it returns to.
        const QRect r = window_->isMaximized() || window_->isMinimized() ? window_->normalGeometry()
                                                                           : window_->geometry();
        if (property == QLatin1String("WindowState")) return WindowStateText(window_);
        if (property == QLatin1String("Top")) return QString::number(std::clamp(r.top(), -kMaxPlace, kMaxPlace));
        if (property == QLatin1String("Left")) return QString::number(std::clamp(r.left(), -kMaxPlace, kMaxPlace));
        // Values are clamped as on reading, so a 50-pixel height is stored as 100 and reads back.
        if (property == QLatin1String("Height")) return QString::number(std::clamp(r.height(), 100, kMaxSize));
        if (property == QLatin1String("Width")) return QString::number(std::clamp(r.width(), 100, kMaxSize));
        return std::nullopt;
    }
    // Menu items save their checked state, which Write reads back as the down property.
    if (auto* a = qobject_cast<QAction*>(obj)) return ViewBoolText(a->isChecked());
    if (auto* split = qobject_cast<QSplitter*>(obj)) {
        // A splitter shown at least once gives its clamped sizes. One never shown gives back the
        // text it was given, or no value if it was given none.
        if (!TNotShownYet::On(split)) return IntList(Clamped(split->sizes(), kMaxSize));
        const QVariant given = split->property(PendingKey(property).constData());
        return given.isValid() ? std::optional<QString>(given.toString()) : std::nullopt;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(obj)) {
        QHeaderView* header = HeaderOf(view);
        if (header->count() == 0) {  // never shown with columns: what was restored stays
            const QVariant pending = view->property(PendingKey(property).constData());
            return pending.isValid() ? std::optional<QString>(pending.toString()) : std::nullopt;
        }
        // Widths and hidden columns are by logical index. The order lists the logical column at
        // each visual place, so the moves traced in ApplyColumns save as 2,0,1.
        QList<int> values;
        for (int i = 0; i < header->count(); ++i) {
            if (property == kColumnWidths) values << std::clamp(header->sectionSize(i), 0, kMaxColumnWidth);
            else if (property == kColumnOrder) values << header->logicalIndex(i);
            else if (property == kHiddenColumns && header->isSectionHidden(i)) values << i;
        }
        return IntList(values);
    }
    if (auto* spin = qobject_cast<QSpinBox*>(obj)) return QString::number(spin->value());
    // Fifteen significant digits keep the value as it reads back.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(obj)) return QString::number(spin->value(), 'g', 15);
    if (auto* group = qobject_cast<QGroupBox*>(obj)) {
        const QList<QRadioButton*> radios = group->findChildren<QRadioButton*>();
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked()) return QString::number(i);
        // No checked radio saves -1, which Write takes back without checking anything.
        return QStringLiteral("-1");
    }
    if (auto* check = qobject_cast<QCheckBox*>(obj)) return ViewBoolText(check->isChecked());
    if (auto* box = qobject_cast<QComboBox*>(obj)) return QString::number(box->currentIndex());
    if (auto* edit = qobject_cast<QLineEdit*>(obj)) return edit->text();
    return std::nullopt;
}

Status TFormViewProps::StoreViewProps() {
    if (folderMissing_) {
        // Once the folder exists this check is not made again.
        if (!EnsureFolder(folder_)) return Status::Ok();  // said at the start
        folderMissing_ = false;
    }
    // The store asks Read for each registered component and property.
    return store_.store([this](const QString& c, const QString& p) { return Read(c, p); });
}

// To be called once the view has columns. With no header or still no columns it returns Ok and
// leaves the parked values for a later call.
Status TFormViewProps::ApplyPendingColumns(QAbstractItemView* view) {
    QHeaderView* header = HeaderOf(view);
    if (!header || header->count() == 0) return Status::Ok();
    QStringList refused;
    for (const QString& p : {kColumnWidths, kColumnOrder, kHiddenColumns}) {
        const QByteArray key = PendingKey(p);
        const QVariant pending = view->property(key.constData());
        if (!pending.isValid()) continue;
        if (!ApplyColumns(header, p, pending.toString())) refused << view->objectName() + QLatin1Char('.') + p;
        // Each parked value is applied once and then removed whether or not it was refused, so a
        // later call finds nothing.
        view->setProperty(key.constData(), QVariant());
    }
    // The file name parked with the values is used to name them in the status.
    const QString file = view->property(kPendingFile).toString();
    view->setProperty(kPendingFile, QVariant());
    return refused.isEmpty() ? Status::Ok() : RefusedValues(file, refused);
}

}  // namespace vorn
