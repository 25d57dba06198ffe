#include "XWindowState.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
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

std::vector<xcb_atom_t> States(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmState) {
    const auto cookie = xcb_get_property(c, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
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

    if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
        // A withdrawn window: the property is the client's to write.
        std::vector<xcb_atom_t> states = States(c, window, netWmState);
        const bool had = std::erase(states, skipTaskbar) > 0;
        if (had == skip) return true;  // already so: nothing to write
        if (skip) states.push_back(skipTaskbar);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                            quint32(states.size()), states.data());
    } else {
        // A mapped window: the window manager changes the state on request.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = netWmState;
        event.data.data32[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
        event.data.data32[1] = skipTaskbar;
        event.data.data32[2] = 0;
        event.data.data32[3] = 1;  // from a normal application
        xcb_send_event(c, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    return xcb_flush(c) > 0;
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
