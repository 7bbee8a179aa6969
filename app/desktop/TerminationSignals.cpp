// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <fcntl.h>
#include <pthread.h>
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
// How long the event loop has to take up a request before the signal takes its own course:
// nothing else notices a signal while a system call blocks or before the loop runs.
constexpr unsigned GRACE_SECONDS = 1;
volatile std::sig_atomic_t s_nRequested = 0;

void SetAction(int nSignal, void (*pfnHandler)(int)) {
    struct sigaction action {};
    action.sa_handler = pfnHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = pfnHandler == SIG_DFL ? 0 : SA_RESTART;
    ::sigaction(nSignal, &action, nullptr);
}

[[noreturn]] void EndBySignal(int nSignal) {
    SetAction(nSignal, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, nSignal);
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    ::raise(nSignal);
    ::_exit(128 + nSignal);
}

extern "C" void OnTerminationSignal(int nSignal) {
    if (s_nRequested != 0) {
        EndBySignal(nSignal);  // asked twice: no more waiting for the normal end
    }
    const int nSaved = errno;
    s_nRequested = nSignal;
    const char chSignal = static_cast<char>(nSignal);
    [[maybe_unused]] const ssize_t nWritten = ::write(s_anPipe[0], &chSignal, 1);
    ::alarm(GRACE_SECONDS);
    errno = nSaved;
}

extern "C" void OnGraceOver(int /*nSignal*/) {
    EndBySignal(s_nRequested != 0 ? static_cast<int>(s_nRequested) : SIGTERM);
}

}  // namespace

CTerminationSignals::CTerminationSignals(std::function<void()> fnOnSignal)
    : m_fnOnSignal(std::move(fnOnSignal)) {
    if (s_anPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_anPipe) != 0) {
        return;  // one instance per process; without it the default signal action remains
    }
    for (const int nFd : s_anPipe) {
        ::fcntl(nFd, F_SETFL, ::fcntl(nFd, F_GETFL) | O_NONBLOCK);
    }
    m_pNotifier = std::make_unique<QSocketNotifier>(s_anPipe[1], QSocketNotifier::Read);
    QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, m_pNotifier.get(),
                     [this] { OnReadable(); });
    s_nRequested = 0;
    SetAction(SIGALRM, OnGraceOver);
    for (const int nSignal : HANDLED_SIGNALS) {
        SetAction(nSignal, OnTerminationSignal);
    }
}

CTerminationSignals::~CTerminationSignals() {
    if (!m_pNotifier) {
        return;
    }
    for (const int nSignal : HANDLED_SIGNALS) {
        SetAction(nSignal, SIG_DFL);
    }
    ::alarm(0);
    SetAction(SIGALRM, SIG_DFL);
    s_nRequested = 0;
    m_pNotifier.reset();
    ::close(s_anPipe[0]);
    ::close(s_anPipe[1]);
    s_anPipe[0] = s_anPipe[1] = -1;
}

void CTerminationSignals::OnReadable() {
    char achBuffer[16];
    while (::read(s_anPipe[1], achBuffer, sizeof achBuffer) > 0) {
    }
    ::alarm(0);  // the loop has it; a second signal still ends the program at once
    if (m_fnOnSignal) {
        m_fnOnSignal();
    }
}
