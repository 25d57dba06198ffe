#pragma once

// The printed report of a table: Letter paper, 12.7 mm margins, a header and a footer band of
// 6.35 mm inside them (the date; "Page n of m"), the title on the first page, the column headings
// repeated on every page, and the rows, their text wrapped within the cells (see ReportLayout.h
// for the widths and the paper's orientation). Painted onto any paged device: a PDF writer, or
// the printer of the print preview.

#include "ExportTable.h"
#include "ReportLayout.h"

class QPagedPaintDevice;
class QPainter;

namespace vorn::exporting {

// Paints the report; painter must be active on device with its origin at the paper's top-left
// corner (a full-page printer, or a device without margins). Starts a new page on device as
// needed. The columns are laid out across the device's paper, whichever way it is turned, from
// measured (MeasureColumns of the table; measured on device when not given).
Status PaintReport(QPainter& painter, QPagedPaintDevice& device, const ExportTable& table,
                   const Progress& progress = {}, const QList<ColumnMeasure>& measured = {});

}  // namespace vorn::exporting
