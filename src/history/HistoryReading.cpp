#include "HistoryReading.h"

#include <algorithm>

namespace vorn {

void THistReadSession::Start(int total, int step, int revisedLimit, int selected) {
    FReadCount = 0;
    FReadTotal = total;
    FReadStep = std::max(1, step);
    FReadRevised = revisedLimit;
    FReadNext = FUserPicked && selected >= 0 ? selected : 0;
    FUserPicked = false;
    FAdded.clear();
}

namespace {

// Where the list word read at pos stands after its recording: recording adds at most one word
// (the grid word found, when the list lacked it), and one added above pos moves it down by one.
int PositionAfterRecording(const THistReadHost& host, int pos, const QString& word) {
    if (pos < host.ListCount() && host.ListWord(pos) == word) return pos;
    if (pos + 1 < host.ListCount() && host.ListWord(pos + 1) == word) return pos + 1;
    return pos;
}

}  // namespace

HistTick HistReadTick(THistReadSession& s, THistReadHost& host) {
    // Moves on from the word at pos; false when the session ends there.
    const auto moveOn = [&](int pos) {
        if (pos + s.FReadStep >= host.ListCount() || s.FReadCount >= s.FReadTotal) return false;
        s.FReadNext = pos + s.FReadStep;
        return true;
    };
    for (;;) {
        const int pos = s.FReadNext;
        if (pos < 0 || pos >= host.ListCount()) return HistTick::End;
        if (s.FAdded.contains(host.ListWord(pos))) {
            if (!moveOn(pos)) return HistTick::End;
            continue;
        }
        if (!host.FocusListWord(pos)) {
            host.NoRow(pos);
            return moveOn(pos) ? HistTick::Wait : HistTick::End;
        }
        if (host.FocusedRevised() <= s.FReadRevised) {
            const QString word = host.ListWord(pos);
            const int countBefore = host.ListCount();
            ++s.FReadCount;
            host.ReadFocused(pos, s.FReadCount);
            if (host.ListCount() > countBefore) s.FAdded << host.FocusedWord();
            return moveOn(PositionAfterRecording(host, pos, word)) ? HistTick::Wait : HistTick::End;
        }
        // Passed over: no time is spent on it.
        if (!moveOn(pos)) return HistTick::End;
    }
}

QString HistReadSayText(int pos, int listCount, int readCount) {
    return QStringLiteral("%1 / %2   [ tot. read : %3 ]").arg(pos + 1).arg(listCount).arg(readCount);
}

int SpreadStep(int listCount, int total) {
    if (total <= 0) return 1;
    return std::clamp(listCount / total, 1, 100);
}

}  // namespace vorn
