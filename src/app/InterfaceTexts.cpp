/*
 * Collects the texts that a widget tree shows, gives each a stable name, and later writes
 * translations back into them. Enumerate walks root, its child widgets and its actions, and
 * reports each text with its owner, tab page, property and item index. TextOf and SetTextOf read
 * and write all of these the same way, whether the text is a Qt property, a tab caption, a combo
 * item or a header caption. Collect filters the reported texts, names them with NameOf and stores
 * them through Add. Apply replaces only those texts whose current value still equals what it last
 * set. ShownTexts repeats the walk over visible texts only, for inspection.
 */
#include "InterfaceTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>

#include "ProgramTexts.h"

namespace vorn {

namespace {

constexpr char kDynamicProperty[] = "vornDynamicText";
constexpr char kCustomProperty[] = "vornCustomCaption";

// One text of an object: where it is and what it says.
struct Found {
    QObject* obj;
    // For a "tabText" entry this is the tab's page, else null; the page is kept instead of an
    // index, so the tab can be found again after tabs move.
    QObject* page;
    QString property;
    // Index of a combo item or header column for "item" and "column"; -1 for plain properties.
    int item;
    QString text;
};

// Removes mnemonic markers but keeps escaped ones. "&&" is parked as \x01 so that removing single
// '&' cannot touch it: "Save && &Quit" becomes "Save & Quit".
QString StripAmpersands(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The window an object is shown in (menus count as part of the window they belong to).
const QObject* OwningWindow(const QObject* obj, const QWidget* root) {
    // Starts at the parent, so a window asked about itself reports the window above it. Menu
    // pop-ups are windows of their own and are passed over, so an action is named after the window
    // that holds the menu.
    for (const QObject* o = obj->parent(); o; o = o->parent()) {
        if (o == root) return root;
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w->isWindow() && !qobject_cast<const QMenu*>(w)) return w;
    }
    return root;
}

bool ShownIn(const QWidget* w, const QWidget* root) {
    for (; w && w != root; w = w->parentWidget()) {
        if (qobject_cast<const QMenu*>(w)) return true;  // menus are judged by their actions
        // Hidden pages of a stacked widget (inactive tabs) and separate windows do not count as
        // hidden, because a tab or a command can reach them.
        if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget()) && !w->isWindow())
            return false;
    }
    return true;
}

// Only table views, and tree views whose header is visible, give column captions; anything else
// gets null.
QHeaderView* ColumnHeader(QWidget* w) {
    if (auto* t = qobject_cast<QTableView*>(w)) return t->horizontalHeader();
    if (auto* t = qobject_cast<QTreeView*>(w); t && !t->isHeaderHidden()) return t->header();
    return nullptr;
}

// Returns an empty string when a tab's page is no longer in the tab widget or the combo has fewer
// items. Any other property name is read as a Qt property, and an unknown one converts to an empty
// string.
QString TextOf(QObject* obj, QObject* page, const QString& property, int item) {
    if (property == QLatin1String("tabText")) {
        auto* tabs = qobject_cast<QTabWidget*>(obj);
        const int i = tabs ? tabs->indexOf(qobject_cast<QWidget*>(page)) : -1;
        return i >= 0 ? tabs->tabText(i) : QString();
    }
    if (property == QLatin1String("item")) {
        auto* box = qobject_cast<QComboBox*>(obj);
        return box && item < box->count() ? box->itemText(item) : QString();
    }
    if (property == QLatin1String("column")) {
        auto* view = qobject_cast<QAbstractItemView*>(obj);
        return view && view->model() ? view->model()->headerData(item, Qt::Horizontal).toString() : QString();
    }
    return obj->property(property.toLatin1().constData()).toString();
}

// Mirror of TextOf: if the page or item can no longer be found, the call does nothing.
void SetTextOf(QObject* obj, QObject* page, const QString& property, int item, const QString& text) {
    if (property == QLatin1String("tabText")) {
        auto* tabs = qobject_cast<QTabWidget*>(obj);
        const int i = tabs ? tabs->indexOf(qobject_cast<QWidget*>(page)) : -1;
        if (i >= 0) tabs->setTabText(i, text);
        return;
    }
    if (property == QLatin1String("item")) {
        if (auto* box = qobject_cast<QComboBox*>(obj); box && item < box->count())
            box->setItemText(item, text);
        return;
    }
    if (property == QLatin1String("column")) {
        if (auto* view = qobject_cast<QAbstractItemView*>(obj); view && view->model())
            view->model()->setHeaderData(item, Qt::Horizontal, text);
        return;
    }
    obj->setProperty(property.toLatin1().constData(), text);
}

// Every text of root and what it owns. shownOnly: only what the user can see (or reach by a
// tab or a menu).
void Enumerate(QWidget* root, bool shownOnly, const std::function<void(const Found&)>& visit) {
    QList<QWidget*> widgets{root};
    // Root comes first, then its descendants in findChildren order.
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Texts in menus reach visit only through the QAction loop below.
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) continue;
        if (shownOnly && !ShownIn(w, root)) continue;
        // Every widget offers toolTip and statusTip, and the other properties depend on its type.
        // Empty values are dropped just below, but tab texts, combo items and column captions are
        // reported even when empty.
        QStringList props{QStringLiteral("toolTip"), QStringLiteral("statusTip")};
        if (w->isWindow()) props << QStringLiteral("windowTitle");
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) props << QStringLiteral("text");
        if (qobject_cast<QGroupBox*>(w)) props << QStringLiteral("title");
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            props << QStringLiteral("placeholderText");
        for (const QString& p : props) {
            const QString text = TextOf(w, nullptr, p, -1);
            if (!text.isEmpty()) visit({w, nullptr, p, -1, text});
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (!shownOnly || tabs->isTabVisible(i))
                    visit({tabs, tabs->widget(i), QStringLiteral("tabText"), -1, tabs->tabText(i)});
        }
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i)
                visit({box, nullptr, QStringLiteral("item"), i, box->itemText(i)});
        }
        // The column captions of a grid.
        if (QHeaderView* header = ColumnHeader(w); header && header->model()) {
            // This cast holds because ColumnHeader returns a header only for table and tree views.
            auto* view = static_cast<QAbstractItemView*>(w);
            for (int i = 0; i < header->count(); ++i)
                if (!shownOnly || !header->isSectionHidden(i))
                    visit({view, nullptr, QStringLiteral("column"), i, TextOf(view, nullptr, QStringLiteral("column"), i)});
        }
    }
    for (QAction* a : root->findChildren<QAction*>()) {
        // An action that is not placed in any menu, toolbar or widget shows nothing, so it is
        // skipped.
        if (a->isSeparator() || a->associatedObjects().isEmpty()) continue;
        if (shownOnly && !a->isVisible()) continue;
        visit({a, nullptr, QStringLiteral("text"), -1, a->text()});
        // QAction reports its text without ampersands as the tool tip when none is set, so a tool
        // tip that only equals that is not a text of its own.
        if (a->toolTip() != StripAmpersands(a->text()))
            visit({a, nullptr, QStringLiteral("toolTip"), -1, a->toolTip()});
        if (!a->statusTip().isEmpty()) visit({a, nullptr, QStringLiteral("statusTip"), -1, a->statusTip()});
    }
}

// Builds a slash path from the top down to obj, naming unnamed objects by class. It stops at root,
// or at the top parent when obj is outside root.
QString PathOf(const QObject* obj, const QWidget* root) {
    QStringList parts;
    for (const QObject* o = obj; o; o = o->parent()) {
        parts.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                : o->objectName());
        if (o == root) break;
    }
    return parts.join(QLatin1Char('/'));
}

}  // namespace

void TInterfaceTexts::MarkDynamic(QObject* obj, const QStringList& properties) {
    // A null object is ignored. The list is stored as a dynamic property, so IsDynamic reads it
    // back from the object itself.
    if (obj) obj->setProperty(kDynamicProperty, properties);
}

bool TInterfaceTexts::IsDynamic(const QObject* obj, const QString& property) {
    const QStringList marked = obj->property(kDynamicProperty).toStringList();
    return marked.contains(QStringLiteral("*")) || marked.contains(property);
}

void TInterfaceTexts::MarkCustomCaption(QObject* obj, const QString& resourceName) {
    if (obj) obj->setProperty(kCustomProperty, resourceName);
}

QString TInterfaceTexts::CustomCaption(const QObject* obj) {
    return obj->property(kCustomProperty).toString();
}

bool TInterfaceTexts::IsWords(const QString& text) {
    // True as soon as two neighbouring characters are both letters: "OK" counts, "A:", "1.5" and
    // "" do not.
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLetter() && text[i - 1].isLetter()) return true;
    return false;
}

QString TInterfaceTexts::NameOf(const QObject* obj, const QWidget* root, const QString& property) {
    // The trailing "_<digits>" is dropped, so the per-row buttons "test_voice_pr_0" and
    // "test_voice_pr_3" share the name "test_voice_pr".
    static const QRegularExpression rowNumber(QStringLiteral("_\\d+$"));
    QString base = obj->objectName();
    // A label without a name of its own is named after the field it labels.
    if (const auto* label = qobject_cast<const QLabel*>(obj); label && base.isEmpty() && label->buddy())
        base = label->buddy()->objectName().isEmpty() ? QString() : label->buddy()->objectName() + QStringLiteral("Label");
    // A buddy without a name leaves base empty, so such a label gets no name.
    base.remove(rowNumber);
    if (base.isEmpty()) return {};
    const auto* w = qobject_cast<const QWidget*>(obj);
    // A window is named on its own. Other objects get their window's name in front unless that
    // window is root, and a window without a name gives no name at all: "CloseDlg.OKBtn.text".
    if (!(w && w->isWindow())) {
        const QObject* window = OwningWindow(obj, root);
        if (window != root) {
            if (window->objectName().isEmpty()) return {};
            base = window->objectName() + QLatin1Char('.') + base;
        }
    }
    return base + QLatin1Char('.') + property;
}

bool TInterfaceTexts::Has(const QObject* obj, const QObject* page, const QString& property,
                          int item) const {
    // The match is by identity of obj, page, property and item, so collecting again after new
    // windows appear adds only the new texts.
    return std::any_of(elements_.begin(), elements_.end(), [&](const Element& e) {
        return e.obj == obj && e.page == page && e.property == property && e.item == item;
    });
}

void TInterfaceTexts::Add(QObject* obj, QObject* page, const QString& property, int item,
                          const QString& name, const QString& text) {
    for (const Element& e : elements_) {
        // If a name is already registered with a different text, the conflict is recorded and the
        // new element is dropped. The same name with the same text adds another element, so rows
        // share one translation.
        if (e.name == name && e.original != text) {
            conflicts_ << QStringLiteral("%1: '%2' / '%3'").arg(name, e.original, text);
            return;
        }
    }
    elements_.push_back({obj, page, property, item, name, text, text});
}

void TInterfaceTexts::Collect(QWidget* root) {
    // The full walk (shownOnly false) is used, so hidden tabs and windows are registered too.
    Enumerate(root, false, [&](const Found& f) {
        if (!IsWords(f.text) || IsDynamic(f.obj, f.property)) return;
        // Qt's own parts (the line edit inside a key sequence edit) follow Qt's translations.
        if (f.obj->objectName().startsWith(QLatin1String("qt_"))) return;
        if (f.property == QLatin1String("text") && !CustomCaption(f.obj).isEmpty()) return;
        if (Has(f.obj, f.page, f.property, f.item)) return;
        QString name;
        // A tab is named after its page, so the name survives reordering. Items and columns add
        // their index: "NumType.item2".
        if (f.property == QLatin1String("tabText")) name = NameOf(f.page, root, f.property);
        else if (f.property == QLatin1String("item") || f.property == QLatin1String("column"))
            name = NameOf(f.obj, root, f.property + QString::number(f.item));
        else name = NameOf(f.obj, root, f.property);
        if (name.isEmpty()) return;
        Add(f.obj, f.page, f.property, f.item, name, f.text);
    });
    // An action's tool tip that only repeats its text follows the text from now on.
    for (QAction* a : root->findChildren<QAction*>())
        if (!a->isSeparator() && (a->toolTip() == StripAmpersands(a->text()) || a->toolTip() == a->text()))
            a->setToolTip({});
}

void TInterfaceTexts::Apply(const TLocalizer& localizer) {
    for (Element& e : elements_) {
        // QPointer turns null when the object is destroyed, and a tab entry needs its page, so
        // such elements are skipped.
        if (!e.obj || (e.property == QLatin1String("tabText") && !e.page)) continue;
        // On the first Apply, applied equals original, so only texts still as collected are
        // replaced.
        if (TextOf(e.obj, e.page, e.property, e.item) != e.applied) continue;  // code changed it
        QString text = localizer.translation(localizer.languageIndex(), e.name);
        if (text.isEmpty()) text = e.original;
        SetTextOf(e.obj, e.page, e.property, e.item, text);
        // The text is read back rather than stored as given, so the next comparison uses what the
        // object actually reports.
        e.applied = TextOf(e.obj, e.page, e.property, e.item);
    }
}

std::vector<ResourceString> TInterfaceTexts::Strings() const {
    std::map<QString, QString> byName;
    // emplace keeps the first original for each name, so rows sharing a name become one entry;
    // std::map sorts them by name.
    for (const Element& e : elements_) byName.emplace(e.name, e.original);
    std::vector<ResourceString> out;
    for (const auto& [name, original] : byName) out.push_back({name, original});
    return out;
}

// Unlike Collect, nothing is filtered by IsWords or by the dynamic mark; both are reported in the
// fields of each ShownText instead.
std::vector<TInterfaceTexts::ShownText> TInterfaceTexts::ShownTexts(QWidget* root) {
    std::vector<ShownText> out;
    Enumerate(root, true, [&](const Found& f) {
        if (f.obj->objectName().startsWith(QLatin1String("qt_"))) return;
        ShownText s;
        s.obj = f.obj;
        s.path = PathOf(f.page ? f.page : f.obj, root);
        // Items and columns get their index in the property ("item2", "column0"), which is also
        // the form NameOf receives.
        s.property = f.item >= 0 ? f.property + QString::number(f.item) : f.property;
        s.text = f.text;
        if (f.property == QLatin1String("tabText")) s.name = NameOf(f.page, root, f.property);
        else s.name = NameOf(f.obj, root, s.property);
        s.dynamic = IsDynamic(f.obj, f.property);
        if (f.property == QLatin1String("text")) s.custom = CustomCaption(f.obj);
        out.push_back(std::move(s));
    });
    return out;
}

}  // namespace vorn
