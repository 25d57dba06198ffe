// The Excel 97-2003 workbook: BIFF8 records in the "Workbook" stream of a compound document.
// The workbook globals (fonts, formats, cell styles, sheet list, shared strings) come first,
// then one worksheet per 65535 rows with a bold frozen header row and the grid's column widths.
#include <QHash>
#include <QtEndian>

#include "CompoundFile.h"
#include "ExportTable.h"
#include "SheetLayout.h"
#include "TextFile.h"

namespace vorn::exporting {
namespace {

// The most data bytes a BIFF8 record may carry; longer data continues in CONTINUE records.
constexpr qsizetype kMaxRecordData = 8224;

enum : quint16 {
    rtBof = 0x0809, rtEof = 0x000A, rtCodePage = 0x0042, rtWindow1 = 0x003D, rtDateMode = 0x0022,
    rtFont = 0x0031, rtFormat = 0x041E, rtXf = 0x00E0, rtStyle = 0x0293, rtBoundSheet = 0x0085,
    rtSst = 0x00FC, rtContinue = 0x003C, rtExtSst = 0x00FF, rtColInfo = 0x007D,
    rtDimensions = 0x0200, rtLabelSst = 0x00FD, rtNumber = 0x0203, rtBoolErr = 0x0205,
    rtWindow2 = 0x023E, rtPane = 0x0041,
};

// Cell styles (XF indexes) after the fifteen style XFs and the default cell XF 15.
enum : quint16 { xfDefault = 15, xfDate = 16, xfDateTime = 17, xfHeader = 18 };
constexpr quint16 kFmtDate = 164, kFmtDateTime = 165;  // the first custom number formats

// Appends values in little-endian order. latin1 copies the text's bytes without a terminator.
class Bytes {
public:
    QByteArray b;
    Bytes& u8(quint8 v) { b.append(char(v)); return *this; }
    Bytes& u16(quint16 v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); return *this; }
    Bytes& u32(quint32 v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); return *this; }
    Bytes& f64(double v) { char x[8]; qToLittleEndian(v, x); b.append(x, 8); return *this; }
    Bytes& utf16(QStringView s) { for (QChar c : s) u16(c.unicode()); return *this; }
    Bytes& latin1(const char* s) { b.append(s); return *this; }
};

// Writes a 4-byte header of type and data length, then the data. Every caller in this file keeps
// the data within kMaxRecordData, and the shared strings split their own.
void Record(QByteArray& stream, quint16 type, const QByteArray& data) {
    Bytes h;
    h.u16(type).u16(quint16(data.size()));
    stream += h.b;
    stream += data;
}

// BIFF8 version 0x0600; this file writes globals with type 0x0005 and worksheets with 0x0010.
QByteArray Bof(quint16 type) {
    return Bytes().u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(6).b;
}

// Height 200 in twentieths of a point (10 pt), weight 700 for bold or 400, then the 5-character
// name "Arial" in 8-bit characters.
QByteArray Font(bool bold) {
    // Flag bit 0 repeats the weight for readers of the older versions' bold flag.
    return Bytes().u16(200).u16(bold ? 1 : 0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(2).u8(0)
        .u8(0).u8(5).u8(0).latin1("Arial").b;
}

// A custom number format: its index, its character count, 0 for 8-bit characters, then the code.
QByteArray Format(quint16 index, const char* code) {
    return Bytes().u16(index).u16(quint16(qstrlen(code))).u8(0).latin1(code).b;
}

QByteArray Xf(quint16 font, quint16 format, bool style, quint8 used) {
    return Bytes().u16(font).u16(format).u16(style ? 0xFFF5 : 0x0001).u8(0x20).u8(0).u8(0)
        .u8(used).u32(0).u32(0).u16(0x20C0).b;
}

// The shared string table, cut into SST and CONTINUE records, and its index EXTSST.
class SharedStrings {
public:
    // Every call counts as a reference, duplicates included, for the SST's total. Only the first
    // sight of a string gives it a new index, in order from 0.
    quint32 Index(const QString& s) {
        ++refs_;
        auto it = index_.constFind(s);
        if (it != index_.cend()) return *it;
        const quint32 i = quint32(strings_.size());
        index_.insert(s, i);
        strings_ << s;
        return i;
    }

    // The SST header carries the reference count and the unique count, then each string as a
    // character count, flag 1 (UTF-16) and its characters. EXTSST holds one entry per bucket of
    // perBucket strings, at least 8: the first string's absolute stream offset and its offset
    // within its record. 3000 strings give (3000 + 127) / 128 = 23 per bucket.
    void WriteTo(QByteArray& stream) const {
        const quint16 perBucket = quint16(std::max<qsizetype>(8, (strings_.size() + 127) / 128));
        Bytes ext;
        ext.u16(perBucket);
        Bytes body;
        body.u32(refs_).u32(quint32(strings_.size()));
        quint16 type = rtSst;
        const auto flush = [&] {
            Record(stream, type, body.b);
            body.b.clear();
            type = rtContinue;
        };
        for (qsizetype i = 0; i < strings_.size(); ++i) {
            const QString& s = strings_[i];
            // A new CONTINUE starts when a string's 3-byte header plus one character would not
            // fit, so no header is split across records.
            if (body.b.size() + 3 + 2 > kMaxRecordData) flush();
            if (i % perBucket == 0)
                ext.u32(quint32(stream.size() + 4 + body.b.size())).u16(quint16(4 + body.b.size())).u16(0);
            body.u16(quint16(s.size())).u8(1);  // UTF-16 characters
            qsizetype done = 0;
            while (done < s.size()) {
                // Room is counted in whole UTF-16 units, so no unit is split between records; with
                // one byte left, room is 0 and the record is flushed.
                qsizetype room = (kMaxRecordData - body.b.size()) / 2;
                if (room == 0) {
                    flush();
                    body.u8(1);  // a string continued in the next record repeats its flags
                    room = (kMaxRecordData - 1) / 2;
                }
                const qsizetype n = std::min(room, s.size() - done);
                body.utf16(QStringView(s).mid(done, n));
                done += n;
            }
        }
        flush();
        Record(stream, rtExtSst, ext.b);
    }

private:
    QHash<QString, quint32> index_;
    QStringList strings_;
    quint32 refs_ = 0;
};

// The Excel date serial of a moment (Excel counts a 29 February 1900 that never was).
double ExcelSerial(TDateTime d) { return d < 61 ? d - 1 : d; }

}  // namespace

// Sheets are built first because their labels fill the shared string table, which the globals
// hold. The globals are written next, with each BOUNDSHEET offset patched once the sheets' place
// in the stream is known.
Status WriteXls(const ExportTable& table, const QString& path, const Progress& progress) {
    const qsizetype columns = table.columns.size();
    if (columns > 256)
        return Status::Fail(QStringLiteral("Cannot write %1: an Excel 97-2003 sheet holds at most "
                                           "256 columns, the table has %2")
                                .arg(path)
                                .arg(columns));
    SharedStrings sst;
    const SheetLayout layout(table.rowCount, kXlsMaxRows);
    QList<QByteArray> sheets;
    ProgressTicker ticker(progress, table.rowCount);
    for (int s = 0; s < layout.Sheets(); ++s) {
        QByteArray sheet;
        Record(sheet, rtBof, Bof(0x0010));
        for (qsizetype c = 0; c < columns; ++c) {
            const double chars = ColumnWidthInCharacters(table.columns[c].width);
            // Width in 1/256 of a character, rounded and kept within 16 bits. 75 pixels give (75 −
            // 5) / 7 = 10 characters, which is 2560.
            const quint16 width = quint16(std::clamp(chars * 256.0 + 0.5, 0.0, 65535.0));
            Record(sheet, rtColInfo,
                   Bytes().u16(quint16(c)).u16(quint16(c)).u16(width).u16(xfDefault).u16(0).u16(0).b);
        }
        // The heading row plus this sheet's data rows; DIMENSIONS takes the row and column ends as
        // one past the last.
        const qsizetype rows = layout.EndRow(s) - layout.FirstRow(s) + 1;
        Record(sheet, rtDimensions,
               Bytes().u32(0).u32(quint32(rows)).u16(0).u16(quint16(columns)).u16(0).b);
        const auto label = [&](quint16 row, quint16 col, quint16 xf, const QString& text) {
            // An empty text writes no cell, so it never enters the shared strings.
            if (!text.isEmpty())
                Record(sheet, rtLabelSst, Bytes().u16(row).u16(col).u16(xf).u32(sst.Index(text)).b);
        };
        for (qsizetype c = 0; c < columns; ++c) label(0, quint16(c), xfHeader, table.columns[c].header);
        for (qsizetype r = layout.FirstRow(s); r < layout.EndRow(s); ++r) {
            // Row 0 is the heading, so data starts at 1. With 65535 data rows per sheet, the last
            // row index is 65535, which still fits 16 bits.
            const quint16 row = quint16(r - layout.FirstRow(s) + 1);
            const QVariantList cells = table.row(r);
            for (qsizetype c = 0; c < columns; ++c) {
                const QVariant v = cells.value(c);
                if (v.isNull()) continue;
                const quint16 col = quint16(c);
                switch (table.columns[c].kind) {
                    case CellKind::Text: label(row, col, xfDefault, ExcelText(v.toString())); break;
                    case CellKind::Integer:
                        Record(sheet, rtNumber,
                               Bytes().u16(row).u16(col).u16(xfDefault).f64(double(v.toLongLong())).b);
                        break;
                    case CellKind::Boolean:
                        Record(sheet, rtBoolErr,
                               Bytes().u16(row).u16(col).u16(xfDefault).u8(v.toBool()).u8(0).b);
                        break;
                    case CellKind::Date: {
                        TDateTime d = 0;
                        if (!CellDate(v, &d)) break;
                        // A date before 1900 has no serial in the 1900 date system, so it is
                        // written as its display text.
                        if (DecodeDateTime(d).year < 1900) {
                            label(row, col, xfDefault, DateTimeToStr(d));
                            break;
                        }
                        // A time of exactly midnight is shown with the date-only format.
                        const quint16 xf = IsMidnight(d) ? xfDate : xfDateTime;
                        Record(sheet, rtNumber, Bytes().u16(row).u16(col).u16(xf).f64(ExcelSerial(d)).b);
                        break;
                    }
                }
            }
            ticker.Row(r + 1);
        }
        // Frozen first row: shown grid, headings, zeros, selected sheet.
        Record(sheet, rtWindow2,
               Bytes().u16(0x07BE).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0).b);
        Record(sheet, rtPane, Bytes().u16(0).u16(1).u16(1).u16(0).u8(2).u8(0).b);
        Record(sheet, rtEof, {});
        sheets << sheet;
    }

    QByteArray globals;
    Record(globals, rtBof, Bof(0x0005));
    // Code page 1200 marks the workbook's strings as UTF-16.
    Record(globals, rtCodePage, Bytes().u16(1200).b);
    Record(globals, rtWindow1,
           Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258).b);
    // 0 selects the 1900 date system that ExcelSerial counts in.
    Record(globals, rtDateMode, Bytes().u16(0).b);
    for (int i = 0; i < 4; ++i) Record(globals, rtFont, Font(false));
    Record(globals, rtFont, Font(true));  // font index 5 (there is no index 4)
    Record(globals, rtFormat, Format(kFmtDate, kDateFormat));
    Record(globals, rtFormat, Format(kFmtDateTime, kDateTimeFormat));
    // An XF's index is its position, so the order fixes the indexes: 15 style XFs (0–14), then the
    // cell XFs 15–18 named in the enum, the heading's using bold font 5.
    Record(globals, rtXf, Xf(0, 0, true, 0));
    for (quint16 i = 1; i < 15; ++i) Record(globals, rtXf, Xf(i <= 2 ? 1 : i <= 4 ? 2 : 0, 0, true, 0xF4));
    Record(globals, rtXf, Xf(0, 0, false, 0));
    Record(globals, rtXf, Xf(0, kFmtDate, false, 0x04));
    Record(globals, rtXf, Xf(0, kFmtDateTime, false, 0x04));
    Record(globals, rtXf, Xf(5, 0, false, 0x08));
    // The built-in flag 0x8000 with XF index 0 ties one built-in style to style XF 0.
    Record(globals, rtStyle, Bytes().u16(0x8000).u8(0).u8(0xFF).b);
    QList<qsizetype> sheetOffsets;  // where each sheet's stream position is patched in
    for (int s = 0; s < sheets.size(); ++s) {
        const QString name = SheetLayout::SheetName(s);
        // Plus 4 skips the record header to reach the stream-position field, written as 0 for now.
        sheetOffsets << globals.size() + 4;
        // The sheet name is written with its character count and flag 1 for UTF-16.
        Record(globals, rtBoundSheet, Bytes().u32(0).u8(0).u8(0).u8(quint8(name.size())).u8(1).utf16(name).b);
    }
    sst.WriteTo(globals);
    Record(globals, rtEof, {});

    QByteArray stream = globals;
    for (int s = 0; s < sheets.size(); ++s) {
        // Each sheet's BOF offset is its position in the final stream, patched into its BOUNDSHEET
        // before the sheet is appended.
        qToLittleEndian(quint32(stream.size()), stream.data() + sheetOffsets[s]);
        stream += sheets[s];
    }
    // Releases the sheets' copies before the compound document is built.
    sheets.clear();
    return textfile::writeAtomically(path, CompoundDocument(QStringLiteral("Workbook"), std::move(stream)));
}

}  // namespace vorn::exporting
