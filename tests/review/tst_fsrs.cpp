// The scheduler against ts-fsrs (npm, installed by the test fixture): the library and `vorn review
// --rate` rate one card through the same sequences; state, step, counts and due time must be
// equal, stability and difficulty within 1e-3. Runs in UTC, like ts-fsrs's day count.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "DataFolder.h"
#include "Fsrs.h"
#include "ReviewStore.h"
#include "TextFile.h"

using namespace vorn;
using namespace vorn::review;

namespace {
// VORN_BINARY_DIR is a string literal fixed at build time, so the oracle's path does not depend on
// the working directory the test is started from.
QString oracleScript() { return QStringLiteral(VORN_BINARY_DIR "/tests/review/oracle/fsrs_oracle.cjs"); }

// Runs a program to its end and returns only its standard output. The exit code is stored only
// when the caller passes a pointer, and standard error is logged as a warning without failing
// anything, so callers must check the code or output themselves.
QByteArray run(const QString& program, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(program, args);
    // After 60 seconds this only warns; whatever output was buffered is still returned and
    // compared.
    if (!p.waitForFinished(60000)) qWarning() << program << "did not finish";
    if (code) *code = p.exitCode();
    const QByteArray err = p.readAllStandardError();
    if (!err.isEmpty()) qWarning().noquote() << program << err;
    return p.readAllStandardOutput();
}

// A data folder with a word file and a history of one word, "card".
void makeDataFolder(const QString& folder) {
    // "card" is in both the word file and the history, so `vorn review --rate card` finds the same
    // word the in-process card uses.
    test::MakeDataFolder(folder, "en2tr\t\t01.01.2001\t0\t0\r\ncard\tkart\t01.01.2001\t1\t0\r\n", "card\r\n");
}
}  // namespace

class TestFsrs : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any row; either failure stops the whole test.
    void initTestCase() {
        QVERIFY2(QFile::exists(oracleScript()), "the fixture review_oracle_npm installs ts-fsrs");
        // TZ must be exactly "UTC", not merely unset, so that local dates in the scheduler count
        // days the way ts-fsrs does.
        QCOMPARE(qgetenv("TZ"), QByteArray("UTC"));
    }

    // Each row gives retention and both step lists as text, in the form the command line takes
    // them, plus "ISO time=rating" events that are applied in order to a single card.
    void agreesWithTsFsrs_data() {
        QTest::addColumn<QString>("retention");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("relearningSteps");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("new, learning, review, lapse, relearning, review")
            << "0.9" << "1m 10m" << "10m"
            << QStringList{"2025-01-01T09:00:00Z=good", "2025-01-01T09:10:00Z=good",
                           "2025-01-03T09:10:00Z=good", "2025-01-20T09:00:00Z=again",
                           "2025-01-20T09:10:00Z=good", "2025-01-23T08:00:00Z=hard",
                           "2025-02-15T20:00:00Z=easy", "2025-06-01T07:30:00Z=good"};
        QTest::newRow("same-day reviews in every state")
            << "0.9" << "1m 10m" << "10m"
            << QStringList{"2025-03-01T10:00:00Z=again", "2025-03-01T10:01:00Z=again",
                           "2025-03-01T10:02:00Z=hard",  "2025-03-01T10:08:00Z=good",
                           "2025-03-01T10:18:00Z=good",  "2025-03-01T10:30:00Z=good",
                           "2025-03-01T10:31:00Z=again", "2025-03-01T10:41:00Z=hard",
                           "2025-03-01T10:56:00Z=good",  "2025-03-02T10:00:00Z=easy"};
        // The third and fourth events straddle UTC midnight eleven minutes apart, which tests how
        // a day count treats a date change within a short gap.
        QTest::newRow("easy first, lapses, a learning card late")
            << "0.9" << "1m 10m" << "10m"
            << QStringList{"2025-04-10T12:00:00Z=easy", "2025-04-25T12:00:00Z=hard",
                           "2025-05-30T23:59:59Z=again", "2025-05-31T00:10:00Z=again",
                           "2025-06-03T08:00:00Z=hard", "2025-06-03T08:20:00Z=good",
                           "2025-07-01T09:00:00Z=good"};
        QTest::newRow("hard, retention 0.8, three steps, two relearning steps")
            << "0.8" << "2m 15m 1h" << "5m 20m"
            << QStringList{"2025-02-01T09:00:00Z=hard", "2025-02-01T09:09:00Z=good",
                           "2025-02-01T09:25:00Z=hard", "2025-02-01T09:40:00Z=good",
                           "2025-02-01T10:40:00Z=good", "2025-02-09T10:40:00Z=again",
                           "2025-02-09T10:45:00Z=good", "2025-02-09T11:05:00Z=good",
                           "2025-02-12T11:05:00Z=good", "2025-03-12T11:05:00Z=easy"};
        // Blank step texts parse as no steps, as the "none" row of steps_data checks.
        QTest::newRow("no steps, retention 0.95")
            << "0.95" << "" << ""
            << QStringList{"2025-05-05T05:05:05Z=good", "2025-05-06T05:05:05Z=again",
                           "2025-05-07T05:05:05Z=good", "2025-05-07T06:00:00Z=hard",
                           "2025-05-20T06:00:00Z=easy"};
        // Gaps of years push intervals and stabilities toward the scheduler's caps.
        QTest::newRow("long gaps, retention 0.7")
            << "0.7" << "1m 10m" << "10m"
            << QStringList{"2024-01-01T00:00:00Z=good", "2024-01-01T00:10:00Z=good",
                           "2025-02-04T10:00:00Z=good", "2033-05-05T10:00:00Z=hard",
                           "2040-01-01T10:00:00Z=again", "2040-01-01T10:10:00Z=easy"};
    }

    void agreesWithTsFsrs() {
        QFETCH(QString, retention);
        QFETCH(QString, steps);
        QFETCH(QString, relearningSteps);
        QFETCH(QStringList, events);
        // The oracle prints one tab-separated line per event, each ending in a newline.
        const QList<QByteArray> expected =
            run("node", QStringList{oracleScript(), retention, steps, relearningSteps} + events)
                .split('\n');
        QCOMPARE(expected.size(), events.size() + 1);  // and an empty last piece

        // Settings come from the same text the oracle and the command line get, so a parse
        // difference fails here rather than showing up as a scheduling mismatch.
        SchedulerSettings settings;
        settings.retention = retention.toDouble();
        QVERIFY(ParseSteps(steps, &settings.learningSteps).ok());
        QVERIFY(ParseSteps(relearningSteps, &settings.relearningSteps).ok());
        const Scheduler scheduler(settings);
        QTemporaryDir data;
        makeDataFolder(data.path());

        // The in-process card carries from one event to the next through o.card. The command line
        // keeps its own copy in the data folder's files, so the two histories build up
        // independently.
        Card card;
        card.word = "card";
        for (int i = 0; i < events.size(); ++i) {
            const QStringList e = events[i].split('=');
            // Columns, by index: state, stability, difficulty, due, step, reps, lapses, elapsed
            // days, scheduled days.
            const QList<QByteArray> want = expected[i].split('\t');
            QCOMPARE(want.size(), 9);
            const QString at = e[0];
            Rating rating;
            QVERIFY(ParseRating(e[1], &rating));
            const Scheduler::Outcome o = scheduler.Rate(card, rating, ParseIsoTime(at));
            card = o.card;
            const QString where = QStringLiteral("rating %1 (%2)").arg(i + 1).arg(events[i]);
            // A failing QVERIFY2 returns only from this lambda, so the remaining fields of the
            // same rating are still checked and reported.
            const auto same = [&](const QString& what, const QString& got, const QByteArray& w) {
                QVERIFY2(got == QString::fromLatin1(w),
                         qPrintable(QStringLiteral("%1: %2 is %3, ts-fsrs says %4").arg(where, what, got, w)));
            };
            // The tolerance is absolute, not relative, so for stabilities of thousands of days it
            // is a strict bound.
            const auto near = [&](const QString& what, double got, const QByteArray& w) {
                QVERIFY2(std::abs(got - w.toDouble()) <= 1e-3,
                         qPrintable(QStringLiteral("%1: %2 is %3, ts-fsrs says %4").arg(where, what).arg(got).arg(w)));
            };
            same("state", StateName(card.state), want[0]);
            near("stability", card.stability, want[1]);
            near("difficulty", card.difficulty, want[2]);
            // Due is compared as IsoTime text, so it must match to the second.
            same("due", IsoTime(card.due), want[3]);
            same("step", QString::number(card.step), want[4]);
            same("reps", QString::number(card.reps), want[5]);
            same("lapses", QString::number(card.lapses), want[6]);
            // Elapsed and scheduled days come from the outcome's log entry, not from the card.
            same("elapsed days", QString::number(o.log.elapsedDays), want[7]);
            same("scheduled days", QString::number(o.log.scheduledDays), want[8]);

            // The command line, through the files: word, state, stability, difficulty, due.
            int code = -1;
            // The command line gets the same rating and time and reads its previous card from
            // data.path(). This checks that the state survives a round trip through the files
            // after every rating.
            const QByteArray line =
                run(QStringLiteral(VORN_CLI),
                    {"review", "en2tr", "--rate", "card", e[1], "--at", at, "--retention", retention,
                     "--steps", steps, "--relearning-steps", relearningSteps, "--data", data.path()},
                    &code);
            QCOMPARE(code, 0);
            // trimmed() drops the trailing newline before the split into five fields.
            const QList<QByteArray> got = line.trimmed().split('\t');
            QCOMPARE(got.size(), 5);
            QCOMPARE(got[0], QByteArray("card"));
            same("vorn's state", QString::fromLatin1(got[1]), want[0]);
            near("vorn's stability", got[2].toDouble(), want[1]);
            near("vorn's difficulty", got[3].toDouble(), want[2]);
            same("vorn's due", QString::fromLatin1(got[4]), want[3]);
        }
        // The log holds every rating.
        ReviewStore store;
        // Only the command line writes to the folder, so one log line per event is expected, with
        // no unreadable lines.
        QVERIFY(store.Load(data.path() + "/History", "en2tr").ok());
        QCOMPARE(store.log().size(), events.size());
        QVERIFY(store.problems().isEmpty());
    }

    // Steps as people write them; a wrong piece is named.
    void steps_data() {
        // The error column is a fragment the message must contain; it is empty when parsing must
        // succeed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QString>("error");
        QTest::newRow("default") << "1m 10m" << QList<int>{1, 10} << "";
        // 1h is 60 minutes and 2d is 2880; commas and spaces both separate pieces.
        QTest::newRow("units, commas") << "5m, 1h,2d" << QList<int>{5, 60, 2880} << "";
        QTest::newRow("none") << "  " << QList<int>{} << "";
        QTest::newRow("no unit") << "1m 10" << QList<int>{} << "\"10\"";
        QTest::newRow("zero") << "0m" << QList<int>{} << "\"0m\"";
        QTest::newRow("fraction") << "1.5m" << QList<int>{} << "\"1.5m\"";
    }
    void steps() {
        QFETCH(QString, text);
        QFETCH(QList<int>, minutes);
        QFETCH(QString, error);
        // Starting from {99} shows whether ParseSteps replaces the list on success (it must be
        // empty for "none") and leaves it untouched on failure.
        QList<int> got{99};
        const Status s = ParseSteps(text, &got);
        if (error.isEmpty()) {
            QVERIFY2(s.ok(), qPrintable(s.message()));
            QCOMPARE(got, minutes);
            // The output is compared with the formatted expected minutes, not with the input text,
            // so "5m, 1h,2d" need not come back with the same separators. Blank input must format
            // to an empty string.
            QCOMPARE(FormatSteps(got), text.isEmpty() || text.trimmed().isEmpty() ? QString() : FormatSteps(minutes));
        } else {
            QVERIFY(!s.ok());
            QVERIFY2(s.message().contains(error), qPrintable(s.message()));
            QCOMPARE(got, QList<int>{99});
        }
    }

    // The buttons' waits for a new card with the default steps: "1m", "6m", "10m", "8d" (Easy:
    // the first stability, w3 = 8.2956 days); then in review Hard <= Good < Easy; an interval never passes 36,500 days.
    void buttonsAndBounds() {
        // Default settings, so the waits below follow the default steps "1m 10m".
        const Scheduler s;
        const QDateTime now = ParseIsoTime(u"2025-01-01T09:00:00Z");
        QStringList waits;
        // Rating(g) for g = 1..4 covers Again, Hard, Good and Easy, each applied to a fresh
        // default Card.
        for (int g = 1; g <= 4; ++g)
            waits << FormatWait(now.secsTo(s.Rate(Card{}, Rating(g), now).card.due));
        QCOMPARE(waits, (QStringList{"1m", "6m", "10m", "8d"}));
        Card c;
        c.state = CardState::Review;
        // Low stability and the highest difficulty keep intervals short. Hard and Good may then
        // land on the same day, hence <= between them.
        c.stability = 0.5;
        c.difficulty = 10;
        c.lastReview = now.addDays(-1);
        c.due = now;
        int days[3];
        for (int g = 2; g <= 4; ++g) days[g - 2] = int(now.daysTo(s.Rate(c, Rating(g), now).card.due));
        QVERIFY2(days[0] <= days[1] && days[1] < days[2], qPrintable(QString("%1 %2 %3").arg(days[0]).arg(days[1]).arg(days[2])));
        // NextInterval clamps at both ends: a huge stability gives kMaxInterval, and a tiny one
        // still gives one day.
        QCOMPARE(s.NextInterval(1e9), Scheduler::kMaxInterval);
        QCOMPARE(s.NextInterval(1e-6), 1);
        // After 36,000 days since the last review, Easy would raise stability past the cap; the
        // result must equal kMaxStability exactly.
        c.stability = 36000;
        c.lastReview = now.addDays(-36000);
        QCOMPARE(s.Rate(c, Rating::Easy, now).card.stability, Scheduler::kMaxStability);
    }
};

// QTEST_GUILESS_MAIN starts a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
