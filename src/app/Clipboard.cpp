#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>

#include "XClipboard.h"

namespace vorn {
namespace {

constexpr int kTimeoutMs = 1000;
constexpr int kMaxChars = 256;  // the watch looks at 40; a little more keeps trimming honest

// Lives on the worker thread; owns the X connection there and listens on it for copies.
class XReaderWorker : public QObject {
    Q_OBJECT
public:
    // Connects (again). A connection that could not be made or has broken is made anew at the
    // next read, so the watch comes back by itself.
    void Start() {
        delete notifier_;
        notifier_ = nullptr;
        told_ = 0;  // the new connection counts its notices from 0
        reader_ = std::make_unique<XClipboardReader>();
        if (!reader_->watchOwnerChanges()) return;  // no XFixes: every read asks the owner
        notifier_ = new QSocketNotifier(reader_->fileDescriptor(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { TellChange(); });
    }
    void Read() {
        if (!reader_ || !reader_->usable()) Start();
        const XClipboardReader::Result r = reader_->read(kTimeoutMs, kMaxChars);
        emit done(ClipboardWatch::Read{r.ok, r.secret, r.text, r.unchanged});
        // A copy made while this read ran (the connection took its notice meanwhile, so the
        // socket will not tell of it again).
        told_ = reader_->ownerChanges();
        if (reader_->watchingOwnerChanges() && reader_->changedSinceRead()) emit changed();
    }
    void Forget() {
        if (reader_) reader_->forgetLastRead();
    }
signals:
    void done(const vorn::ClipboardWatch::Read& result);
    void changed();

private:
    // One `changed` per batch of notices taken from the connection.
    void TellChange() {
        if (!reader_->usable()) {
            // A broken connection's socket stays readable: no notices until the next read
            // connects again.
            notifier_->setEnabled(false);
            return;
        }
        if (!reader_->changedSinceRead() || reader_->ownerChanges() == told_) return;
        told_ = reader_->ownerChanges();
        emit changed();
    }
    std::unique_ptr<XClipboardReader> reader_;
    QSocketNotifier* notifier_ = nullptr;
    quint64 told_ = 0;
};

}  // namespace

TXClipboardPort::TXClipboardPort(QObject* parent) : TClipboardPort(parent) {
    qRegisterMetaType<ClipboardWatch::Read>();
    auto* worker = new XReaderWorker;
    worker->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &XReaderWorker::done, this, [this](const ClipboardWatch::Read& r) {
        busy_ = false;
        emit readDone(r);
    });
    connect(worker, &XReaderWorker::changed, this, &TClipboardPort::changed);
    worker_ = worker;
    thread_.setObjectName(QStringLiteral("clipboard reader"));
    thread_.start();
    QMetaObject::invokeMethod(worker, &XReaderWorker::Start, Qt::QueuedConnection);
}

void TXClipboardPort::ForgetLastRead() {
    QMetaObject::invokeMethod(static_cast<XReaderWorker*>(worker_), &XReaderWorker::Forget,
                              Qt::QueuedConnection);
}

TXClipboardPort::~TXClipboardPort() {
    thread_.quit();
    thread_.wait();
}

void TXClipboardPort::RequestRead() {
    if (busy_) return;
    busy_ = true;
    QMetaObject::invokeMethod(static_cast<XReaderWorker*>(worker_), &XReaderWorker::Read,
                              Qt::QueuedConnection);
}

void TQtClipboardPort::RequestRead() {
    ClipboardWatch::Read r;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        r.ok = true;
        r.secret = data->data(QStringLiteral("x-kde-passwordManagerHint")).trimmed() == "secret";
        if (!r.secret) r.text = data->text().left(kMaxChars);
    }
    // Delivered like the worker's answer: after the request has returned.
    QMetaObject::invokeMethod(this, [this, r] { emit readDone(r); }, Qt::QueuedConnection);
}

std::unique_ptr<TClipboardPort> MakeClipboardPort(QObject* parent) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<TXClipboardPort>(parent);
    return std::make_unique<TQtClipboardPort>(parent);
}

}  // namespace vorn

#include "Clipboard.moc"

#include "moc_Clipboard.cpp"
