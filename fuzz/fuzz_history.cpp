// The history file reader: what it reads writes back to a file that reads the same, and what
// follows a NUL (not read) is written back unchanged.
#include <QByteArray>
#include <cstdint>

#include "FuzzCheck.h"
#include "HistoryFile.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray tail, tailBack;
    const QStringList words = ReadHistoryBytes(bytes, &tail);
    FUZZ_CHECK(ReadHistoryBytes(HistoryBytes(words, tail), &tailBack) == words);
    FUZZ_CHECK(tailBack == tail);
    return 0;
}
