// The dictionary table reader; a table read completely writes and reads back to the same values.
#include <QByteArray>
#include <cstdint>

#include "FuzzCheck.h"
#include "MemTable.h"
#include "TableFiles.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    LanguageTable langs;
    // The table read from input gets an empty language table; the read-back table below is made
    // without one.
    LexionListTable table(&langs);
    const Status s = ReadLexionListDat(table, bytes, QStringLiteral("LexiconList.dat"));
    // The status must match the table's own readComplete flag. Every value of every row is then
    // read, even after a failed read.
    FUZZ_CHECK(s.ok() == table.readComplete);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int f = 0; f < table.fields().size(); ++f) (void)table.value(r, f);
    QByteArray written;
    // The round trip runs only for a complete read that also writes without error.
    if (!s.ok() || !LexionListDatBytes(table, &written).ok()) return 0;
    LexionListTable back;
    FUZZ_CHECK(ReadLexionListDat(back, written, QStringLiteral("again.dat")).ok());
    FUZZ_CHECK(back.rowCount() == table.rowCount());
    // Only the stored fields must come back equal after writing and reading.
    for (int r = 0; r < table.rowCount(); ++r)
        for (int f : table.storedFields()) FUZZ_CHECK(back.value(r, f) == table.value(r, f));
    return 0;
}
