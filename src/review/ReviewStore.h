#pragma once

// A dictionary's review state and log beside its history:
//   History/review_<name>.txt  the cards, one a line
//   History/revlog_<name>.txt  one line per rating, oldest first
// Tab-separated code page 1254 text with CR LF, a header line naming the columns; times are
// ISO 8601 in UTC ("2025-01-04T09:00:00Z"). Each file is replaced atomically, and one changed by
// another program since it was read is not replaced unless the caller says so. A line that
// cannot be read is reported with its file and line number, left out of the cards, and written
// back unchanged (after the cards; the log keeps it in its place), so no save drops it.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <array>

#include "Fsrs.h"
#include "Status.h"

namespace vorn::review {

QString ReviewFileName(const QString& historyFolder, const QString& dictionaryName);
QString ReviewLogFileName(const QString& historyFolder, const QString& dictionaryName);

// ISO 8601: "2025-01-04T09:00:00Z", a zone offset, or no zone (local time). Fractions of a
// second are allowed. Invalid QDateTime for anything else.
QDateTime ParseIsoTime(QStringView text);
QString IsoTime(const QDateTime& time);  // UTC, to the second: "2025-01-04T09:00:00Z"

class ReviewStore {
public:
    // Reads both files of the dictionary (missing files are empty). Fails only when a file
    // cannot be read at all or its first line is not the header (nothing will then replace it);
    // broken lines go to problems().
    Status Load(const QString& historyFolder, const QString& dictionaryName);
    // "<file>, line <n>: <what is wrong>" for every line left out.
    const QStringList& problems() const { return problems_; }

    const QList<Card>& cards() const { return cards_; }
    const Card* Find(const QString& word) const;
    // Puts the rated card in place of its old self and appends the rating to the log.
    void Apply(const Scheduler::Outcome& outcome);
    const QList<ReviewLogEntry>& log() const { return log_; }
    // Takes the last rating back: the card of its word becomes `before` again (nullptr: the word
    // had no card) and the rating leaves the log. False when the log holds no rating of this
    // session's making (lines read from the file are never taken back).
    bool TakeBack(const Card* before);

    bool Unsaved() const { return cardsChanged_ || logChanged_; }
    // Writes what changed. A file changed by another program since it was read fails with
    // ChangedOnDisk (and is left as it is) unless overwriteChanged.
    Status Save(bool overwriteChanged = false);

    const QString& cardsFile() const { return cardsFile_; }
    const QString& logFile() const { return logFile_; }

    // The file texts (for tests and the fuzzer).
    QByteArray CardsBytes() const;
    QByteArray LogBytes() const;

private:
    Status ReadCards(const QByteArray& data);
    Status ReadLog(const QByteArray& data);

    QString cardsFile_, logFile_;
    QByteArray cardsHash_, logHash_;
    QList<Card> cards_;
    QHash<QString, int> index_;
    QList<QByteArray> brokenCards_;  // raw lines, written back after the cards
    QList<ReviewLogEntry> log_;
    QList<QByteArray> logLines_;  // every line of the log as it is written, broken ones too
    QStringList problems_;
    int applied_ = 0;  // ratings appended since the files were read
    bool cardsChanged_ = false, logChanged_ = false;
};

// What is due at a moment: the cards to review in the order a session takes them.
struct DueCards {
    QList<Card> learning;  // learning and relearning cards due, earliest first
    QList<Card> review;    // review cards due, earliest first
    QList<Card> fresh;     // new cards for today: history words without a card, oldest look-up first
    QDateTime nextDue;     // the earliest due time after `at` of any card; invalid when none
    int newToday = 0;      // new cards already introduced on at's day
    QList<Card> all() const { return learning + review + fresh; }
};

// historyNewestFirst: the history file's words. At most settings.newPerDay new cards a day
// (the log tells how many were introduced on at's local day).
DueCards FindDue(const ReviewStore& store, const QStringList& historyNewestFirst,
                 const SchedulerSettings& settings, const QDateTime& at);

// A review session as the window runs it: the next card, the wait each rating would give, the
// rating saved at once, and the last ratings taken back one by one.
class ReviewSession {
public:
    Status Open(const QString& historyFolder, const QString& dictionaryName);
    void SetHistory(const QStringList& newestFirst) { history_ = newestFirst; }
    void SetSettings(const SchedulerSettings& settings) { settings_ = settings; }
    const SchedulerSettings& settings() const { return settings_; }
    ReviewStore& store() { return store_; }
    bool IsOpen() const { return !name_.isEmpty(); }

    DueCards Due(const QDateTime& now) const { return FindDue(store_, history_, settings_, now); }
    // The card to show next: learning cards first, then review, then new; false when none.
    bool Next(const QDateTime& now, Card* card) const;
    // The wait, in seconds, that each rating (Again..Easy) would give the card.
    std::array<qint64, 4> Waits(const Card& card, const QDateTime& now) const;
    // Rates and saves. A file changed by another program is not replaced unless overwriteChanged
    // (the failure has the code ChangedOnDisk; the rating then stays unsaved in the session).
    Status Rate(const Card& card, Rating rating, const QDateTime& now, bool overwriteChanged = false);
    bool CanUndo() const { return !undo_.isEmpty(); }
    // Takes the last rating back and saves; its word is given back in `word`.
    Status Undo(QString* word, bool overwriteChanged = false);

private:
    struct Before {
        QString word;
        bool hadCard = false;
        Card card;
    };
    QString name_;
    ReviewStore store_;
    QStringList history_;
    SchedulerSettings settings_;
    QList<Before> undo_;
};

}  // namespace vorn::review
