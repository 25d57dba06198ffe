// The Excel 2007-2010 workbook through libxlsxwriter: one sheet per million rows, a bold frozen
// header row, the grid's column widths, dates as date cells.
#include <QDir>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "ExportTable.h"
#include "SheetLayout.h"
#include "TextFile.h"

namespace vorn::exporting {
namespace {

Status XlsxError(const QString& path, lxw_error e) {
    return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromUtf8(lxw_strerror(e))));
}

}  // namespace

Status WriteXlsx(const ExportTable& table, const QString& path, const Progress& progress) {
    // libxlsxwriter writes a file by name: it is made in a private folder and then put in place
    // atomically, so a failure leaves nothing behind where the user wanted the file.
    QTemporaryDir work;
    // QTemporaryDir removes the folder and the scratch workbook inside it when work goes out of
    // scope, on every return path below.
    if (!work.isValid())
        return Status::Fail(QStringLiteral("Cannot write %1: no temporary folder (%2)")
                                .arg(path, work.errorString()));
    const QByteArray tempName = QFile::encodeName(work.filePath(QStringLiteral("export.xlsx")));
    const QByteArray tempDir = QFile::encodeName(work.path());
    lxw_workbook_options options{};
    // In this mode rows must be written top to bottom, one row at a time. The loops below write
    // each sheet's header row first, then the data rows in order.
    options.constant_memory = LXW_TRUE;  // rows go straight to disk
    // Sends libxlsxwriter's own temporary files into the same private folder.
    options.tmpdir = const_cast<char*>(tempDir.constData());
    // ZIP64 lets the package exceed the 4 GiB limit of a plain zip.
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
    if (!book) return Status::Fail(QStringLiteral("Cannot write %1: the workbook could not be made").arg(path));

    const QByteArray title = table.title.toUtf8();
    lxw_doc_properties props{};
    props.title = const_cast<char*>(title.constData());
    workbook_set_properties(book, &props);

    // The three formats are made once and shared by every sheet. Bold is used for headers, date
    // for midnight values, and dateTime for all other dates.
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, kDateFormat);
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, kDateTimeFormat);

    const SheetLayout layout(table.rowCount, kXlsxMaxRows);
    lxw_worksheet* sheet = nullptr;
    lxw_error err = LXW_NO_ERROR;
    // Only the first error is kept, and writing goes on. The workbook is therefore still closed
    // and freed before that error is reported.
    const auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR) err = e;
    };
    ProgressTicker ticker(progress, table.rowCount);
    for (int s = 0; s < layout.Sheets(); ++s) {
        const QByteArray name = layout.SheetName(s).toUtf8();
        sheet = workbook_add_worksheet(book, name.constData());
        if (!sheet) {
            workbook_close(book);
            return Status::Fail(QStringLiteral("Cannot write %1: the sheet could not be made").arg(path));
        }
        // Splitting below row 0 keeps the header in view while scrolling. Every sheet repeats the
        // header row and the column widths.
        worksheet_freeze_panes(sheet, 1, 0);
        for (int c = 0; c < table.columns.size(); ++c) {
            const double chars = ColumnWidthInCharacters(table.columns[c].width);
            check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), chars, nullptr));
            const QByteArray header = XmlSafe(table.columns[c].header).toUtf8();
            check(worksheet_write_string(sheet, 0, lxw_col_t(c), header.constData(), bold));
        }
        for (qsizetype r = layout.FirstRow(s); r < layout.EndRow(s); ++r) {
            // Row 0 holds the header, so with FirstRow(s) = F, table row F goes to sheet row 1 and
            // row F+4 to sheet row 5.
            const lxw_row_t row = lxw_row_t(r - layout.FirstRow(s) + 1);
            const QVariantList cells = table.row(r);
            for (int c = 0; c < table.columns.size(); ++c) {
                const QVariant v = cells.value(c);
                // A null value leaves the cell blank.
                if (v.isNull()) continue;
                const lxw_col_t col = lxw_col_t(c);
                switch (table.columns[c].kind) {
                    case CellKind::Text: {
                        const QByteArray text = XmlSafe(ExcelText(v.toString())).toUtf8();
                        // Text that comes out empty after cleaning is also left blank instead of
                        // being written as an empty string cell.
                        if (!text.isEmpty())
                            check(worksheet_write_string(sheet, row, col, text.constData(), nullptr));
                        break;
                    }
                    case CellKind::Integer:
                        check(worksheet_write_number(sheet, row, col, double(v.toLongLong()), nullptr));
                        break;
                    case CellKind::Boolean:
                        check(worksheet_write_boolean(sheet, row, col, v.toBool(), nullptr));
                        break;
                    case CellKind::Date: {
                        TDateTime d = 0;
                        if (!CellDate(v, &d)) break;
                        const DateTimeParts p = DecodeDateTime(d);
                        // A year outside 1900 to 9999 is written as text by DateTimeToStr instead
                        // of as a date cell.
                        if (p.year < 1900 || p.year > 9999) {
                            const QByteArray text = DateTimeToStr(d).toUtf8();
                            check(worksheet_write_string(sheet, row, col, text.constData(), nullptr));
                            break;
                        }
                        // Milliseconds are folded into the seconds, so 12 s and 500 ms become
                        // 12.5.
                        lxw_datetime dt{p.year, p.month, p.day, p.hour, p.minute,
                                        p.second + p.msec / 1000.0};
                        // IsMidnight picks the date-only format; any other time of day gets the
                        // date-and-time format.
                        check(worksheet_write_datetime(sheet, row, col, &dt,
                                                       IsMidnight(d) ? date : dateTime));
                        break;
                    }
                }
            }
            // Progress counts finished table rows, so the row just written reports r + 1.
            ticker.Row(r + 1);
        }
    }
    // Closing writes the package to tempName and frees book. It runs even after a write error.
    const lxw_error closed = workbook_close(book);
    // A write error caught by check is reported in preference to an error from closing.
    if (err != LXW_NO_ERROR) return XlsxError(path, err);
    if (closed != LXW_NO_ERROR) return XlsxError(path, closed);

    // The finished scratch workbook is read back whole into memory before being written to path.
    QByteArray bytes;
    if (Status s = textfile::readAll(QString::fromLocal8Bit(tempName), &bytes); !s)
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, s.message()));
    return textfile::writeAtomically(path, bytes);
}

}  // namespace vorn::exporting
