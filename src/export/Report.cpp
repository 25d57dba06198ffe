#include "Report.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "TextFile.h"

namespace vorn::exporting {
namespace {

// Heights in millimetres, so that the pages come out the same on every device.
constexpr double kTitleMm = 10.0;
constexpr double kHeadRowMm = 5.5;
constexpr double kRowMm = 4.6;
constexpr double kCellPadMm = 0.8;

struct Rows {
    qsizetype first;  // rows on the first page
    qsizetype other;  // rows on each later page
};

Rows RowsPerPage(double paperHeightMm) {
    const double content = paperHeightMm - 2 * kReportMarginMm;
    return {std::max<qsizetype>(1, qsizetype((content - kTitleMm - kHeadRowMm) / kRowMm)),
            std::max<qsizetype>(1, qsizetype((content - kHeadRowMm) / kRowMm))};
}

QString OneLine(QString s) {
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s;
}

}  // namespace

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
                       QPageLayout::Millimeter);
}

int ReportPageCount(qsizetype rows, double paperHeightMm) {
    const Rows per = RowsPerPage(paperHeightMm);
    if (rows <= per.first) return 1;
    return int(1 + (rows - per.first + per.other - 1) / per.other);
}

Status PaintReport(QPainter& painter, QPagedPaintDevice& device, const ExportTable& table,
                   const Progress& progress) {
    if (!painter.isActive()) return Status::Fail(QStringLiteral("The report cannot be painted: no active page"));
    const double dpi = device.logicalDpiY();
    const auto mm = [dpi](double v) { return v * dpi / 25.4; };
    const QRectF paper(0, 0, device.width(), device.height());
    const double paperHeightMm = paper.height() * 25.4 / dpi;
    const QRectF content = paper.adjusted(mm(kReportMarginMm), mm(kReportMarginMm),
                                          -mm(kReportMarginMm), -mm(kReportMarginMm));
    const QRectF headerBand(content.left(), mm(kReportHeaderMm), content.width(),
                            content.top() - mm(kReportHeaderMm));
    const QRectF footerBand(content.left(), content.bottom(), content.width(),
                            paper.bottom() - mm(kReportFooterMm) - content.bottom());

    QFont font(QStringLiteral("DejaVu Sans"), 8);
    font = QFont(font, &device);
    QFont bold = font;
    bold.setBold(true);
    QFont titleFont = bold;
    titleFont.setPointSizeF(14);
    QFont small = font;
    small.setPointSizeF(7);

    // Column widths as on screen, scaled to the width of the page.
    double total = 0;
    for (const ExportColumn& c : table.columns) total += std::max(1, c.width);
    QList<double> left{content.left()};
    for (const ExportColumn& c : table.columns)
        left << left.last() + content.width() * std::max(1, c.width) / std::max(1.0, total);

    const Rows per = RowsPerPage(paperHeightMm);
    const int pages = ReportPageCount(table.rowCount, paperHeightMm);
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    const double pad = mm(kCellPadMm);
    QPen grid(QColor(150, 150, 150));
    grid.setWidthF(mm(0.15));

    const auto cell = [&](const QRectF& r, const QString& text, Qt::Alignment align) {
        const QRectF inner = r.adjusted(pad, 0, -pad, 0);
        const QString shown = QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, inner.width());
        painter.drawText(inner, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    };

    ProgressTicker ticker(progress, table.rowCount);
    qsizetype row = 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return Status::Fail(QStringLiteral("The report's page %1 could not be started").arg(page + 1));
        painter.setPen(Qt::black);
        painter.setFont(small);
        painter.drawText(headerBand, int(Qt::AlignRight | Qt::AlignTop), printed);
        painter.drawText(footerBand, int(Qt::AlignHCenter | Qt::AlignBottom),
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        double y = content.top();
        if (page == 0) {
            painter.setFont(titleFont);
            painter.drawText(QRectF(content.left(), y, content.width(), mm(kTitleMm)),
                             int(Qt::AlignLeft | Qt::AlignVCenter), table.title);
            y += mm(kTitleMm);
        }
        const double headTop = y;
        painter.fillRect(QRectF(content.left(), y, content.width(), mm(kHeadRowMm)), QColor(225, 225, 225));
        painter.setFont(bold);
        for (qsizetype c = 0; c < table.columns.size(); ++c)
            cell(QRectF(left[c], y, left[c + 1] - left[c], mm(kHeadRowMm)), table.columns[c].header,
                 Qt::AlignLeft);
        y += mm(kHeadRowMm);
        painter.setFont(font);
        const qsizetype end = std::min(table.rowCount, row + (page == 0 ? per.first : per.other));
        for (; row < end; ++row) {
            const QVariantList cells = table.row(row);
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                const CellKind kind = table.columns[c].kind;
                const QRectF r(left[c], y, left[c + 1] - left[c], mm(kRowMm));
                const QVariant v = cells.value(c);
                if (kind == CellKind::Boolean)
                    cell(r, v.toBool() ? QStringLiteral("\u2713") : QString(), Qt::AlignHCenter);
                else
                    cell(r, OneLine(CellDisplayText(kind, v)),
                         kind == CellKind::Integer ? Qt::AlignRight : Qt::AlignLeft);
            }
            y += mm(kRowMm);
            ticker.Row(row + 1);
        }
        painter.setPen(grid);
        for (double x : left) painter.drawLine(QPointF(x, headTop), QPointF(x, y));
        painter.drawLine(QPointF(content.left(), headTop), QPointF(content.right(), headTop));
        for (double ly = headTop + mm(kHeadRowMm); ly <= y + 0.5; ly += mm(kRowMm))
            painter.drawLine(QPointF(content.left(), ly), QPointF(content.right(), ly));
    }
    return Status::Ok();
}

Status WritePdf(const ExportTable& table, const QString& path, const Progress& progress) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPageLayout layout = ReportPageLayout();
        layout.setMargins(QMarginsF());  // the report places its own margins
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(table.title);
        writer.setCreator(QStringLiteral("Vorn Sözlük"));
        QPainter painter;
        if (!painter.begin(&writer))
            return Status::Fail(QStringLiteral("Cannot write %1: the PDF writer did not start").arg(path));
        const Status painted = PaintReport(painter, writer, table, progress);
        painter.end();
        if (!painted) return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, painted.message()));
    }
    return textfile::writeAtomically(path, buffer.data());
}

}  // namespace vorn::exporting
