// Times the printed report of a large word file: the layout the PDF export and the print preview
// make before the first page (every row measured for the column widths, every row's height), and
// the whole PDF, for a synthetic word file of each size given.
//   bench_report [LINES...]   (default: 10000 100000)
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Cp1254.h"
#include "DateTime.h"
#include "Report.h"
#include "WordFileGen.h"

using namespace vorn;
using namespace vorn::exporting;

namespace {

// The word file's lines as the grid shows them: id, word, direction, description, memo, date,
// select, times, revised, modified.
ExportTable GridTable(const QByteArray& file) {
    auto lines = std::make_shared<QList<QStringList>>();
    for (const QByteArray& line : file.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        lines->append(cp1254::decode(line.trimmed()).split(QLatin1Char('\t')));
    }
    ExportTable t;
    t.title = QStringLiteral("Vorn Dictionary Word Records");
    t.columns = {{"id", CellKind::Integer, 35},        {"Word", CellKind::Text, 80},
                 {"TransLang.", CellKind::Text, 40},  {"Description", CellKind::Text, 40},
                 {"Memo", CellKind::Text, 35},        {"Date", CellKind::Date, 60},
                 {"Select", CellKind::Boolean, 30},   {"Times", CellKind::Integer, 30},
                 {"Revised", CellKind::Integer, 30},  {"Modified", CellKind::Boolean, 400}};
    t.rowCount = lines->size();
    t.row = [lines](qsizetype r) {
        const QStringList& f = (*lines)[r];
        const QString meaning = f.value(1);
        return QVariantList{qint64(r + 1), f.value(0), QStringLiteral("en2tr"),
                            meaning.section(QLatin1Char(','), 0, 0), meaning,
                            EncodeDateTime(2026, 12, 13, 15, 17, int(r % 60)), r % 3 != 0,
                            f.value(3).toLongLong(), f.value(4).toLongLong(), r % 7 == 0};
    };
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QList<qint64> sizes;
    for (int i = 1; i < argc; ++i) sizes << QByteArray(argv[i]).toLongLong();
    if (sizes.isEmpty()) sizes = {10000, 100000};
    QTemporaryDir dir;
    std::printf("%10s %12s %12s %12s %8s %10s\n", "lines", "orient. ms", "layout ms", "pdf ms", "pages",
                "pdf MB");
    for (qint64 n : sizes) {
        const ExportTable table = GridTable(bench::MakeWordFile(n));
        QElapsedTimer t;
        t.start();
        const QPageLayout page = ReportPageLayout(table);
        const double orient = t.nsecsElapsed() / 1e6;
        // The layout alone, on the PDF writer's device.
        QPdfWriter writer(dir.filePath(QStringLiteral("layout.pdf")));
        QPageLayout bare = page;
        bare.setMargins(QMarginsF());
        writer.setPageLayout(bare);
        writer.setResolution(300);
        t.restart();
        const ReportFonts fonts(&writer);
        const ReportLayout layout = LayOutReport(table, MeasureColumns(table, &writer), &writer, fonts);
        const double layoutMs = t.nsecsElapsed() / 1e6;
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        t.restart();
        if (Status s = WritePdf(table, file); !s) {
            std::fprintf(stderr, "%s\n", qPrintable(s.message()));
            return 1;
        }
        const double pdf = t.nsecsElapsed() / 1e6;
        std::printf("%10lld %12.0f %12.0f %12.0f %8d %10.1f\n", static_cast<long long>(table.rowCount),
                    orient, layoutMs, pdf, layout.pages(), QFileInfo(file).size() / 1e6);
    }
    return 0;
}
