#pragma once

#include <QByteArray>
#include <QString>

#include "MemTable.h"
#include "Status.h"

namespace vorn {

// The dictionary table file LexiconList.dat: a binary snapshot of the table's stored fields.
//   "Ver" + format version (8-byte double, 1.91)   (absent in the older form)
//   int32 field count F, then F descriptors: int32 size, int16 type (1 string, 5 boolean),
//   int16 name length counting a terminating zero, the name, the zero;
//   then records until the end of the file, one value per descriptor:
//   string: presence byte, and when 1: int32 byte count n and n bytes of cp1254 text;
//   boolean: presence byte, then always 2 bytes (1 true, 0 false).
// Integers are little-endian.
//
// Reading replaces the table's rows. Descriptors naming no field of the table are read and their
// values skipped; strings longer than their field are cut. An error names the file and the byte
// offset; the rows read before it stay and the table is marked as not completely read.
Status ReadLexionListDat(MemTable& table, QByteArrayView data, const QString& fileName);
Status LoadLexionListDat(MemTable& table, const QString& fileName);

// The file bytes of the table's stored fields, version 1.91. Fails, naming the row and the
// field, when a value holds a character code page 1254 cannot hold.
Status LexionListDatBytes(const MemTable& table, QByteArray* out);
// Replaces the file atomically. Refuses a table whose reading stopped at an error, and a file
// changed by someone else since it was read (code ChangedOnDisk) unless overwriteChanged.
Status SaveLexionListDat(const MemTable& table, const QString& fileName,
                         bool overwriteChanged = false);

// The language table file LanguageList.txt: tab-separated cp1254 text; the first line names the
// columns (matched with the table's stored fields ignoring case; other columns are skipped);
// every further non-empty line is one row. Reading empties the table first.
Status ReadLanguageListText(MemTable& table, QByteArrayView data, const QString& fileName);
Status LoadLanguageList(MemTable& table, const QString& fileName);

}  // namespace vorn
