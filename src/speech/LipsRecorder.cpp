/*
 * Records, replays and places the lips window's mouth pictures. Record builds the memo lines from
 * live visemes, Replay steps through those lines one timer tick at a time, and PlaceBeside works
 * out where the lips window and the main window go.
 */
#include "LipsRecorder.h"

namespace vorn::lips {

QString PictureFileName(int visemeId) {
    return QStringLiteral("LipsMovs/viseme_%1.jpg").arg(visemeId);
}

void Record(QStringList* lines, int visemeId) {
    // Example: lines "5", "0" and viseme 7 give the single line "7"; a "0" after a last "0" starts
    // anew as well.
    if (!lines->isEmpty() && lines->last() == QLatin1String("0")) lines->clear();
    lines->append(QString::number(visemeId));
}

QStringList MemoLines(const QString& memoText) { return memoText.split(QLatin1Char('\n')); }

void Replay::Play(int lineCount) {
    TimerOn = true;
    // Play after Pause goes on at ReplayIndex; any other Play starts again from the first line.
    if (ReplayPaused) ReplayPaused = false;
    else ReplayIndex = 0;
    ReplayCount = lineCount;
}

void Replay::Pause() {
    TimerOn = false;
    ReplayPaused = true;
}

void Replay::Stop() { ReplayCount = 0; }

Replay::Step Replay::Tick(const QStringList& lines) {
    Step step;
    if (!TimerOn) return step;
    if (ReplayCount <= 0) {
        TimerOn = false;
        return step;
    }
    // Reads to the current end of lines, so lines added meanwhile are replayed too; skipped lines
    // still advance ReplayIndex.
    while (ReplayIndex < lines.size()) {
        const QString line = lines[ReplayIndex++];
        bool ok = false;
        const int id = line.trimmed().toInt(&ok);
        if (!ok || id < 0 || id >= kVisemeCount) continue;
        step.frame = true;
        step.viseme = id;
        step.line = line.trimmed();
        return step;
    }
    TimerOn = false;
    return step;
}

Placement PlaceBeside(const QRect& mainFrame, const QSize& lipsFrame, const QRect& workArea) {
    Placement p;
    p.main = mainFrame.topLeft();
    p.lips = QPoint(mainFrame.x() + mainFrame.width(),
                    mainFrame.y() + mainFrame.height() - (lipsFrame.height() + 80));
    // Example: main at x 100 and 800 wide, lips 300 wide, work area 0 to 1024: lips x 900, d 176,
    // so the lips go to 724 and the main window to 0.
    const int d = (p.lips.x() + lipsFrame.width()) - (workArea.x() + workArea.width());
    if (d > 0) {
        p.lips.rx() -= d;
        p.main.rx() = d >= p.main.x() ? 0 : p.main.x() - d;
    }
    return p;
}

}  // namespace vorn::lips
