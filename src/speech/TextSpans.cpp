/*
 * Maps espeak-ng's 1-based code point positions to QString spans of the original text. The
 * constructor builds two tables once: the UTF-16 start of each code point, and the sorted word
 * ranges with edge punctuation trimmed off. The queries then only read these tables and m_text.
 * Each position goes through indexOfCodePoint, so every query clamps out-of-range positions.
 */
#include "TextSpans.h"

#include <algorithm>

namespace vorn {

namespace {

bool isEdgePunctuation(QChar c) {
    static const QString kEdge = QStringLiteral(".,;:!?…\"'()[]{}«»“”‘’„‚‹›¿¡`-–—/\\");
    return kEdge.contains(c);
}

}  // namespace

TextSpans::TextSpans(const QString& text) : m_text(text) {
    const int n = int(text.size());
    m_cpStart.reserve(n + 1);
    for (int i = 0; i < n;) {
        m_cpStart.append(i);
        // A surrogate pair counts as one code point; an unpaired surrogate counts as one on its
        // own. For "a😀b" this gives starts 0, 1, 3.
        i += (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
    }
    // The trailing text length lets the code point one past the last map to the end. For "a😀b" the
    // table is [0, 1, 3, 4], and code point 4 maps to index 3.
    m_cpStart.append(n);

    for (int i = 0; i < n;) {
        while (i < n && text[i].isSpace()) ++i;
        if (i >= n) break;
        int end = i;
        while (end < n && !text[end].isSpace()) ++end;
        int a = i, b = end;
        while (a < b && isEdgePunctuation(text[a])) ++a;
        while (b > a && isEdgePunctuation(text[b - 1])) --b;
        // For a run such as "--", trimming would leave nothing, so the whole run is kept.
        if (a == b) a = i, b = end;  // punctuation alone stays a word
        // Words are appended left to right and never overlap, so they are sorted by both start and
        // end, which the binary search in snapWord needs.
        m_words.append({a, b});
        i = end;
    }
}

QString TextSpans::speakable() const {
    QString s = m_text;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u <= 0x9F))
            c = u' ';
    }
    return s;
}

int TextSpans::indexOfCodePoint(int cp) const {
    // Code point 0 or less gives index 0; any position past the end gives the text length.
    const int i = std::clamp(cp - 1, 0, int(m_cpStart.size()) - 1);
    return m_cpStart[i];
}

TextSpans::Span TextSpans::snapWord(int cp, int length) const {
    const int s = indexOfCodePoint(cp);
    // e is at least s + 1, so a zero or negative length still touches the character at s.
    const int e = std::max(indexOfCodePoint(cp + std::max(length, 0)), s + 1);
    if (m_words.isEmpty()) return {s, 0};
    // First word ending after s.
    auto first = std::upper_bound(m_words.begin(), m_words.end(), s,
                                  [](int pos, const Word& w) { return pos < w.end; });
    auto last = first;
    while (last != m_words.end() && last->start < e) ++last;
    if (last != first) return {first->start, std::prev(last)->end - first->start};
    // The range touches no word: the word before it, or else the next one.
    auto pick = first;
    if (first != m_words.begin()) {
        const Word& before = *std::prev(first);
        // With "Dr. smith" and a range in the blank at index 3, first is "smith" and "Dr" ends at
        // 2, before the '.'. That counts as an abbreviation, so pick stays on "smith".
        const bool abbreviation = before.end < m_text.size() && m_text[before.end] == u'.';
        // Past the last word there is no next word, so the previous one is taken even after a full
        // stop. When first is the first word, pick stays on it.
        if (!abbreviation || first == m_words.end()) pick = std::prev(first);
    }
    return {pick->start, pick->end - pick->start};
}

TextSpans::Span TextSpans::extendWord(Span span, int boundCp) const {
    const int bound = boundCp > 0 ? indexOfCodePoint(boundCp) : int(m_text.size());
    int end = span.start + span.length;
    for (const Word& w : m_words) {
        // This skips the span's own word and any word starting before the current end.
        if (w.start < end) continue;
        if (w.start >= bound) break;
        const bool spoken = std::any_of(m_text.begin() + w.start, m_text.begin() + w.end,
                                        [](QChar c) { return c.isLetterOrNumber(); });
        // Punctuation-only runs are passed over without stopping the growth, so a later spoken
        // word still extends the span past them.
        if (spoken) end = w.end;
    }
    return {span.start, end - span.start};
}

TextSpans::Span TextSpans::sentenceBetween(int cp, int nextCp) const {
    const int n = int(m_text.size());
    int start = indexOfCodePoint(cp);
    while (start < n && m_text[start].isSpace()) ++start;
    // end is never before start, so the length is never negative; a cp at the text end gives a
    // zero-length span.
    int end = nextCp > 0 ? std::max(indexOfCodePoint(nextCp), start) : n;
    while (end > start && m_text[end - 1].isSpace()) --end;
    return {start, end - start};
}

}  // namespace vorn
