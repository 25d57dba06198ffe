#pragma once

#include <QString>
#include <functional>

#include "DateTime.h"

namespace vorn {

// Measures the wall-clock time of an operation with its pauses left out, and reports it as
// "<caption> <M> Min. <S> Sek. <MS> MilliSek". The clock and the way the report is shown are
// passed in (the window shows a message box; tests use a clock they move by hand).
class TIFXStopWatch {
public:
    using Clock = std::function<TDateTime()>;
    using Reporter = std::function<void(const QString&)>;

    explicit TIFXStopWatch(bool autoStart = false, Clock clock = NowDateTime,
                           Reporter reporter = defaultReporter());

    void Start();
    void Pause();
    void Resume();
    // Reports the running time so far; the time the report stays on screen is not counted and
    // the stopwatch keeps the state it had (running or paused).
    void ShowElapsed(const QString& caption);

    TDateTime StartTime = 0;  // start, shifted forward by all completed pauses; 0 = never started
    TDateTime PauseTime = 0;  // start of the current pause; 0 = running

    // The report text for a span of days.
    static QString ElapsedText(const QString& caption, TDateTime spanDays);

    // How reports are shown when no reporter is given (the window sets a message box).
    static void setDefaultReporter(Reporter reporter);
    static Reporter defaultReporter();

private:
    Clock clock_;
    Reporter reporter_;
};

}  // namespace vorn
