#include "Lookup.h"

#include "QivSozlUtils.h"

namespace vorn {

QString TeachTypedText(int step) {
    if (step <= 0 || step > TeachTextLength || TeachText[step - 1] == '\0') return {};
    int start = step;
    while (start > 1 && TeachText[start - 2] != '\0') --start;
    return QString::fromLatin1(TeachText + start - 1, step - start + 1);
}

bool TeachWordBegins(int step) {
    return step > 1 && step <= TeachTextLength && TeachText[step - 1] != '\0' &&
           TeachText[step - 2] == '\0';
}

int TypeAheadSearch::Search(const QString& text, int rowCount, int from, const TextAt& textAt) {
    active_ = true;
    text_ = text;
    return find(rowCount, from, textAt);
}

int TypeAheadSearch::Next(int rowCount, int current, const TextAt& textAt) const {
    if (!active_ || rowCount <= 0) return -1;
    const int found = find(rowCount, (current + 1) % rowCount, textAt);
    return found;
}

void TypeAheadSearch::Cancel() {
    active_ = false;
    text_.clear();
}

int TypeAheadSearch::find(int rowCount, int from, const TextAt& textAt) const {
    if (rowCount <= 0) return -1;
    if (from < 0 || from >= rowCount) from = 0;
    // The typed text's key under each rules, made once per search.
    const QString keys[2] = {UpperKey(text_, CaseRules::General),
                             UpperKey(text_, CaseRules::Turkish)};
    for (int k = 0; k < rowCount; ++k) {
        const int row = (from + k) % rowCount;
        const Row r = textAt(row);
        const QString& key = keys[int(r.rules)];
        // A letter upper-cases to at most three: three times the typed length is enough.
        if (UpperKey(QStringView(r.text).left(3 * text_.size()), r.rules).startsWith(key))
            return row;
    }
    return -1;
}

QString ClipboardWatch::Tick(const Read& read) {
    // Errors are ignored; secrets are never kept; an unchanged clipboard was decided on before.
    if (!read.ok || read.secret || read.unchanged) return {};
    ClipText = PrepareClipText(read.text);
    if (ClipText.isEmpty() || ClipText == LastWord) return {};
    return ClipText;
}

}  // namespace vorn
