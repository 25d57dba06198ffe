// The language table reader.
#include <QByteArray>
#include <cstdint>

#include "FuzzCheck.h"
#include "MemTable.h"
#include "TableFiles.h"

using namespace vorn;

// Arbitrary bytes are read as a language table and the read's status is ignored. So every row left
// behind, even by a failed read, must keep its ID, locale and sample sentence within 20, 30 and
// 200 characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    LanguageTable table;
    (void)ReadLanguageListText(table, bytes, QStringLiteral("LanguageList.txt"));
    for (int r = 0; r < table.rowCount(); ++r) {
        FUZZ_CHECK(table.text(r, u"ID").size() <= 20);
        FUZZ_CHECK(table.text(r, u"Locale").size() <= 30);
        FUZZ_CHECK(table.text(r, u"SampleSentence").size() <= 200);
        (void)table.localeOf(table.text(r, u"ID"));
    }
    return 0;
}
