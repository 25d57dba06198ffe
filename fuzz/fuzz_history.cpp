// The history file reader: what it reads writes back to a file that reads the same.
#include <QByteArray>
#include <cstdint>

#include "FuzzCheck.h"
#include "HistoryFile.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList words = ReadHistoryBytes(bytes);
    FUZZ_CHECK(ReadHistoryBytes(HistoryBytes(words)) == words);
    return 0;
}
