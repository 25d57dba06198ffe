#pragma once

// The printed report of a table: Letter paper, 12.7 mm margins, a header and a footer band of
// 6.35 mm inside them (the date; "Page n of m"), the title on the first page, and the table's
// rows one line each, the column headings repeated on every page. Painted onto any paged
// device: a PDF writer, or the printer of the print preview.

#include <QPageLayout>

#include "ExportTable.h"

class QPagedPaintDevice;
class QPainter;

namespace vorn::exporting {

inline constexpr double kReportMarginMm = 12.7;
inline constexpr double kReportHeaderMm = 6.35;
inline constexpr double kReportFooterMm = 6.35;

// Letter, portrait, the report's margins.
QPageLayout ReportPageLayout();

// The pages the report of rows takes on paper of this height.
int ReportPageCount(qsizetype rows, double paperHeightMm);

// Paints the report; painter must be active on device with its origin at the paper's top-left
// corner (a full-page printer, or a device without margins). Starts a new page on device as
// needed.
Status PaintReport(QPainter& painter, QPagedPaintDevice& device, const ExportTable& table,
                   const Progress& progress = {});

}  // namespace vorn::exporting
