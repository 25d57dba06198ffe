#pragma once

// What the two Excel writers share: how rows are spread over sheets, the date formats, column
// widths in Excel's units and the longest text a cell can hold.

#include <QString>

#include "DateTime.h"
#include "ExportTable.h"

namespace vorn::exporting {

inline constexpr qsizetype kXlsxMaxRows = 1048576;  // rows of a sheet, the header row included
inline constexpr qsizetype kXlsMaxRows = 65536;
inline constexpr qsizetype kExcelMaxText = 32767;   // characters of a cell
inline constexpr const char* kDateFormat = "dd.mm.yyyy";
inline constexpr const char* kDateTimeFormat = "dd.mm.yyyy hh:mm:ss";

// The table's rows over as many sheets as needed, each sheet starting with the header row.
class SheetLayout {
public:
    SheetLayout(qsizetype rows, qsizetype maxRowsPerSheet)
        : perSheet_(maxRowsPerSheet - 1), rows_(rows) {}
    int Sheets() const { return rows_ == 0 ? 1 : int((rows_ + perSheet_ - 1) / perSheet_); }
    qsizetype FirstRow(int sheet) const { return sheet * perSheet_; }
    qsizetype EndRow(int sheet) const { return std::min(rows_, (sheet + 1) * perSheet_); }
    // "Words", then "Words 2", "Words 3"...
    static QString SheetName(int sheet) {
        return sheet == 0 ? QStringLiteral("Words") : QStringLiteral("Words %1").arg(sheet + 1);
    }

private:
    qsizetype perSheet_;
    qsizetype rows_;
};

// Excel's column width (characters of the default font) for a width in screen pixels.
inline double ColumnWidthInCharacters(int pixels) {
    return pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0;
}

// A text cell's text: line breaks as LF, cut to what a cell can hold (never inside a
// surrogate pair).
inline QString ExcelText(const QString& text) {
    QString s = CellText(text);
    if (s.size() > kExcelMaxText) {
        qsizetype n = kExcelMaxText;
        if (s[n - 1].isHighSurrogate()) --n;
        s.truncate(n);
    }
    return s;
}

inline bool IsMidnight(TDateTime d) {
    const DateTimeParts p = DecodeDateTime(d);
    return p.hour == 0 && p.minute == 0 && p.second == 0 && p.msec == 0;
}

}  // namespace vorn::exporting
