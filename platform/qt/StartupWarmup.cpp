// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupWarmup.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>
#include <stdlib.h>

#include <QDBusConnection>
#include <string>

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
    // Read here: Qt changes the environment while it connects to the display.
    m_busAddress = CQtGuardBus::SessionBusAddress();
    MoveStartIdsLast();
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return;
    }
    if (pthread_attr_setaffinity_np(&attr, sizeof cpus, &cpus) == 0) {
        m_bStarted = pthread_create(&m_thread, &attr, &CStartupWarmup::Run, this) == 0;
    }
    pthread_attr_destroy(&attr);
}

CStartupWarmup::~CStartupWarmup() {
    if (m_bStarted) {
        pthread_join(m_thread, nullptr);
    }
}

void CStartupWarmup::MoveStartIdsLast() {
    for (const char* pszName : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
        if (const char* pszValue = ::getenv(pszName)) {
            const std::string strValue(pszValue);
            // A variable set anew goes to the end.
            ::unsetenv(pszName);
            ::setenv(pszName, strValue.c_str(), 1);
        }
    }
}

void* CStartupWarmup::Run(void* pSelf) {
    const auto* pWarmup = static_cast<const CStartupWarmup*>(pSelf);
    if (!pWarmup->m_busAddress.isEmpty()) {
        CQtGuardBus::ConnectAhead(pWarmup->m_busAddress, SGuardTiming{}.nBusTimeoutMs);
    }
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
            // Qt's connection waits for the bus's side of the authentication without a limit:
            // the first caption would wait for good. The program, and what it starts, go
            // without the bus instead (no desktop menu bar, no screen reader).
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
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
