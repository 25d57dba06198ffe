#include "HistoryReading.h"

#include <algorithm>

namespace vorn {

void THistReadSession::Start(int total, int step, int revisedLimit, int from) {
    FReadCount = 0;
    FReadTotal = total;
    FReadStep = std::max(1, step);
    FReadRevised = revisedLimit;
    FReadNext = from;
}

HistTick HistReadTick(THistReadSession& s, THistReadHost& host) {
    const auto goesOn = [&](int pos) {
        return pos >= 0 && pos + s.FReadStep < host.ListCount() && s.FReadCount < s.FReadTotal;
    };
    for (;;) {
        if (s.FReadNext < 0 || s.FReadNext >= host.ListCount()) return HistTick::End;
        if (!host.FocusListWord(s.FReadNext)) return HistTick::End;
        const int pos = host.SelectedPosition();
        if (host.FocusedRevised() <= s.FReadRevised) {
            ++s.FReadCount;
            host.ReadFocused(pos, s.FReadCount);
            break;
        }
        // Passed over: no time is spent on it.
        if (!goesOn(pos)) return HistTick::End;
        s.FReadNext = pos + s.FReadStep;
    }
    // Reading records the word, which selects it where it stands now.
    const int pos = host.SelectedPosition();
    if (!goesOn(pos)) return HistTick::End;
    s.FReadNext = pos + s.FReadStep;
    return HistTick::Wait;
}

QString HistReadSayText(int pos, int listCount, int readCount) {
    return QStringLiteral("%1 / %2   [ tot. read : %3 ]").arg(pos + 1).arg(listCount).arg(readCount);
}

int SpreadStep(int listCount, int total) {
    if (total <= 0) return 1;
    return std::clamp(listCount / total, 1, 100);
}

}  // namespace vorn
