/*
 * Derives the display of a focused word: red, blue and maroon marks on its meaning text, the
 * pieces a long meaning is laid out in with the marks cut to each piece, and the language side of
 * a word.
 */
#include "WordDisplay.h"

#include <algorithm>

namespace vorn {

QString LowerAsciiLetters(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return out;
}

namespace {
bool LowByteIsAlnum(QChar c) {
    // Only the low 8 bits are tested, so U+0141 (low byte 0x41) counts as a letter just as 'A'
    // does.
    const int b = c.unicode() & 0xFF;
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}
}  // namespace

int MakeRedBlue(QStringView w, QStringView t, int start, QList<TextMark>* marks) {
    if (start < 0 || start >= t.size()) return start + 1;
    const int n = int(std::min(w.size(), t.size() - start));
    int m = 0;
    while (m < n && w[m] == t[start + m]) ++m;
    // Example: w = "book" (half 2) against "bookshelf x" at 0: m = 4 > 2, so 0 to 3 are red, then
    // "shelf" is blue (4 to 8), and the search goes on at 9.
    if (m <= w.size() / 2) return start + m;
    marks->append({start, m, MarkColor::Red});
    start += m;
    int blue = 0;
    while (start + blue < t.size() && LowByteIsAlnum(t[start + blue])) ++blue;
    if (blue > 0) marks->append({start, blue, MarkColor::Blue});
    return start + blue;
}

QList<TextMark> FocusedWordMarks(QStringView name, QStringView memo) {
    QList<TextMark> marks;
    const QString t = LowerAsciiLetters(memo);
    const QString w = LowerAsciiLetters(name);
    if (!w.isEmpty()) {
        qsizetype p = 0;
        while (p < t.size()) {
            const qsizetype q = t.indexOf(w.front(), p);
            if (q < 0) break;
            // A match always shares at least its first character, so p moves on.
            p = MakeRedBlue(w, t, int(q), &marks);
        }
    }
    // Digits are looked for in memo as given; a digit inside a blue run gets its own maroon mark
    // too, appended after the red and blue ones.
    for (int i = 0; i < memo.size();) {
        if (memo[i] < u'0' || memo[i] > u'9') {
            ++i;
            continue;
        }
        int j = i;
        while (j < memo.size() && memo[j] >= u'0' && memo[j] <= u'9') ++j;
        marks.append({i, j - i, MarkColor::Maroon});
        i = j;
    }
    return marks;
}

qsizetype MeaningPieceEnd(QStringView text, qsizetype from, qsizetype piece) {
    from = std::clamp<qsizetype>(from, 0, text.size());
    piece = std::max<qsizetype>(piece, 2);
    if (text.size() - from <= piece) return text.size();
    const qsizetype lineEnd = text.mid(from, piece).lastIndexOf(u'\n');
    // Example: piece 10 and a newline at offset 7 of the slice: 7 >= 5, so the piece ends just
    // after it, at from + 8.
    if (lineEnd >= piece / 2) return from + lineEnd + 1;
    qsizetype end = from + piece;
    // More than piece characters remain, so text[end] is in range.
    if (text[end - 1].isHighSurrogate() && text[end].isLowSurrogate()) --end;
    return end;
}

QList<TextMark> MarksWithin(const QList<TextMark>& marks, qsizetype from, qsizetype to) {
    QList<TextMark> within;
    for (const TextMark& m : marks) {
        const qsizetype start = std::max<qsizetype>(m.start, from);
        const qsizetype end = std::min<qsizetype>(qsizetype(m.start) + m.length, to);
        if (start < end) within.append({int(start), int(end - start), m.color});
    }
    return within;
}

WordSide WordSideOf(QStringView translang, QStringView dictionaryName) {
    const QStringView w = translang.left(2);
    if (w == dictionaryName.left(2)) return WordSide::Primary;
    if (w == dictionaryName.mid(3, 2)) return WordSide::Secondary;
    return WordSide::Neither;
}

}  // namespace vorn
