// The termination signals arrive in the event loop instead of ending the process; the default
// action is back after the first one; the previous handlers come back with the watcher.
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include "TerminationSignals.h"

using namespace vorn;

namespace {

void* HandlerOf(int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    return reinterpret_cast<void*>(now.sa_handler);
}

}  // namespace

class TstTerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void signalArrivesInTheEventLoop_data() {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signalArrivesInTheEventLoop() {
        QFETCH(int, sig);
        void* const before = HandlerOf(sig);
        {
            TerminationSignals watch;
            QVERIFY(watch.IsWatching());
            QSignalSpy spy(&watch, &TerminationSignals::terminationRequested);
            QCOMPARE(::raise(sig), 0);  // handled: the test goes on
            QVERIFY(spy.wait(5000));
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), sig);
            // a second signal would end the program at once
            for (int s : {SIGTERM, SIGHUP, SIGINT})
                QCOMPARE(HandlerOf(s), reinterpret_cast<void*>(SIG_DFL));
        }
        QCOMPARE(HandlerOf(sig), before);
    }

    void oneWatcherAtATime() {
        TerminationSignals first;
        QVERIFY(first.IsWatching());
        {
            TerminationSignals second;
            QVERIFY(!second.IsWatching());
        }  // leaving does not undo the first one's watch
        QSignalSpy spy(&first, &TerminationSignals::terminationRequested);
        QCOMPARE(::raise(SIGTERM), 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).toInt(), SIGTERM);
    }
};

QTEST_GUILESS_MAIN(TstTerminationSignals)
#include "tst_terminationsignals.moc"
