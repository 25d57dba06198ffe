#pragma once

#include <QString>
#include <functional>

#include "WordSearch.h"

namespace vorn {

// ---- Teach search ---------------------------------------------------------------------------

// The words the teach search types, letter by letter, with three pauses after each: "peer",
// "allocate", "interesting", "mail", each followed by three zero bytes (39 bytes, positions 1..39).
inline constexpr char TeachText[] = "peer\0\0\0allocate\0\0\0interesting\0\0\0mail\0\0\0";
inline constexpr int TeachTextLength = 39;
static_assert(sizeof(TeachText) == TeachTextLength + 1);

// The part of the current word typed by step (1-based): from just after the last zero byte at
// or before step up to step. Empty for step 0, at a zero byte, or outside the text.
QString TeachTypedText(int step);
// True when a new word begins at step: step > 1, the character there is a letter and the one
// before it a zero byte.
bool TeachWordBegins(int step);

// ---- Type-ahead search ----------------------------------------------------------------------

// The grid's own type-ahead search on the Word column: given a text, the first row from the
// focused one down to the last, then from the first row down, whose word begins with the text
// ignoring letter case under the word's own case rules.
class TypeAheadSearch {
public:
    struct Row {
        QString text;
        CaseRules rules = CaseRules::General;
    };
    using TextAt = std::function<Row(int row)>;

    // Starts (or restarts) a search for text from row `from`; the found row or -1 (the search
    // stays active and keeps its text either way).
    int Search(const QString& text, int rowCount, int from, const TextAt& textAt);
    // The next match after `current`, downwards and wrapping; -1 when none.
    int Next(int rowCount, int current, const TextAt& textAt) const;
    void Cancel();
    bool Active() const { return active_; }
    const QString& Text() const { return text_; }

private:
    int find(int rowCount, int from, const TextAt& textAt) const;
    bool active_ = false;
    QString text_;
};

// ---- Clipboard watch ------------------------------------------------------------------------

// What the clipboard tick decides: the text to look up, if any. Holds ClipText and LastWord.
class ClipboardWatch {
public:
    struct Read {
        bool ok = false;      // false: the clipboard could not be read (ignored)
        bool secret = false;  // a password manager's content: never kept or looked up
        QString text;
        bool unchanged = false;  // nothing was copied since the last read: nothing to do
    };

    // One tick: updates ClipText from what was read and returns the text to look up with
    // pop-up ("" for none).
    QString Tick(const Read& read);
    // A look-up with pop-up remembers its text, whether it was found or not.
    void LookedUp(const QString& word) { LastWord = word; }

    QString ClipText;
    QString LastWord;
};

}  // namespace vorn
