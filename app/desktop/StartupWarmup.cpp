// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupWarmup.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <QDBusConnection>
#include <QFileInfo>
#include <QThread>

#include "app/common/DisplayFailure.h"
#include "app/common/SessionBus.h"
#include "platform/guard/QtGuardBus.h"
#include "platform/guard/QtInstanceGuard.h"

namespace {

// The window system Qt will take, where that is plain before it starts: the one named on the
// command line or in QT_QPA_PLATFORM (without its options), else X11 outside a Wayland
// session. Empty where Qt would choose among several.
QString ExpectedPlatform(int argc, char** argv) {
    const char* pszAsked = CDisplayFailure::AskedPlatform(argc, argv);
    const QString strPlatform = pszAsked != nullptr ? QString::fromLocal8Bit(pszAsked)
                                                    : qEnvironmentVariable("QT_QPA_PLATFORM");
    if (strPlatform.contains(u';')) {
        return {};
    }
    if (strPlatform.isEmpty()) {
        return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
                   ? QString()
                   : QStringLiteral("xcb");
    }
    return strPlatform.section(u':', 0, 0);
}

// The name the guard will ask for: the window layer names the program by its file.
QString ExpectedBusName(int argc, char** argv) {
    const QString strPlatform = ExpectedPlatform(argc, argv);
    if (strPlatform.isEmpty()) {
        return {};
    }
    const QByteArray program =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
            .completeBaseName()
            .toUtf8();
    return CQtInstanceGuard::BusNameFor(
        std::string_view(program.constData(), static_cast<std::size_t>(program.size())),
        strPlatform);
}

}  // namespace

CStartupWarmup::CStartupWarmup(int argc, char** argv) {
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
    // Asked for ahead too, so that the claim finds its answer waiting: a call through Qt's bus
    // thread costs the starting thread 0.4 ms more than one on its own connection did.
    m_strBusName = ExpectedBusName(argc, argv);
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
    const auto* pWarmup = static_cast<const CStartupWarmup*>(pSelf);
    CQtGuardBus::ConnectAhead(pWarmup->m_busAddress, SGuardTiming{}.nBusTimeoutMs,
                              pWarmup->m_strBusName);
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
