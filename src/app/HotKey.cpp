/*
 * Turns a Qt key sequence into a passive X key grab on the root window and reports its presses.
 * Activate maps the first key to a keysym and then to a keycode from the server's mapping,
 * converts the modifiers, grabs each lock-key variant, and installs itself as a native event
 * filter only once every grab succeeded. Deactivate, also run by SetKey and the destructor,
 * releases the grabs.
 */
#include "HotKey.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include "QivWindow.h"

namespace vorn {

namespace {

// The X keysym of a Qt key: letters, digits and function keys.
quint32 KeySymOf(int key) {
    // Letters map to lowercase keysyms, e.g. Qt::Key_C gives 'c'; digits keep their own code.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return quint32('a' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return quint32(key);
    // Function keys are consecutive, so F3 gives 0xFFC0; other keys give 0, which Activate treats
    // as unusable.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return 0xFFBE + quint32(key - Qt::Key_F1);
    if (key == Qt::Key_Space) return 0x20;
    return 0;
}

// The keycode that produces keysym, from the server's keyboard mapping.
quint8 KeyCodeOf(xcb_connection_t* c, quint32 keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    // The count covers the server's whole keycode range, e.g. 8 to 255 gives 248.
    const int count = setup->max_keycode - first + 1;
    auto cookie = xcb_get_keyboard_mapping(c, xcb_keycode_t(first), quint8(count));
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(c, cookie, nullptr);
    if (!reply) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int per = reply->keysyms_per_keycode;
    quint8 code = 0;
    // The first keycode listing the keysym in any column wins; 0 means no key produces it.
    for (int k = 0; k < count && !code; ++k)
        for (int j = 0; j < per; ++j)
            if (syms[k * per + j] == keysym) {
                code = quint8(first + k);
                break;
            }
    free(reply);
    return code;
}

// CapsLock and NumLock must not stop the key from working: grab it with each of them.
constexpr quint16 kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                  XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

}  // namespace

TAppHotKey::TAppHotKey(QObject* parent) : QObject(parent) {}

TAppHotKey::~TAppHotKey() { Deactivate(); }

void TAppHotKey::SetKey(const QKeySequence& key) {
    // The new key is registered only if the old one was active.
    const bool was = active_;
    Deactivate();
    key_ = key;
    if (was) Activate();
}

bool TAppHotKey::Activate() {
    if (active_) return true;
    if (key_.isEmpty()) return false;
    xcb_connection_t* c = QtX11Connection();
    if (!c) return false;
    const QKeyCombination combo = key_[0];
    const quint32 sym = KeySymOf(combo.key());
    if (!sym) return false;
    keycode_ = KeyCodeOf(c, sym);
    if (!keycode_) return false;
    const Qt::KeyboardModifiers m = combo.keyboardModifiers();
    modifiers_ = 0;
    if (m & Qt::ShiftModifier) modifiers_ |= XCB_MOD_MASK_SHIFT;
    if (m & Qt::ControlModifier) modifiers_ |= XCB_MOD_MASK_CONTROL;
    if (m & Qt::AltModifier) modifiers_ |= XCB_MOD_MASK_1;
    if (m & Qt::MetaModifier) modifiers_ |= XCB_MOD_MASK_4;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    bool ok = true;
    for (quint16 lock : kLockMasks) {
        // Each grab is checked at once, so a variant owned by another program shows up as an
        // error.
        auto cookie = xcb_grab_key_checked(c, 1, root, modifiers_ | lock, keycode_,
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* e = xcb_request_check(c, cookie)) {
            free(e);
            ok = false;
        }
    }
    if (!ok) {  // taken by another program: leave nothing half-registered
        for (quint16 lock : kLockMasks) xcb_ungrab_key(c, keycode_, root, modifiers_ | lock);
        xcb_flush(c);
        return false;
    }
    qApp->installNativeEventFilter(this);
    active_ = true;
    return true;
}

void TAppHotKey::Deactivate() {
    if (!active_) return;
    active_ = false;
    // qApp can be null when this runs after the application object is gone.
    if (qApp) qApp->removeNativeEventFilter(this);
    if (xcb_connection_t* c = QtX11Connection()) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        for (quint16 lock : kLockMasks) xcb_ungrab_key(c, keycode_, root, modifiers_ | lock);
        xcb_flush(c);
    }
}

bool TAppHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!active_ || eventType != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client; masking it lets such
    // presses match as well.
    if ((ev->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    auto* kp = reinterpret_cast<xcb_key_press_event_t*>(ev);
    const quint16 relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                             XCB_MOD_MASK_4;
    // Lock bits are left out of the comparison, so a press with CapsLock or NumLock on still
    // matches.
    if (kp->detail != keycode_ || (kp->state & relevant) != modifiers_) return false;
    emit pressed();
    // Returning true consumes the event, so Qt does not deliver it further.
    return true;
}

}  // namespace vorn

#include "moc_HotKey.cpp"
