/*
 * Gives a table an in-memory row source, maps each export format to its file extension and
 * save-dialog filter, and hands a table to the writer of the chosen format. It also holds the cell
 * conversions the writers share: line breaks to LF, the date test, text for untyped formats, and
 * XML character replacement.
 */
#include "ExportTable.h"

namespace vorn::exporting {

ExportTable ExportTable::FromRows(QString title, QList<ExportColumn> columns,
                                  QList<QVariantList> rows) {
    ExportTable t;
    t.title = std::move(title);
    t.columns = std::move(columns);
    t.rowCount = rows.size();
    // The rows are moved into the lambda, which owns them from then on. value() returns an empty
    // list for a row out of range, which the writers treat as a row of empty cells.
    t.row = [rows = std::move(rows)](qsizetype r) { return rows.value(r); };
    return t;
}

QString FormatExtension(ExportFormat format) {
    switch (format) {
        case ExportFormat::Xlsx: return QStringLiteral(".xlsx");
        case ExportFormat::Xls: return QStringLiteral(".xls");
        case ExportFormat::Html: return QStringLiteral(".html");
        case ExportFormat::Text: return QStringLiteral(".txt");
        case ExportFormat::Xml: return QStringLiteral(".xml");
        case ExportFormat::Pdf: return QStringLiteral(".pdf");
    }
    return {};
}

// Index i is the filter of tag i + 1, so the list must keep the ExportFormat order.
QStringList SaveDialogFilters() {
    return {QStringLiteral("MS Excel 2007-2010 (*.xlsx)"), QStringLiteral("MS Excel 97-2003 (*.xls)"),
            QStringLiteral("HTML (*.htm *.html)"), QStringLiteral("CSV (*.csv *.txt)"),
            QStringLiteral("XML files (*.xml)"), QStringLiteral("PDF files (*.pdf)")};
}

Status WriteExport(ExportFormat format, const ExportTable& table, const QString& path,
                   const Progress& progress) {
    switch (format) {
        case ExportFormat::Xlsx: return WriteXlsx(table, path, progress);
        case ExportFormat::Xls: return WriteXls(table, path, progress);
        case ExportFormat::Html: return WriteHtml(table, path, progress);
        case ExportFormat::Text: return WriteText(table, path, progress);
        case ExportFormat::Xml: return WriteXml(table, path, progress);
        case ExportFormat::Pdf: return WritePdf(table, path, progress);
    }
    return Status::Fail(QStringLiteral("Unknown export format %1").arg(int(format)));
}

QString CellText(const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) return text;
    QString s = text;
    // CR LF is replaced first so it becomes one LF: "a\r\nb" gives "a\nb", whereas replacing CR
    // alone first would give "a\n\nb".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

bool CellDate(const QVariant& value, TDateTime* out) {
    if (value.isNull()) return false;
    // A value that is not a number converts to 0, so it counts as empty, just as "never" does.
    const double d = value.toDouble();
    if (d == 0) return false;
    *out = d;
    return true;
}

QString CellDisplayText(CellKind kind, const QVariant& value) {
    if (value.isNull()) return {};
    switch (kind) {
        case CellKind::Text: return CellText(value.toString());
        case CellKind::Integer: return QString::number(value.toLongLong());
        case CellKind::Date: {
            TDateTime d = 0;
            return CellDate(value, &d) ? DateTimeToStr(d) : QString();
        }
        case CellKind::Boolean:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QString XmlSafe(const QString& text) {
    QString s = text;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // Tab, LF, CR and everything from U+0020 up are kept, except U+FFFE and U+FFFF. A high
        // surrogate followed by a low one is kept as a pair, and both units are skipped. Any other
        // surrogate becomes U+FFFD.
        bool ok = c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
        if (c == 0xFFFE || c == 0xFFFF) ok = false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
                ++i;
                continue;
            }
            ok = false;
        } else if (QChar::isLowSurrogate(c)) {
            ok = false;
        }
        if (!ok) s[i] = QChar(0xFFFD);
    }
    return s;
}

}  // namespace vorn::exporting
