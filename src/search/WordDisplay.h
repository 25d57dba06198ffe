#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace vorn {

// The text with only the letters A to Z made lower case; every other character stays.
QString LowerAsciiLetters(QStringView text);

// A coloured run of characters of the meaning text (0-based start).
enum class MarkColor { Red, Blue, Maroon };
struct TextMark {
    int start = 0;
    int length = 0;
    MarkColor color = MarkColor::Red;
    bool operator==(const TextMark&) const = default;
};

// Colours one match of the head word w in the meaning text t, starting at start (0-based, the
// position of a character equal to w's first one). The characters that w and t share from
// there on are red when there are more than half as many as w has (integer half); the letters
// and digits right after a red run (tested on the low byte of each character, as the meaning
// text always was) are blue. Returns where the search for the next match goes on: just after
// the coloured characters, or after the shared ones when nothing was coloured.
int MakeRedBlue(QStringView w, QStringView t, int start, QList<TextMark>* marks);

// The marking of the focused word's display: the head word (lower-cased A to Z) searched in
// the lower-cased meaning text, red and blue runs from MakeRedBlue, then every digit 0 to 9
// of the meaning text maroon. An empty head word marks only the digits.
QList<TextMark> FocusedWordMarks(QStringView name, QStringView memo);

// A long meaning is laid out in pieces: the first when the word is focused, each next one when
// the reader reaches the end of what is shown. MeaningPieceEnd gives where the piece that starts
// at from ends: the whole rest when it is at most piece characters long, else at a line end in
// the second half of the piece where there is one, else after piece characters (never between
// the two halves of a surrogate pair).
inline constexpr qsizetype kMeaningPiece = 40000;
qsizetype MeaningPieceEnd(QStringView text, qsizetype from, qsizetype piece = kMeaningPiece);

// The marks that fall into [from, to), cut to it.
QList<TextMark> MarksWithin(const QList<TextMark>& marks, qsizetype from, qsizetype to);

// Which of the open dictionary's languages a word belongs to: its direction code's first two
// characters against the dictionary name's first two (primary) or its fourth and fifth
// (secondary).
enum class WordSide { Primary, Secondary, Neither };
WordSide WordSideOf(QStringView translang, QStringView dictionaryName);

}  // namespace vorn
