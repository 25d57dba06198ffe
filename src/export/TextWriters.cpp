// The three text formats: an HTML page, tab-separated text and an XML document, all UTF-8.
#include "ExportTable.h"
#include "TextFile.h"

namespace vorn::exporting {
namespace {

// Text for HTML and XML content and attribute values.
QString Escape(const QString& text) {
    // XmlSafe runs first, then the five markup characters are escaped. CR is written as a numeric
    // reference because an XML parser would otherwise turn a literal CR into LF.
    QString out;
    const QString safe = XmlSafe(text);
    out.reserve(safe.size() + 16);
    for (const QChar c : safe) {
        switch (c.unicode()) {
            case '&': out += QLatin1String("&amp;"); break;
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '"': out += QLatin1String("&quot;"); break;
            case '\'': out += QLatin1String("&#39;"); break;
            case '\r': out += QLatin1String("&#13;"); break;
            default: out += c;
        }
    }
    return out;
}

// Zero-padded with no fractions or zone; year 987, for example, gives "0987".
QString IsoDateTime(TDateTime d) {
    const DateTimeParts p = DecodeDateTime(d);
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(p.year, 4, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'));
}

const char* KindName(CellKind kind) {
    switch (kind) {
        case CellKind::Text: return "text";
        case CellKind::Integer: return "integer";
        case CellKind::Date: return "date";
        case CellKind::Boolean: return "boolean";
    }
    // Reached only for a value outside the four enumerators; it is then named as text.
    return "text";
}

}  // namespace

// The whole page is built as one string and written atomically at the end, so a failure leaves any
// earlier file in place. Each heading's min-width takes the column's width in pixels.
Status WriteHtml(const ExportTable& table, const QString& path, const Progress& progress) {
    QString out;
    out += QLatin1String(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
    out += Escape(table.title);
    out += QLatin1String(
        "</title>\n<style>\n"
        "body { font-family: sans-serif; font-size: 10pt; }\n"
        "table { border-collapse: collapse; }\n"
        "th, td { border: 1px solid #a0a0a0; padding: 2px 4px; vertical-align: top; }\n"
        "th { background: #e8e8e8; text-align: left; }\n"
        "td.n { text-align: right; }\n"
        "</style>\n</head>\n<body>\n<table>\n<caption>");
    out += Escape(table.title);
    out += QLatin1String("</caption>\n<thead>\n<tr>");
    for (const ExportColumn& c : table.columns)
        out += QStringLiteral("<th style=\"min-width: %1px\">%2</th>").arg(c.width).arg(Escape(c.header));
    out += QLatin1String("</tr>\n</thead>\n<tbody>\n");
    ProgressTicker ticker(progress, table.rowCount);
    for (qsizetype r = 0; r < table.rowCount; ++r) {
        const QVariantList cells = table.row(r);
        out += QLatin1String("<tr>");
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const CellKind kind = table.columns[c].kind;
            const QVariant v = cells.value(c);
            // Integer cells get class "n", which the style sheet right-aligns.
            out += kind == CellKind::Integer ? QLatin1String("<td class=\"n\">") : QLatin1String("<td>");
            TDateTime d = 0;
            // A readable date is wrapped in a time element carrying the ISO value, with the
            // displayed date as its text. A date that cannot be read falls through to its display
            // text.
            if (kind == CellKind::Date && CellDate(v, &d)) {
                out += QStringLiteral("<time datetime=\"%1\">%2</time>")
                           .arg(IsoDateTime(d), Escape(DateTimeToStr(d)));
            } else {
                // Escape leaves '\n' alone, so the line breaks can become <br> after escaping
                // without the tags being escaped themselves.
                out += Escape(CellDisplayText(kind, v)).replace(QLatin1Char('\n'), QLatin1String("<br>"));
            }
            out += QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\n");
        // Reports progress after each finished row.
        ticker.Row(r + 1);
    }
    out += QLatin1String("</tbody>\n</table>\n</body>\n</html>\n");
    return textfile::writeAtomically(path, out.toUtf8());
}

Status WriteText(const ExportTable& table, const QString& path, const Progress& progress) {
    QString out;
    // A field holding a tab, quote, CR or LF is quoted, with its quotes doubled: a"b is written as
    // "a""b". Any other field is written as it is.
    const auto field = [&out](const QString& s) {
        if (s.contains(QLatin1Char('\t')) || s.contains(QLatin1Char('"')) ||
            s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))) {
            out += QLatin1Char('"');
            out += QString(s).replace(QLatin1Char('"'), QLatin1String("\"\""));
            out += QLatin1Char('"');
        } else {
            out += s;
        }
    };
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        if (c) out += QLatin1Char('\t');
        field(table.columns[c].header);
    }
    // Rows end in CRLF, the heading row included.
    out += QLatin1String("\r\n");
    ProgressTicker ticker(progress, table.rowCount);
    for (qsizetype r = 0; r < table.rowCount; ++r) {
        const QVariantList cells = table.row(r);
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            if (c) out += QLatin1Char('\t');
            field(CellDisplayText(table.columns[c].kind, cells.value(c)));
        }
        out += QLatin1String("\r\n");
        ticker.Row(r + 1);
    }
    return textfile::writeAtomically(path, out.toUtf8());
}

Status WriteXml(const ExportTable& table, const QString& path, const Progress& progress) {
    QString out;
    // The title goes in an attribute, which is why Escape also escapes quotes.
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<table title=\"");
    out += Escape(table.title);
    out += QLatin1String("\">\n<columns>\n");
    for (const ExportColumn& c : table.columns)
        out += QStringLiteral("<column kind=\"%1\" width=\"%2\">%3</column>\n")
                   .arg(QLatin1String(KindName(c.kind)))
                   .arg(c.width)
                   .arg(Escape(c.header));
    out += QLatin1String("</columns>\n<rows>\n");
    ProgressTicker ticker(progress, table.rowCount);
    for (qsizetype r = 0; r < table.rowCount; ++r) {
        const QVariantList cells = table.row(r);
        out += QLatin1String("<row>");
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const CellKind kind = table.columns[c].kind;
            const QVariant v = cells.value(c);
            TDateTime d = 0;
            QString text;
            // Dates are written as ISO date-times, or left empty when they cannot be read.
            // Booleans become true or false, and a null boolean stays empty.
            if (kind == CellKind::Date) text = CellDate(v, &d) ? IsoDateTime(d) : QString();
            else if (kind == CellKind::Boolean && !v.isNull())
                text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            else text = CellDisplayText(kind, v);
            // An empty value becomes a self-closing cell, so each row still holds one cell per
            // column.
            if (text.isEmpty()) out += QLatin1String("<cell/>");
            else out += QLatin1String("<cell>") + Escape(text) + QLatin1String("</cell>");
        }
        out += QLatin1String("</row>\n");
        ticker.Row(r + 1);
    }
    out += QLatin1String("</rows>\n</table>\n");
    return textfile::writeAtomically(path, out.toUtf8());
}

}  // namespace vorn::exporting
