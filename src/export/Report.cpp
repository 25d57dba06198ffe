/*
 * Paints the report page by page onto a paged device, and for PDF export paints into an in-memory
 * PDF that reaches its file only after painting succeeds. All geometry is in device units,
 * converted from millimetres through the device's logical DPI. Column edges, page breaks and row
 * heights come from a layout computed before any page is drawn.
 */
#include "Report.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "TextFile.h"

namespace vorn::exporting {

Status PaintReport(QPainter& painter, QPagedPaintDevice& device, const ExportTable& table,
                   const Progress& progress, const QList<ColumnMeasure>& measured) {
    if (!painter.isActive()) return Status::Fail(QStringLiteral("The report cannot be painted: no active page"));
    // At the 300 dpi that WritePdf sets, one millimetre is 300 / 25.4 ≈ 11.81 device units.
    const double perMm = device.logicalDpiY() / 25.4;
    const auto mm = [perMm](double v) { return v * perMm; };
    const QRectF paper(0, 0, device.width(), device.height());
    const QRectF content = paper.adjusted(mm(kReportMarginMm), mm(kReportMarginMm),
                                          -mm(kReportMarginMm), -mm(kReportMarginMm));
    // The header band runs from kReportHeaderMm below the paper's top down to the content. The
    // footer band runs from the content down to kReportFooterMm above the paper's bottom.
    const QRectF headerBand(content.left(), mm(kReportHeaderMm), content.width(),
                            content.top() - mm(kReportHeaderMm));
    const QRectF footerBand(content.left(), content.bottom(), content.width(),
                            paper.bottom() - mm(kReportFooterMm) - content.bottom());

    const ReportFonts fonts(&device);
    // The given measures are used only when there is one per column; otherwise the columns are
    // measured on this device.
    const ReportLayout layout = LayOutReport(
        table, measured.size() == table.columns.size() ? measured : MeasureColumns(table, &device), &device,
        fonts);
    const QList<double>& left = layout.left;
    // left holds the column edges, one more than there are columns: column c spans left[c] to
    // left[c + 1], and the last entry is the table's right edge.
    const double right = left.last();
    const int pages = layout.pages();
    // Read once, so every page shows the same time.
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    const double pad = mm(kReportCellPadMm), vpad = mm(kReportCellVPadMm);
    const double boldLine = QFontMetricsF(fonts.bold, &device).lineSpacing();
    QPen grid(QColor(150, 150, 150));
    grid.setWidthF(mm(0.15));

    // A cell of one line: numbers, dates and check marks, never wrapped.
    const auto line = [&](double x0, double x1, double y, const QString& text, Qt::Alignment align) {
        const QRectF inner(x0 + pad, y + vpad, x1 - x0 - 2 * pad, layout.lineHeight);
        const QString shown = QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, inner.width());
        painter.drawText(inner, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    };

    ProgressTicker ticker(progress, table.rowCount);
    for (int page = 0; page < pages; ++page) {
        // The first page is already open from painter.begin, so a new page is started only before
        // each later one.
        if (page > 0 && !device.newPage())
            return Status::Fail(QStringLiteral("The report's page %1 could not be started").arg(page + 1));
        painter.setPen(Qt::black);
        painter.setFont(fonts.small);
        painter.drawText(headerBand, int(Qt::AlignRight | Qt::AlignTop), printed);
        painter.drawText(footerBand, int(Qt::AlignHCenter | Qt::AlignBottom),
                         QString(table.pageFooter).arg(page + 1).arg(pages));
        double y = content.top();
        if (page == 0) {
            painter.setFont(fonts.title);
            painter.drawText(QRectF(content.left(), y, content.width(), layout.titleHeight),
                             int(Qt::AlignLeft | Qt::AlignVCenter), table.title);
            y += layout.titleHeight;
        }
        const double headTop = y;
        // Collects the y of every horizontal rule: the top of the headings, the line below them,
        // and the line below each row.
        QList<double> lines{y};
        painter.fillRect(QRectF(left.first(), y, right - left.first(), layout.headHeight), QColor(225, 225, 225));
        for (qsizetype c = 0; c < table.columns.size(); ++c)
            WrapCell(table.columns[c].header, fonts.bold, &device, left[c + 1] - left[c] - 2 * pad,
                     boldLine, 4, &painter, QPointF(left[c] + pad, y + vpad));
        y += layout.headHeight;
        lines << y;
        painter.setFont(fonts.body);
        // pageStart has one more entry than there are pages, so the rows from pageStart[page] up
        // to pageStart[page + 1] belong to this page.
        for (qsizetype row = layout.pageStart[page]; row < layout.pageStart[page + 1]; ++row) {
            const QVariantList cells = table.row(row);
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                const CellKind kind = table.columns[c].kind;
                const QString text = ReportCellText(kind, cells.value(c));
                // An empty cell paints nothing, but the row still advances by its full height
                // below.
                if (text.isEmpty()) continue;
                if (layout.wraps[c])
                    WrapCell(text, fonts.body, &device, left[c + 1] - left[c] - 2 * pad, layout.lineHeight,
                             layout.maxLines, &painter, QPointF(left[c] + pad, y + vpad));
                else
                    line(left[c], left[c + 1], y, text,
                         kind == CellKind::Integer ? Qt::AlignRight
                         : kind == CellKind::Boolean ? Qt::AlignHCenter : Qt::AlignLeft);
            }
            y += layout.rowHeights[row];
            lines << y;
            ticker.Row(row + 1);
        }
        // The grid is drawn after the text, with the vertical lines running from the headings' top
        // (below the title on the first page) to the last row.
        painter.setPen(grid);
        for (double x : left) painter.drawLine(QPointF(x, headTop), QPointF(x, y));
        for (double ly : lines) painter.drawLine(QPointF(left.first(), ly), QPointF(right, ly));
    }
    return Status::Ok();
}

Status WritePdf(const ExportTable& table, const QString& path, const Progress& progress) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        const QList<ColumnMeasure> measured = MeasureColumns(table);
        QPageLayout layout = ReportPageLayout(measured);
        layout.setMargins(QMarginsF());  // the report places its own margins
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(table.title);
        writer.setCreator(QStringLiteral("Vorn Sözlük"));
        QPainter painter;
        if (!painter.begin(&writer))
            return Status::Fail(QStringLiteral("Cannot write %1: the PDF writer did not start").arg(path));
        const Status painted = PaintReport(painter, writer, table, progress, measured);
        painter.end();
        if (!painted) return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, painted.message()));
    }
    return textfile::writeAtomically(path, buffer.data());
}

}  // namespace vorn::exporting
