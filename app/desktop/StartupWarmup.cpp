// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupWarmup.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <QDBusConnection>
#include <QThread>

#include "app/common/SessionBus.h"
#include "platform/guard/QtGuardBus.h"
#include "platform/guard/QtInstanceGuard.h"

CStartupWarmup::CStartupWarmup() {
    // The thread keeps off the starting thread's processor. Left to the scheduler it often
    // shares it, and the starting thread, woken by the display server's reply, then waits for
    // the whole parse: the start took 4 ms longer with the warm-up than without it.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int nCurrent = sched_getcpu();
    if (nCurrent < 0 || sched_getaffinity(0, sizeof cpus, &cpus) != 0) {
        return;
    }
    CPU_CLR(static_cast<unsigned>(nCurrent), &cpus);
    if (CPU_COUNT(&cpus) == 0) {
        return;  // one processor: Qt and the guard do it all themselves, as they always do
    }
    m_busAddress = CQtGuardBus::SessionBusAddress();
    // Qt takes the first thread that asks for its thread data for the main one: the warm-up's
    // bus connection must not be first.
    static_cast<void>(QThread::currentThread());
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return;
    }
    // Two threads: the bus connection (mostly waiting for the bus) and fontconfig's parse
    // (all processor) each take about as long as the QApplication; one after the other on one
    // thread, the start waited for the second.
    if (pthread_attr_setaffinity_np(&attr, sizeof cpus, &cpus) == 0) {
        s_bRunning = true;
        if (pthread_create(&m_threads[m_nStarted], &attr, &CStartupWarmup::RunFontconfig,
                           nullptr) == 0) {
            ++m_nStarted;
        }
        if (!m_busAddress.isEmpty() &&
            pthread_create(&m_threads[m_nStarted], &attr, &CStartupWarmup::RunBus, this) == 0) {
            ++m_nStarted;
        }
        s_bRunning = m_nStarted > 0;
    }
    pthread_attr_destroy(&attr);
}

CStartupWarmup::~CStartupWarmup() {
    for (std::size_t i = 0; i < m_nStarted; ++i) {
        pthread_join(m_threads[i], nullptr);
    }
    s_bRunning = false;
}

void* CStartupWarmup::RunBus(void* pSelf) {
    CQtGuardBus::ConnectAhead(static_cast<const CStartupWarmup*>(pSelf)->m_busAddress,
                              SGuardTiming{}.nBusTimeoutMs);
    return nullptr;
}

void* CStartupWarmup::RunFontconfig(void* /*pUnused*/) {
    // Whichever thread finishes second finds the configuration made and keeps that one.
    static_cast<void>(FcInit());
    return nullptr;
}

CQtBusWarmup::CQtBusWarmup() {
    switch (CQtGuardBus::AheadState()) {
        case CQtGuardBus::EAhead::Answered:
            m_thread = std::thread([] { static_cast<void>(QDBusConnection::sessionBus()); });
            break;
        case CQtGuardBus::EAhead::Unanswered:
            HideSessionBusFromQt();
            break;
        case CQtGuardBus::EAhead::None:
            break;  // left to Qt, as it always was
    }
}

CQtBusWarmup::~CQtBusWarmup() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
