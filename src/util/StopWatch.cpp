/*
 * Implements the pausable stopwatch: StartTime and PauseTime are day-count moments taken from the
 * injected clock. Resuming moves StartTime forward by the length of the pause, so clock() -
 * StartTime counts only running time. Reports go to the watch's own reporter, which defaults to
 * the process-wide one kept in reporterSlot.
 */
#include "StopWatch.h"

#include <cmath>
#include <cstdio>

namespace vorn {
namespace {
TIFXStopWatch::Reporter& reporterSlot() {
    // The shared default, which writes to stderr until setDefaultReporter replaces it. Each watch
    // copies the default when it is constructed, so a replacement reaches only watches made
    // afterwards.
    static TIFXStopWatch::Reporter r = [](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    };
    return r;
}
}  // namespace

void TIFXStopWatch::setDefaultReporter(Reporter reporter) { reporterSlot() = std::move(reporter); }
TIFXStopWatch::Reporter TIFXStopWatch::defaultReporter() { return reporterSlot(); }

TIFXStopWatch::TIFXStopWatch(bool autoStart, Clock clock, Reporter reporter)
    : clock_(std::move(clock)), reporter_(std::move(reporter)) {
    if (autoStart) Start();
}

void TIFXStopWatch::Start() {
    StartTime = clock_();
    PauseTime = 0;
}

void TIFXStopWatch::Pause() { PauseTime = clock_(); }

void TIFXStopWatch::Resume() {
    // Resuming a watch that was never started starts it; resuming a running watch changes nothing.
    if (StartTime == 0) {
        Start();
    } else if (PauseTime != 0) {
        StartTime += clock_() - PauseTime;
        PauseTime = 0;
    }
}

QString TIFXStopWatch::ElapsedText(const QString& caption, TDateTime spanDays) {
    // Rounded to the millisecond first, so that 75.25 s does not come out as 75 s 249 ms.
    const long long ms = std::llround(std::fabs(spanDays) * 86'400'000.0);
    // Minutes are not capped at 60: 75.25 s gives "1 Min. 15 Sek. 250 MilliSek", and 3700 s gives
    // 61 minutes.
    return QStringLiteral("%1 %2 Min. %3 Sek. %4 MilliSek")
        .arg(caption)
        .arg(ms / 60'000)
        .arg(ms / 1000 % 60)
        .arg(ms % 1000);
}

void TIFXStopWatch::ShowElapsed(const QString& caption) {
    const bool wasPaused = PauseTime != 0;
    // A paused watch is resumed first so that its pause is folded into StartTime. Pause then marks
    // the start of the report, and the final Resume moves StartTime past the time the report
    // stayed open.
    if (wasPaused) Resume();
    Pause();
    const QString text = ElapsedText(caption, clock_() - StartTime);
    if (reporter_) reporter_(text);
    if (!wasPaused) Resume();
}

}  // namespace vorn
