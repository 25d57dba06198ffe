// The word-file reader in both modes, and the writer on what it read: a partly read file is
// written back with its unread lines unchanged, and what was written reads back the same.
#include <QByteArray>
#include <cstdint>

#include "FuzzCheck.h"
#include "LexiconText.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] & 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    TSozcukList list;
    const Status s = LoadLexiconBytes(list, bytes, QStringLiteral("w.txt"), mode);
    FUZZ_CHECK(s.ok() == (list.ReadState == LexiconReadState::Complete));
    QByteArray written;
    if (!LexiconTextBytes(list, &written).ok()) return 0;
    FUZZ_CHECK(written.endsWith(list.UnreadTail));
    if (mode == Full && s.ok()) {
        TSozcukList back;
        FUZZ_CHECK(LoadLexiconBytes(back, written, QStringLiteral("w.txt"), Full).ok());
        FUZZ_CHECK(back.Count() == list.Count());
        for (int i = 0; i < list.Count(); ++i) {
            FUZZ_CHECK(back.Items(i)->KEZ == list.Items(i)->KEZ);
            FUZZ_CHECK(back.Items(i)->REVISED == list.Items(i)->REVISED);
        }
    }
    return 0;
}
