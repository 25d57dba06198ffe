// The review state and log files on disk, and what is due.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "ReviewStore.h"
#include "TextFile.h"

using namespace vorn;
using namespace vorn::review;

namespace {
const QByteArray kCardsHeader = "word\tstate\tstep\tstability\tdifficulty\tdue\tlast_review\treps\tlapses\r\n";
const QByteArray kLogHeader = "time\tword\trating\tstate\telapsed_days\tscheduled_days\r\n";

QDateTime at(const char* iso) { return ParseIsoTime(QString::fromLatin1(iso)); }

QByteArray readFile(const QString& path) {
    QByteArray data;
    if (!textfile::readAll(path, &data)) return "<unreadable>";
    return data;
}

void writeFile(const QString& path, const QByteArray& data) {
    QVERIFY(textfile::writeAtomically(path, data).ok());
}

// Rates word at time with the default settings and puts it into the store.
void rate(ReviewStore& store, const QString& word, Rating g, const char* time) {
    Card c;
    c.word = word;
    if (const Card* old = store.Find(word)) c = *old;
    store.Apply(Scheduler().Rate(c, g, at(time)));
}
}  // namespace

class TestReviewStore : public QObject {
    Q_OBJECT
private slots:
    // Both files as written: header, code page 1254 words, CR LF, UTC times; read back equal.
    void writesAndReadsBack() {
        QTemporaryDir dir;
        ReviewStore store;
        QVERIFY(store.Load(dir.path(), "tr2en").ok());
        rate(store, QString::fromUtf8("çiçek"), Rating::Good, "2025-01-04T09:00:00Z");
        rate(store, QString::fromUtf8("çiçek"), Rating::Good, "2025-01-04T09:10:00Z");
        rate(store, "ev", Rating::Again, "2025-01-04T09:11:00Z");
        QVERIFY(store.Unsaved());
        QVERIFY(store.Save().ok());
        QVERIFY(!store.Unsaved());
        QCOMPARE(store.cardsFile(), dir.path() + "/review_tr2en.txt");
        QCOMPARE(readFile(dir.path() + "/review_tr2en.txt"),
                 kCardsHeader +
                     "\xE7i\xE7" "ek\treview\t0\t2.3065\t2.11121423579\t2025-01-06T09:10:00Z\t2025-01-04T09:10:00Z\t2\t0\r\n"
                     "ev\tlearning\t0\t0.212\t6.4133\t2025-01-04T09:12:00Z\t2025-01-04T09:11:00Z\t1\t0\r\n");
        QCOMPARE(readFile(dir.path() + "/revlog_tr2en.txt"),
                 kLogHeader +
                     "2025-01-04T09:00:00Z\t\xE7i\xE7" "ek\tgood\tnew\t0\t0\r\n"
                     "2025-01-04T09:10:00Z\t\xE7i\xE7" "ek\tgood\tlearning\t0\t2\r\n"
                     "2025-01-04T09:11:00Z\tev\tagain\tnew\t0\t0\r\n");
        ReviewStore again;
        QVERIFY(again.Load(dir.path(), "tr2en").ok());
        QVERIFY(again.problems().isEmpty());
        QCOMPARE(again.cards().size(), 2);
        const Card* c = again.Find(QString::fromUtf8("çiçek"));
        QVERIFY(c);
        QCOMPARE(c->state, CardState::Review);
        QCOMPARE(c->due, at("2025-01-06T09:10:00Z"));
        QCOMPARE(c->reps, 2);
        QCOMPARE(again.log().size(), 3);
        QCOMPARE(again.log()[1].scheduledDays, 2);
        QCOMPARE(again.CardsBytes(), store.CardsBytes());
    }

    // A broken line is reported with its file and line, left out, and written back by the next
    // save; a header that is not ours stops the reading, and nothing is written.
    void brokenLinesAreKept() {
        QTemporaryDir dir;
        const QString cards = dir.path() + "/review_en2tr.txt";
        const QString log = dir.path() + "/revlog_en2tr.txt";
        const QByteArray badCard = "book\treview\t0\tlots\t5\t2025-01-06T09:10:00Z\t2025-01-04T09:10:00Z\t2\t0";
        const QByteArray badCard2 = "pen\tsleeping\t0\t1\t5\t\t\t0\t0";
        writeFile(cards, kCardsHeader + badCard + "\r\n" +
                             "house\treview\t0\t3\t5\t2025-01-06T09:10:00Z\t2025-01-04T09:10:00Z\t2\t0\r\n" +
                             badCard2 + "\r\n");
        writeFile(log, kLogHeader + "2025-01-04T09:10:00Z\thouse\tgood\tlearning\t0\t2\r\n"
                                    "yesterday\thouse\tgood\tnew\t0\t0\r\n");
        ReviewStore store;
        QVERIFY(store.Load(dir.path(), "en2tr").ok());
        QCOMPARE(store.problems().size(), 3);
        QVERIFY2(store.problems()[0].startsWith(cards + ", line 2: ") && store.problems()[0].contains("\"lots\""),
                 qPrintable(store.problems()[0]));
        QVERIFY2(store.problems()[1].startsWith(cards + ", line 4: ") && store.problems()[1].contains("\"sleeping\""),
                 qPrintable(store.problems()[1]));
        QVERIFY2(store.problems()[2].startsWith(log + ", line 3: "), qPrintable(store.problems()[2]));
        QCOMPARE(store.cards().size(), 1);
        QCOMPARE(store.log().size(), 1);
        rate(store, "house", Rating::Good, "2025-01-06T10:00:00Z");
        QVERIFY(store.Save().ok());
        const QByteArray written = readFile(cards);
        QVERIFY(written.startsWith(kCardsHeader + "house\treview\t"));
        QVERIFY(written.endsWith("\r\n" + badCard + "\r\n" + badCard2 + "\r\n"));
        QVERIFY(readFile(log).startsWith(kLogHeader + "2025-01-04T09:10:00Z\thouse\tgood\tlearning\t0\t2\r\n"
                                                      "yesterday\thouse\tgood\tnew\t0\t0\r\n"
                                                      "2025-01-06T10:00:00Z\thouse\tgood\treview\t2\t"));

        const QByteArray foreign = "word;state\r\nbook;new\r\n";
        writeFile(cards, foreign);
        const Status s = store.Load(dir.path(), "en2tr");
        QVERIFY(!s.ok());
        QVERIFY2(s.message().startsWith(cards + ", line 1: the header"), qPrintable(s.message()));
        QCOMPARE(readFile(cards), foreign);
    }

    // A file another program changed since it was read is not replaced unless the caller says so.
    void changedOnDisk() {
        QTemporaryDir dir;
        ReviewStore store;
        QVERIFY(store.Load(dir.path(), "en2tr").ok());
        rate(store, "book", Rating::Good, "2025-01-04T09:00:00Z");
        QVERIFY(store.Save().ok());
        ReviewStore other;
        QVERIFY(other.Load(dir.path(), "en2tr").ok());
        rate(other, "pen", Rating::Easy, "2025-01-04T09:05:00Z");
        QVERIFY(other.Save().ok());
        const QByteArray theirs = readFile(store.cardsFile());
        rate(store, "book", Rating::Good, "2025-01-04T09:10:00Z");
        const Status s = store.Save();
        QCOMPARE(s.code(), Status::Code::ChangedOnDisk);
        QCOMPARE(readFile(store.cardsFile()), theirs);
        QVERIFY(store.Unsaved());
        QVERIFY(store.Save(/*overwriteChanged=*/true).ok());
        QVERIFY(!readFile(store.cardsFile()).contains("pen"));

        // Only the log changed elsewhere: the cards are not written either.
        const QByteArray cards = readFile(store.cardsFile());
        writeFile(store.logFile(), readFile(store.logFile()) + "2025-01-05T09:00:00Z\tpen\tgood\treview\t1\t3\r\n");
        rate(store, "book", Rating::Hard, "2025-01-06T09:10:00Z");
        QCOMPARE(store.Save().code(), Status::Code::ChangedOnDisk);
        QCOMPARE(readFile(store.cardsFile()), cards);
    }

    // Due: learning before review, each earliest first; new cards oldest look-up first, at most
    // "new per day" a day counting those introduced that day; a word gone from the history keeps
    // its card; when nothing is due, the next due time.
    void due() {
        QTemporaryDir dir;
        ReviewStore store;
        QVERIFY(store.Load(dir.path(), "en2tr").ok());
        rate(store, "gone", Rating::Good, "2025-01-01T09:00:00Z");   // learning, due 09:10
        rate(store, "gone", Rating::Good, "2025-01-01T09:10:00Z");   // review, due 01-03 09:10
        rate(store, "old", Rating::Easy, "2025-01-01T08:00:00Z");    // review, due 01-09 08:00
        rate(store, "early", Rating::Again, "2025-01-10T07:00:00Z"); // learning, due 07:01
        const QStringList history = {"w5", "w4", "early", "w3", "old", "w2", "w1"};  // newest first
        SchedulerSettings settings;
        settings.newPerDay = 3;
        const auto words = [](const QList<Card>& cards) {
            QStringList w;
            for (const Card& c : cards) w << c.word;
            return w;
        };
        DueCards d = FindDue(store, history, settings, at("2025-01-10T12:00:00Z"));
        QCOMPARE(words(d.learning), QStringList{"early"});
        QCOMPARE(words(d.review), (QStringList{"gone", "old"}));
        QCOMPARE(d.newToday, 1);  // "early" was introduced today
        QCOMPARE(words(d.fresh), (QStringList{"w1", "w2"}));
        QCOMPARE(words(d.all()), (QStringList{"early", "gone", "old", "w1", "w2"}));
        // The next day the limit is whole again.
        d = FindDue(store, history, settings, at("2025-01-11T12:00:00Z"));
        QCOMPARE(words(d.fresh), (QStringList{"w1", "w2", "w3"}));
        settings.newPerDay = 0;
        d = FindDue(store, history, settings, at("2025-01-01T09:05:00Z"));
        QVERIFY(d.all().isEmpty());
        QCOMPARE(d.nextDue, at("2025-01-03T09:10:00Z"));  // "gone", the earliest
    }

    // A session: learning, then review, then new cards; each rating saved at once; Ctrl+Z's
    // taking back restores the card (or removes a new one) and the log, on disk too; lines read
    // from the file are never taken back.
    void sessionTakesBack() {
        QTemporaryDir dir;
        ReviewSession session;
        QVERIFY(session.Open(dir.path(), "en2tr").ok());
        session.SetHistory({"b", "a"});
        const QDateTime now = at("2025-01-04T09:00:00Z");
        Card c;
        QVERIFY(session.Next(now, &c));
        QCOMPARE(c.word, QString("a"));
        const auto w = session.Waits(c, now);
        QCOMPARE((QList<qint64>{w[0], w[1], w[2], w[3]}), (QList<qint64>{60, 360, 600, 8 * 86400}));
        QVERIFY(session.Rate(c, Rating::Again, now).ok());
        QVERIFY(session.Next(now, &c));
        QCOMPARE(c.word, QString("b"));  // "a" waits a minute
        QVERIFY(session.Next(now.addSecs(60), &c));
        QCOMPARE(c.word, QString("a"));
        QCOMPARE(c.state, CardState::Learning);
        const QByteArray cardsAfterFirst = readFile(session.store().cardsFile());
        const QByteArray logAfterFirst = readFile(session.store().logFile());
        QVERIFY(session.Rate(c, Rating::Good, now.addSecs(60)).ok());
        QString word;
        QVERIFY(session.Undo(&word).ok());
        QCOMPARE(word, QString("a"));
        QCOMPARE(readFile(session.store().cardsFile()), cardsAfterFirst);
        QCOMPARE(readFile(session.store().logFile()), logAfterFirst);
        QVERIFY(session.Undo(&word).ok());
        QVERIFY(!session.store().Find("a"));
        QVERIFY(!session.CanUndo());
        QCOMPARE(readFile(session.store().cardsFile()), kCardsHeader);
        QCOMPARE(readFile(session.store().logFile()), kLogHeader);

        QVERIFY(session.Rate(c, Rating::Easy, now).ok());
        ReviewStore reread;
        QVERIFY(reread.Load(dir.path(), "en2tr").ok());
        QVERIFY(!reread.TakeBack(nullptr));
    }

    void isoTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");
        QTest::newRow("Z") << "2025-01-04T09:00:00Z" << "2025-01-04T09:00:00Z";
        QTest::newRow("offset") << "2025-01-04T09:00:00+03:00" << "2025-01-04T06:00:00Z";
        QTest::newRow("fraction") << "2025-01-04T09:00:00.750Z" << "2025-01-04T09:00:00Z";
        QTest::newRow("local (TZ is UTC here)") << "2025-01-04T09:00" << "2025-01-04T09:00:00Z";
        QTest::newRow("date only") << "2025-01-04" << "";
        QTest::newRow("program's own form") << "04.01.2025 09:00:00" << "";
        QTest::newRow("no month 13") << "2025-13-04T09:00:00Z" << "";
    }
    void isoTimes() {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const QDateTime t = ParseIsoTime(text);
        QCOMPARE(t.isValid() ? IsoTime(t) : QString(), utc);
    }
};

QTEST_GUILESS_MAIN(TestReviewStore)
#include "tst_reviewstore.moc"
