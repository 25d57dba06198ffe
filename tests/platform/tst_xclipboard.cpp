// The clipboard is set by another process (xclip) on a private X server and read back through
// the reader's own connection.
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <csignal>

#include "XClipboard.h"
#include "XServer.h"

using namespace vorn;

// A signal to a running owner only: the id of an ended process is 0, and kill(0) would stop
// this test's own process group.
bool Signal(QProcess* p, int sig) {
    const qint64 pid = p->processId();
    return pid > 0 && ::kill(pid_t(pid), sig) == 0;
}

// Reads that expect an answer wait long enough for a loaded machine; the reader's own short
// timeout is what the stopped-owner case measures.
constexpr int kPatient = 5000;

class TestXClipboard : public QObject {
    Q_OBJECT
    XServer* x_ = nullptr;
    QList<QProcess*> owners_;

    // Puts data on the clipboard from another process; xclip stays as the owner.
    QProcess* copy(const QByteArray& data, const QString& target = {}) {
        auto* p = new QProcess;
        p->setProcessEnvironment(x_->env());
        QStringList args{"-selection", "clipboard", "-quiet"};
        if (!target.isEmpty()) args << "-t" << target;
        p->start("xclip", args);
        p->waitForStarted();
        p->write(data);
        p->waitForBytesWritten(5000);
        p->closeWriteChannel();
        owners_ << p;
        // Wait until xclip owns the selection.
        QProcess probe;
        probe.setProcessEnvironment(x_->env());
        for (int i = 0; i < 100; ++i) {
            probe.start("xclip", {"-selection", "clipboard", "-o", "-t", "TARGETS"});
            probe.waitForFinished(2000);
            if (probe.readAllStandardOutput().contains(target.isEmpty() ? "STRING" : target.toLatin1())) break;
            QTest::qWait(20);
        }
        return p;
    }

private slots:
    void initTestCase() {
        x_ = new XServer;
        if (!x_->ok()) QFAIL("Xvfb did not start (install xvfb)");
    }
    void cleanup() {
        for (QProcess* p : owners_) {
            Signal(p, SIGCONT);
            p->kill();
            p->waitForFinished(3000);
            delete p;
        }
        owners_.clear();
    }
    void cleanupTestCase() { delete x_; }

    void noDisplay() {
        XClipboardReader r(":999");
        QVERIFY(!r.connected());
        const auto res = r.read();
        QVERIFY(!res.ok);
        QVERIFY(!res.error.isEmpty());
    }

    void emptyClipboard() {
        XClipboardReader r(x_->display());
        QVERIFY(r.connected());
        const auto res = r.read(kPatient);
        QVERIFY(res.ok);
        QCOMPARE(res.text, QString());
    }

    void textFromAnotherProcess() {
        copy("Hello, dünya İ");
        XClipboardReader r(x_->display());
        // A freshly started owner may miss the very first request on a loaded machine; the
        // watch asks again every second, so a later read must get it.
        XClipboardReader::Result res;
        QTRY_VERIFY2_WITH_TIMEOUT((res = r.read(kPatient)).text == "Hello, dünya İ",
                                  qPrintable(res.text + " / " + res.error), 15000);
        QVERIFY2(res.ok, qPrintable(res.error));
        QVERIFY(!res.secret);
        QCOMPARE(r.read(kPatient, 5).text, QString("Hello"));
    }

    // A stopped program that still owns the clipboard: one short timeout instead of a freeze.
    void ownerThatDoesNotAnswer() {
        QProcess* owner = copy("frozen");
        QVERIFY2(Signal(owner, SIGSTOP), qPrintable(QString("xclip ended (%1): %2").arg(owner->exitCode()).arg(QString::fromLocal8Bit(owner->readAllStandardError()))));
        XClipboardReader r(x_->display());
        QElapsedTimer t;
        t.start();
        const auto res = r.read(500);
        QVERIFY(!res.ok);
        QVERIFY2(res.error.contains("did not answer"), qPrintable(res.error));
        QVERIFY2(t.elapsed() < 5000, "the read must end with its own timeout");
        Signal(owner, SIGCONT);
        QTRY_VERIFY_WITH_TIMEOUT(r.read(kPatient).text == "frozen", 15000);  // answers again later
        // The owner that was stopped leaves the display before the next case takes the clipboard.
        owner->kill();
        owner->waitForFinished(5000);
    }

    // Told of every copy by the server: a read follows a copy, and without a copy since the last
    // read nothing is asked of the owner (the owner's conversions are counted).
    void readsOnlyAfterACopy() {
        XClipboardReader r(x_->display());
        QVERIFY2(r.connected(), qPrintable(x_->display()));
        QVERIFY(r.watchOwnerChanges());
        QVERIFY(r.changedSinceRead());  // the first read always asks
        copy("first");
        QVERIFY(r.waitForChange(kPatient));
        XClipboardReader::Result res = r.read(kPatient);
        QVERIFY2(res.ok && !res.unchanged, qPrintable(res.error));
        QCOMPARE(res.text, QString("first"));
        const quint64 asked = r.conversions();
        QVERIFY(asked > 0);
        for (int i = 0; i < 3; ++i) {
            res = r.read(kPatient);
            QVERIFY(res.ok);
            QVERIFY(res.unchanged);
            QCOMPARE(res.text, QString());
        }
        QCOMPARE(r.conversions(), asked);
        QVERIFY(!r.changedSinceRead());

        copy("second");
        QVERIFY(r.waitForChange(kPatient));
        res = r.read(kPatient);
        QCOMPARE(res.text, QString("second"));
        QVERIFY(r.conversions() > asked);
        // Forgetting the last read (its answer was dropped) reads again without a copy.
        const quint64 before = r.conversions();
        r.forgetLastRead();
        res = r.read(kPatient);
        QCOMPARE(res.text, QString("second"));
        QVERIFY(r.conversions() > before);
    }

    // A stopped owner costs one timeout per copy, not one per read.
    void ownerThatDoesNotAnswerCostsOneTimeoutPerCopy() {
        XClipboardReader r(x_->display());
        QVERIFY(r.watchOwnerChanges());
        QProcess* owner = copy("frozen");
        QVERIFY(r.waitForChange(kPatient));
        QVERIFY2(Signal(owner, SIGSTOP), qPrintable(QString("xclip ended (%1): %2").arg(owner->exitCode()).arg(QString::fromLocal8Bit(owner->readAllStandardError()))));
        auto res = r.read(300);
        QVERIFY(!res.ok);
        QVERIFY2(res.error.contains("did not answer"), qPrintable(res.error));
        const quint64 asked = r.conversions();
        for (int i = 0; i < 5; ++i) QVERIFY(r.read(300).unchanged);
        QCOMPARE(r.conversions(), asked);  // the stopped owner was not asked again
        Signal(owner, SIGCONT);
        owner->kill();
        owner->waitForFinished(5000);
    }

    void passwordManagerSecret() {
        copy("secret", "x-kde-passwordManagerHint");
        XClipboardReader r(x_->display());
        XClipboardReader::Result res;
        QTRY_VERIFY_WITH_TIMEOUT((res = r.read(kPatient)).secret, 15000);
        QVERIFY(res.ok);
        QCOMPARE(res.text, QString());
    }

    void binaryContentIsNoText() {
        QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        copy(png, "image/png");
        XClipboardReader r(x_->display());
        const auto res = r.read(kPatient);
        QVERIFY(res.ok);
        QVERIFY(!res.secret);
        QCOMPARE(res.text, QString());
    }

    // A text this large comes piecewise; the reader keeps its start and takes it to the end,
    // so the owner is free again for the next request.
    void megabyteOfText() {
        copy("word " + QByteArray(1 << 20, 'k'));
        XClipboardReader r(x_->display());
        XClipboardReader::Result res;
        QTRY_VERIFY_WITH_TIMEOUT((res = r.read(kPatient, 40)).text == "word " + QString(35, 'k'), 15000);
        QVERIFY2(res.ok, qPrintable(res.error));
        res = r.read(kPatient, 10);
        QVERIFY2(res.ok, qPrintable(res.error));
        QCOMPARE(res.text, QString("word kkkkk"));
    }
};

QTEST_GUILESS_MAIN(TestXClipboard)
#include "tst_xclipboard.moc"
