#pragma once

#include <QString>
#include <memory>

namespace vorn {

// Reads the text of the X clipboard (the CLIPBOARD selection, not the primary one) on an X
// connection of its own, waiting at most a given time for the owner to answer. A clipboard owner
// that does not answer (a stopped program still owning the selection) costs one timeout, not a
// frozen window.
class XClipboardReader {
public:
    struct Result {
        bool ok = false;      // the owner answered (or there is no owner: empty text)
        bool secret = false;  // the owner marks the content as a password (never to be kept)
        QString text;         // the start of the text (at most maxChars characters)
        QString error;        // why ok is false: no display, timeout, ...
    };

    // display: the X display name; empty means $DISPLAY.
    explicit XClipboardReader(const QString& display = {});
    ~XClipboardReader();
    XClipboardReader(const XClipboardReader&) = delete;
    XClipboardReader& operator=(const XClipboardReader&) = delete;

    bool connected() const;
    Result read(int timeoutMs = 1000, int maxChars = 1024);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace vorn
