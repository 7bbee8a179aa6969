// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontconfigWarmup.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

namespace {

void* ReadConfiguration(void* /*pUnused*/) {
    // Whichever thread finishes second finds the configuration made and keeps that one.
    static_cast<void>(FcInit());
    return nullptr;
}

}  // namespace

CFontconfigWarmup::CFontconfigWarmup() {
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
        return;  // one processor: Qt reads the configuration itself, as it always does
    }
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return;
    }
    if (pthread_attr_setaffinity_np(&attr, sizeof cpus, &cpus) == 0) {
        m_bStarted = pthread_create(&m_thread, &attr, ReadConfiguration, nullptr) == 0;
    }
    pthread_attr_destroy(&attr);
}

CFontconfigWarmup::~CFontconfigWarmup() {
    if (m_bStarted) {
        pthread_join(m_thread, nullptr);
    }
}
