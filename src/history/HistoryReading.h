#pragma once

#include <QString>
#include <QStringList>

namespace vorn {

// The timed reading of the history: at each tick the next word of the list is brought up in the
// word grid and read, unless it was revised more often than the limit; such words are passed over
// within the same tick. Every list word is taken once per pass, and the position always moves on:
// a word that no grid row matches is passed over (it takes its tick, so the window can say so),
// and recording a word never sends the walk back to a word already taken. The window runs the
// ticks; the stepping lives here.

// What a tick needs of the window.
class THistReadHost {
public:
    virtual ~THistReadHost() = default;
    // Words of the list read from.
    virtual int ListCount() const = 0;
    virtual QString ListWord(int pos) const = 0;
    // Selects the list word at pos and focuses the grid row that best matches it, an exact match
    // first (as a click on the word does). False when no row matches: the focused row stays.
    virtual bool FocusListWord(int pos) = 0;
    // The focused word and its REVISED.
    virtual QString FocusedWord() const = 0;
    virtual int FocusedRevised() const = 0;
    // Reads the focused word as the readCount-th of the session, found for the list word at pos:
    // REVISED + 1, the counter label, speaking and recording (which may add the focused word to
    // the list, above or below pos).
    virtual void ReadFocused(int pos, int readCount) = 0;
    // The list word at pos has no row in the grid: it is passed over, and the window says so.
    virtual void NoRow(int pos) = 0;
};

// The session's counters.
struct THistReadSession {
    int FReadCount = 0;    // words read so far
    int FReadTotal = 30;   // the session ends when FReadCount reaches it
    int FReadStep = 3;     // list positions from one word to the next, at least 1
    int FReadRevised = 3;  // a word is read only while its REVISED is at most this
    int FReadNext = 0;     // list position of the word for the next tick
    // The user chose a word of the list since the last session started (a click, the keys, the
    // navigator); words selected by look-ups and by the session itself do not count.
    bool FUserPicked = false;
    // Words this session's recordings added to the list: read already, they are passed over
    // where they stand.
    QStringList FAdded;

    // A new session starts at the top of the list, or at selected (the list's selected position)
    // when the user chose that word since the last session.
    void Start(int total, int step, int revisedLimit, int selected);
};

enum class HistTick { Wait, End };

// One tick: reads at most one word and says whether the session waits for the next tick or
// ends. A position that no longer names a word of the list (the list changed under the session)
// ends it.
HistTick HistReadTick(THistReadSession& s, THistReadHost& host);

// The counter label during a session: "5 / 120   [ tot. read : 2 ]" (position counted from 1).
QString HistReadSayText(int pos, int listCount, int readCount);

// The step that spreads a session of total words over a list of listCount words, within 1..100.
int SpreadStep(int listCount, int total);

}  // namespace vorn
