#pragma once

#include <QObject>

class QSocketNotifier;

namespace vorn {

// The signals with which a desktop session, a service manager or a terminal ends a program
// (SIGTERM, SIGHUP, SIGINT), delivered as a Qt signal in the event loop, so the program can save
// what is unsaved before it ends. The handler only writes the signal's number to a socket
// (async-signal-safe) and puts the default action back: a second signal ends the program at
// once, as the sender expects when the first one is not answered.
// One instance at a time; it restores the previous handlers when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the socket could not be made (the signals keep their default action).
    bool IsWatching() const { return notifier_ != nullptr; }

signals:
    void terminationRequested(int signalNumber);

private:
    void Read();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vorn
