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
    // The span covers every word the reported range touches. A range that touches none (it
    // lies in blanks) goes to the word before it (the second word espeak-ng reads for an emoji),
    // except right after a word that ends in a full stop: after an abbreviation ("Dr. smith")
    // espeak-ng reports the next word one position early, in the blank. At the start of the
    // text it goes to the first word. Returns a zero-length span when the text has no word.
    Span snapWord(int cp, int length) const;

    // A word event's span grown over the words that espeak-ng read within that event: every
    // word with a letter or digit that starts after it and before code point boundCp (the
    // position of the engine's next word, clause or sentence event; 0 or less: the end of the
    // text). espeak-ng reads "in the" of "in the U.S.A." as one word with one event.
    Span extendWord(Span span, int boundCp) const;

    // The sentence espeak-ng starts at code point cp (1-based) and ends where its next sentence
    // starts (code point nextCp; 0 or less: the end of the text): from the first non-blank at
    // or after cp, without the blanks before nextCp. Where sentences end is the engine's choice
    // ("Dr. Smith" ends one, "approx. ten" does not), so the text is not split here.
    Span sentenceBetween(int cp, int nextCp) const;
private:
    QString m_text;
    QList<int> m_cpStart;  // UTF-16 index of each code point, plus the text length at the end
    struct Word {
        int start, end;  // [start, end) in UTF-16 units
    };
    QList<Word> m_words;
};

}  // namespace vorn
