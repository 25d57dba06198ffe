#include "XWindowState.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vorn {
namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, quint16(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values of the given type; empty when it is missing or of another type.
std::vector<quint32> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type) {
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1024);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<xcb_atom_t> States(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmState) {
    const std::vector<quint32> v = Values(c, window, netWmState, XCB_ATOM_ATOM);
    return {v.begin(), v.end()};
}

// A request about a top-level window, sent to the root window where the window manager listens.
void AskWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                      std::initializer_list<quint32> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// The root window of the connection's first screen; none without a usable connection.
xcb_window_t Root(xcb_connection_t* c) {
    if (!c || xcb_connection_has_error(c)) return XCB_WINDOW_NONE;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

// ICCCM's WM_STATE, which the window manager keeps on the windows it manages: Normal (1), or
// Iconic (3) for a minimised window, whose client window it has unmapped. A window on its way
// back from Iconic is Normal a moment before it is mapped again.
bool Managed(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const std::vector<quint32> v = wmState ? Values(c, window, wmState, wmState) : std::vector<quint32>{};
    return !v.empty() && (v[0] == 1 || v[0] == 3);
}

}  // namespace

bool SetSkipTaskbar(xcb_connection_t* c, quint32 window, bool skip) {
    if (!c || !window || xcb_connection_has_error(c)) return false;
    // The window is brought back from the tray with this call before it is shown: the requests
    // are sent together and their replies taken after, so it waits for the server twice (the
    // state property needs the atom), not once per request.
    static const char kState[] = "_NET_WM_STATE", kSkip[] = "_NET_WM_STATE_SKIP_TASKBAR";
    const auto stateCookie = xcb_intern_atom(c, 0, quint16(std::strlen(kState)), kState);
    const auto skipCookie = xcb_intern_atom(c, 0, quint16(std::strlen(kSkip)), kSkip);
    const auto attributesCookie = xcb_get_window_attributes(c, window);
    const auto geometryCookie = xcb_get_geometry(c, window);
    const Reply<xcb_intern_atom_reply_t> stateAtom(xcb_intern_atom_reply(c, stateCookie, nullptr));
    const Reply<xcb_intern_atom_reply_t> skipAtom(xcb_intern_atom_reply(c, skipCookie, nullptr));
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const xcb_atom_t netWmState = stateAtom ? stateAtom->atom : xcb_atom_t(XCB_ATOM_NONE);
    const xcb_atom_t skipTaskbar = skipAtom ? skipAtom->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (netWmState == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) return false;
    if (!attributes || !geometry) return false;

    if (attributes->map_state == XCB_MAP_STATE_UNMAPPED && !Managed(c, window)) {
        // A withdrawn window: the property is the client's to write. (A minimised one is
        // unmapped too, but still the window manager's.)
        std::vector<xcb_atom_t> states = States(c, window, netWmState);
        const bool had = std::erase(states, skipTaskbar) > 0;
        if (had == skip) return true;  // already so: nothing to write
        if (skip) states.push_back(skipTaskbar);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                            quint32(states.size()), states.data());
    } else {
        // A managed window: the window manager changes the state on request (_NET_WM_STATE_ADD
        // or _REMOVE, from a normal application).
        AskWindowManager(c, geometry->root, window, netWmState, {skip ? 1u : 0u, skipTaskbar, 0, 1});
    }
    return xcb_flush(c) > 0;
}

bool Iconify(xcb_connection_t* c, quint32 window) {
    const xcb_window_t root = window ? Root(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE) return false;
    const xcb_atom_t changeState = Atom(c, "WM_CHANGE_STATE");
    if (changeState == XCB_ATOM_NONE) return false;
    AskWindowManager(c, root, window, changeState, {3});  // IconicState
    return xcb_flush(c) > 0;
}

bool MoveToCurrentDesktop(xcb_connection_t* c, quint32 window) {
    const xcb_window_t root = window ? Root(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE) return false;
    const xcb_atom_t current = Atom(c, "_NET_CURRENT_DESKTOP"), desktop = Atom(c, "_NET_WM_DESKTOP");
    if (current == XCB_ATOM_NONE || desktop == XCB_ATOM_NONE) return false;
    const std::vector<quint32> here = Values(c, root, current, XCB_ATOM_CARDINAL);
    const std::vector<quint32> there = Values(c, window, desktop, XCB_ATOM_CARDINAL);
    if (here.empty() || there.empty()) return false;  // no desktops
    if (there[0] == here[0] || there[0] == 0xFFFFFFFF) return false;  // here already, or on all of them
    AskWindowManager(c, root, window, desktop, {here[0], 1});  // from a normal application
    return xcb_flush(c) > 0;
}

bool Deiconify(xcb_connection_t* c, quint32 window) {
    if (!c || !window || xcb_connection_has_error(c)) return false;
    xcb_map_window(c, window);
    return xcb_flush(c) > 0;
}

bool WindowManagerSkipsTaskbar(xcb_connection_t* c) {
    const xcb_window_t root = Root(c);
    if (root == XCB_WINDOW_NONE) return false;
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    const std::vector<quint32> named = Values(c, root, check, XCB_ATOM_WINDOW);
    // A window manager that has gone leaves the property behind; its window is gone with it.
    if (named.empty() || Values(c, named[0], check, XCB_ATOM_WINDOW) != named) return false;
    const xcb_atom_t skipTaskbar = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    for (quint32 a : Values(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
        if (a == skipTaskbar) return true;
    return false;
}

bool HasSkipTaskbar(xcb_connection_t* c, quint32 window) {
    if (!c || !window || xcb_connection_has_error(c)) return false;
    const xcb_atom_t netWmState = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    for (xcb_atom_t a : States(c, window, netWmState))
        if (a == skipTaskbar) return true;
    return false;
}

}  // namespace vorn
