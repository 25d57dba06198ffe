/*
 * Turns an ExportTable into a printed report's geometry. MeasureColumns reads every cell once,
 * with the report fonts on the target device, and gives each column a natural and a least width in
 * millimetres. FitColumns shares the page width among those measures. ReportPageLayout uses the
 * same fit only to choose portrait or landscape. LayOutReport fits the columns to the device's
 * content area in device units and sizes every row with WrapCell. It then breaks the rows into
 * pages, and WrapCell also paints the cells when given a painter.
 */
#include "ReportLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QTextLayout>

#include <algorithm>

namespace vorn::exporting {
namespace {

// The width of a Letter page (8.5 in) in millimetres.
constexpr double kLetterWidthMm = 215.9;
// QTextLayout breaks a line at U+2028 while keeping one paragraph; WrapCell swaps '\n' for it so a
// cell's own line breaks survive wrapping.
constexpr QChar kLineSeparator(0x2028);

// Logical DPI over 25.4 mm per inch; at 300 dpi this is about 11.81 device units per millimetre.
double DotsPerMm(const QPaintDevice* device) { return device->logicalDpiX() / 25.4; }

// A column wider than this shares the page as if it were this wide: no need to measure further.
constexpr double kNaturalCapMm = 300.0;

// The widest line of a column's texts so far, and its widest word.
struct TextWidths {
    // Both fields are in device units, and both only grow as more texts are passed to Widen.
    double line = 0;
    double word = 0;
};

// Widens w by text's lines and its longest word (by characters), measuring only what could widen
// it: no line wider than lineCap, and a text's advance is at most its length times the widest
// glyph.
void Widen(TextWidths& w, const QString& text, const QFontMetricsF& fm, double lineCap) {
    const double glyph = fm.maxWidth();
    const qsizetype n = text.size();
    // Line measuring stops once w.line reaches lineCap; a lineCap of 0, as used for headings,
    // measures words only.
    if (w.line < lineCap && n * glyph > w.line) {
        qsizetype start = 0;
        // i == n acts as a final break so the last line is handled; start = i + 1 steps past the
        // newline.
        for (qsizetype i = 0; i <= n; ++i) {
            if (i < n && text[i] != QLatin1Char('\n')) continue;
            if ((i - start) * glyph > w.line)
                w.line = std::max(w.line, fm.horizontalAdvance(text.mid(start, i - start)));
            start = i + 1;
        }
    }
    // The longest word is chosen by character count and only that one word is measured. Words
    // split at any whitespace; an empty text gives length 0 and measures nothing.
    qsizetype wordStart = 0, longestAt = 0, longestLen = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !text[i].isSpace()) continue;
        if (i - wordStart > longestLen) {
            longestLen = i - wordStart;
            longestAt = wordStart;
        }
        wordStart = i + 1;
    }
    // The same bound skips the measurement when even the widest glyphs could not widen w.word.
    if (longestLen * glyph > w.word)
        w.word = std::max(w.word, fm.horizontalAdvance(text.mid(longestAt, longestLen)));
}

// Whether the columns read well across a page of this width.
bool Readable(const QList<ColumnMeasure>& columns, double widthMm) {
    // FitColumns is called only for its readable flag; the widths it returns are dropped.
    bool readable = false;
    FitColumns(columns, widthMm, &readable);
    return readable;
}

}  // namespace

// All four fonts derive from an 8-point body font resolved for device: bold, a 14-point bold title
// and a 7-point small font.
ReportFonts::ReportFonts(QPaintDevice* device) {
    body = QFont(QFont(QStringLiteral("DejaVu Sans"), 8), device);
    bold = body;
    bold.setBold(true);
    title = bold;
    title.setPointSizeF(14);
    small = body;
    small.setPointSizeF(7);
}

QString ReportCellText(CellKind kind, const QVariant& value) {
    // A true boolean shows a check mark and a false one shows nothing.
    if (kind == CellKind::Boolean) return value.toBool() ? QStringLiteral("\u2713") : QString();
    QString text = CellDisplayText(kind, value);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));  // a tab would jump across the cell
    return text;
}

// Each row's cells are read once. Text columns track their widest line and word through Widen;
// every other kind keeps only its widest single-line text.
QList<ColumnMeasure> MeasureColumns(const ExportTable& table, QPaintDevice* device) {
    const ReportFonts fonts(device);
    const QFontMetricsF body(fonts.body, device), bold(fonts.bold, device);
    const double perMm = DotsPerMm(device);
    const qsizetype columns = table.columns.size();
    // The 300 mm cap in device units, so Widen stops measuring lines once one is that wide.
    const double lineCap = kNaturalCapMm * perMm;
    QList<TextWidths> widest(columns);
    // Numbers, dates and check marks by their shapes (the text with each digit as 0): the font's
    // digits are all as wide, so one text of each shape is measured.
    QList<QSet<QString>> shapes(columns);
    for (qsizetype r = 0; r < table.rowCount; ++r) {
        const QVariantList cells = table.row(r);
        for (qsizetype c = 0; c < columns; ++c) {
            const QVariant v = cells.value(c);
            // Null cells add nothing to a column's width.
            if (v.isNull()) continue;
            const CellKind kind = table.columns[c].kind;
            QString text = ReportCellText(kind, v);
            if (kind == CellKind::Text) {
                Widen(widest[c], text, body, lineCap);
                continue;
            }
            // For example, "1234" and "9876" both become "0000", so the second is found in shapes
            // and not measured again.
            for (QChar& ch : text)
                if (ch.isDigit()) ch = QLatin1Char('0');
            if (shapes[c].contains(text)) continue;
            // Non-text columns never set word, since they never wrap.
            widest[c].line = std::max(widest[c].line, body.horizontalAdvance(text));
            shapes[c].insert(text);
        }
    }
    QList<ColumnMeasure> out;
    // The padding, and a little room for what a line laid out takes beyond its measured advance.
    const double pad = 2 * kReportCellPadMm + 0.3;
    for (qsizetype c = 0; c < columns; ++c) {
        TextWidths head;  // headings wrap at words
        Widen(head, table.columns[c].header, bold, 0);
        ColumnMeasure m;
        m.wraps = table.columns[c].kind == CellKind::Text;
        // The widest line or the heading's widest word, in mm, capped at 300, plus padding. At
        // 11.81 units/mm, a 1181-unit line and a 200-unit heading word give 100 + 1.9 = 101.9 mm.
        m.natural = std::min(std::max(widest[c].line, head.word) / perMm, kNaturalCapMm) + pad;
        if (m.wraps) {
            // A word past 40 mm is counted as 40 mm; WrapCell breaks such words anywhere.
            const double word = std::min(widest[c].word / perMm + pad, kReportLongWordMm);
            // At least 30 mm, the longest word or the heading's longest word, but never more than
            // natural. A column with natural 20 mm gets least 20, not 30.
            m.least = std::min(m.natural, std::max({word, kReportReadableMm, head.word / perMm + pad}));
        } else {
            // A column that does not wrap must stay on one line, so it can never go below its
            // natural width.
            m.least = m.natural;
        }
        out << m;
    }
    return out;
}

// Non-wrapping columns get their natural width first, and the wrapping ones share what remains, in
// one of four ways. fits records whether every column got its least width.
QList<double> FitColumns(const QList<ColumnMeasure>& columns, double availableMm, bool* readable) {
    QList<double> widths(columns.size(), 0.0);
    double whole = 0, natural = 0, least = 0;
    QList<qsizetype> wrapping;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (columns[c].wraps) {
            wrapping << c;
            natural += columns[c].natural;
            least += columns[c].least;
        } else {
            widths[c] = columns[c].natural;
            whole += columns[c].natural;
        }
    }
    const double rest = availableMm - whole;
    // The 1e-9 absorbs rounding in the sums, so an exact fit still counts as fitting.
    bool fits = whole + least <= availableMm + 1e-9;
    // Every wrapping column is set to its least width and all widths are scaled by availableMm /
    // sum when over. A sum of 250 mm on 190.5 mm scales each column by 0.762. sum > 0 keeps an
    // empty table from dividing by zero.
    if (wrapping.isEmpty() || rest <= 0) {
        // Nothing to share, or the whole columns alone are too wide: everything scaled to the page.
        double sum = whole;
        for (qsizetype c : wrapping) sum += (widths[c] = columns[c].least);
        if (sum > availableMm && sum > 0)
            for (double& w : widths) w *= availableMm / sum;
        fits = sum <= availableMm + 1e-9;
    } else if (natural <= rest) {
        // Room for every line unwrapped: the wrapping columns share what is left over too.
        for (qsizetype c : wrapping) widths[c] = columns[c].natural * rest / natural;
    } else if (!fits) {
        // Here the least widths add up to more than rest, so each wrapping column gets a share of
        // rest in proportion to its least width, and each ends below its least.
        for (qsizetype c : wrapping) widths[c] = columns[c].least * rest / least;
    } else {
        // By natural width, none below its least: a column held at its least leaves the share.
        QList<qsizetype> open = wrapping;
        double budget = rest;
        for (bool clamped = true; clamped && !open.isEmpty();) {
            clamped = false;
            double sum = 0;
            for (qsizetype c : open) sum += columns[c].natural;
            QList<qsizetype> next;
            for (qsizetype c : open) {
                // With rest 100 mm, column A (natural 150, least 30) and B (natural 20, least 20):
                // B's share is 11.8, below 20, so B is fixed at 20. The next round gives A the
                // remaining 80.
                if (columns[c].natural * budget / sum < columns[c].least) {
                    widths[c] = columns[c].least;
                    clamped = true;
                } else {
                    next << c;
                }
            }
            if (clamped) {
                budget = rest;
                for (qsizetype c : wrapping)
                    if (!next.contains(c)) budget -= widths[c];
            } else {
                for (qsizetype c : open) widths[c] = columns[c].natural * budget / sum;
            }
            open = next;
        }
    }
    if (readable) *readable = fits;
    return widths;
}

QPageLayout ReportPageLayout(const QList<ColumnMeasure>& columns) {
    const double across = 2 * kReportMarginMm;
    // 215.9 − 2 × 12.7 = 190.5 mm across a portrait page; landscape is chosen whenever the columns
    // are not readable at that width.
    const bool landscape = !Readable(columns, kLetterWidthMm - across);
    return QPageLayout(QPageSize(QPageSize::Letter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
                       QPageLayout::Millimeter);
}

QList<ColumnMeasure> MeasureColumns(const ExportTable& table) {
    // The image serves only as a device for font metrics: 11811 dots per metre is about 300 dpi.
    QImage page(1, 1, QImage::Format_Mono);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    return MeasureColumns(table, &page);
}

QPageLayout ReportPageLayout(const ExportTable& table) { return ReportPageLayout(MeasureColumns(table)); }

// Lines are laid out until maxLines are placed; one more line is then created only to learn that
// text remains, which sets cut. Without a painter it only counts lines. The result is at least 1,
// even for empty text or maxLines 0.
int WrapCell(const QString& text, const QFont& font, QPaintDevice* device, double width,
             double lineHeight, int maxLines, QPainter* painter, QPointF topLeft) {
    QString shown = text;
    shown.replace(QLatin1Char('\n'), kLineSeparator);
    QTextLayout layout(shown, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    bool cut = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width is set before the maxLines test, because the extra line must be laid out for
        // the test to mean more text follows.
        line.setLineWidth(width);
        if (lines == maxLines) {
            cut = true;
            break;
        }
        line.setPosition(QPointF(0, lines * lineHeight));
        ++lines;
    }
    layout.endLayout();
    if (painter) {
        // When cut, the last placed line is not drawn as laid out; it is redrawn below with the
        // rest of the text elided.
        const int whole = cut ? lines - 1 : lines;
        for (int i = 0; i < whole; ++i) layout.lineAt(i).draw(painter, topLeft);
        if (cut && lines > 0) {
            // The last line that fits ends with "…": the cell holds more than a page.
            QString rest = shown.mid(layout.lineAt(lines - 1).textStart());
            rest.replace(kLineSeparator, QLatin1Char(' '));
            const QFontMetricsF fm(font, device);
            const QRectF r(topLeft.x(), topLeft.y() + (lines - 1) * lineHeight, width, lineHeight);
            // save and restore leave the caller's painter font unchanged.
            painter->save();
            painter->setFont(font);
            painter->drawText(r, int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextSingleLine,
                              fm.elidedText(rest, Qt::ElideRight, width));
            painter->restore();
        }
    }
    return std::max(lines, 1);
}

// All positions are in device units. left starts at the margin and adds each fitted width, so
// column c spans left[c] to left[c + 1].
ReportLayout LayOutReport(const ExportTable& table, const QList<ColumnMeasure>& columns,
                          QPaintDevice* device, const ReportFonts& fonts) {
    ReportLayout l;
    const double perMm = DotsPerMm(device);
    const double margin = kReportMarginMm * perMm;
    const double contentWidth = device->width() - 2 * margin;
    const double contentHeight = device->height() - 2 * margin;
    const double pad = kReportCellPadMm * perMm, vpad = kReportCellVPadMm * perMm;
    // No readable flag is asked for: when nothing fits, FitColumns has already scaled the widths
    // down to the content width.
    const QList<double> widths = FitColumns(columns, contentWidth / perMm);
    l.left << margin;
    for (double w : widths) l.left << l.left.last() + w * perMm;
    for (const ColumnMeasure& m : columns) l.wraps << m.wraps;
    const QFontMetricsF body(fonts.body, device);
    l.lineHeight = body.lineSpacing();
    const double glyph = body.maxWidth();
    l.titleHeight = kReportTitleMm * perMm;
    const double boldLine = QFontMetricsF(fonts.bold, device).lineSpacing();
    int headLines = 1;
    for (qsizetype c = 0; c < table.columns.size(); ++c)
        headLines = std::max(headLines, WrapCell(table.columns[c].header, fonts.bold, device,
                                                 l.left[c + 1] - l.left[c] - 2 * pad, boldLine, 4));
    l.headHeight = headLines * boldLine + 2 * vpad;
    // Lines of one cell that fit on the first page under the title and heading rows, less the
    // cell's vertical padding. With 3000 units of height, title 118, heading 100, vpad 12 and
    // lines of 40, this is 2758 / 40 = 68.
    l.maxLines = std::max(1, int((contentHeight - l.titleHeight - l.headHeight - 2 * vpad) / l.lineHeight));

    l.rowHeights.reserve(table.rowCount);
    l.pageStart << 0;
    // Only the first page holds the title; later pages lose just the heading row (see the reset
    // below).
    double room = contentHeight - l.titleHeight - l.headHeight;
    for (qsizetype r = 0; r < table.rowCount; ++r) {
        const QVariantList cells = table.row(r);
        int lines = 1;
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            // Only wrapping columns can make a row taller than one line.
            if (!l.wraps[c]) continue;
            const QString text = ReportCellText(CellKind::Text, cells.value(c));
            const double width = l.left[c + 1] - l.left[c] - 2 * pad;
            // Most cells are one short line: known by their length, or measured without laying
            // them out.
            if (text.isEmpty() || (!text.contains(QLatin1Char('\n')) &&
                                   (text.size() * glyph <= width || body.horizontalAdvance(text) <= width)))
                continue;
            // Capped at maxLines, so no row is taller than a page can hold.
            lines = std::max(lines, WrapCell(text, fonts.body, device, width, l.lineHeight, l.maxLines));
        }
        const double h = lines * l.lineHeight + 2 * vpad;
        // A row that does not fit starts a new page, unless it is already the first row of its
        // page; a row taller than the room stays where it is rather than leaving an empty page.
        if (h > room && r > l.pageStart.last()) {
            l.pageStart << r;
            room = contentHeight - l.headHeight;
        }
        room -= h;
        l.rowHeights << float(h);
    }
    // The row count ends the list, so page p spans pageStart[p] up to pageStart[p + 1]. An empty
    // table gives {0, 0}, one page.
    l.pageStart << table.rowCount;
    return l;
}

}  // namespace vorn::exporting
