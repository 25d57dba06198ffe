#pragma once

// A table to be written out of the program (the word grid as shown: its columns and rows) and
// the writers of the six export formats. Every writer replaces its file atomically: an error
// leaves no half-written file where the user wanted it, and the message names the file.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "DateTime.h"
#include "Status.h"

namespace vorn::exporting {

// What a column holds. A cell's value is a QString (Text), a qint64 (Integer), a TDateTime as a
// double (Date) or a bool (Boolean); a null QVariant is an empty cell.
enum class CellKind { Text, Integer, Date, Boolean };

struct ExportColumn {
    QString header;
    CellKind kind = CellKind::Text;
    int width = 64;  // in screen pixels, as the column is shown
};

struct ExportTable {
    QString title;
    // The printed report's footer: %1 the page, %2 the pages (the window gives its interface
    // language's text).
    QString pageFooter = QStringLiteral("Page %1 of %2");
    QList<ExportColumn> columns;
    qsizetype rowCount = 0;
    // The cells of one row, one per column (missing ones are empty).
    std::function<QVariantList(qsizetype row)> row;

    // A table over rows held in memory.
    static ExportTable FromRows(QString title, QList<ExportColumn> columns, QList<QVariantList> rows);
};

// Rows written so far of the total; called now and then and once at the end.
using Progress = std::function<void(qsizetype done, qsizetype total)>;

// The formats in the order of the "Export" menu; the values are the items' tags.
enum class ExportFormat { Xlsx = 1, Xls = 2, Html = 3, Text = 4, Xml = 5, Pdf = 6 };

// ".xlsx", ".xls", ".html", ".txt", ".xml", ".pdf"
QString FormatExtension(ExportFormat format);
// The save dialog's filters, one per format in tag order (Qt's "Name (*.a *.b)" form).
QStringList SaveDialogFilters();

Status WriteXlsx(const ExportTable& table, const QString& path, const Progress& progress = {});
// An Excel 97-2003 workbook (BIFF8 in a compound document).
Status WriteXls(const ExportTable& table, const QString& path, const Progress& progress = {});
Status WriteHtml(const ExportTable& table, const QString& path, const Progress& progress = {});
// Tab-separated UTF-8 text with a header row; a field holding a tab, a quote or a line break is
// quoted, its quotes doubled.
Status WriteText(const ExportTable& table, const QString& path, const Progress& progress = {});
Status WriteXml(const ExportTable& table, const QString& path, const Progress& progress = {});
// The printed report (see Report.h) as a PDF document.
Status WritePdf(const ExportTable& table, const QString& path, const Progress& progress = {});

Status WriteExport(ExportFormat format, const ExportTable& table, const QString& path,
                   const Progress& progress = {});

// --- shared by the writers ---

// A text cell's text with its line breaks (CR LF, CR, LF) as LF.
QString CellText(const QString& text);
// A cell as text for the formats without types: dates as the program shows them
// (dd.mm.yyyy, with hh:nn:ss when not midnight), booleans as True/False, line breaks as LF.
QString CellDisplayText(CellKind kind, const QVariant& value);
// Characters XML 1.0 cannot hold (most control characters, lone surrogates, U+FFFE/U+FFFF)
// become U+FFFD.
QString XmlSafe(const QString& text);
// A date cell's value; false for an empty cell and for "never" (0).
bool CellDate(const QVariant& value, TDateTime* out);

// Calls progress every `step` rows and at the end.
class ProgressTicker {
public:
    ProgressTicker(const Progress& progress, qsizetype total, qsizetype step = 256)
        : progress_(progress), total_(total), step_(step) {}
    void Row(qsizetype done) {
        if (progress_ && (done % step_ == 0 || done == total_)) progress_(done, total_);
    }

private:
    const Progress& progress_;
    qsizetype total_;
    qsizetype step_;
};

}  // namespace vorn::exporting
