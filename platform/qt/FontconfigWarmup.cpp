// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontconfigWarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

CFontconfigWarmup::CFontconfigWarmup() {
    try {
        // Whichever thread finishes second finds the configuration made and keeps that one.
        m_thread = std::thread([] { static_cast<void>(FcInit()); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself, as it always does.
    }
}

CFontconfigWarmup::~CFontconfigWarmup() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
