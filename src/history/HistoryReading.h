#pragma once

#include <QString>

namespace vorn {

// The timed reading of the history: at each tick the next word of the list is brought up in the
// word grid and read, unless it was revised more often than the limit; such words are passed over
// within the same tick. The window runs the ticks; the stepping lives here.

// What a tick needs of the window.
class THistReadHost {
public:
    virtual ~THistReadHost() = default;
    // Words of the list read from.
    virtual int ListCount() const = 0;
    // Selects the list word at pos and focuses the grid row that word begins (the focused row
    // stays when none does). False when no word is focused afterwards.
    virtual bool FocusListWord(int pos) = 0;
    // REVISED of the focused word.
    virtual int FocusedRevised() const = 0;
    // Reads the focused word as the readCount-th of the session, found at list position pos:
    // REVISED + 1, the counter label, speaking and recording (which may move the selection).
    virtual void ReadFocused(int pos, int readCount) = 0;
    // The list's selected position; -1 for none.
    virtual int SelectedPosition() const = 0;
};

// The session's counters.
struct THistReadSession {
    int FReadCount = 0;    // words read so far
    int FReadTotal = 30;   // the session ends when FReadCount reaches it
    int FReadStep = 3;     // list positions from one word to the next, at least 1
    int FReadRevised = 3;  // a word is read only while its REVISED is at most this
    int FReadNext = 0;     // list position of the word for the next tick

    void Start(int total, int step, int revisedLimit, int from);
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
