#pragma once

// The layout of the printed report: column widths from what the columns hold, fitted to the
// page's width (text wraps within its cell; numbers, dates and check marks stay whole on one
// line), the height of each row, and the rows of each page. Measured with the fonts of the device
// the report is painted on, in its units.

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPointF>

#include "ExportTable.h"

class QPaintDevice;
class QPainter;

namespace vorn::exporting {

// Heights and widths in millimetres, the same on every device.
inline constexpr double kReportMarginMm = 12.7;
inline constexpr double kReportHeaderMm = 6.35;
inline constexpr double kReportFooterMm = 6.35;
inline constexpr double kReportTitleMm = 10.0;
inline constexpr double kReportCellPadMm = 0.8;
inline constexpr double kReportCellVPadMm = 0.5;
// A wrapping column is readable from this width (or its widest text, where that is less).
inline constexpr double kReportReadableMm = 30.0;
// A word wider than this breaks anywhere rather than widen its column.
inline constexpr double kReportLongWordMm = 40.0;

// The report's fonts, with the metrics of device.
struct ReportFonts {
    explicit ReportFonts(QPaintDevice* device);
    QFont body, bold, title, small;
};

// How wide a column's content is, in millimetres.
struct ColumnMeasure {
    double natural = 0;   // its widest line (heading included), padding included
    double least = 0;     // the least width it is readable at, padding included
    bool wraps = false;   // text that may wrap within the cell
};

// Measures every row of the table (and the headings) with the fonts of device; without a device,
// as on a 300 dpi page (the widths in millimetres hardly depend on the resolution).
QList<ColumnMeasure> MeasureColumns(const ExportTable& table, QPaintDevice* device);
QList<ColumnMeasure> MeasureColumns(const ExportTable& table);

// Widths in millimetres for the columns on a page of width availableMm: whole columns at their
// width; the wrapping ones share the rest by their natural width, each at least its least width
// where there is room. readable is set when every column got its least width.
QList<double> FitColumns(const QList<ColumnMeasure>& columns, double availableMm, bool* readable = nullptr);

// Letter, 12.7 mm margins; landscape when the columns are not readable across a portrait page
// but are (or are more so) across a landscape one.
QPageLayout ReportPageLayout(const ExportTable& table);
QPageLayout ReportPageLayout(const QList<ColumnMeasure>& columns);

// The report laid out on a device of the given size (device units).
struct ReportLayout {
    QList<double> left;         // the columns' left edges, and the right edge of the last
    QList<bool> wraps;
    double lineHeight = 0;      // one line of the body font
    double headHeight = 0;      // the headings' row
    double titleHeight = 0;
    int maxLines = 1;           // the lines of one cell that fit on a page
    QList<float> rowHeights;    // each row
    QList<qsizetype> pageStart; // the first row of each page, then the row count
    int pages() const { return int(pageStart.size()) - 1; }
};

ReportLayout LayOutReport(const ExportTable& table, const QList<ColumnMeasure>& columns,
                          QPaintDevice* device, const ReportFonts& fonts);

// The lines of text within width (the text's own line breaks kept, long words broken anywhere);
// at most maxLines, the last cut with "…" when more would follow. Drawn at topLeft when painter
// is given; gives the number of lines.
int WrapCell(const QString& text, const QFont& font, QPaintDevice* device, double width,
             double lineHeight, int maxLines, QPainter* painter = nullptr, QPointF topLeft = {});

// The text a cell shows: dates as the program shows them, check marks for booleans.
QString ReportCellText(CellKind kind, const QVariant& value);

}  // namespace vorn::exporting
