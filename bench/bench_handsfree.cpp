// The hands-free look-up as the user feels it: a word copied in another program at a random
// moment, until a window showing it is mapped. This program is the other program: it takes the
// CLIPBOARD selection with the word (and answers the requests for it) and watches the root window
// for the next top-level window that is mapped. Run by bench/run.sh on its private X server with a
// window manager. Three subjects, one after the other, each measured over the same copies:
//   floor       a minimal X client (this program with --floor-client) that maps a window when the
//               X server tells it of a new clipboard owner (XFixes) and unmaps it again
//   vornsozluk  hidden into the tray by its count-down before each copy; its main window mapped
//   goldendict  the peer with its scan popup tracking the clipboard; its popup mapped (closed
//               again with Escape / a click beside it before the next copy)
// Usage:
//   bench_handsfree [--copies N] [--vorn PROGRAM_FOLDER] [--goldendict] [--floor]
//   bench_handsfree --floor-client
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <poll.h>
#include <signal.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// --- the floor: map a window on each change of the clipboard's owner -------------------------
int FloorClient() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!ext || !ext->present) {
        std::fprintf(stderr, "floor client: no XFixes\n");
        return 1;
    }
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 100, 100, 300, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_xfixes_select_selection_input(c, w, Atom(c, "CLIPBOARD"),
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    xcb_flush(c);
    bool mapped = false;
    Clock::time_point shown;
    for (;;) {
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&p, 1, mapped ? 50 : -1);
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            if ((ev->response_type & 0x7f) == ext->first_event + XCB_XFIXES_SELECTION_NOTIFY && !mapped) {
                xcb_map_window(c, w);
                xcb_flush(c);
                mapped = true;
                shown = Clock::now();
            }
            std::free(ev);
        }
        if (xcb_connection_has_error(c)) return 0;
        if (mapped && Clock::now() - shown > std::chrono::milliseconds(300)) {
            xcb_unmap_window(c, w);
            xcb_flush(c);
            mapped = false;
        }
    }
}

// --- the harness ---------------------------------------------------------------------------
struct Harness {
    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t owner = 0;
    xcb_atom_t clipboard, targets, utf8, timestampAtom;
    std::string word;
    xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
    std::set<xcb_window_t> mappedTop;  // top-level windows (children of the root) now mapped

    bool Connect() {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) return false;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &rootMask);
        owner = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        clipboard = Atom(c, "CLIPBOARD");
        targets = Atom(c, "TARGETS");
        utf8 = Atom(c, "UTF8_STRING");
        timestampAtom = Atom(c, "TIMESTAMP");
        // The windows already mapped.
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
        if (tree) {
            xcb_window_t* kids = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
                auto* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
                if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) mappedTop.insert(kids[i]);
                std::free(a);
            }
            std::free(tree);
        }
        xcb_flush(c);
        return true;
    }

    // A server time stamp: a property change on our own window.
    xcb_timestamp_t ServerTime() {
        xcb_change_property(c, XCB_PROP_MODE_APPEND, owner, timestampAtom, XCB_ATOM_INTEGER, 32, 0, nullptr);
        xcb_flush(c);
        for (;;) {
            xcb_generic_event_t* ev = xcb_wait_for_event(c);
            if (!ev) return XCB_CURRENT_TIME;
            if ((ev->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(ev)->window == owner) {
                const xcb_timestamp_t t = reinterpret_cast<xcb_property_notify_event_t*>(ev)->time;
                std::free(ev);
                return t;
            }
            Handle(ev, nullptr);
        }
    }

    // Copies text: this program becomes the clipboard's owner. Returns the moment of the copy.
    Clock::time_point Copy(const std::string& text) {
        word = text;
        ownedSince = ServerTime();
        const Clock::time_point t0 = Clock::now();
        xcb_set_selection_owner(c, owner, clipboard, ownedSince);
        xcb_flush(c);
        return t0;
    }

    void Answer(const xcb_selection_request_event_t* r) {
        xcb_selection_notify_event_t n{};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = r->time;
        n.requestor = r->requestor;
        n.selection = r->selection;
        n.target = r->target;
        n.property = r->property ? r->property : r->target;
        if (r->target == targets) {
            const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, n.property, XCB_ATOM_ATOM, 32, 3, offered);
        } else if (r->target == utf8 || r->target == XCB_ATOM_STRING) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, n.property, r->target, 8,
                                uint32_t(word.size()), word.data());
        } else {
            n.property = XCB_ATOM_NONE;
        }
        xcb_send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
        xcb_flush(c);
    }

    // Handles one event; a top-level window newly mapped is returned through mapped.
    void Handle(xcb_generic_event_t* ev, xcb_window_t* mapped, xcb_window_t* unmapped = nullptr) {
        switch (ev->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST:
                Answer(reinterpret_cast<xcb_selection_request_event_t*>(ev));
                break;
            case XCB_MAP_NOTIFY: {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (m->event == screen->root && mappedTop.insert(m->window).second && mapped)
                    *mapped = m->window;
                break;
            }
            case XCB_UNMAP_NOTIFY: {
                auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(ev);
                if (u->event == screen->root && mappedTop.erase(u->window) && unmapped) *unmapped = u->window;
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                auto* d = reinterpret_cast<xcb_destroy_notify_event_t*>(ev);
                if (d->event == screen->root && mappedTop.erase(d->window) && unmapped) *unmapped = d->window;
                break;
            }
        }
        std::free(ev);
    }

    // Serves the clipboard until a top-level window is mapped (its id) or the time is up (0).
    xcb_window_t WaitForMap(int timeoutMs, Clock::time_point* when) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
                xcb_window_t w = 0;
                Handle(ev, &w);
                if (w) {
                    *when = Clock::now();
                    return w;
                }
            }
            if (xcb_connection_has_error(c)) return 0;
            const int left = int(Ms(end - Clock::now()));
            if (left <= 0) return 0;
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&p, 1, left);
        }
    }

    // Serves the clipboard until window is no longer mapped (true) or the time is up.
    bool WaitForUnmap(xcb_window_t window, int timeoutMs) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (mappedTop.count(window)) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) Handle(ev, nullptr);
            if (!mappedTop.count(window)) break;
            const int left = int(Ms(end - Clock::now()));
            if (left <= 0 || xcb_connection_has_error(c)) return false;
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&p, 1, left);
        }
        return true;
    }

    // What a mapped top-level window is: its class and name, or its first child's (a frame).
    std::string Describe(xcb_window_t w) {
        auto text = [&](xcb_window_t win, xcb_atom_t prop) {
            auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, win, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
            std::string v = r ? std::string(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r))) : "";
            std::free(r);
            std::replace(v.begin(), v.end(), '\0', ' ');
            return v;
        };
        auto* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        const bool overrideRedirect = a && a->override_redirect;
        std::free(a);
        std::string d = text(w, XCB_ATOM_WM_CLASS);
        if (d.empty()) {
            auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
            if (tree && xcb_query_tree_children_length(tree) > 0)
                d = text(xcb_query_tree_children(tree)[0], XCB_ATOM_WM_CLASS) + "(framed)";
            std::free(tree);
        }
        return "\"" + d + "\"" + (overrideRedirect ? " override-redirect" : "");
    }

    // Serves the clipboard for a while.
    void Serve(int ms) {
        Clock::time_point dummy;
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            const xcb_window_t w = WaitForMap(std::max(1, int(Ms(end - Clock::now()))), &dummy);
            (void)w;
        }
    }
};

pid_t Spawn(const std::vector<std::string>& args, const char* dir = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (dir && chdir(dir) != 0) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

struct Figures {
    std::string name;
    std::vector<double> ms;
    int missed = 0;
};

const char* const kWords[] = {"house",  "water", "book",  "green", "table", "apple", "river",
                              "music",  "light", "stone", "bread", "cloud", "horse", "paper",
                              "window", "garden", "winter", "summer", "mountain", "friend"};

// Measures one subject: before each copy it must have no window of its own mapped; after the
// map, hide() makes it hide again (or it hides by itself).
Figures Measure(Harness& h, const std::string& name, int copies, int hiddenTimeoutMs,
                const std::function<void(xcb_window_t)>& hide, std::mt19937& random) {
    Figures f{name, {}, 0};
    std::uniform_int_distribution<int> pause(300, 1500);
    for (int i = -1; i < copies; ++i) {  // the first copy warms up
        h.Serve(pause(random));
        const std::string word = kWords[(i + 1 + 7 * (name.size())) % (sizeof kWords / sizeof *kWords)];
        const Clock::time_point t0 = h.Copy(word);
        Clock::time_point t1;
        const xcb_window_t w = h.WaitForMap(10000, &t1);
        if (!w) {
            ++f.missed;
            std::fprintf(stderr, "%s: no window for \"%s\" within 10 s\n", name.c_str(), word.c_str());
            continue;
        }
        if (i >= 0) f.ms.push_back(Ms(t1 - t0));
        if (i == 0) std::fprintf(stderr, "%s: the window mapped is %s\n", name.c_str(), h.Describe(w).c_str());
        if (hide) hide(w);
        if (!h.WaitForUnmap(w, hiddenTimeoutMs))
            std::fprintf(stderr, "%s: the window did not hide within %d ms\n", name.c_str(), hiddenTimeoutMs);
    }
    return f;
}

void Print(const Figures& f, const Figures* base, const char* what, double target) {
    std::vector<double> v = f.ms;
    std::sort(v.begin(), v.end());
    if (v.empty()) {
        std::printf("%-44s no figures (%d copies without a window)\n", f.name.c_str(), f.missed);
        return;
    }
    const double med = v[v.size() / 2];
    std::printf("%-44s median %7.1f ms  min %7.1f  max %7.1f  (%zu copies%s)", f.name.c_str(), med,
                v.front(), v.back(), v.size(), f.missed ? ", some missed" : "");
    if (base && !base->ms.empty()) {
        std::vector<double> b = base->ms;
        std::sort(b.begin(), b.end());
        const double ratio = med / b[b.size() / 2];
        std::printf("  %.2fx %s", ratio, what);
        if (target > 0) std::printf(" (<= %.1fx %s)", target, ratio <= target ? "holds" : "MISSED");
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--floor-client") == 0) return FloorClient();
    int copies = 10;
    std::string vornFolder;
    bool golden = false, floor = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--copies" && i + 1 < argc) copies = std::atoi(argv[++i]);
        else if (a == "--vorn" && i + 1 < argc) vornFolder = argv[++i];
        else if (a == "--goldendict") golden = true;
        else if (a == "--no-floor") floor = false;
        else {
            std::fprintf(stderr, "usage: bench_handsfree [--copies N] [--vorn FOLDER] [--goldendict] [--no-floor]\n");
            return 2;
        }
    }
    Harness h;
    if (!h.Connect()) {
        std::fprintf(stderr, "bench_handsfree: no X display\n");
        return 1;
    }
    std::mt19937 random(20261213);
    Figures floorFigures, vornFigures, goldenFigures;

    if (floor) {
        // /proc/self/exe, opened by the child, is this program.
        const pid_t p = Spawn({"/proc/self/exe", "--floor-client"});
        h.Serve(500);
        floorFigures = Measure(h, "floor: minimal X client", copies, 5000, {}, random);
        Stop(p);
    }
    if (!vornFolder.empty()) {
        const pid_t p = Spawn({vornFolder + "/vornsozluk"}, vornFolder.c_str());
        Clock::time_point t;
        const xcb_window_t w = h.WaitForMap(30000, &t);
        if (!w) std::fprintf(stderr, "vornsozluk: no window within 30 s\n");
        // Its first look-up starts the count-down; the window hides at its end.
        h.Serve(1000);
        h.Copy("people");
        h.WaitForUnmap(w, 30000);
        vornFigures = Measure(h, "vornsozluk: copy -> main window", copies, 30000, {}, random);
        Stop(p);
    }
    if (golden) {
        const pid_t p = Spawn({"goldendict"});
        h.Serve(5000);  // starts into the tray with the scan popup on
        const auto close = [&](xcb_window_t) {
            h.Serve(300);
            const pid_t k = Spawn({"xdotool", "key", "Escape"});
            waitpid(k, nullptr, 0);
            h.Serve(300);
            const pid_t m = Spawn({"xdotool", "mousemove", "1270", "5", "click", "1"});
            waitpid(m, nullptr, 0);
        };
        goldenFigures = Measure(h, "goldendict: copy -> scan popup", copies, 5000, close, random);
        Stop(p);
    }
    std::printf("hands-free look-up: a word copied at a random moment until a window shows it\n");
    if (floor) Print(floorFigures, nullptr, "", 0);
    if (golden) Print(goldenFigures, nullptr, "", 0);
    if (!vornFolder.empty()) {
        Print(vornFigures, golden ? &goldenFigures : nullptr, "of goldendict", 0.8);
        if (floor) Print(vornFigures, &floorFigures, "of the floor", 2.0);
    }
    return 0;
}
