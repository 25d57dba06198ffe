#include "XClipboard.h"

#include <QElapsedTimer>
#include <QStringDecoder>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace vorn {

struct XClipboardReader::Impl {
    xcb_connection_t* conn = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, string = XCB_ATOM_STRING, incr = 0,
               property = 0, passwordHint = 0;
    uint8_t xfixesEvent = 0;     // first event code of XFixes; 0 without the watch
    quint64 changes = 0;         // owner changes told by the server
    quint64 changesAtRead = 0;   // ... when the last read began
    bool readOnce = false;       // a read has been made since the watch began (or was forgotten)
    quint64 conversions = 0;

    // Notes what an event says about the clipboard's owner; true when it was such a notice.
    bool noteOwnerChange(const xcb_generic_event_t* ev) {
        if (!xfixesEvent || (ev->response_type & 0x7f) != xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
            return false;
        const auto* n = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(ev);
        if (n->selection == clipboard) ++changes;
        return true;
    }
    // Takes every event already received, noting owner changes.
    void drainEvents() {
        while (xcb_generic_event_t* ev = xcb_poll_for_event(conn)) {
            noteOwnerChange(ev);
            std::free(ev);
        }
    }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    ~Impl() {
        if (conn) xcb_disconnect(conn);
    }

    // Waits until match(event) accepts an event (it may take the event's data); false on
    // timeout or a broken connection.
    template <class Match>
    bool waitForEvent(qint64 deadlineMs, const QElapsedTimer& clock, Match&& match) {
        for (;;) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(conn)) {
                const bool matched = !noteOwnerChange(ev) && match(ev);
                std::free(ev);
                if (matched) return true;
            }
            if (xcb_connection_has_error(conn)) return false;
            const qint64 left = deadlineMs - clock.elapsed();
            if (left <= 0) return false;
            pollfd p{xcb_get_file_descriptor(conn), POLLIN, 0};
            ::poll(&p, 1, int(left));
        }
    }

    // The owner's answer to one conversion: the property it filled (NONE when it refused).
    bool waitForNotify(xcb_atom_t target, qint64 deadlineMs, const QElapsedTimer& clock,
                       xcb_atom_t* gotProperty) {
        return waitForEvent(deadlineMs, clock, [&](xcb_generic_event_t* ev) {
            if ((ev->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
            auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(ev);
            if (n->requestor != window || n->target != target) return false;
            *gotProperty = n->property;
            return true;
        });
    }

    // The next piece of a text sent piecewise: the property set anew on our window.
    bool waitForNewValue(qint64 deadlineMs, const QElapsedTimer& clock) {
        return waitForEvent(deadlineMs, clock, [&](xcb_generic_event_t* ev) {
            if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
            auto* n = reinterpret_cast<xcb_property_notify_event_t*>(ev);
            return n->window == window && n->atom == property && n->state == XCB_PROPERTY_NEW_VALUE;
        });
    }

    // Takes a text sent piecewise to its end (the owner waits for each piece to be taken),
    // keeping its first maxBytes bytes.
    bool readIncrementally(qint64 deadlineMs, const QElapsedTimer& clock, uint32_t maxBytes,
                           QByteArray* bytes, xcb_atom_t* type) {
        bytes->clear();
        for (;;) {
            if (!waitForNewValue(deadlineMs, clock)) return false;
            auto* reply = xcb_get_property_reply(
                conn, xcb_get_property(conn, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                       0x1000000),
                nullptr);
            if (!reply) return false;
            const int len = xcb_get_property_value_length(reply);
            *type = reply->type;
            if (bytes->size() < qsizetype(maxBytes))
                bytes->append(static_cast<const char*>(xcb_get_property_value(reply)),
                              std::min<qsizetype>(len, qsizetype(maxBytes) - bytes->size()));
            std::free(reply);
            xcb_flush(conn);
            if (len == 0) return true;  // the last, empty piece
        }
    }

    // Asks the owner for the selection as `target`; the answer's bytes (up to maxBytes) and type.
    enum class Answer { Data, Refused, Timeout };
    Answer convert(xcb_atom_t target, qint64 deadlineMs, const QElapsedTimer& clock,
                   uint32_t maxBytes, QByteArray* bytes, xcb_atom_t* type) {
        ++conversions;
        xcb_delete_property(conn, window, property);
        xcb_convert_selection(conn, window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(conn);
        xcb_atom_t got = XCB_ATOM_NONE;
        if (!waitForNotify(target, deadlineMs, clock, &got)) return Answer::Timeout;
        if (got == XCB_ATOM_NONE) return Answer::Refused;
        auto* reply = xcb_get_property_reply(
            conn, xcb_get_property(conn, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                   (maxBytes + 3) / 4),
            nullptr);
        if (!reply) return Answer::Refused;
        *type = reply->type;
        const int len = xcb_get_property_value_length(reply);
        *bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), qsizetype(len));
        std::free(reply);
        if (*type == incr) {
            // Reading (and so deleting) the INCR property asked for the first piece.
            xcb_flush(conn);
            if (!readIncrementally(deadlineMs, clock, maxBytes, bytes, type)) return Answer::Timeout;
        }
        return Answer::Data;
    }
};

XClipboardReader::XClipboardReader(const QString& display) : d(std::make_unique<Impl>()) {
    const QByteArray name = display.toLocal8Bit();
    d->conn = xcb_connect(display.isEmpty() ? nullptr : name.constData(), nullptr);
    if (xcb_connection_has_error(d->conn)) {
        xcb_disconnect(d->conn);
        d->conn = nullptr;
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(d->conn);
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    d->window = xcb_generate_id(d->conn);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;  // for texts sent piecewise (INCR)
    xcb_create_window(d->conn, XCB_COPY_FROM_PARENT, d->window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    d->clipboard = d->atom("CLIPBOARD");
    d->targets = d->atom("TARGETS");
    d->utf8 = d->atom("UTF8_STRING");
    d->incr = d->atom("INCR");
    d->property = d->atom("VORN_CLIPBOARD_TEXT");
    d->passwordHint = d->atom("x-kde-passwordManagerHint");
    xcb_flush(d->conn);
}

XClipboardReader::~XClipboardReader() = default;

bool XClipboardReader::connected() const { return d->conn != nullptr; }

bool XClipboardReader::usable() const { return d->conn && !xcb_connection_has_error(d->conn); }

XClipboardReader::Result XClipboardReader::read(int timeoutMs, int maxChars) {
    Result r;
    if (!d->conn) {
        r.error = QStringLiteral("no X display");
        return r;
    }
    if (d->xfixesEvent) {
        // What arrives while this read runs is a change after it.
        d->drainEvents();
        if (d->readOnce && d->changes == d->changesAtRead) {
            r.ok = r.unchanged = true;
            return r;
        }
        d->changesAtRead = d->changes;
        d->readOnce = true;
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = timeoutMs;
    auto* owner = xcb_get_selection_owner_reply(
        d->conn, xcb_get_selection_owner(d->conn, d->clipboard), nullptr);
    const bool hasOwner = owner && owner->owner != XCB_NONE;
    std::free(owner);
    if (!hasOwner) {  // an empty clipboard
        r.ok = true;
        return r;
    }

    // What the owner offers: the password hint is one of its targets.
    QByteArray bytes;
    xcb_atom_t type = XCB_ATOM_NONE;
    bool offersUtf8 = true, offersString = true;
    switch (d->convert(d->targets, deadline, clock, 4096, &bytes, &type)) {
        case Impl::Answer::Timeout:
            r.error = QStringLiteral("the clipboard owner did not answer within %1 ms").arg(timeoutMs);
            return r;
        case Impl::Answer::Refused:
            break;
        case Impl::Answer::Data:
            if (type == XCB_ATOM_ATOM) {
                const auto* atoms = reinterpret_cast<const xcb_atom_t*>(bytes.constData());
                const qsizetype n = bytes.size() / qsizetype(sizeof(xcb_atom_t));
                offersUtf8 = offersString = false;
                for (qsizetype i = 0; i < n; ++i) {
                    if (atoms[i] == d->passwordHint && d->passwordHint != XCB_ATOM_NONE)
                        r.secret = true;
                    if (atoms[i] == d->utf8) offersUtf8 = true;
                    if (atoms[i] == d->string) offersString = true;
                }
            }
            break;
    }
    if (r.secret) {
        // The hint's value says whether this content is a secret.
        if (d->convert(d->passwordHint, deadline, clock, 64, &bytes, &type) == Impl::Answer::Data)
            r.secret = bytes.trimmed() == "secret";
        if (r.secret) {
            r.ok = true;
            return r;
        }
    }

    if (!offersUtf8 && !offersString) {  // a picture or other data, but no text
        r.ok = true;
        return r;
    }
    const uint32_t maxBytes = uint32_t(std::max(4, maxChars) * 4);
    const xcb_atom_t target = offersUtf8 ? d->utf8 : d->string;
    switch (d->convert(target, deadline, clock, maxBytes, &bytes, &type)) {
        case Impl::Answer::Timeout:
            r.error = QStringLiteral("the clipboard owner did not answer within %1 ms").arg(timeoutMs);
            return r;
        case Impl::Answer::Refused:
            r.ok = true;  // no text on the clipboard (a picture, for instance)
            return r;
        case Impl::Answer::Data:
            break;
    }
    r.ok = true;
    QString text = type == d->utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    r.text = text.left(maxChars);
    return r;
}

bool XClipboardReader::watchOwnerChanges() {
    if (!d->conn) return false;
    if (d->xfixesEvent) return true;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(d->conn, &xcb_xfixes_id);
    if (!ext || !ext->present) return false;
    // The version must be agreed before any other XFixes request.
    std::free(xcb_xfixes_query_version_reply(
        d->conn, xcb_xfixes_query_version(d->conn, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    xcb_xfixes_select_selection_input(d->conn, d->window, d->clipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(d->conn);
    d->xfixesEvent = ext->first_event;
    d->readOnce = false;  // the first read after this asks in any case
    return true;
}

bool XClipboardReader::watchingOwnerChanges() const { return d->xfixesEvent != 0; }

bool XClipboardReader::changedSinceRead() {
    if (!d->conn || !d->xfixesEvent) return true;
    d->drainEvents();
    return !d->readOnce || d->changes != d->changesAtRead;
}

bool XClipboardReader::waitForChange(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (changedSinceRead()) return true;
        if (!d->conn || xcb_connection_has_error(d->conn)) return false;
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) return false;
        pollfd p{xcb_get_file_descriptor(d->conn), POLLIN, 0};
        ::poll(&p, 1, int(left));
    }
}

quint64 XClipboardReader::ownerChanges() const { return d->changes; }

void XClipboardReader::forgetLastRead() { d->readOnce = false; }

int XClipboardReader::fileDescriptor() const { return d->conn ? xcb_get_file_descriptor(d->conn) : -1; }

quint64 XClipboardReader::conversions() const { return d->conversions; }

}  // namespace vorn
