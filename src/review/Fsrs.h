#pragma once

// The Free Spaced Repetition Scheduler, version 6 (21 parameters), with learning and relearning
// steps in minutes and no random fuzz: the same ratings at the same times always give the same
// schedule.

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

#include "Status.h"

namespace vorn::review {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };
enum class CardState { New = 0, Learning = 1, Review = 2, Relearning = 3 };

// "again", "hard", "good", "easy" / "new", "learning", "review", "relearning".
QString RatingName(Rating rating);
bool ParseRating(QStringView text, Rating* out);  // the name, any case, or 1..4
QString StateName(CardState state);
bool ParseState(QStringView text, CardState* out);

struct SchedulerSettings {
    double retention = 0.90;  // desired retention, kMinRetention..kMaxRetention
    QList<int> learningSteps{1, 10};  // minutes
    QList<int> relearningSteps{10};   // minutes
    int newPerDay = 20;  // new cards introduced a day

    static constexpr double kMinRetention = 0.70;
    static constexpr double kMaxRetention = 0.97;
    // Fails, naming the value, for a retention out of range or a negative new-per-day.
    Status Check() const;
};

// Steps as people write them: "1m 10m", "1h", "2d" (minutes, hours, days; blanks or commas
// between). Fails naming the piece that is not a step. An empty text gives no steps.
Status ParseSteps(QStringView text, QList<int>* minutes);
// "1m", "6m", "1h", "1.5h", "2d", "3.2mo", "1.1y": a wait as a button shows it.
QString FormatWait(qint64 seconds);
QString FormatSteps(const QList<int>& minutes);  // "1m 10m"

// What the scheduler keeps of a card.
struct Card {
    QString word;
    CardState state = CardState::New;
    int step = 0;             // the learning or relearning step the card is at
    double stability = 0;     // days
    double difficulty = 0;    // 1..10
    QDateTime due;            // invalid for a new card
    QDateTime lastReview;     // invalid before the first rating
    int reps = 0;
    int lapses = 0;
};

// One rating as the review log keeps it.
struct ReviewLogEntry {
    QDateTime time;
    QString word;
    Rating rating = Rating::Good;
    CardState stateBefore = CardState::New;
    int elapsedDays = 0;    // calendar days since the card's last review
    int scheduledDays = 0;  // the interval given, 0 for a step in minutes
};

class Scheduler {
public:
    static constexpr std::array<double, 21> kDefaultWeights = {
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    static constexpr double kMinStability = 0.001;
    static constexpr double kMaxStability = 36500;
    static constexpr int kMaxInterval = 36500;

    explicit Scheduler(SchedulerSettings settings = {});
    const SchedulerSettings& settings() const { return settings_; }

    // The probability of recall after t days at stability s.
    double Retrievability(double t, double s) const;
    // The interval in days that brings the retrievability down to the desired retention.
    int NextInterval(double s) const;
    double InitialDifficulty(Rating g) const;  // not kept within 1..10
    double InitialStability(Rating g) const;
    double NextDifficulty(double d, Rating g) const;
    double StabilityAfterRecall(double d, double s, double r, Rating g) const;
    double StabilityAfterLapse(double d, double s, double r) const;
    double SameDayStability(double s, Rating g) const;

    // Whole calendar days, in the local time zone, from `from` to `to`.
    static int ElapsedDays(const QDateTime& from, const QDateTime& to);

    struct Outcome {
        Card card;
        ReviewLogEntry log;
    };
    // The card after rating it at `now`.
    Outcome Rate(const Card& card, Rating rating, const QDateTime& now) const;

private:
    SchedulerSettings settings_;
    std::array<double, 21> w_;
    double decay_, factor_;
};

}  // namespace vorn::review
