#pragma once

// Reading the clipboard for the clipboard watch without ever blocking the window: on X11 the text
// is read on a worker thread through a connection of its own with a short timeout (an owner that
// does not answer costs that thread a second, not the window), and the X server tells that
// connection of every copy (XFixes): `changed` follows at once, and a read with no copy since the
// last one answers `unchanged` without asking the owner. Elsewhere Qt's clipboard is read on
// every request.

#include <QObject>
#include <QThread>
#include <memory>

#include "Lookup.h"

namespace vorn {

class TClipboardPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts a read; readDone follows (on the UI thread), at most once per request.
    virtual void RequestRead() = 0;
    virtual bool Busy() const = 0;
    // The answer of the last read was not used: the next read reads even without a change.
    virtual void ForgetLastRead() {}
signals:
    void readDone(const vorn::ClipboardWatch::Read& result);
    // The clipboard has a new content (a copy in some program); not every port can tell.
    void changed();
};

// The X clipboard read on a worker thread.
class TXClipboardPort : public TClipboardPort {
    Q_OBJECT
public:
    explicit TXClipboardPort(QObject* parent = nullptr);
    ~TXClipboardPort() override;
    void RequestRead() override;
    bool Busy() const override { return busy_; }
    void ForgetLastRead() override;

private:
    QThread thread_;
    QObject* worker_ = nullptr;
    bool busy_ = false;
};

// Qt's clipboard (platforms without an X connection).
class TQtClipboardPort : public TClipboardPort {
    Q_OBJECT
public:
    using TClipboardPort::TClipboardPort;
    void RequestRead() override;
    bool Busy() const override { return false; }
};

// The port that fits the platform the program runs on.
std::unique_ptr<TClipboardPort> MakeClipboardPort(QObject* parent);

}  // namespace vorn

Q_DECLARE_METATYPE(vorn::ClipboardWatch::Read)
