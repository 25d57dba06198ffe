// The task-bar entry of a window under a real window manager (openbox on a private Xvfb): the
// skip-taskbar state is asked for and taken back while the window stays mapped or minimised, a
// minimised window comes back on the desktop shown, and the window manager is told from its
// absence.
#include <QProcess>
#include <cstring>
#include <QtTest>
#include <xcb/xcb.h>

#include "XServer.h"
#include "XWindowState.h"

using namespace vorn;

class TestXWindowState : public QObject {
    Q_OBJECT
    XServer* x_ = nullptr;
    QProcess wm_;
    xcb_connection_t* c_ = nullptr;

    xcb_window_t makeWindow() {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const xcb_window_t w = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_flush(c_);
        return w;
    }
    uint8_t mapState(xcb_window_t w) {
        auto* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const uint8_t state = a ? a->map_state : 0xFF;
        free(a);
        return state;
    }
    int stateCount(xcb_window_t w) {
        auto* atom = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 13, "_NET_WM_STATE"), nullptr);
        auto* p = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atom ? atom->atom : 0, XCB_ATOM_ATOM, 0, 16), nullptr);
        const int n = p ? xcb_get_property_value_length(p) / 4 : -1;
        free(atom);
        free(p);
        return n;
    }
    bool ownsScreen() {
        auto* atom = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 5, "WM_S0"), nullptr);
        auto* owner = atom ? xcb_get_selection_owner_reply(
                                 c_, xcb_get_selection_owner(c_, atom->atom), nullptr)
                           : nullptr;
        const bool owned = owner && owner->owner != XCB_NONE;
        free(atom);
        free(owner);
        return owned;
    }
    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    bool mapAndWait(xcb_window_t w) {
        xcb_map_window(c_, w);
        xcb_flush(c_);
        // openbox, just started, now and then lets a first map request go unanswered: it is asked
        // again every second.
        for (int i = 1; i <= 400 && mapState(w) != XCB_MAP_STATE_VIEWABLE; ++i) {
            QTest::qWait(50);
            if (i % 20 == 0) {
                xcb_map_window(c_, w);
                xcb_flush(c_);
            }
        }
        return mapState(w) == XCB_MAP_STATE_VIEWABLE;
    }
    // The first 32-bit value of a property, -1 when it is missing.
    int firstValue(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        auto* p = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 1), nullptr);
        const int value = p && xcb_get_property_value_length(p) >= 4
                              ? int(*static_cast<const uint32_t*>(xcb_get_property_value(p)))
                              : -1;
        free(p);
        return value;
    }
    int cardinal(xcb_window_t w, xcb_atom_t property) { return firstValue(w, property, XCB_ATOM_CARDINAL); }
    // ICCCM's WM_STATE as the window manager keeps it: 1 normal, 3 iconic, -1 none.
    int wmState(xcb_window_t w) { return firstValue(w, atom("WM_STATE"), atom("WM_STATE")); }
    // The window manager answers a state request by rewriting the property.
    bool waitFor(xcb_window_t w, bool skip) {
        for (int i = 0; i < 400; ++i) {  // 20 s: a loaded machine's window manager is slow
            if (HasSkipTaskbar(c_, w) == skip) return true;
            QTest::qWait(50);
        }
        return false;
    }

private slots:
    void initTestCase() {
        x_ = new XServer;
        if (!x_->ok()) QSKIP("Xvfb could not be started");
        wm_.setProcessEnvironment(x_->env());
        wm_.start("openbox", {});
        if (!wm_.waitForStarted(10000)) QSKIP("openbox could not be started");
        c_ = xcb_connect(x_->display().toLocal8Bit().constData(), nullptr);
        QVERIFY(!xcb_connection_has_error(c_));
        // openbox manages the screen once it owns the selection WM_S0 (a loaded machine or a
        // sanitizer build takes seconds for it).
        QTRY_VERIFY_WITH_TIMEOUT(ownsScreen(), 30000);
    }
    void cleanupTestCase() {
        if (c_) xcb_disconnect(c_);
        wm_.terminate();
        wm_.waitForFinished(5000);
        delete x_;
    }

    void mappedWindowAsksTheWindowManager() {
        const xcb_window_t w = makeWindow();
        QVERIFY(mapAndWait(w));
        QVERIFY(!HasSkipTaskbar(c_, w));
        QVERIFY(SetSkipTaskbar(c_, w, true));
        QVERIFY(waitFor(w, true));
        QCOMPARE(mapState(w), uint8_t(XCB_MAP_STATE_VIEWABLE));  // the window itself stays
        QVERIFY(SetSkipTaskbar(c_, w, false));
        QVERIFY(waitFor(w, false));
        QCOMPARE(mapState(w), uint8_t(XCB_MAP_STATE_VIEWABLE));
    }

    void unmappedWindowHoldsItInItsProperty() {
        const xcb_window_t w = makeWindow();
        QVERIFY(SetSkipTaskbar(c_, w, true));
        QVERIFY(HasSkipTaskbar(c_, w));
        QVERIFY(SetSkipTaskbar(c_, w, true));
        QCOMPARE(stateCount(w), 1);  // not twice
        QVERIFY(!HasSkipTaskbar(c_, makeWindow()));
        QVERIFY(SetSkipTaskbar(c_, w, false));
        QVERIFY(!HasSkipTaskbar(c_, w));
    }

    // A minimised window is unmapped like a withdrawn one, but its state is still the window
    // manager's: written into the property, it would be lost at the next change of state.
    void minimisedWindowAsksTheWindowManager() {
        const xcb_window_t w = makeWindow();
        QVERIFY(mapAndWait(w));
        QVERIFY(Iconify(c_, w));
        QTRY_COMPARE_WITH_TIMEOUT(wmState(w), 3, 20000);
        QCOMPARE(mapState(w), uint8_t(XCB_MAP_STATE_UNMAPPED));
        QVERIFY(SetSkipTaskbar(c_, w, true));
        QVERIFY(waitFor(w, true));
        QVERIFY(Deiconify(c_, w));
        QTRY_COMPARE_WITH_TIMEOUT(mapState(w), uint8_t(XCB_MAP_STATE_VIEWABLE), 20000);
        QCOMPARE(wmState(w), 1);
        QVERIFY(HasSkipTaskbar(c_, w));
        QVERIFY(!Iconify(nullptr, w));
        QVERIFY(!Deiconify(c_, 0));
    }

    // The user has gone to another desktop meanwhile: the window comes back there, not on its old
    // desktop (where openbox would leave it minimised).
    void minimisedWindowComesToTheDesktopShown() {
        const xcb_window_t w = makeWindow();
        QVERIFY(mapAndWait(w));
        QVERIFY(Iconify(c_, w));
        QTRY_COMPARE_WITH_TIMEOUT(wmState(w), 3, 20000);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_atom_t current = atom("_NET_CURRENT_DESKTOP");
        QVERIFY(cardinal(root, current) != 1);
        xcb_client_message_event_t go{};
        go.response_type = XCB_CLIENT_MESSAGE;
        go.format = 32;
        go.window = root;
        go.type = current;
        go.data.data32[0] = 1;
        xcb_send_event(c_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&go));
        xcb_flush(c_);
        QTRY_COMPARE_WITH_TIMEOUT(cardinal(root, current), 1, 20000);
        // as the program does it: the map request first, the desktop after
        QVERIFY(Deiconify(c_, w));
        QVERIFY(MoveToCurrentDesktop(c_, w));
        QVERIFY(Deiconify(c_, w));
        QTRY_COMPARE_WITH_TIMEOUT(mapState(w), uint8_t(XCB_MAP_STATE_VIEWABLE), 20000);
        QCOMPARE(cardinal(w, atom("_NET_WM_DESKTOP")), 1);
        QVERIFY(!MoveToCurrentDesktop(c_, w));  // there already
        QVERIFY(!MoveToCurrentDesktop(nullptr, w));
    }

    void windowManagerToldFromItsAbsence() {
        QVERIFY(WindowManagerSkipsTaskbar(c_));
        QVERIFY(!WindowManagerSkipsTaskbar(nullptr));
        // Killed, it leaves its property on the root window; the window the property names is
        // gone with it.
        wm_.kill();
        QVERIFY(wm_.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!ownsScreen(), 10000);
        QVERIFY(!WindowManagerSkipsTaskbar(c_));
    }

    void noConnectionNoWindow() {
        QVERIFY(!SetSkipTaskbar(nullptr, 1, true));
        QVERIFY(!SetSkipTaskbar(c_, 0, true));
        QVERIFY(!HasSkipTaskbar(nullptr, 1));
    }
};

QTEST_GUILESS_MAIN(TestXWindowState)
#include "tst_xwindowstate.moc"
