// Each export format written from the small word table and read back by an independent reader:
// openpyxl (.xlsx), xlrd and LibreOffice (.xls), Python's HTML parser, csv and XML parser,
// pdfinfo/pdftotext (PDF). Then the Excel 97-2003 edge cases (long strings across records,
// more rows than a sheet holds, a compound document beyond 109 FAT sectors), the progress
// reports, and a full disk.
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

#include "CompoundFile.h"
#include "ExportFixture.h"
#include "Report.h"
#include "TextFile.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Reads the first worksheet with openpyxl and turns each cell into the same text SmallTableText
// uses. Booleans are tested before numbers because a Python bool is also an int. A datetime shows
// its time only when hour, minute or second is non-zero. A whole float prints as an integer.
// Alongside the rows it reports the sheet names, the freeze cell, the boldness of row 1, the
// Python type names of row 2, column B's width and the workbook title.
const char* kReadXlsx = R"(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def conv(v):
    if v is None: return ""
    if isinstance(v, bool): return "True" if v else "False"
    if isinstance(v, datetime.datetime):
        return v.strftime("%d.%m.%Y %H:%M:%S") if (v.hour or v.minute or v.second) else v.strftime("%d.%m.%Y")
    if isinstance(v, (int, float)): return str(int(v)) if float(v).is_integer() else repr(v)
    return str(v)
print(json.dumps({"rows": [[conv(c.value) for c in r] for r in ws.iter_rows()],
                  "sheets": wb.sheetnames, "freeze": ws.freeze_panes,
                  "bold": [bool(c.font.b) for c in ws[1]],
                  "types": [type(c.value).__name__ for c in ws[2]],
                  "wordWidth": ws.column_dimensions["B"].width, "title": wb.properties.title}))
)";

// Opens the workbook with xlrd. formatting_info=True is needed for font_list, xf_list and
// colinfo_map. Dates go through xldate_as_tuple with the workbook's datemode. A sheet with fewer
// than 10 rows returns every row; a larger one returns only rows 0, 1 and the last, which keeps
// the JSON of a 70,000-row export small. Bold, cell types, frozen rows and column 1's width are
// taken from the first sheet only.
const char* kReadXls = R"(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
def conv(c):
    if c.ctype == xlrd.XL_CELL_EMPTY: return ""
    if c.ctype == xlrd.XL_CELL_BOOLEAN: return "True" if c.value else "False"
    if c.ctype == xlrd.XL_CELL_DATE:
        t = xlrd.xldate_as_tuple(c.value, b.datemode)
        return "%02d.%02d.%04d" % (t[2], t[1], t[0]) + ((" %02d:%02d:%02d" % t[3:]) if any(t[3:]) else "")
    if c.ctype == xlrd.XL_CELL_NUMBER: return str(int(c.value)) if c.value == int(c.value) else repr(c.value)
    return c.value
out = {"sheets": b.sheet_names(), "rows": [], "nrows": []}
for s in b.sheets():
    out["nrows"].append(s.nrows)
    picks = range(s.nrows) if s.nrows < 10 else [0, 1, s.nrows - 1]
    out["rows"].append([[conv(s.cell(r, c)) for c in range(s.ncols)] for r in picks])
s = b.sheet_by_index(0)
out["bold"] = [b.font_list[b.xf_list[s.cell_xf_index(0, c)].font_index].bold == 1 for c in range(s.ncols)]
out["types"] = [s.cell_type(1, c) for c in range(s.ncols)]
out["frozen"] = s.horz_split_pos
out["wordWidth"] = s.colinfo_map[1].width if 1 in s.colinfo_map else 0
print(json.dumps(out))
)";

// newline="" lets the csv module handle quoted line breaks inside a cell itself. The encoding
// comes from the second argument. Cells are split on tabs.
const char* kReadCsv = R"(
import sys, json, csv
with open(sys.argv[1], encoding=sys.argv[2], newline="") as f:
    print(json.dumps(list(csv.reader(f, delimiter="\t"))))
)";

// Collects the text of each td or th cell into the row opened by the last tr, turning a br inside
// a cell into a line feed. It also keeps the meta charset and the title text. With HTMLParser's
// default charref conversion, entities such as &amp; come back as their characters. "complete" is
// true only when the file starts with the doctype and ends in </html>, so a cut-off file fails.
const char* kReadHtml = R"(
import sys, json
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(s):
        super().__init__(); s.rows = []; s.cell = None; s.charset = None; s.title = ""; s.intitle = False
    def handle_starttag(s, tag, attrs):
        if tag == "tr": s.rows.append([])
        elif tag in ("td", "th"): s.cell = ""
        elif tag == "br" and s.cell is not None: s.cell += "\n"
        elif tag == "meta": s.charset = dict(attrs).get("charset")
        elif tag == "title": s.intitle = True
    def handle_endtag(s, tag):
        if tag in ("td", "th"): s.rows[-1].append(s.cell); s.cell = None
        elif tag == "title": s.intitle = False
    def handle_data(s, d):
        if s.cell is not None: s.cell += d
        elif s.intitle: s.title += d
text = open(sys.argv[1], encoding="utf-8").read()
p = P(); p.feed(text); p.close()
print(json.dumps({"rows": p.rows, "charset": p.charset, "title": p.title,
                  "complete": text.startswith("<!DOCTYPE html>") and text.rstrip().endswith("</html>")}))
)";

// Expects a root with a title attribute, a "columns" child whose elements carry kind and width
// attributes, and a "rows" child whose elements hold one element per cell. Empty elements read as
// "".
const char* kReadXml = R"(
import sys, json, xml.etree.ElementTree as ET
t = ET.parse(sys.argv[1]).getroot()
cols = t.find("columns")
print(json.dumps({"title": t.get("title"), "heads": [c.text or "" for c in cols],
                  "kinds": [c.get("kind") for c in cols], "widths": [c.get("width") for c in cols],
                  "rows": [[c.text or "" for c in r] for r in t.find("rows")]}))
)";

// Pulls the "Workbook" stream out of the compound document with xlrd's compdoc and prints its
// length and SHA-256. The logfile goes to /dev/null so the reader's warnings don't mix with the
// JSON on standard output.
const char* kReadStream = R"(
import sys, json, hashlib, xlrd.compdoc as cd
c = cd.CompDoc(open(sys.argv[1], "rb").read(), logfile=open("/dev/null", "w"))
s = c.get_named_stream("Workbook")
print(json.dumps({"size": len(s), "sha": hashlib.sha256(s).hexdigest()}))
)";

// A table of n rows: a unique word and meaning per row.
ExportTable ManyRows(qsizetype n, int memoLength = 0) {
    // Rows are made on demand by the row callback for r in 0..n-1, so ids start at 0 and no row
    // list is held in memory.
    ExportTable t;
    t.title = QStringLiteral("Many");
    t.columns = {{"id", CellKind::Integer, 40}, {"Word", CellKind::Text, 150}, {"Memo", CellKind::Text, 35}};
    t.rowCount = n;
    t.row = [memoLength](qsizetype r) {
        // The memo holds non-ASCII letters in every row, so every export carries characters
        // outside ASCII.
        QString memo = QStringLiteral("anlam %1 ışık").arg(r);
        // leftJustified pads with 'ğ' up to memoLength and never shortens. For example, memoLength
        // 9000 gives a 9000-character memo; 0 leaves it unpadded.
        if (memoLength) memo = memo.leftJustified(memoLength, QChar(u'ğ'));
        // The word is zero-padded to five digits, so r = 7 gives "word00007" and words sort the
        // same as ids.
        return QVariantList{qint64(r), QStringLiteral("word%1").arg(r, 5, 10, QLatin1Char('0')), memo};
    };
    return t;
}

// A failed RunPython returns an empty document, which gives an empty object here. Later lookups
// then return undefined values and the comparisons fail instead of crashing.
QJsonObject Object(const QJsonDocument& d) { return d.object(); }

// The PDF's first page as a picture to be looked at, under VORN_SCREENSHOT_DIR or the build's
// "screenshots".
void SaveFirstPage(const QString& pdf, const QString& name) {
    // The picture is optional, so a missing pdftoppm skips it quietly, unlike the PDF checks that
    // fail without poppler.
    if (!HasTool("pdftoppm")) return;
    const QString dir = qEnvironmentVariable("VORN_SCREENSHOT_DIR", QStringLiteral(VORN_BINARY_DIR "/screenshots"));
    QDir().mkpath(dir);
    int code = -1;
    // Renders page 1 only, at 110 dpi. With -singlefile the output is name.png, without a
    // page-number suffix.
    RunTool("pdftoppm", {"-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile", pdf, dir + "/" + name}, &code);
    // On failure, QCOMPARE returns from this helper and marks the calling test as failed.
    QCOMPARE(code, 0);
}

// Elements that are not strings turn into empty strings, so a wrong type shows up as a mismatch.
QStringList Strings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& x : v.toArray()) out << x.toString();
    return out;
}

}  // namespace

// dir_ lives as long as the test object, so every test writes into one temporary folder and uses
// its own file names. wide.pdf is rewritten by each data row.
class TestExport : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void xlsxReadByOpenpyxl() {
        const QString file = Path("words.xlsx");
        QVERIFY2(WriteXlsx(SmallTable(), file).ok(), "write");
        // The file path is passed to the script as sys.argv[1].
        const QJsonObject o = Object(RunPython(kReadXlsx, {file}));
        QCOMPARE(ToRows(QJsonDocument(o["rows"].toArray())), SmallTableText());
        QCOMPARE(Strings(o["sheets"]), QStringList{"Words"});
        QCOMPARE(o["freeze"].toString(), QString("A2"));  // the header row stays in view
        for (const QJsonValue& b : o["bold"].toArray()) QVERIFY(b.toBool());
        // typed cells: numbers, a real date, a real boolean
        QCOMPARE(Strings(o["types"]), (QStringList{"int", "str", "str", "datetime", "bool", "int"}));
        // openpyxl gives the width in characters. 150 pixels at 7 pixels a character is about
        // 21.43, and the check allows 0.1 either way.
        QVERIFY2(qAbs(o["wordWidth"].toDouble() - 150 / 7.0) < 0.1,  // 150 pixels
                 qPrintable(QString::number(o["wordWidth"].toDouble())));
        QCOMPARE(o["title"].toString(), QString("Vorn Dictionary Word Records"));
    }

    void xlsReadByXlrd() {
        const QString file = Path("words.xls");
        QVERIFY2(WriteXls(SmallTable(), file).ok(), "write");
        const QJsonObject o = Object(RunPython(kReadXls, {file}));
        QCOMPARE(Strings(o["sheets"]), QStringList{"Words"});
        // The small table has fewer than 10 rows, so the reader returned all of them for sheet 0.
        QCOMPARE(ToRows(QJsonDocument(o["rows"].toArray()[0].toArray())), SmallTableText());
        for (const QJsonValue& b : o["bold"].toArray()) QVERIFY(b.toBool());
        // number, text, text, date, boolean, number
        QCOMPARE(o["types"].toArray(), (QJsonArray{2, 1, 1, 3, 4, 2}));
        // One row, the header, is frozen above the horizontal split.
        QCOMPARE(o["frozen"].toInt(), 1);
        // colinfo width is in 1/256 of a character, after 5 pixels of padding. (150 − 5) / 7 × 256
        // = 5302.86; adding 0.5 and truncating gives 5303.
        QCOMPARE(o["wordWidth"].toInt(), int((150 - 5) / 7.0 * 256 + 0.5));
    }

    void excelReadByLibreOffice() {
        // Both workbooks in one LibreOffice run, each written back as UTF-8 tab-separated text.
        if (!HasTool("soffice")) QFAIL("LibreOffice (soffice) is missing: tools/deps.sh installs it");
        QVERIFY(WriteXls(SmallTable(), Path("lo_xls.xls")).ok());
        QVERIFY(WriteXlsx(SmallTable(), Path("lo_xlsx.xlsx")).ok());
        // A throwaway user profile stops soffice from reading or locking the real one. The profile
        // is deleted when the test ends.
        QTemporaryDir profile;
        int rc = -1;
        // The CSV filter options mean tab (9) as the separator, double quote (34) as the text
        // delimiter and UTF-8 (76) as the character set. Each input is written to lo/ under its
        // own base name with .csv.
        RunTool("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless",
                            "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76", "--outdir",
                            Path("lo"), Path("lo_xls.xls"), Path("lo_xlsx.xlsx")},
                &rc);
        QCOMPARE(rc, 0);
        for (const char* name : {"lo/lo_xls.csv", "lo/lo_xlsx.csv"}) {
            QList<QStringList> rows = ToRows(RunPython(kReadCsv, {Path(name), "utf-8"}));
            // LibreOffice reads an Excel 97-2003 boolean as the formula TRUE() or FALSE(), whose
            // value its text export writes as 1 or 0; a 2007 boolean as TRUE or FALSE
            for (qsizetype i = 1; i < rows.size(); ++i) {
                // Column 4 is Select, and row 0 is the header, so it is left out. Any value other
                // than 1/0, TRUE/FALSE or empty becomes "not a boolean: …", which makes the
                // comparison show it.
                QString& b = rows[i][4];
                b = b == "1" || b == "TRUE" ? "True"
                    : b == "0" || b == "FALSE" ? "False"
                    : b.isEmpty() ? "" : "not a boolean: " + b;
            }
            QCOMPARE(rows, SmallTableText());
        }
    }

    void htmlReadByParser() {
        const QString file = Path("words.html");
        QVERIFY(WriteHtml(SmallTable(), file).ok());
        const QJsonObject o = Object(RunPython(kReadHtml, {file}));
        // Catches a file cut short before its closing tag.
        QVERIFY(o["complete"].toBool());
        QCOMPARE(o["charset"].toString(), QString("utf-8"));
        QCOMPARE(o["title"].toString(), QString("Vorn Dictionary Word Records"));
        QCOMPARE(ToRows(QJsonDocument(o["rows"].toArray())), SmallTableText());
    }

    void textReadByCsv() {
        const QString file = Path("words.txt");
        QVERIFY(WriteText(SmallTable(), file).ok());
        // The tab and the line break in the memos must come back inside single cells, so the file
        // has to quote them in a form Python's csv reader accepts.
        QCOMPARE(ToRows(RunPython(kReadCsv, {file, "utf-8"})), SmallTableText());
    }

    void xmlReadByParser() {
        const QString file = Path("words.xml");
        QVERIFY(WriteXml(SmallTable(), file).ok());
        const QJsonObject o = Object(RunPython(kReadXml, {file}));
        QCOMPARE(o["title"].toString(), QString("Vorn Dictionary Word Records"));
        QCOMPARE(Strings(o["heads"]), SmallTableText()[0]);
        QCOMPARE(Strings(o["kinds"]), (QStringList{"integer", "text", "text", "date", "boolean", "integer"}));
        QCOMPARE(Strings(o["widths"]), (QStringList{"40", "150", "35", "110", "25", "50"}));
        // The XML rows have no header row, so the header is dropped from the expected text.
        QList<QStringList> expected = SmallTableText().mid(1);
        // Dates are in ISO form. A midnight date still carries T00:00:00, and the 0.0 date of the
        // second row stays empty.
        expected[0][3] = "2007-06-05T08:09:10";
        expected[2][3] = "2001-01-01T00:00:00";
        for (QStringList& r : expected)
            for (QString& c : r) c = c == "True" ? "true" : c == "False" ? "false" : c;
        QCOMPARE(ToRows(QJsonDocument(o["rows"].toArray())), expected);
    }

    // 0x01 and a lone high surrogate 0xD800 are both characters XML 1.0 does not allow.
    void xmlHoldsControlCharacters() {
        // A word file may hold bytes XML cannot: the document stays well-formed.
        const ExportTable t = ExportTable::FromRows(
            "t", {{"Word", CellKind::Text, 10}},
            {{QString("a") + QChar(0x01) + "b" + QChar(0xD800)}});
        const QString file = Path("ctrl.xml");
        QVERIFY(WriteXml(t, file).ok());
        const QJsonObject o = Object(RunPython(kReadXml, {file}));
        // Each disallowed character is expected back as U+FFFD, and the letters around it stay in
        // place.
        QCOMPARE(ToRows(QJsonDocument(o["rows"].toArray())),
                 (QList<QStringList>{{QString("a\uFFFDb\uFFFD")}}));
    }

    void pdfPagesTitleAndWords() {
        if (!HasTool("pdfinfo") || !HasTool("pdftotext")) QFAIL("poppler-utils are missing");
        const QString file = Path("words.pdf");
        const ExportTable t = ManyRows(120);
        QList<qsizetype> seen;
        // The progress callback records every done count it receives. The last report must equal
        // the row count.
        QVERIFY(WritePdf(t, file, [&](qsizetype done, qsizetype) { seen << done; }).ok());
        QCOMPARE(seen.last(), qsizetype(120));
        const QString info = RunTool("pdfinfo", {file});
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+Many\\n")), qPrintable(info));
        QVERIFY2(info.contains("612 x 792 pts (letter)"), qPrintable(info));  // three columns: portrait
        const int pages = QRegularExpression("Pages:\\s+(\\d+)\\n").match(info).captured(1).toInt();
        // A range rather than an exact count, so small changes in row height don't break the test.
        QVERIFY2(pages >= 2 && pages <= 4, qPrintable(info));
        // Every word once, in order, over the pages; the headings and "Page n of m" on each.
        QStringList words;
        for (int n = 1; n <= pages; ++n) {
            const QString text =
                RunTool("pdftotext", {"-f", QString::number(n), "-l", QString::number(n), file, "-"});
            // The footer on every page must give this page's number and the total.
            QVERIFY(text.contains(QString("Page %1 of %2").arg(n).arg(pages)));
            QVERIFY(text.contains("Word") && text.contains("Memo"));
            // The title is drawn only on the first page.
            QCOMPARE(text.contains("Many"), n == 1);
            // Gathers the words in page order. Comparing them with 0..119 shows that none are
            // lost, repeated or reordered at page breaks.
            for (const auto& m : QRegularExpression("word\\d{5}").globalMatch(text)) words << m.captured();
        }
        QStringList expected;
        for (qsizetype r = 0; r < 120; ++r) expected << QString("word%1").arg(r, 5, 10, QLatin1Char('0'));
        QCOMPARE(words, expected);
    }

    // The word grid as the window shows it: the meaning and the memo in narrow columns, the check
    // box wide. On paper the meanings wrap whole within their cells, the dates stay whole; a
    // meaning longer than a page is cut with "…" and the rows after it still print.
    void pdfMeaningsAndDatesWhole() {
        if (!HasTool("pdfinfo") || !HasTool("pdftotext")) QFAIL("poppler-utils are missing");
        const QStringList meanings{
            QStringLiteral("ev, konut; bir ailenin içinde yaşadığı yapı, yuva, hane ve bunların "
                           "hepsi bir arada düşünüldüğünde oturulan yer"),
            QStringLiteral("kitap"),
            QStringLiteral("çiğdem çiçeği: kasımpatıgillerden, sonbaharda ve ilkbaharda açan "
                           "soğanlı bir bitki\nikinci satır: İstanbul'da yetişir")};
        ExportTable t;
        t.title = QStringLiteral("Vorn Dictionary Word Records");
        // The 600-wide boolean column acts as the wide check box column, leaving little room for
        // the text columns.
        t.columns = {{"id", CellKind::Integer, 35},        {"Word", CellKind::Text, 80},
                     {"Description", CellKind::Text, 40}, {"Memo", CellKind::Text, 35},
                     {"Date", CellKind::Date, 60},        {"Times", CellKind::Integer, 30},
                     {"Modified", CellKind::Boolean, 600}};
        // 6000 repeats of "uzun " make 30,000 characters, followed by "SON", which must never
        // appear on paper.
        const QString huge = QStringLiteral("uzun ").repeated(6000) + QStringLiteral("SON");
        t.rowCount = 41;
        // The lambda captures meanings and huge by reference. Both outlive WritePdf, which is the
        // only caller of row.
        t.row = [&](qsizetype r) {
            const QString meaning = r == 20 ? huge : meanings[r % 3];
            return QVariantList{qint64(r + 100000), QStringLiteral("sözcük%1").arg(r),
                                meaning, QStringLiteral("not %1: öğrenildi").arg(r),
                                EncodeDateTime(2026, 12, 13, 15, 17, int(r % 60)), qint64(r), r % 2 == 0};
        };
        const QString file = Path("grid.pdf");
        QVERIFY(WritePdf(t, file).ok());
        // -raw: the text in the order it was drawn, cell by cell.
        QString text = RunTool("pdftotext", {"-raw", file, "-"});
        // Collapsing whitespace lets a meaning that wrapped over several lines match as one
        // string.
        text.replace(QRegularExpression("\\s+"), " ");
        text.replace(QChar(0xFB01), "fi");  // the font's ligature
        // Row 2's meaning holds a line feed, which is also collapsed before the search.
        const auto simplified = [](QString s) { return s.replace(QRegularExpression("\\s+"), " "); };
        for (qsizetype r = 0; r < t.rowCount; ++r) {
            if (r != 20) QVERIFY2(text.contains(simplified(meanings[r % 3])), qPrintable(QString::number(r)));
            QVERIFY2(text.contains(QStringLiteral("13.12.2026 15:17:%1").arg(r % 60, 2, 10, QLatin1Char('0'))),
                     qPrintable(QString::number(r)));
            QVERIFY(text.contains(QStringLiteral("not %1: öğrenildi").arg(r)));
            QVERIFY(text.contains(QString::number(r + 100000)));
        }
        QVERIFY(!text.contains("SON"));             // the end of the overlong meaning is cut ...
        // Only the 30,000-character meaning may be cut, so exactly one ellipsis (U+2026) must
        // appear.
        QCOMPARE(text.count(QChar(0x2026)), 1);     // ... and marked once; nothing else is cut
        // Rows 0, 2, …, 40 are the 21 true rows; each draws one U+2713.
        QCOMPARE(text.count(QChar(0x2713)), 21);    // the check marks of the even rows
        QVERIFY2(text.contains("Modified"), qPrintable(text.left(400)));
        SaveFirstPage(file, "report_page1");
    }

    // Landscape when the columns need it: many text columns do not read across a portrait page.
    void pdfTurnsWhenTheColumnsNeedIt_data() {
        QTest::addColumn<int>("textColumns");
        QTest::addColumn<QString>("paper");
        // Letter size in points: 612 × 792 is portrait, and 792 × 612 is landscape.
        QTest::newRow("two columns of meanings") << 2 << "612 x 792";
        QTest::newRow("seven columns of meanings") << 7 << "792 x 612";
    }
    void pdfTurnsWhenTheColumnsNeedIt() {
        QFETCH(int, textColumns);
        QFETCH(QString, paper);
        ExportTable t;
        t.title = "wide";
        t.columns = {{"Date", CellKind::Date, 10}};
        for (int c = 0; c < textColumns; ++c) t.columns << ExportColumn{QString("Text %1").arg(c), CellKind::Text, 10};
        t.rowCount = 3;
        t.row = [textColumns](qsizetype r) {
            QVariantList cells{EncodeDateTime(2026, 1, 2, 3, 4, 5)};
            for (int c = 0; c < textColumns; ++c)
                cells << QStringLiteral("a meaning of several words in column %1 row %2").arg(c).arg(r);
            return cells;
        };
        // ReportPageLayout must pick the same orientation that WritePdf then gives the page.
        QCOMPARE(ReportPageLayout(t).orientation(),
                 paper == "612 x 792" ? QPageLayout::Portrait : QPageLayout::Landscape);
        const QString file = Path("wide.pdf");
        QVERIFY(WritePdf(t, file).ok());
        const QString info = RunTool("pdfinfo", {file});
        QVERIFY2(info.contains(paper + " pts (letter)"), qPrintable(info));
        QString text = RunTool("pdftotext", {"-raw", file, "-"});
        text.replace(QRegularExpression("\\s+"), " ");
        QVERIFY(text.contains("02.01.2026 03:04:05"));
        // Text from the last column of the last row must be in the file, so no column is pushed
        // off the page.
        QVERIFY(text.contains(QStringLiteral("a meaning of several words in column %1 row 2").arg(textColumns - 1)));
        SaveFirstPage(file, QString("report_%1_text_columns").arg(textColumns));
    }

    // The widths: whole columns at their width, the wrapping ones sharing the rest by their
    // width, none below its least while there is room.
    void columnWidths_data() {
        QTest::addColumn<QList<double>>("natural");
        QTest::addColumn<QList<double>>("least");
        QTest::addColumn<QList<bool>>("wraps");
        QTest::addColumn<double>("available");
        QTest::addColumn<QList<double>>("expected");
        QTest::addColumn<bool>("readable");
        // The whole column keeps 10. The remaining 100 is shared 20:30, giving 40 and 60.
        QTest::newRow("room for all: the text takes the rest")
            << QList<double>{10, 20, 30} << QList<double>{10, 20, 30} << QList<bool>{false, true, true}
            << 110.0 << QList<double>{10, 40, 60} << true;
        // 188 − 28 = 160, shared 100:300, gives 40 and 120. Both are above their least of 30.
        QTest::newRow("wrapping by natural width")
            << QList<double>{28, 100, 300} << QList<double>{28, 30, 30} << QList<bool>{false, true, true}
            << 188.0 << QList<double>{28, 40, 120} << true;
        // 130 shared 25:800 would give the middle column about 3.9, below its least. It is held at
        // 25, and the rest, 105, goes to the wide column.
        QTest::newRow("a short column held at its least")
            << QList<double>{20, 25, 800} << QList<double>{20, 25, 30} << QList<bool>{false, true, true}
            << 150.0 << QList<double>{20, 25, 105} << true;
        // After the whole column, 30 remains, but the leasts add to 60. Both leasts shrink to 15,
        // and fits becomes false.
        QTest::newRow("no room: the least widths shrink, the whole columns stay")
            << QList<double>{50, 200, 200} << QList<double>{50, 30, 30} << QList<bool>{false, true, true}
            << 80.0 << QList<double>{50, 15, 15} << false;
    }
    void columnWidths() {
        QFETCH(QList<double>, natural);
        QFETCH(QList<double>, least);
        QFETCH(QList<bool>, wraps);
        QFETCH(double, available);
        QFETCH(QList<double>, expected);
        QFETCH(bool, readable);
        QList<ColumnMeasure> columns;
        for (qsizetype c = 0; c < natural.size(); ++c) columns << ColumnMeasure{natural[c], least[c], wraps[c]};
        // fits starts as the opposite of the expected value, so the comparison proves FitColumns
        // wrote it.
        bool fits = !readable;
        const QList<double> widths = FitColumns(columns, available, &fits);
        QCOMPARE(fits, readable);
        QCOMPARE(widths.size(), expected.size());
        for (qsizetype c = 0; c < widths.size(); ++c)
            QVERIFY2(qAbs(widths[c] - expected[c]) < 1e-6, qPrintable(QString("%1: %2").arg(c).arg(widths[c])));
    }

    // There is no poppler check here, unlike the other PDF tests.
    void pdfOfSmallTable() {
        const QString file = Path("small.pdf");
        QVERIFY(WritePdf(SmallTable(), file).ok());
        const QString info = RunTool("pdfinfo", {file});
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+Vorn Dictionary Word Records\\n")), qPrintable(info));
        const QString text = RunTool("pdftotext", {file, "-"});
        for (const char* s : {"Vorn Dictionary Word Records", "çiğdem", "İstanbul", "05.06.2007 08:09:10"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    }

    void xlsLongStringsAndManySheets() {
        // 70,000 rows: two sheets; the meanings fill the shared strings across many CONTINUE
        // records, strings cut between records.
        const QString file = Path("many.xls");
        QList<qsizetype> seen;
        // A progress report that goes backwards fails is_sorted.
        QVERIFY(WriteXls(ManyRows(70000), file, [&](qsizetype done, qsizetype) { seen << done; }).ok());
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), qsizetype(70000));
        const QJsonObject o = Object(RunPython(kReadXls, {file}));
        QCOMPARE(Strings(o["sheets"]), (QStringList{"Words", "Words 2"}));
        // A sheet holds 65,536 rows. The first sheet has the header plus ids 0 to 65534; the
        // second has the header plus the 4,465 remaining rows, which makes 4,466.
        QCOMPARE(o["nrows"].toArray(), (QJsonArray{65536, 70000 - 65535 + 1}));
        const QJsonArray sheets = o["rows"].toArray();
        // For these large sheets the reader returned only rows 0, 1 and the last, so [1] and [2]
        // are the first and last data rows.
        const QList<QStringList> first = ToRows(QJsonDocument(sheets[0].toArray()));
        const QList<QStringList> second = ToRows(QJsonDocument(sheets[1].toArray()));
        QCOMPARE(first[0], (QStringList{"id", "Word", "Memo"}));
        QCOMPARE(first[2], (QStringList{"65534", "word65534", "anlam 65534 ışık"}));
        QCOMPARE(second[0], (QStringList{"id", "Word", "Memo"}));
        QCOMPARE(second[1], (QStringList{"65535", "word65535", "anlam 65535 ışık"}));
        QCOMPARE(second[2], (QStringList{"69999", "word69999", "anlam 69999 ışık"}));

        // one meaning longer than a record (UTF-16: 2 bytes a character), another at Excel's cap
        const QString longFile = Path("long.xls");
        // Row 0's memo is padded to 9000 characters, which is 18,000 bytes in UTF-16.
        ExportTable t = ManyRows(3, 9000);
        const auto base = t.row;
        t.row = [base](qsizetype r) {
            QVariantList cells = base(r);
            // Row 2's memo is 40,000 characters, more than the 32,767 a cell may hold.
            if (r == 2) cells[2] = QString(40000, QChar(u'ş'));
            return cells;
        };
        QVERIFY(WriteXls(t, longFile).ok());
        const QJsonObject l = Object(RunPython(kReadXls, {longFile}));
        const QList<QStringList> rows = ToRows(QJsonDocument(l["rows"].toArray()[0].toArray()));
        // rows[1] is data row 0, because rows[0] is the header. This sheet has four rows, so all
        // were returned.
        QCOMPARE(rows[1][2], ManyRows(3, 9000).row(0)[2].toString());
        // The overlong memo must come back cut to exactly 32,767 characters rather than rejected.
        QCOMPARE(rows[3][2], QString(32767, QChar(u'ş')));
    }

    void compoundDocumentStreams_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("shorter than the mini-stream cutoff") << 100;
        QTest::newRow("one sector over") << 4097;
        // With 512-byte sectors, each FAT sector maps 128 sectors, so 109 FAT sectors cover
        // 7,143,424 bytes. That is less than 8,388,608.
        QTest::newRow("beyond the header's 109 FAT sectors") << 8 * 1024 * 1024;
    }
    void compoundDocumentStreams() {
        QFETCH(int, size);
        QByteArray stream(size, '\0');
        // Seeding with the size makes each stream's bytes the same on every run.
        QRandomGenerator gen(size);
        for (int i = 0; i < size; ++i) stream[i] = char(gen.bounded(256));
        const QString file = Path(QString("cfb%1.bin").arg(size));
        QVERIFY(textfile::writeAtomically(file, CompoundDocument("Workbook", stream)).ok());
        const QJsonObject o = Object(RunPython(kReadStream, {file}));
        QByteArray expected = stream;
        // A stream under 4096 bytes is expected back zero-padded to 4096, so 100 reads as 4096
        // while 4097 stays 4097.
        if (expected.size() < 4096) expected.append(QByteArray(4096 - expected.size(), '\0'));
        QCOMPARE(o["size"].toInt(), int(expected.size()));
        QCOMPARE(o["sha"].toString(),
                 QString(QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex()));
    }

    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<int>("format");
        // Format values 1 to 6 are each run once, named by their file extension.
        for (int f = 1; f <= 6; ++f)
            QTest::newRow(qPrintable(FormatExtension(ExportFormat(f)))) << f;
    }
    void fullDiskLeavesTheOldFile() {
        QFETCH(int, format);
        // Mounting a 64 KiB tmpfs needs root, so other users skip the test.
        if (geteuid() != 0) QSKIP("mounting a small tmpfs needs root (CI runs as root)");
        const QString mnt = Path(QString("disk%1").arg(format));
        QDir().mkpath(mnt);
        RunTool("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mnt});
        int rc = -1;
        // mountpoint -q exits 0 only when the folder is really a mount. Otherwise the test skips,
        // because writes would land on the real disk.
        RunTool("mountpoint", {"-q", mnt}, &rc);
        if (rc != 0) QSKIP("cannot mount a tmpfs here");
        // The guard unmounts on every way out, including a failed QVERIFY that returns early.
        const auto unmount = qScopeGuard([&] { RunTool("umount", {mnt}); });
        const QString file = mnt + "/words" + FormatExtension(ExportFormat(format));
        QVERIFY(textfile::writeAtomically(file, "old").ok());
        // The test expects 6000 rows not to fit in 64 KiB in any format.
        const Status s = WriteExport(ExportFormat(format), ManyRows(6000), file);
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains(file), qPrintable(s.message()));
        QByteArray bytes;
        QVERIFY(textfile::readAll(file, &bytes).ok());
        // The failed export must leave the earlier file byte for byte.
        QCOMPARE(bytes, QByteArray("old"));
        // Hidden files are listed too, so a leftover temporary file from the write fails the test.
        QCOMPARE(QDir(mnt).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    }

    void missingFolderNamesTheFile() {
        const QString file = Path("no/such/folder/words.xlsx");
        for (int f = 1; f <= 6; ++f) {
            // The extension is appended to a name that already ends in .xlsx, for example
            // words.xlsx.pdf. Only the path matters here.
            const QString target = file + FormatExtension(ExportFormat(f));
            const Status s = WriteExport(ExportFormat(f), SmallTable(), target);
            QVERIFY(!s.ok());
            QVERIFY2(s.message().contains(target), qPrintable(s.message()));
        }
        // No export may create the missing folders.
        QVERIFY(!QFileInfo::exists(Path("no")));
    }
};

// Creates the application and runs every private slot of TestExport, including each data row.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
