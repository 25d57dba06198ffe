#include "LookAndFeel.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace vorn {

namespace {

struct Colours {
    const char* window;
    const char* base;
    const char* alternate;
    const char* text;
    const char* button;
    const char* highlight;
    const char* highlightText;
    const char* header;   // grid headers, tabs, menu bar
    const char* border;
};

QPalette PaletteOf(const Colours& c) {
    QPalette p;
    const QColor window(c.window), base(c.base), text(c.text), button(c.button);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(c.alternate));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(c.highlight));
    p.setColor(QPalette::HighlightedText, QColor(c.highlightText));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text.lighter(text.lightness() > 128 ? 70 : 160));
    p.setColor(QPalette::Light, button.lighter(130));
    p.setColor(QPalette::Midlight, button.lighter(115));
    p.setColor(QPalette::Mid, button.darker(125));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, button.darker(250));
    p.setColor(QPalette::Link, QColor(c.highlight));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, text.lightness() > 128 ? text.darker(170) : text.lighter(300));
    return p;
}

// The sheet of a skin: flat surfaces in its colours over every kind of widget.
QString SkinSheet(const Colours& c) {
    return QStringLiteral(
               "QMenuBar { background: %1; color: %2; border-bottom: 1px solid %3; }"
               "QMenuBar::item:selected, QMenu::item:selected { background: %4; color: %5; }"
               "QMenu { background: %6; color: %2; border: 1px solid %3; }"
               "QTabWidget::pane { border: 1px solid %3; }"
               "QTabBar::tab { background: %1; color: %2; border: 1px solid %3; padding: 4px 10px; }"
               "QTabBar::tab:selected { background: %6; border-bottom-color: %6; }"
               "QHeaderView::section { background: %1; color: %2; border: 0px; "
               "border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 2px 4px; }"
               "QPushButton, QToolButton { background: %7; color: %2; border: 1px solid %3; "
               "border-radius: 3px; padding: 3px 8px; }"
               "QPushButton:hover, QToolButton:hover { background: %4; color: %5; }"
               "QStatusBar { background: %1; color: %2; }"
               "QTableView, QTreeView, QListView { gridline-color: %3; }")
        .arg(QLatin1String(c.header), QLatin1String(c.text), QLatin1String(c.border),
             QLatin1String(c.highlight), QLatin1String(c.highlightText), QLatin1String(c.base),
             QLatin1String(c.button));
}

struct Skin {
    const char* name;
    Colours colours;
};

// The skins, in menu order. "Dark" is the dark one.
const Skin kSkins[] = {
    {"Blue", {"#dbe7f6", "#ffffff", "#eef4fc", "#15315b", "#c9dcf3", "#3a78c9", "#ffffff", "#b7cfee", "#8aa9d3"}},
    {"Caramel", {"#efe3cd", "#fffaf0", "#f6ecd9", "#4a3217", "#e6d2ad", "#b0793a", "#ffffff", "#dcc296", "#b49868"}},
    {"Dark", {"#2b2d31", "#1e1f22", "#26282c", "#e4e6eb", "#3a3d42", "#4f8ff7", "#ffffff", "#34373c", "#55595f"}},
    {"Lilian", {"#f3ecf5", "#ffffff", "#f8f2fa", "#3d2a46", "#e8dcec", "#9a5fb0", "#ffffff", "#decfe4", "#b9a3c2"}},
    {"Silver", {"#e9ebee", "#ffffff", "#f3f4f6", "#202428", "#dcdfe3", "#5d6f86", "#ffffff", "#cfd3d8", "#a4aab2"}},
};

const Colours kFlat{"#ececec", "#ffffff", "#f5f5f5", "#000000", "#e4e4e4", "#3875d7", "#ffffff", "#e4e4e4", "#b4b4b4"};
const Colours kUltraFlat{"#f7f7f7", "#ffffff", "#fafafa", "#000000", "#ffffff", "#316ac5", "#ffffff", "#f0f0f0", "#9c9c9c"};
const Colours kOffice11{"#c3daf9", "#ffffff", "#eef5fe", "#000000", "#d6e6fb", "#ffd28c", "#000000", "#9ebfe9", "#6f98cf"};

QString UltraFlatSheet() {
    return QStringLiteral(
        "QPushButton, QToolButton { background: #ffffff; border: 1px solid #9c9c9c; padding: 3px 8px; }"
        "QPushButton:hover, QToolButton:hover { background: #c1d2ee; border-color: #316ac5; }"
        "QTabBar::tab { background: #f0f0f0; border: 1px solid #9c9c9c; padding: 3px 9px; }"
        "QTabBar::tab:selected { background: #ffffff; }"
        "QHeaderView::section { background: #f0f0f0; border: 0px; border-right: 1px solid #9c9c9c; "
        "border-bottom: 1px solid #9c9c9c; padding: 2px 4px; }");
}

QString Office11Sheet() {
    return QStringLiteral(
        "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3effe, stop:1 #9ebfe9); }"
        "QMenuBar::item:selected, QMenu::item:selected { background: #ffd28c; color: #000000; }"
        "QPushButton, QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, "
        "stop:1 #c3daf9); border: 1px solid #6f98cf; border-radius: 2px; padding: 3px 8px; }"
        "QPushButton:hover, QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 #fff5cc, stop:1 #ffd28c); border-color: #c28a30; }"
        "QTabBar::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #b7d1f3); "
        "border: 1px solid #6f98cf; padding: 3px 9px; }"
        "QTabBar::tab:selected { background: #ffffff; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3effe, "
        "stop:1 #9ebfe9); border: 0px; border-right: 1px solid #6f98cf; border-bottom: 1px solid #6f98cf; "
        "padding: 2px 4px; }"
        "QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3effe, stop:1 #9ebfe9); }");
}

// The platform's own style, as the program found it at start.
QString NativeStyleName() {
    static const QString name = QApplication::style() ? QApplication::style()->name() : QStringLiteral("fusion");
    return name;
}

}  // namespace

TcxLookAndFeelController& TcxLookAndFeelController::Instance() {
    static TcxLookAndFeelController* controller = [] {
        NativeStyleName();  // remembered before the first change of style
        return new TcxLookAndFeelController;
    }();
    return *controller;
}

const QStringList& TcxLookAndFeelController::SkinNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Skin& s : kSkins)
            if (QLatin1String(s.name) != QLatin1String("UserSkin")) n << QLatin1String(s.name);
        return n;
    }();
    return names;
}

QString TcxLookAndFeelController::KindName(TcxLookAndFeelKind kind) {
    switch (kind) {
        case TcxLookAndFeelKind::lfFlat: return QStringLiteral("lfFlat");
        case TcxLookAndFeelKind::lfStandard: return QStringLiteral("lfStandard");
        case TcxLookAndFeelKind::lfUltraFlat: return QStringLiteral("lfUltraFlat");
        case TcxLookAndFeelKind::lfOffice11: return QStringLiteral("lfOffice11");
    }
    return {};
}

QString TcxLookAndFeelController::KindName() const { return KindName(kind_); }

void TcxLookAndFeelController::ApplyTag(int tag) {
    if (tag >= 0 && tag <= 3) {
        kind_ = TcxLookAndFeelKind(tag);
        native_ = false;
        skin_.clear();
    } else if (tag == kNativeTag) {
        native_ = true;
    } else if (tag >= kFirstSkinTag && tag - kFirstSkinTag < SkinNames().size()) {
        native_ = false;
        skin_ = SkinNames()[tag - kFirstSkinTag];
    } else {
        return;
    }
    Paint();
}

void TcxLookAndFeelController::SetState(const QString& skinName, const QString& kind, bool native) {
    for (int k = 0; k <= 3; ++k)
        if (KindName(TcxLookAndFeelKind(k)) == kind) kind_ = TcxLookAndFeelKind(k);
    if (skinName.isEmpty()) skin_.clear();
    for (const QString& s : SkinNames())
        if (s.compare(skinName, Qt::CaseInsensitive) == 0) skin_ = s;
    native_ = native;
    Paint();
}

void TcxLookAndFeelController::Paint() {
    QString styleName = QStringLiteral("Fusion");
    QPalette palette;
    QString sheet;
    if (native_) {
        styleName = NativeStyleName();
    } else if (!skin_.isEmpty()) {
        for (const Skin& s : kSkins) {
            if (skin_ != QLatin1String(s.name)) continue;
            palette = PaletteOf(s.colours);
            sheet = SkinSheet(s.colours);
        }
    } else {
        switch (kind_) {
            case TcxLookAndFeelKind::lfStandard: styleName = QStringLiteral("Windows"); break;
            case TcxLookAndFeelKind::lfFlat: palette = PaletteOf(kFlat); break;
            case TcxLookAndFeelKind::lfUltraFlat:
                palette = PaletteOf(kUltraFlat);
                sheet = UltraFlatSheet();
                break;
            case TcxLookAndFeelKind::lfOffice11:
                palette = PaletteOf(kOffice11);
                sheet = Office11Sheet();
                break;
        }
    }
    if (QStyle* style = QStyleFactory::create(styleName)) {
        QApplication::setStyle(style);
        if (native_ || (skin_.isEmpty() && kind_ == TcxLookAndFeelKind::lfStandard)) palette = style->standardPalette();
    }
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
    painted_ = true;
    emit changed();
}

QString TcxLookAndFeelController::GridTableViewStyleSheet() {
    return QStringLiteral(
        "QTableView { gridline-color: #d0d7e5; selection-background-color: #d5e4f7; "
        "selection-color: #000000; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfc, "
        "stop:1 #dde2ea); color: #1d2a3a; border: 0px; border-right: 1px solid #a5acb5; "
        "border-bottom: 1px solid #a5acb5; padding: 2px 4px; }");
}

}  // namespace vorn

#include "moc_LookAndFeel.cpp"
