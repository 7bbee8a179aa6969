// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

// The handler may only write to a descriptor; everything else happens on the event loop.
int s_anPipe[2] = {-1, -1};
constexpr std::array<int, 3> HANDLED_SIGNALS{SIGTERM, SIGINT, SIGHUP};

// Runs in signal context, so it makes just one async-signal-safe call; the byte wakes the notifier
// at the other end.
extern "C" void OnTerminationSignal(int nSignal) {
    // The interrupted code may be about to read errno, which write can change.
    const int nSaved = errno;
    const char chSignal = static_cast<char>(nSignal);
    [[maybe_unused]] const ssize_t nWritten = ::write(s_anPipe[0], &chSignal, 1);
    errno = nSaved;
}

}  // namespace

CTerminationSignals::CTerminationSignals(std::function<void()> fnOnSignal)
    : m_fnOnSignal(std::move(fnOnSignal)) {
    // Returning here leaves m_pNotifier null, which tells the destructor that this instance
    // installed nothing.
    if (s_anPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_anPipe) != 0) {
        return;  // one instance per process; without it the default signal action remains
    }
    // Non-blocking on both ends: a full buffer can't stall the handler, and the read loop in
    // OnReadable stops once the socket is empty.
    for (const int nFd : s_anPipe) {
        ::fcntl(nFd, F_SETFL, ::fcntl(nFd, F_GETFL) | O_NONBLOCK);
    }
    m_pNotifier = std::make_unique<QSocketNotifier>(s_anPipe[1], QSocketNotifier::Read);
    QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, m_pNotifier.get(),
                     [this] { OnReadable(); });
    // Handlers go in last, when the descriptors they write to are ready.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int nSignal : HANDLED_SIGNALS) {
        ::sigaction(nSignal, &action, nullptr);
    }
}

CTerminationSignals::~CTerminationSignals() {
    if (!m_pNotifier) {
        return;
    }
    // Default actions return before the descriptors close, so no later signal writes to a closed
    // one.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int nSignal : HANDLED_SIGNALS) {
        ::sigaction(nSignal, &action, nullptr);
    }
    m_pNotifier.reset();
    ::close(s_anPipe[0]);
    ::close(s_anPipe[1]);
    s_anPipe[0] = s_anPipe[1] = -1;
}

void CTerminationSignals::OnReadable() {
    char achBuffer[16];
    // Draining everything merges signals that arrived together into one callback; leftover bytes
    // would fire the notifier again.
    while (::read(s_anPipe[1], achBuffer, sizeof achBuffer) > 0) {
    }
    if (m_fnOnSignal) {
        m_fnOnSignal();
    }
}
