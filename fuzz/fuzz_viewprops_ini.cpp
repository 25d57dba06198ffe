// The view file reader: what it reads writes back to a file that reads the same, the typed
// values stay in their ranges, and no hidden-columns value hides a whole grid.
#include <QByteArray>
#include <cstdint>

#include "FuzzCheck.h"
#include "ViewStore.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ViewProps props;
    if (!ParseViewProps(bytes, QStringLiteral("ViewProps.ini"), &props)) {
        FUZZ_CHECK(props.isEmpty());
        return 0;
    }
    for (const ViewProps::Section& s : props.sections()) {
        for (const auto& [key, text] : s.values) {
            FUZZ_CHECK(props.value(s.name, key) != nullptr);
            if (const auto v = ViewIntValue(text, -100, 5000)) FUZZ_CHECK(*v >= -100 && *v <= 5000);
            if (const auto b = ViewBoolValue(text)) FUZZ_CHECK(ViewBoolValue(ViewBoolText(*b)) == b);
            if (const auto raw = ViewBytesValue(text)) FUZZ_CHECK(ViewBytesValue(ViewBytesText(*raw)) == raw);
            // A grid of 11 columns always keeps one shown.
            if (const auto hidden = ViewHiddenColumnsValue(text, 11)) {
                bool shown = false;
                for (int c = 0; c < 11; ++c) shown |= !hidden->contains(c);
                FUZZ_CHECK(shown);
            }
        }
    }
    ViewProps back;
    FUZZ_CHECK(ParseViewProps(ViewPropsBytes(props), QStringLiteral("again"), &back).ok());
    FUZZ_CHECK(back == props);
    return 0;
}
