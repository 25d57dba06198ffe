// The dictd import: the first two bytes give the length of the index part, the rest is the
// dictionary text (plain or gzip).
#include <QByteArray>
#include <cstdint>

#include "DictdImport.h"
#include "FuzzCheck.h"
#include "LexiconText.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t split = std::min(size - 2, size_t(data[0] | data[1] << 8));
    const QByteArray index(reinterpret_cast<const char*>(data + 2), qsizetype(split));
    const QByteArray dict(reinterpret_cast<const char*>(data + 2 + split), qsizetype(size - 2 - split));
    TSozcukList list;
    DictdImportReport report;
    if (!ImportDictdBytes(index, dict, "x.index", "x.dict", "en2tr", list, &report).ok()) return 0;
    QByteArray written;
    FUZZ_CHECK(LexiconTextBytes(list, &written).ok());  // the import only makes code page 1254 text
    TSozcukList back;
    FUZZ_CHECK(LoadLexiconBytes(back, written, "en2tr.txt", Full).ok());
    return 0;
}
