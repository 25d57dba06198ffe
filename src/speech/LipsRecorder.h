#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace vorn::lips {

// The mouth pictures: one per viseme id 0 (silence) to 21.
constexpr int kVisemeCount = 22;

// "LipsMovs/viseme_<id>.jpg", relative to the program folder.
QString PictureFileName(int visemeId);

// The frames memo of the lips window holds the visemes heard since the last silence that was
// followed by speech, one decimal id per line: a viseme arriving after a last line "0" starts
// the memo anew, every viseme is appended. So a recording ends with its own "0".
void Record(QStringList* lines, int visemeId);

// The memo as lines: a memo always has at least one line (an empty memo is one empty line).
QStringList MemoLines(const QString& memoText);

// Slow replay of the recorded frames, one per tick of a one-second timer.
//
// States: idle (timer off) -> Play -> running -> Pause -> paused -> Play -> running from where
// it paused; Stop makes the next tick switch the timer off; the end of the lines too. The timer
// starts switched on, and its first tick, finding nothing to replay, switches it off: the
// frames arriving meanwhile are not recorded (live frames are recorded only while the timer is
// off).
class Replay {
public:
    struct Step {
        bool frame = false;  // show viseme (and blink the light)
        int viseme = -1;
        QString line;        // the memo line the frame was read from
    };

    void Play(int lineCount);
    void Pause();
    void Stop();
    // One timer tick over the memo lines as they are now. Lines that are not a viseme id (the
    // memo can be edited) are passed over.
    Step Tick(const QStringList& lines);

    bool TimerOn = true;
    int ReplayCount = 0;  // lines when replay began; 0 stops it
    int ReplayIndex = 0;  // next line to replay
    bool ReplayPaused = false;
};

// Where the lips window goes: to the right of the main window, its bottom 80 pixels above the
// main window's bottom. When it would stick out of the work area on the right by d pixels, it
// moves left by d and so does the main window (to 0 at most). Frames in screen coordinates.
struct Placement {
    QPoint lips;
    QPoint main;
};
Placement PlaceBeside(const QRect& mainFrame, const QSize& lipsFrame, const QRect& workArea);

}  // namespace vorn::lips
