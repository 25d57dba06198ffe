#pragma once

#include <QString>
#include <memory>

namespace vorn {

// Reads the text of the X clipboard (the CLIPBOARD selection, not the primary one) on an X
// connection of its own, waiting at most a given time for the owner to answer. A clipboard owner
// that does not answer (a stopped program still owning the selection) costs one timeout, not a
// frozen window.
//
// With watchOwnerChanges() the X server tells the connection of every new owner of the clipboard
// (the XFixes extension): each copy in any program makes a new owner, or the same owner again
// with a new time stamp. From then on read() asks the owner only when the owner changed since the
// last read; otherwise it answers `unchanged` without a round trip to the owner, so a slow owner
// costs one timeout per copy and a large clipboard is fetched once.
class XClipboardReader {
public:
    struct Result {
        bool ok = false;      // the owner answered (or there is no owner: empty text)
        bool secret = false;  // the owner marks the content as a password (never to be kept)
        bool unchanged = false;  // (ok) the owner has not changed since the last read: not asked
        QString text;         // the start of the text (at most maxChars characters)
        QString error;        // why ok is false: no display, timeout, ...
    };

    // display: the X display name; empty means $DISPLAY.
    explicit XClipboardReader(const QString& display = {});
    ~XClipboardReader();
    XClipboardReader(const XClipboardReader&) = delete;
    XClipboardReader& operator=(const XClipboardReader&) = delete;

    bool connected() const;
    // Connected, and the connection has not broken since (a server gone, this client killed).
    bool usable() const;
    Result read(int timeoutMs = 1000, int maxChars = 1024);

    // Asks the server for owner-change notices; false when it lacks XFixes (reads then always ask
    // the owner). Idempotent.
    bool watchOwnerChanges();
    bool watchingOwnerChanges() const;
    // Takes the events that have arrived (without waiting); true when the owner changed since
    // the last read. Always true without the watch.
    bool changedSinceRead();
    // Waits up to timeoutMs for a change of owner since the last read; true when there is one.
    bool waitForChange(int timeoutMs);
    // Counts the owner changes the server told of.
    quint64 ownerChanges() const;
    // Forgets the last read: the next read asks the owner even without a change.
    void forgetLastRead();
    // The connection's socket, for a notifier (-1 without a connection).
    int fileDescriptor() const;
    // Conversions asked of clipboard owners so far (each read asks one to three).
    quint64 conversions() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace vorn
