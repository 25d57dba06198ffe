#pragma once

// The colours of the program's looks as data: the palette of every skin and look kind, and the
// fixed colours of the window's own parts (history lists, meaning marks, description bar, the
// grid's focused row, help window) in a light and a dark variant. With the contrast ratio of
// WCAG 2.1, so that a test can hold every pair to 4.5:1 for text and 3:1 for boxes and marks.

#include <QString>
#include <cstdint>
#include <vector>

namespace vorn::look {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    // "#rrggbb"
    static constexpr Rgb Hex(const char* s) {
        auto nibble = [](char c) {
            return std::uint8_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        };
        auto byte = [&](int i) { return std::uint8_t(nibble(s[i]) * 16 + nibble(s[i + 1])); };
        return {byte(1), byte(3), byte(5)};
    }
    QString Name() const;  // "#rrggbb"
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// WCAG 2.1 relative luminance (0 black .. 1 white) and contrast ratio (1 .. 21).
double RelativeLuminance(Rgb c);
double ContrastRatio(Rgb a, Rgb b);
inline constexpr double kTextContrast = 4.5;  // text and its background
inline constexpr double kMarkContrast = 3.0;  // boxes, outlines and marks against what surrounds them

// A colour is dark when light text reads better on it than black text.
bool IsDark(Rgb c);
// colour moved step by step away from against (toward black on a light one, toward white on a
// dark one) until the two reach the contrast needed; colour itself where it already does.
Rgb WithContrast(Rgb colour, Rgb against, double needed);

// The palette of a look that the program paints itself.
struct LookPalette {
    const char* name;
    Rgb window, base, alternate, text, button, highlight, highlightText;
    Rgb header;     // grid headers, tabs, menu bar
    Rgb border;     // lines between surfaces
    Rgb indicator;  // the outline of check boxes and radio buttons
};

// The skins, in menu order; "Dark" is the dark one.
const std::vector<LookPalette>& SkinPalettes();
const LookPalette* SkinPalette(const QString& name);  // null when there is none of that name
// The palettes of the look kinds that bring their own (Flat, UltraFlat, Office11).
const LookPalette& FlatPalette();
const LookPalette& UltraFlatPalette();
const LookPalette& Office11Palette();

// The window's own colours, which do not come from the look's palette.
struct FixedColours {
    Rgb histRow, histAltRow, histText;      // the history lists' rows (light variant: the odd rows take the look's light edge colour)
    Rgb histFocus, histFocusText;           // the focused word of a history list
    Rgb markRed, markBlue, markMaroon;      // the meaning pane's marks, on the look's base colour
    Rgb spokenGreen;                        // a spoken word (red when it is the focused word: markRed)
    Rgb descBack, descText;                 // the description bar
    Rgb rowBack, rowText;                   // the word grid's focused row
    Rgb helpBack, helpText;                 // the help window
    Rgb indicator;                          // check box outlines where the look gives none
};
// The variant for a look whose window colour is dark or light.
const FixedColours& FixedColoursFor(bool dark);

// One pair of colours a look shows together, with the contrast it needs.
struct ColourPair {
    QString what;  // "Dark: text on base"
    Rgb foreground, background;
    double needed;
};
// The main pairs of a look's palette with the fixed colours of its variant.
std::vector<ColourPair> MainPairs(const LookPalette& look);

}  // namespace vorn::look
