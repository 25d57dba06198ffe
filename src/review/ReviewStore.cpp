/*
 * Loads, changes and saves a dictionary's review cards and rating log as two tab-separated text
 * files, and works out what is due. Load reads both files into cards_ (indexed by word in index_)
 * and into log_ and logLines_, keeps lines it cannot read as raw bytes so that CardsBytes and
 * LogBytes write them back, and records each file's content hash. Apply and TakeBack change the
 * cards and the log in memory and mark them changed; Save compares the recorded hashes with the
 * disk before writing. FindDue builds the queue from the store and the history words, and
 * ReviewSession strings these together: Open, then Next or Waits, then Rate or Undo, each of which
 * saves at once.
 */
#include "ReviewStore.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "Cp1254.h"
#include "TextFile.h"

namespace vorn::review {

namespace {
// The first line of each file is compared byte for byte with these headers, and the column order
// here is the field order that ReadCards and ReadLog index by.
const QByteArray kCardsHeader =
    "word\tstate\tstep\tstability\tdifficulty\tdue\tlast_review\treps\tlapses";
const QByteArray kLogHeader = "time\tword\trating\tstate\telapsed_days\tscheduled_days";

// Twelve significant digits, in whichever of fixed or exponent form 'g' picks.
QByteArray Number(double v) { return QByteArray::number(v, 'g', 12); }
// An invalid time is written as an empty field, which ReadTime accepts back only where an empty
// time is allowed (New cards).
QByteArray TimeBytes(const QDateTime& t) { return t.isValid() ? IsoTime(t).toLatin1() : QByteArray(); }

// Only a lower bound is checked; text that toInt rejects, such as an empty field, letters or a
// value beyond int, fails.
bool ReadInt(QByteArrayView text, int min, int* out) {
    bool ok = false;
    const int v = text.toByteArray().toInt(&ok);
    if (!ok || v < min) return false;
    *out = v;
    return true;
}

bool ReadDouble(QByteArrayView text, double min, double max, double* out) {
    bool ok = false;
    const double v = text.toByteArray().toDouble(&ok);
    // The range test is written negated so that a NaN, which fails every comparison, is refused as
    // well.
    if (!ok || !(v >= min && v <= max)) return false;
    *out = v;
    return true;
}

// An empty text is "no time" when allowed.
bool ReadTime(QByteArrayView text, bool allowEmpty, QDateTime* out) {
    if (text.isEmpty()) {
        *out = QDateTime();
        return allowEmpty;
    }
    *out = ParseIsoTime(QString::fromLatin1(text));
    return out->isValid();
}

Status Problem(const QString& file, size_t line, const QString& what) {
    return Status::Fail(QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(what));
}

// The lines after the header; fails when the first line is not it.
Status SplitWithHeader(const QString& file, const QByteArray& data, const QByteArray& header,
                       std::vector<QByteArrayView>* lines) {
    *lines = textfile::splitLines(data, /*nulEndsText=*/false);
    // An empty file has no header to check and yields no lines.
    if (lines->empty()) return Status::Ok();
    if (lines->front() != header)
        return Problem(file, 1, QStringLiteral("the header line is not \"%1\" (the file is left as it is)")
                                    .arg(QString::fromLatin1(header).replace(QLatin1Char('\t'), QLatin1Char(' '))));
    // With the header gone, index i of lines is file line i + 2, which the callers put in their
    // messages.
    lines->erase(lines->begin());
    return Status::Ok();
}
}  // namespace

QString ReviewFileName(const QString& historyFolder, const QString& dictionaryName) {
    return historyFolder + QStringLiteral("/review_") + dictionaryName + QStringLiteral(".txt");
}

QString ReviewLogFileName(const QString& historyFolder, const QString& dictionaryName) {
    return historyFolder + QStringLiteral("/revlog_") + dictionaryName + QStringLiteral(".txt");
}

// Only the length and the 'T' at index 10 are checked here: "2025-01-04" (10 characters) is
// refused, while "2025-01-04T09:00" (16 characters, 'T' at 10) goes on to Qt's parsers, first the
// form with milliseconds and then plain ISO.
QDateTime ParseIsoTime(QStringView text) {
    const QString t = text.trimmed().toString();
    // A date and a time are both needed: "2025-01-04" alone is not a moment.
    if (t.size() < 16 || t.at(10) != QLatin1Char('T')) return {};
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    return dt;
}

QString IsoTime(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

Status ReviewStore::Load(const QString& historyFolder, const QString& dictionaryName) {
    *this = ReviewStore{};
    cardsFile_ = ReviewFileName(historyFolder, dictionaryName);
    logFile_ = ReviewLogFileName(historyFolder, dictionaryName);
    for (int i = 0; i < 2; ++i) {
        const QString& file = i == 0 ? cardsFile_ : logFile_;
        // A missing file leaves its part of the store empty and its hash empty.
        if (!QFileInfo::exists(file)) continue;
        QByteArray data;
        if (Status s = textfile::readAll(file, &data); !s) return s;
        // The hash is recorded only after the text parsed; a failure returns with the store partly
        // filled.
        if (Status s = i == 0 ? ReadCards(data) : ReadLog(data); !s) return s;
        (i == 0 ? cardsHash_ : logHash_) = textfile::contentHash(data);
    }
    return Status::Ok();
}

Status ReviewStore::ReadCards(const QByteArray& data) {
    std::vector<QByteArrayView> lines;
    if (Status s = SplitWithHeader(cardsFile_, data, kCardsHeader, &lines); !s) return s;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        // Blank lines are neither cards nor problems, and they are not written back.
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.toByteArray().split('\t');
        Card c;
        QString what;
        // The checks run in order and the first one that fails names the problem. For New cards
        // stability and difficulty are not read, and due and last review may be empty.
        if (f.size() != 9) what = QStringLiteral("%1 fields, not 9").arg(f.size());
        else if (f[0].isEmpty()) what = QStringLiteral("no word");
        else if (!ParseState(QString::fromLatin1(f[1]), &c.state)) what = QStringLiteral("\"%1\" is not a card state").arg(QString::fromLatin1(f[1]));
        else if (!ReadInt(f[2], 0, &c.step)) what = QStringLiteral("the step \"%1\" is not a number").arg(QString::fromLatin1(f[2]));
        else if (c.state != CardState::New &&
                 (!ReadDouble(f[3], Scheduler::kMinStability, Scheduler::kMaxStability, &c.stability) ||
                  !ReadDouble(f[4], 1, 10, &c.difficulty)))
            what = QStringLiteral("stability \"%1\" or difficulty \"%2\" out of range")
                       .arg(QString::fromLatin1(f[3]), QString::fromLatin1(f[4]));
        else if (!ReadTime(f[5], c.state == CardState::New, &c.due)) what = QStringLiteral("the due time \"%1\" is not an ISO 8601 time").arg(QString::fromLatin1(f[5]));
        else if (!ReadTime(f[6], c.state == CardState::New, &c.lastReview)) what = QStringLiteral("the last review \"%1\" is not an ISO 8601 time").arg(QString::fromLatin1(f[6]));
        else if (!ReadInt(f[7], 0, &c.reps) || !ReadInt(f[8], 0, &c.lapses)) what = QStringLiteral("reps or lapses not a number");
        else {
            // The word is decoded only after every other field passed, so duplicates are found by
            // the decoded text; a second card of a word is kept only as a broken line.
            c.word = cp1254::decode(f[0]);
            if (index_.contains(c.word)) what = QStringLiteral("a second card of \"%1\"").arg(c.word);
        }
        if (!what.isEmpty()) {
            problems_ << Problem(cardsFile_, i + 2, what).message();
            brokenCards_ << line.toByteArray();
            continue;
        }
        // The index stores the position that the append below gives the card.
        index_.insert(c.word, int(cards_.size()));
        cards_ << c;
    }
    return Status::Ok();
}

Status ReviewStore::ReadLog(const QByteArray& data) {
    std::vector<QByteArrayView> lines;
    if (Status s = SplitWithHeader(logFile_, data, kLogHeader, &lines); !s) return s;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        // Every line goes into logLines_ before any check, blank and broken ones included, so
        // LogBytes writes the log back in its own order.
        logLines_ << line.toByteArray();
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.toByteArray().split('\t');
        ReviewLogEntry e;
        QString what;
        // The word field f[1] is not checked, and any bytes in it are decoded.
        if (f.size() != 6) what = QStringLiteral("%1 fields, not 6").arg(f.size());
        else if (!ReadTime(f[0], false, &e.time)) what = QStringLiteral("the time \"%1\" is not an ISO 8601 time").arg(QString::fromLatin1(f[0]));
        else if (!ParseRating(QString::fromLatin1(f[2]), &e.rating)) what = QStringLiteral("\"%1\" is not a rating").arg(QString::fromLatin1(f[2]));
        else if (!ParseState(QString::fromLatin1(f[3]), &e.stateBefore)) what = QStringLiteral("\"%1\" is not a card state").arg(QString::fromLatin1(f[3]));
        else if (!ReadInt(f[4], 0, &e.elapsedDays) || !ReadInt(f[5], 0, &e.scheduledDays)) what = QStringLiteral("elapsed or scheduled days not a number");
        if (!what.isEmpty()) {
            problems_ << Problem(logFile_, i + 2, what).message();
            continue;
        }
        e.word = cp1254::decode(f[1]);
        log_ << e;
    }
    return Status::Ok();
}

const Card* ReviewStore::Find(const QString& word) const {
    const auto it = index_.constFind(word);
    // The pointer points into cards_ and holds only until cards_ next changes through Apply,
    // TakeBack or Load.
    return it == index_.cend() ? nullptr : &cards_[*it];
}

void ReviewStore::Apply(const Scheduler::Outcome& o) {
    const auto it = index_.constFind(o.card.word);
    // A word without a card gets a new card at the end, and its index is the list's old size.
    if (it == index_.cend()) {
        index_.insert(o.card.word, int(cards_.size()));
        cards_ << o.card;
    } else {
        cards_[*it] = o.card;
    }
    const ReviewLogEntry& e = o.log;
    log_ << e;
    // The line is built in the column order of kLogHeader, so logLines_ stays exactly what
    // LogBytes writes.
    logLines_ << TimeBytes(e.time) + '\t' + cp1254::encode(e.word) + '\t' +
                     RatingName(e.rating).toLatin1() + '\t' + StateName(e.stateBefore).toLatin1() +
                     '\t' + QByteArray::number(e.elapsedDays) + '\t' +
                     QByteArray::number(e.scheduledDays);
    // applied_ limits TakeBack to ratings made since Load, never lines read from the file.
    ++applied_;
    cardsChanged_ = logChanged_ = true;
}

bool ReviewStore::TakeBack(const Card* before) {
    // The word to restore is taken from the last log entry, which is the rating being removed.
    if (applied_ == 0 || log_.isEmpty()) return false;
    const QString word = log_.last().word;
    log_.removeLast();
    logLines_.removeLast();
    --applied_;
    const auto it = index_.constFind(word);
    // Given a before card, the word's card is restored in place. Without one, the rating created
    // the card, so it is removed and index_ is rebuilt, because every later card moves down one
    // position.
    if (before) {
        if (it != index_.cend()) cards_[*it] = *before;
    } else if (it != index_.cend()) {
        cards_.removeAt(*it);
        index_.clear();
        for (int i = 0; i < cards_.size(); ++i) index_.insert(cards_[i].word, i);
    }
    cardsChanged_ = logChanged_ = true;
    return true;
}

QByteArray ReviewStore::CardsBytes() const {
    std::vector<QByteArray> lines{kCardsHeader};
    for (const Card& c : cards_) {
        // New cards write 0 for stability and difficulty, which ReadCards does not read back for
        // that state.
        const bool fresh = c.state == CardState::New;
        lines.push_back(cp1254::encode(c.word) + '\t' + StateName(c.state).toLatin1() + '\t' +
                        QByteArray::number(c.step) + '\t' +
                        (fresh ? QByteArray("0") : Number(c.stability)) + '\t' +
                        (fresh ? QByteArray("0") : Number(c.difficulty)) + '\t' +
                        TimeBytes(c.due) + '\t' + TimeBytes(c.lastReview) + '\t' +
                        QByteArray::number(c.reps) + '\t' + QByteArray::number(c.lapses));
    }
    // Broken card lines go after all readable cards, unchanged.
    for (const QByteArray& raw : brokenCards_) lines.push_back(raw);
    return textfile::joinLinesCrLf(lines);
}

QByteArray ReviewStore::LogBytes() const {
    std::vector<QByteArray> lines{kLogHeader};
    for (const QByteArray& raw : logLines_) lines.push_back(raw);
    return textfile::joinLinesCrLf(lines);
}

Status ReviewStore::Save(bool overwriteChanged) {
    // Both files are checked before either is written, so a refused save writes nothing.
    if (!overwriteChanged) {
        for (int i = 0; i < 2; ++i) {
            if (!(i == 0 ? cardsChanged_ : logChanged_)) continue;
            const QString& file = i == 0 ? cardsFile_ : logFile_;
            const QByteArray& known = i == 0 ? cardsHash_ : logHash_;
            QByteArray data;
            // A file that no longer exists or cannot be read is not compared here.
            if (!QFileInfo::exists(file) || !textfile::readAll(file, &data)) continue;
            if (textfile::contentHash(data) != known)
                return Status::Fail(QStringLiteral("%1 was changed by another program since it "
                                                   "was read; it was not written, so that change "
                                                   "is not lost")
                                        .arg(file),
                                    Status::Code::ChangedOnDisk);
        }
    }
    // Cards are written before the log. If the log write then fails, the cards stay saved with
    // their flag cleared while logChanged_ stays set.
    if (cardsChanged_) {
        if (Status s = textfile::writeKnownFile(cardsFile_, CardsBytes(), cardsHash_, overwriteChanged); !s)
            return s;
        cardsChanged_ = false;
    }
    if (logChanged_) {
        if (Status s = textfile::writeKnownFile(logFile_, LogBytes(), logHash_, overwriteChanged); !s)
            return s;
        logChanged_ = false;
    }
    return Status::Ok();
}

// The store's New cards are never queued from the store; new cards come only from the history
// words.
DueCards FindDue(const ReviewStore& store, const QStringList& historyNewestFirst,
                 const SchedulerSettings& settings, const QDateTime& at) {
    DueCards due;
    for (const Card& c : store.cards()) {
        if (c.state == CardState::New) continue;
        // Learning and relearning cards share one queue; only Review cards go to review.
        if (c.due <= at) (c.state == CardState::Review ? due.review : due.learning) << c;
        else if (!due.nextDue.isValid() || c.due < due.nextDue) due.nextDue = c.due;
    }
    // stable_sort keeps cards with equal due times in store order.
    const auto byDue = [](const Card& a, const Card& b) { return a.due < b.due; };
    std::stable_sort(due.learning.begin(), due.learning.end(), byDue);
    std::stable_sort(due.review.begin(), due.review.end(), byDue);

    // The day is the local calendar day of at, so a rating counts as today by local time, not UTC.
    const QDate today = at.toLocalTime().date();
    for (const ReviewLogEntry& e : store.log())
        if (e.stateBefore == CardState::New && e.time.toLocalTime().date() == today) ++due.newToday;
    // For example, newPerDay 20 with 5 introduced today leaves room 15; with 25 introduced, max
    // keeps room at 0.
    int room = std::max(0, settings.newPerDay - due.newToday);
    QSet<QString> seen;
    // Walking the newest-first list backwards starts from the oldest look-up and stops when room
    // reaches 0.
    for (auto it = historyNewestFirst.crbegin(); it != historyNewestFirst.crend() && room > 0; ++it) {
        const Card* c = store.Find(*it);
        // A word whose card is past New is skipped, as is a repeat. A word with no card, or with a
        // stored New card, becomes a blank Card holding only the word.
        if ((c && c->state != CardState::New) || seen.contains(*it)) continue;
        seen.insert(*it);
        Card fresh;
        fresh.word = *it;
        due.fresh << fresh;
        --room;
    }
    return due;
}

}  // namespace vorn::review

namespace vorn::review {

// The name is cleared before loading so that a failed Load leaves IsOpen false.
Status ReviewSession::Open(const QString& historyFolder, const QString& dictionaryName) {
    undo_.clear();
    name_.clear();
    if (Status s = store_.Load(historyFolder, dictionaryName); !s) return s;
    name_ = dictionaryName;
    return Status::Ok();
}

bool ReviewSession::Next(const QDateTime& now, Card* card) const {
    // The first card is the earliest learning card, else the earliest review card, else the oldest
    // fresh word.
    const QList<Card> all = Due(now).all();
    if (all.isEmpty()) return false;
    *card = all.first();
    return true;
}

std::array<qint64, 4> ReviewSession::Waits(const Card& card, const QDateTime& now) const {
    const Scheduler scheduler(settings_);
    std::array<qint64, 4> waits{};
    // Rating(g) for g = 1..4 fills waits[0..3]; each rate runs on a scheduler copy and leaves the
    // store untouched.
    for (int g = 1; g <= 4; ++g)
        waits[size_t(g - 1)] = now.secsTo(scheduler.Rate(card, Rating(g), now).card.due);
    return waits;
}

Status ReviewSession::Rate(const Card& card, Rating rating, const QDateTime& now, bool overwriteChanged) {
    // The old card is captured before Apply replaces it, since Undo needs the card as it was.
    Before before;
    before.word = card.word;
    if (const Card* old = store_.Find(card.word)) {
        before.hadCard = true;
        before.card = *old;
    }
    // The rating is applied and pushed for undo before saving, so a refused save leaves it in the
    // store and still undoable.
    store_.Apply(Scheduler(settings_).Rate(card, rating, now));
    undo_ << before;
    return store_.Save(overwriteChanged);
}

Status ReviewSession::Undo(QString* word, bool overwriteChanged) {
    if (undo_.isEmpty()) return Status::Ok();
    const Before before = undo_.takeLast();
    // TakeBack's result is not checked; the undo entry is used up either way.
    store_.TakeBack(before.hadCard ? &before.card : nullptr);
    if (word) *word = before.word;
    return store_.Save(overwriteChanged);
}

}  // namespace vorn::review
