#pragma once

// An application-wide hot key: registered with the X server (a passive grab on the root window)
// when a key is set and the program runs on X11. Without a key, or elsewhere, it stays inactive.

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>

namespace vorn {

class TAppHotKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TAppHotKey(QObject* parent = nullptr);
    ~TAppHotKey() override;

    void SetKey(const QKeySequence& key);  // the first key of the sequence with its modifiers
    QKeySequence Key() const { return key_; }
    // Registers the key. A key that cannot be registered (none set, not on X11, taken by another
    // program) leaves the hot key inactive without a message.
    bool Activate();
    void Deactivate();
    bool IsActive() const { return active_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void pressed();

private:
    QKeySequence key_;
    bool active_ = false;
    quint8 keycode_ = 0;
    quint16 modifiers_ = 0;
};

}  // namespace vorn
