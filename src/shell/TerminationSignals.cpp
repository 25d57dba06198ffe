/*
 * Turns SIGTERM, SIGHUP and SIGINT into the terminationRequested Qt signal through a non-blocking
 * socket pair held in file-scope globals. The constructor creates the pair, watches its read end
 * with a QSocketNotifier and installs the handler, keeping the earlier actions in g_previous. The
 * handler writes one byte per signal and resets the defaults, and Read drains the socket in the
 * event loop. The destructor puts the earlier actions back before closing the sockets.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace vorn {

namespace {

constexpr std::array<int, 3> kWatched{SIGTERM, SIGHUP, SIGINT};

// [0] written by the handler, [1] read in the event loop; -1 while no instance watches.
int g_socket[2] = {-1, -1};
struct sigaction g_previous[kWatched.size()];

void RestoreDefaults() {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int s : kWatched) sigaction(s, &dfl, nullptr);
}

extern "C" void OnTerminationSignal(int signalNumber) {
    // write may change errno, and the interrupted code must see its own value again.
    const int saved = errno;
    RestoreDefaults();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (g_socket[0] >= 0) {
        const ssize_t written = ::write(g_socket[0], &byte, 1);  // a full socket drops it: one is enough
        (void)written;
    }
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (g_socket[0] >= 0) {
        std::fprintf(stderr, "TerminationSignals: already watched by another instance\n");
        return;
    }
    // Non-blocking, so the handler never blocks on a full socket and Read's loop ends once the
    // socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_socket) != 0) {
        std::perror("TerminationSignals: socketpair");
        g_socket[0] = g_socket[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(g_socket[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Read);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kWatched.size(); ++i) sigaction(kWatched[i], &action, &g_previous[i]);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    // The handlers are restored before the sockets close, so no handler writes to a closed
    // descriptor.
    for (size_t i = 0; i < kWatched.size(); ++i) sigaction(kWatched[i], &g_previous[i], nullptr);
    delete notifier_;
    ::close(g_socket[0]);
    ::close(g_socket[1]);
    g_socket[0] = g_socket[1] = -1;
}

void TerminationSignals::Read() {
    unsigned char byte = 0;
    while (::read(g_socket[1], &byte, 1) == 1) emit terminationRequested(byte);
}

}  // namespace vorn

#include "moc_TerminationSignals.cpp"
