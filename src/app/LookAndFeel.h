#pragma once

// The program-wide look: a kind (Flat, Standard, UltraFlat, Office11), native drawing, and a
// skin. Each is made of a Qt style, a palette and a style sheet for the whole application, so
// that every widget follows a change at once. docs/LOOK.md says what each one looks like.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include "LookColours.h"

namespace vorn {

enum class TcxLookAndFeelKind { lfFlat = 0, lfStandard = 1, lfUltraFlat = 2, lfOffice11 = 3 };

// The look menu's tags: 0..3 a kind, 4 native drawing, 5 + i skin i.
inline constexpr int kNativeTag = 4;
inline constexpr int kFirstSkinTag = 5;

inline QColor ToQColor(look::Rgb c) { return QColor(c.r, c.g, c.b); }
inline look::Rgb FromQColor(const QColor& c) {
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

class TcxLookAndFeelController : public QObject {
    Q_OBJECT
public:
    static TcxLookAndFeelController& Instance();

    TcxLookAndFeelKind Kind() const { return kind_; }
    bool NativeStyle() const { return native_; }
    const QString& SkinName() const { return skin_; }  // kept while native drawing is on
    // A skin is drawn: one is chosen and native drawing is off.
    bool SkinInUse() const { return !native_ && !skin_.isEmpty(); }

    // The menu item's choice, as the look menu's tag table says.
    void ApplyTag(int tag);
    // The stored values (from the view file); an unknown kind or skin keeps the current one.
    void SetState(const QString& skinName, const QString& kind, bool native);
    QString KindName() const;
    static QString KindName(TcxLookAndFeelKind kind);

    // The skins, in menu order, without "UserSkin".
    static const QStringList& SkinNames();

    // The look in use is dark (its window colour is), and the window's fixed colours in the
    // variant that goes with it.
    static bool IsDark();
    static const look::FixedColours& Fixed();

    // The grid style sheet of the "DevExpress" table style (used with no skin).
    static QString GridTableViewStyleSheet();

signals:
    void changed();

private:
    TcxLookAndFeelController() = default;
    void Paint();  // sets the application's style, palette and style sheet

    TcxLookAndFeelKind kind_ = TcxLookAndFeelKind::lfStandard;
    bool native_ = true;
    QString skin_;
    bool painted_ = false;
    QColor indicator_;  // the outline of boxes drawn over the style's own; invalid: none
};

}  // namespace vorn
