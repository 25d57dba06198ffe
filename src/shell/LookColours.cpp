/*
 * Holds the colour tables of the looks as constant data, along with the WCAG 2.1 arithmetic that
 * checks them. Channel linearises one sRGB byte, RelativeLuminance weights the three channels, and
 * ContrastRatio compares two luminances; IsDark, WithContrast and MainPairs are built on that
 * ratio. The skin, look-kind and fixed-colour tables are file-scope constants handed out by
 * reference or pointer, so what callers receive lives for the whole program. MainPairs joins a
 * palette with the fixed colours of the variant its window colour selects.
 */
#include "LookColours.h"

#include <algorithm>
#include <cmath>

namespace vorn::look {

namespace {

// Short form for the tables below. The argument must be a full "#rrggbb" string, because Hex reads
// characters 1 to 6 without checking the length or the digits.
constexpr Rgb H(const char* s) { return Rgb::Hex(s); }

// Linearises one sRGB channel as WCAG 2.1 defines it: 0 gives 0, 255 gives 1, and values up to
// 0.03928 after scaling take the linear branch.
double Channel(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

//                 window       base         alternate    text         button       highlight    highl. text  header       border       indicator
const std::vector<LookPalette> kSkins = {
    {"Blue",    H("#dbe7f6"), H("#ffffff"), H("#eef4fc"), H("#15315b"), H("#c9dcf3"), H("#2f6bb8"), H("#ffffff"), H("#b7cfee"), H("#8aa9d3"), H("#4f6f9c")},
    {"Caramel", H("#efe3cd"), H("#fffaf0"), H("#f6ecd9"), H("#4a3217"), H("#e6d2ad"), H("#8a5a24"), H("#ffffff"), H("#dcc296"), H("#b49868"), H("#7f6440")},
    {"Dark",    H("#2b2d31"), H("#1e1f22"), H("#26282c"), H("#e4e6eb"), H("#3a3d42"), H("#2d6cdf"), H("#ffffff"), H("#34373c"), H("#55595f"), H("#9aa0a6")},
    {"Lilian",  H("#f3ecf5"), H("#ffffff"), H("#f8f2fa"), H("#3d2a46"), H("#e8dcec"), H("#8f52a6"), H("#ffffff"), H("#decfe4"), H("#b9a3c2"), H("#7a6390")},
    {"Silver",  H("#e9ebee"), H("#ffffff"), H("#f3f4f6"), H("#202428"), H("#dcdfe3"), H("#5d6f86"), H("#ffffff"), H("#cfd3d8"), H("#a4aab2"), H("#6b717a")},
};
const LookPalette kFlat{"Flat", H("#ececec"), H("#ffffff"), H("#f5f5f5"), H("#000000"), H("#e4e4e4"), H("#2f68c4"), H("#ffffff"), H("#e4e4e4"), H("#b4b4b4"), H("#6e6e6e")};
const LookPalette kUltraFlat{"UltraFlat", H("#f7f7f7"), H("#ffffff"), H("#fafafa"), H("#000000"), H("#ffffff"), H("#316ac5"), H("#ffffff"), H("#f0f0f0"), H("#9c9c9c"), H("#6e6e6e")};
const LookPalette kOffice11{"Office11", H("#c3daf9"), H("#ffffff"), H("#eef5fe"), H("#000000"), H("#d6e6fb"), H("#ffd28c"), H("#000000"), H("#9ebfe9"), H("#6f98cf"), H("#3a6aa8")};

const FixedColours kLight{
    H("#ede9de"), H("#ede9de"), H("#000000"),  // cream rows, black text
    H("#757500"), H("#ffffff"),                // olive focus
    H("#d00000"), H("#0000ff"), H("#800000"),  // red, blue, maroon marks
    H("#008000"),                              // green of a spoken word
    H("#f5f5c2"), H("#000000"),                // pale yellow bar
    H("#fbd768"), H("#000000"),                // yellow row
    H("#ffffff"), H("#000000"),                // white help
    H("#6e6e6e"),
};
const FixedColours kDark{
    H("#2f3136"), H("#26282c"), H("#e4e6eb"),
    H("#5b5b0a"), H("#ffffff"),
    H("#ff6b6b"), H("#7aa7ff"), H("#e8a87c"),
    H("#6fcf6f"),
    H("#3c3a22"), H("#f2f0d0"),
    H("#6b5413"), H("#ffffff"),
    H("#1e1f22"), H("#e4e6eb"),
    H("#9aa0a6"),
};

}  // namespace

QString Rgb::Name() const {
    return QString::asprintf("#%02x%02x%02x", unsigned(r), unsigned(g), unsigned(b));
}

double RelativeLuminance(Rgb c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

// Symmetric in its arguments. The 0.05 offsets keep the ratio finite at luminance 0, so luminances
// 1 and 0 give 1.05 / 0.05 = 21, and any colour against itself gives 1.
double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(Rgb c) { return ContrastRatio(c, H("#ffffff")) > ContrastRatio(c, H("#000000")); }

Rgb WithContrast(Rgb colour, Rgb against, double needed) {
    const std::uint8_t to = IsDark(against) ? 255 : 0;
    Rgb c = colour;
    // Each step mixes the original colour, not the previous step's result, toward the target by
    // step/20. For example, a channel of 100 moving toward 255 becomes 100 + 155 * 4 / 20 = 131 at
    // step 4. The test runs before mixing, so a colour that already has enough contrast comes back
    // unchanged. After step 20 every channel equals the target even if the contrast still falls
    // short.
    for (int step = 1; step <= 20 && ContrastRatio(c, against) < needed; ++step) {
        const auto mix = [&](std::uint8_t from) { return std::uint8_t(std::lround(from + (to - from) * step / 20.0)); };
        c = {mix(colour.r), mix(colour.g), mix(colour.b)};
    }
    return c;
}

const std::vector<LookPalette>& SkinPalettes() { return kSkins; }

// Compares names exactly and case-sensitively; the returned pointer refers into the static table.
const LookPalette* SkinPalette(const QString& name) {
    for (const LookPalette& p : kSkins)
        if (name == QLatin1String(p.name)) return &p;
    return nullptr;
}

const LookPalette& FlatPalette() { return kFlat; }
const LookPalette& UltraFlatPalette() { return kUltraFlat; }
const LookPalette& Office11Palette() { return kOffice11; }

const FixedColours& FixedColoursFor(bool dark) { return dark ? kDark : kLight; }

std::vector<ColourPair> MainPairs(const LookPalette& look) {
    const QString n = QLatin1String(look.name) + QStringLiteral(": ");
    // The variant follows the palette's window colour, so a palette with a dark window is checked
    // against the dark fixed colours.
    const FixedColours& f = FixedColoursFor(IsDark(look.window));
    // Only the check box outlines need the lower mark contrast. Every other pair needs the text
    // contrast, including the meaning marks and the spoken word, which are measured against the
    // palette's base.
    std::vector<ColourPair> pairs{
        {n + "text on window", look.text, look.window, kTextContrast},
        {n + "text on base", look.text, look.base, kTextContrast},
        {n + "text on alternate rows", look.text, look.alternate, kTextContrast},
        {n + "text on buttons", look.text, look.button, kTextContrast},
        {n + "text on headers", look.text, look.header, kTextContrast},
        {n + "selected text", look.highlightText, look.highlight, kTextContrast},
        {n + "check box outline on window", look.indicator, look.window, kMarkContrast},
        {n + "check box outline on base", look.indicator, look.base, kMarkContrast},
        {n + "history rows", f.histText, f.histRow, kTextContrast},
        {n + "history alternate rows", f.histText, f.histAltRow, kTextContrast},
        {n + "history focused word", f.histFocusText, f.histFocus, kTextContrast},
        {n + "red mark", f.markRed, look.base, kTextContrast},
        {n + "blue mark", f.markBlue, look.base, kTextContrast},
        {n + "maroon mark", f.markMaroon, look.base, kTextContrast},
        {n + "spoken word", f.spokenGreen, look.base, kTextContrast},
        {n + "description bar", f.descText, f.descBack, kTextContrast},
        {n + "focused grid row", f.rowText, f.rowBack, kTextContrast},
        {n + "help window", f.helpText, f.helpBack, kTextContrast},
    };
    return pairs;
}

}  // namespace vorn::look
