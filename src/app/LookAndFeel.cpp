/*
 * Builds the program-wide look from one of three sources, in this order: native drawing, a named
 * skin, or one of the four kinds. Paint turns the choice held in kind_, native_ and skin_ into a
 * Qt style, an application palette and an application style sheet. ApplyTag and SetState only
 * change those fields and then call Paint, so every widget follows at once and the changed signal
 * fires. A style may be wrapped in TIndicatorStyle to outline check boxes and radio buttons. The
 * native style's name is captured when Instance is first called, before any style is replaced.
 */
#include "LookAndFeel.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace vorn {

namespace {

// Fills every palette role from the look's few colours. Window, Base, Text, Button and the
// highlights come straight from it; the 3D roles and the placeholder and disabled text are
// derived, so a look only needs to give its base colours.
QPalette PaletteOf(const look::LookPalette& c) {
    QPalette p;
    const QColor window = ToQColor(c.window), base = ToQColor(c.base), text = ToQColor(c.text), button = ToQColor(c.button);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, ToQColor(c.alternate));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, ToQColor(c.highlight));
    p.setColor(QPalette::HighlightedText, ToQColor(c.highlightText));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    // Placeholder text moves toward the background. A light text (lightness above 128, as on a
    // dark look) gets lighter(70), which darkens it; a dark text gets lighter(160).
    p.setColor(QPalette::PlaceholderText, text.lighter(text.lightness() > 128 ? 70 : 160));
    // The bevel shades scale the button colour's value. For example darker(250) takes a value of
    // 200 to 200*100/250 = 80, and lighter(130) takes 100 to 130.
    p.setColor(QPalette::Light, button.lighter(130));
    p.setColor(QPalette::Midlight, button.lighter(115));
    p.setColor(QPalette::Mid, button.darker(125));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, button.darker(250));
    p.setColor(QPalette::Link, ToQColor(c.highlight));
    // Disabled text is pulled toward the background in each of the three text roles: light text is
    // divided by 1.7 and dark text is multiplied by 3. Only the Disabled group is touched, so
    // Active and Inactive keep the plain text colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, text.lightness() > 128 ? text.darker(170) : text.lighter(300));
    return p;
}

// The sheet of a skin: flat surfaces in its colours over every kind of widget.
QString SkinSheet(const look::LookPalette& c) {
    // Placeholders: %1 header, %2 text, %3 border, %4 highlight, %5 highlighted text, %6 base, %7
    // button. They are filled in that order by the single arg call below. A selected tab takes the
    // base colour with a base-coloured bottom border, so it joins the pane under it.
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
        .arg(c.header.Name(), c.text.Name(), c.border.Name(), c.highlight.Name(), c.highlightText.Name(),
             c.base.Name(), c.button.Name());
}

// Fusion with an outline of the look's own colour around check boxes and radio buttons (also
// those a grid draws), so that an unchecked box shows on any surface.
class TIndicatorStyle : public QProxyStyle {
public:
    // QProxyStyle takes over the base style, so the caller hands over the style it got from
    // QStyleFactory.
    TIndicatorStyle(QStyle* base, QColor outline) : QProxyStyle(base), outline_(outline) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // The base style draws the indicator first and the outline goes on top of it. Every other
        // element is left exactly as the base style draws it.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) return;
        // save and restore keep the pen, brush and antialiasing from leaking into whatever the
        // painter draws next.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(outline_, 1));
        // The half-pixel inset puts the 1-pixel pen on pixel centres so the line stays sharp. For
        // example a 16×16 rect becomes (0.5, 0.5) to (14.5, 14.5).
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -1.5, -1.5);
        if (element == PE_IndicatorRadioButton) painter->drawEllipse(r);
        else painter->drawRoundedRect(r, 1.5, 1.5);
        painter->restore();
    }

private:
    // The outline colour. It is fixed at construction; Paint makes a new style whenever the colour
    // changes.
    QColor outline_;
};

// Fixed-colour sheet for the UltraFlat kind. It sets only buttons, tabs and header sections; every
// other widget draws from the palette.
QString UltraFlatSheet() {
    return QStringLiteral(
        "QPushButton, QToolButton { background: #ffffff; border: 1px solid #9c9c9c; padding: 3px 8px; }"
        "QPushButton:hover, QToolButton:hover { background: #c1d2ee; border-color: #316ac5; }"
        "QTabBar::tab { background: #f0f0f0; border: 1px solid #9c9c9c; padding: 3px 9px; }"
        "QTabBar::tab:selected { background: #ffffff; }"
        "QHeaderView::section { background: #f0f0f0; border: 0px; border-right: 1px solid #9c9c9c; "
        "border-bottom: 1px solid #9c9c9c; padding: 2px 4px; }");
}

// Fixed-colour sheet for the Office11 kind. It uses vertical gradients for bars, buttons, tabs and
// headers, and a warm hover and selection on menus and buttons.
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

// A style's own palette with its selection made readable under its selected text.
QPalette ReadableStandardPalette(QPalette p) {
    // Only Active and Inactive are adjusted; the Disabled group stays as the style gives it.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        // The highlighted text is held fixed and the highlight is passed through
        // look::WithContrast against it at kTextContrast.
        const look::Rgb text = FromQColor(p.color(group, QPalette::HighlightedText));
        p.setColor(group, QPalette::Highlight,
                   ToQColor(look::WithContrast(FromQColor(p.color(group, QPalette::Highlight)), text, look::kTextContrast)));
    }
    return p;
}

// The platform's own style, as the program found it at start.
QString NativeStyleName() {
    // The name is stored in a function-local static on the first call and never changes
    // afterwards. If the application has no style yet, the name falls back to "fusion".
    static const QString name = QApplication::style() ? QApplication::style()->name() : QStringLiteral("fusion");
    return name;
}

}  // namespace

TcxLookAndFeelController& TcxLookAndFeelController::Instance() {
    // Created once on the first call and kept for the rest of the run.
    static TcxLookAndFeelController* controller = [] {
        // This must run before any Paint; otherwise the captured name would be the name of a style
        // this controller set itself.
        NativeStyleName();  // remembered before the first change of style
        return new TcxLookAndFeelController;
    }();
    return *controller;
}

const QStringList& TcxLookAndFeelController::SkinNames() {
    // The list is built once and kept, in the order of look::SkinPalettes. Entry i answers menu
    // tag kFirstSkinTag + i; for example tag 7 is entry 2.
    static const QStringList names = [] {
        QStringList n;
        for (const look::LookPalette& s : look::SkinPalettes())
            if (QLatin1String(s.name) != QLatin1String("UserSkin")) n << QLatin1String(s.name);
        return n;
    }();
    return names;
}

// These strings are the values that SetState matches against, so changing one breaks reading
// stored views.
QString TcxLookAndFeelController::KindName(TcxLookAndFeelKind kind) {
    switch (kind) {
        case TcxLookAndFeelKind::lfFlat: return QStringLiteral("lfFlat");
        case TcxLookAndFeelKind::lfStandard: return QStringLiteral("lfStandard");
        case TcxLookAndFeelKind::lfUltraFlat: return QStringLiteral("lfUltraFlat");
        case TcxLookAndFeelKind::lfOffice11: return QStringLiteral("lfOffice11");
    }
    // Reached only for a value outside the four kinds; the result is an empty string.
    return {};
}

QString TcxLookAndFeelController::KindName() const { return KindName(kind_); }

// Tag ranges: 0..3 pick a kind, 4 turns native drawing on, and 5 + i picks skin i. Any other tag
// returns before Paint, so nothing changes.
void TcxLookAndFeelController::ApplyTag(int tag) {
    // Picking a kind also drops native drawing and the skin, so the kind alone decides the look.
    if (tag >= 0 && tag <= 3) {
        kind_ = TcxLookAndFeelKind(tag);
        native_ = false;
        skin_.clear();
    } else if (tag == kNativeTag) {
        // Kind and skin are kept, so a later skin or kind tag turns native drawing off again.
        native_ = true;
    } else if (tag >= kFirstSkinTag && tag - kFirstSkinTag < SkinNames().size()) {
        native_ = false;
        // With 3 skins, tags 5, 6 and 7 are accepted and tag 8 falls through to the return.
        skin_ = SkinNames()[tag - kFirstSkinTag];
    } else {
        return;
    }
    Paint();
}

void TcxLookAndFeelController::SetState(const QString& skinName, const QString& kind, bool native) {
    // The kind is matched exactly against KindName; an unknown string leaves kind_ as it was.
    for (int k = 0; k <= 3; ++k)
        if (KindName(TcxLookAndFeelKind(k)) == kind) kind_ = TcxLookAndFeelKind(k);
    // An empty name clears the skin. A non-empty name only replaces the skin when it matches a
    // listed skin, ignoring case, and the menu's own spelling is stored.
    if (skinName.isEmpty()) skin_.clear();
    for (const QString& s : SkinNames())
        if (s.compare(skinName, Qt::CaseInsensitive) == 0) skin_ = s;
    // native is always taken as given, and Paint runs even if nothing changed.
    native_ = native;
    Paint();
}

void TcxLookAndFeelController::Paint() {
    // Fusion is the default for skins, Flat, UltraFlat and Office11; only native drawing and
    // lfStandard choose another style.
    QString styleName = QStringLiteral("Fusion");
    const look::LookPalette* colours = nullptr;
    QString sheet;
    if (native_) {
        styleName = NativeStyleName();
    } else if (!skin_.isEmpty()) {
        // A skin name unknown to look::SkinPalette leaves colours null and the sheet empty. The
        // result is plain Fusion with its readable standard palette.
        colours = look::SkinPalette(skin_);
        if (colours) sheet = SkinSheet(*colours);
    } else {
        switch (kind_) {
            case TcxLookAndFeelKind::lfStandard: styleName = QStringLiteral("Windows"); break;
            // Flat brings colours but no sheet, so its palette alone recolours the widgets.
            case TcxLookAndFeelKind::lfFlat: colours = &look::FlatPalette(); break;
            case TcxLookAndFeelKind::lfUltraFlat:
                colours = &look::UltraFlatPalette();
                sheet = UltraFlatSheet();
                break;
            case TcxLookAndFeelKind::lfOffice11:
                colours = &look::Office11Palette();
                sheet = Office11Sheet();
                break;
        }
    }
    // Without look colours the default palette stands in until a style is made. It is then
    // replaced by that style's own palette.
    QPalette palette = colours ? PaletteOf(*colours) : QPalette();
    // If the style cannot be created, the current application style and indicator_ stay, and only
    // the palette and sheet below change.
    if (QStyle* style = QStyleFactory::create(styleName)) {
        if (!colours) palette = ReadableStandardPalette(style->standardPalette());
        // Fusion draws box outlines hardly darker than the window: they get the look's own.
        const bool fusion = style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
        // The palette's Window colour decides darkness, so a dark look gets the dark variant of
        // the fixed colours.
        const bool dark = look::IsDark(FromQColor(palette.color(QPalette::Window)));
        // A look with colours always gets an outline. Without colours, only Fusion gets one, from
        // the fixed colours; any other style gets an invalid colour and is set unwrapped.
        indicator_ = colours ? ToQColor(colours->indicator) : fusion ? ToQColor(look::FixedColoursFor(dark).indicator) : QColor();
        QApplication::setStyle(indicator_.isValid() ? new TIndicatorStyle(style, indicator_) : style);
    }
    // The palette is set after the style, so it is not replaced by the new style's own palette.
    QApplication::setPalette(palette);
    // An empty sheet removes the previous look's sheet, so leaving UltraFlat or Office11 for
    // another kind clears their fixed colours.
    qApp->setStyleSheet(sheet);
    painted_ = true;
    // Emitted on every Paint, whether or not anything changed.
    emit changed();
}

// Reads the palette now in use, so the answer follows the last Paint.
bool TcxLookAndFeelController::IsDark() {
    return look::IsDark(FromQColor(QApplication::palette().color(QPalette::Active, QPalette::Window)));
}

const look::FixedColours& TcxLookAndFeelController::Fixed() { return look::FixedColoursFor(IsDark()); }

// Fixed colours, whatever the current look is.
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
