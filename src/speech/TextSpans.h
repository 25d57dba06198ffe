#pragma once

#include <QList>
#include <QString>

namespace vorn {

// Character positions in a spoken text. espeak-ng reports positions as 1-based code points of
// the text it was given; listeners get 0-based UTF-16 positions (QString indices) in the text
// as the caller gave it.
class TextSpans {
public:
    struct Span {
        int start = 0;   // 0-based UTF-16 index
        int length = 0;  // UTF-16 units
        bool operator==(const Span&) const = default;
    };

    explicit TextSpans(const QString& text);

    const QString& text() const { return m_text; }

    // The text as it is handed to espeak-ng: every control character but tab, line feed and
    // carriage return becomes a blank (NUL would end the text early, the others are read out
    // as odd words). One code point stays one code point, so positions do not move.
    QString speakable() const;

    // 0-based UTF-16 index of the 1-based code point position cp, clamped to the text.
    int indexOfCodePoint(int cp) const;

    // A word reported at code point cp (1-based) with length code points, snapped to the
    // words of the text: a word is a run without blanks, less the punctuation at its ends
    // (quotes, brackets, commas, full stops ...); a run of punctuation alone is a word too.
    // The span covers every word the reported range touches; a range that touches none (it
    // lies in blanks) goes to the word before it, or the next one at the start of the text.
    // Returns a zero-length span when the text has no word at all.
    Span snapWord(int cp, int length) const;

    // The sentence starting at code point cp (1-based): from the first word at or after that
    // position up to and including its end mark (. ! ? followed by closing quotes or brackets,
    // then a blank or the end), or up to a blank line, or to the end of the text; trailing
    // blanks are not part of it. A full stop inside a word ("12.5") and an ellipsis do not end a
    // sentence.
    Span sentenceAt(int cp) const;

private:
    QString m_text;
    QList<int> m_cpStart;  // UTF-16 index of each code point, plus the text length at the end
    struct Word {
        int start, end;  // [start, end) in UTF-16 units
    };
    QList<Word> m_words;
};

}  // namespace vorn
