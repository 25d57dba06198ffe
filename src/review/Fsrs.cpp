/*
 * Implements the FSRS memory formulas, the scheduling of one rating, and text forms of ratings,
 * states, steps and waits. The constructor fixes the weights to kDefaultWeights and derives decay_
 * and factor_ once; every formula reads them. Rate is the entry point: it copies the card, updates
 * stability and difficulty through memoryAfter, then picks the state and due time, either from the
 * learning or relearning steps or from NextInterval, and fills in the log entry. The parse and
 * name helpers map the enums through tables indexed by enum value.
 */
#include "Fsrs.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vorn::review {

namespace {
// Rating values run 1..4, so lookups into kRatingNames subtract 1; CardState values 0..3 index
// kStateNames directly.
const char* const kRatingNames[] = {"again", "hard", "good", "easy"};
const char* const kStateNames[] = {"new", "learning", "review", "relearning"};

int RatingValue(Rating g) { return int(g); }
}  // namespace

QString RatingName(Rating rating) { return QString::fromLatin1(kRatingNames[int(rating) - 1]); }

bool ParseRating(QStringView text, Rating* out) {
    // Trimmed and lower-cased, so " Good " and "3" both give Rating::Good.
    const QString t = text.trimmed().toString().toLower();
    for (int i = 0; i < 4; ++i) {
        if (t == QLatin1String(kRatingNames[i]) || t == QString::number(i + 1)) {
            *out = Rating(i + 1);
            return true;
        }
    }
    return false;
}

QString StateName(CardState state) { return QString::fromLatin1(kStateNames[int(state)]); }

// Unlike ParseRating, the text must match exactly: no trimming, no case folding.
bool ParseState(QStringView text, CardState* out) {
    for (int i = 0; i < 4; ++i) {
        if (text == QLatin1String(kStateNames[i])) {
            *out = CardState(i);
            return true;
        }
    }
    return false;
}

Status SchedulerSettings::Check() const {
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(retention >= kMinRetention && retention <= kMaxRetention))
        return Status::Fail(QStringLiteral("The desired retention %1 is out of range (%2 to %3)")
                                .arg(retention)
                                .arg(kMinRetention)
                                .arg(kMaxRetention));
    if (newPerDay < 0)
        return Status::Fail(QStringLiteral("New cards per day cannot be %1").arg(newPerDay));
    return Status::Ok();
}

Status ParseSteps(QStringView text, QList<int>* minutes) {
    // Each piece is 1 to 6 digits and a unit; "1h, 2d" gives 60 and 2880 minutes.
    static const QRegularExpression kStep(QStringLiteral("^(\\d{1,6})([mhd])$"));
    QList<int> steps;
    for (const QString& piece :
         text.toString().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = kStep.match(piece);
        const int value = m.hasMatch() ? m.captured(1).toInt() : 0;
        // Catches both a piece that does not match and a zero such as "0m".
        if (value <= 0)
            return Status::Fail(QStringLiteral("\"%1\" is not a step (a number of minutes, hours "
                                               "or days such as 1m, 10m, 1h, 1d)")
                                    .arg(piece));
        const QChar unit = m.captured(2).at(0);
        steps << value * (unit == QLatin1Char('m') ? 1 : unit == QLatin1Char('h') ? 60 : 1440);
    }
    *minutes = steps;
    return Status::Ok();
}

QString FormatWait(qint64 seconds) {
    const auto oneDecimal = [](double v, const char* unit) {
        const double r = std::round(v * 10) / 10;
        return QString::number(r, 'f', r == std::floor(r) ? 0 : 1) + QLatin1String(unit);
    };
    const double minutes = double(seconds) / 60;
    // Under 59.5 minutes the wait rounds to whole minutes, at least 1, so 0 s shows "1m"; 59.5
    // minutes shows "1h" rather than "60m".
    if (minutes < 59.5) return QString::number(std::max<qint64>(1, std::llround(minutes))) + QLatin1Char('m');
    // 5400 s is 90 minutes, which gives 1.5 and "1.5h"; a whole value drops its decimal.
    if (minutes < 1440) return oneDecimal(minutes / 60, "h");
    const double days = minutes / 1440;
    if (days < 30) return QString::number(std::llround(days)) + QLatin1Char('d');
    // Months count as 30 days: 45 days gives "1.5mo".
    if (days < 365) return oneDecimal(days / 30, "mo");
    return oneDecimal(days / 365, "y");
}

QString FormatSteps(const QList<int>& minutes) {
    QStringList parts;
    for (int m : minutes) {
        // Uses the largest unit that divides exactly: 1440 gives "1d", 120 gives "2h", 90 gives
        // "90m", so ParseSteps reads the result back to the same minutes.
        if (m % 1440 == 0) parts << QString::number(m / 1440) + QLatin1Char('d');
        else if (m % 60 == 0) parts << QString::number(m / 60) + QLatin1Char('h');
        else parts << QString::number(m) + QLatin1Char('m');
    }
    return parts.join(QLatin1Char(' '));
}

Scheduler::Scheduler(SchedulerSettings settings)
    : settings_(std::move(settings)), w_(kDefaultWeights) {
    decay_ = -w_[20];
    // factor_ is chosen so that (1 + factor_)^decay_ = 0.9, i.e. Retrievability(s, s) = 0.9:
    // stability is the number of days until recall falls to 90%.
    factor_ = std::pow(0.9, 1 / decay_) - 1;
}

double Scheduler::Retrievability(double t, double s) const {
    return std::pow(1 + factor_ * t / s, decay_);
}

int Scheduler::NextInterval(double s) const {
    // Solves Retrievability(t, s) = retention for t; at retention 0.9 the interval equals s,
    // rounded and clamped to 1..36500.
    const double interval = s / factor_ * (std::pow(settings_.retention, 1 / decay_) - 1);
    return int(std::clamp<double>(std::round(interval), 1, kMaxInterval));
}

double Scheduler::InitialDifficulty(Rating g) const {
    // With the defaults, Good gives 6.4133 − e^1.6668 + 1 ≈ 2.12, but Easy gives about −4.77, so
    // callers clamp.
    return w_[4] - std::exp(w_[5] * (RatingValue(g) - 1)) + 1;
}

// w_[0..3] are the first stabilities for Again..Easy; Good starts at 2.3065 days.
double Scheduler::InitialStability(Rating g) const { return w_[size_t(RatingValue(g) - 1)]; }

double Scheduler::NextDifficulty(double d, Rating g) const {
    // Again raises difficulty by 2·w_[6], Good leaves it, Easy lowers it by w_[6]; the (10 − d)/9
    // factor shrinks the change near 10, then the result reverts slightly (w_[7]) toward
    // InitialDifficulty(Easy).
    const double delta = -w_[6] * (RatingValue(g) - 3);
    const double damped = d + delta * (10 - d) / 9;
    const double reverted = w_[7] * InitialDifficulty(Rating::Easy) + (1 - w_[7]) * damped;
    return std::clamp(reverted, 1.0, 10.0);
}

double Scheduler::StabilityAfterRecall(double d, double s, double r, Rating g) const {
    const double hard = g == Rating::Hard ? w_[15] : 1;
    const double easy = g == Rating::Easy ? w_[16] : 1;
    // Growth is larger when r was low and smaller for high difficulty or large stability; Hard and
    // Easy scale it by w_[15] and w_[16].
    const double next = s * (1 + std::exp(w_[8]) * (11 - d) * std::pow(s, -w_[9]) *
                                     (std::exp(w_[10] * (1 - r)) - 1) * hard * easy);
    return std::clamp(next, kMinStability, kMaxStability);
}

double Scheduler::StabilityAfterLapse(double d, double s, double r) const {
    const double forgot = w_[11] * std::pow(d, -w_[12]) * (std::pow(s + 1, w_[13]) - 1) *
                          std::exp(w_[14] * (1 - r));
    // After a lapse, stability never exceeds this ceiling.
    const double ceiling = s / std::exp(w_[17] * w_[18]);
    return std::clamp(std::min(forgot, ceiling), kMinStability, kMaxStability);
}

double Scheduler::SameDayStability(double s, Rating g) const {
    double increase = std::exp(w_[17] * (RatingValue(g) - 3 + w_[18])) * std::pow(s, -w_[19]);
    // Hard and better never lower stability on a same-day review; Again may.
    if (g >= Rating::Hard) increase = std::max(increase, 1.0);
    return std::clamp(s * increase, kMinStability, kMaxStability);
}

int Scheduler::ElapsedDays(const QDateTime& from, const QDateTime& to) {
    // Calendar days in local time: reviews at 23:50 and at 00:10 the next day are 1 day apart.
    return int(from.toLocalTime().date().daysTo(to.toLocalTime().date()));
}

Scheduler::Outcome Scheduler::Rate(const Card& card, Rating g, const QDateTime& now) const {
    // Stored times are UTC, so due dates and log times compare alike.
    const QDateTime at = now.toUTC();
    const bool first = card.state == CardState::New || !card.lastReview.isValid();
    // A clock set back counts as the same day.
    const int t = first ? 0 : std::max(0, ElapsedDays(card.lastReview, at));

    Outcome o;
    // The log keeps the state before the rating and the elapsed days; scheduledDays stays 0 unless
    // a review interval or a day-long step sets it.
    o.log = {at, card.word, g, card.state, t, 0};
    Card& c = o.card;
    c = card;
    c.reps += 1;
    c.lastReview = at;

    // The memory state after rating g; both updates use the old stability and difficulty.
    const auto memoryAfter = [&](Rating rating, double* s, double* d) {
        if (first) {
            *d = std::clamp(InitialDifficulty(rating), 1.0, 10.0);
            *s = std::clamp(InitialStability(rating), kMinStability, kMaxStability);
            return;
        }
        const double r = Retrievability(t, card.stability);
        if (t == 0) *s = SameDayStability(card.stability, rating);
        else if (rating == Rating::Again) *s = StabilityAfterLapse(card.difficulty, card.stability, r);
        else *s = StabilityAfterRecall(card.difficulty, card.stability, r, rating);
        *d = NextDifficulty(card.difficulty, rating);
    };
    memoryAfter(g, &c.stability, &c.difficulty);

    // Due is counted in 86400-second steps from now, not in calendar days.
    const auto toReview = [&](int days) {
        c.state = CardState::Review;
        c.step = 0;
        c.due = at.addSecs(qint64(days) * 86400);
        o.log.scheduledDays = days;
    };
    // The wait on the steps: 0 leaves them for review.
    const auto applySteps = [&](const QList<int>& steps, CardState stepState) {
        int minutes = 0, next = 0;
        const int n = int(steps.size());
        // A card coming from Review enters relearning at step 0.
        const int cur = card.state == CardState::Review ? 0 : card.step;
        // With no steps, or a step past the end, minutes stays 0 and the card goes to review.
        if (n > 0 && cur < n) {
            switch (g) {
                // Again restarts at the first step; next stays 0.
                case Rating::Again: minutes = steps[0]; break;
                // With steps {1, 10}, Hard waits lround(5.5) = 6 minutes and keeps the current
                // step.
                case Rating::Hard:
                    minutes = n == 1 ? int(std::lround(steps[0] * 1.5))
                                     : int(std::lround((steps[0] + steps[1]) / 2.0));
                    next = cur;
                    break;
                case Rating::Good:
                    // At the last step Good leaves minutes at 0: with {1, 10}, a card at step 1
                    // rated Good graduates to review.
                    if (cur + 1 < n) {
                        minutes = steps[cur + 1];
                        next = cur + 1;
                    }
                    break;
                case Rating::Easy: break;
            }
        }
        if (minutes > 0 && minutes < 1440) {
            c.state = stepState;
            c.step = next;
            c.due = at.addSecs(qint64(minutes) * 60);
        } else if (minutes >= 1440) {  // a step of a day or more ends the steps
            // scheduledDays keeps only whole days of the step.
            c.state = CardState::Review;
            c.step = next;
            c.due = at.addSecs(qint64(minutes) * 60);
            o.log.scheduledDays = minutes / 1440;
        } else {
            toReview(NextInterval(c.stability));
        }
    };

    switch (card.state) {
        case CardState::New: applySteps(settings_.learningSteps, CardState::Learning); break;
        case CardState::Learning: applySteps(settings_.learningSteps, CardState::Learning); break;
        case CardState::Relearning: applySteps(settings_.relearningSteps, CardState::Relearning); break;
        case CardState::Review:
            if (g == Rating::Again) {
                // A forgotten review card counts a lapse and enters relearning from its first
                // step.
                c.lapses += 1;
                applySteps(settings_.relearningSteps, CardState::Relearning);
                break;
            }
            {
                // Hard <= Good < Easy in days, each from its own stability.
                double s[3], d[3];
                // All three outcomes are computed so that hard <= good < easy holds: intervals 5,
                // 5, 9 become 5, 6, 9. Only the intervals are adjusted; c keeps the stability and
                // difficulty from the rating actually given.
                for (int i = 0; i < 3; ++i) memoryAfter(Rating(i + 2), &s[i], &d[i]);
                int hard = NextInterval(s[0]), good = NextInterval(s[1]);
                hard = std::min(hard, good);
                good = std::max(good, hard + 1);
                const int easy = std::max(NextInterval(s[2]), good + 1);
                toReview(g == Rating::Hard ? hard : g == Rating::Good ? good : easy);
            }
            break;
    }
    return o;
}

}  // namespace vorn::review
