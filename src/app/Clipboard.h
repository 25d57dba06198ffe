#pragma once

// Reading the clipboard for the clipboard watch without ever blocking the window: on X11 the text
// is read on a worker thread through a connection of its own with a short timeout (an owner that
// does not answer costs that thread a second, not the window); elsewhere Qt's clipboard is used.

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
signals:
    void readDone(const vorn::ClipboardWatch::Read& result);
};

// The X clipboard read on a worker thread.
class TXClipboardPort : public TClipboardPort {
    Q_OBJECT
public:
    explicit TXClipboardPort(QObject* parent = nullptr);
    ~TXClipboardPort() override;
    void RequestRead() override;
    bool Busy() const override { return busy_; }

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
