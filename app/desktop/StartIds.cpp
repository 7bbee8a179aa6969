// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartIds.h"

#include <stdlib.h>

#include "platform/qt/WindowActivation.h"

namespace {

constexpr const char* STARTUP_ID = "DESKTOP_STARTUP_ID";
constexpr const char* ACTIVATION_TOKEN = "XDG_ACTIVATION_TOKEN";

// Plain getenv and unsetenv: nothing else runs yet, and Qt's own calls would only add a lock.
QByteArray Take(const char* pszName) {
    const char* pszValue = ::getenv(pszName);
    if (pszValue == nullptr) {
        return {};
    }
    QByteArray value(pszValue);
    ::unsetenv(pszName);
    return value;
}

}  // namespace

CStartIds::CStartIds() : m_startupId(Take(STARTUP_ID)), m_activationToken(Take(ACTIVATION_TOKEN)) {}

void CStartIds::RestoreActivationToken() const {
    if (!m_activationToken.isEmpty()) {
        qputenv(ACTIVATION_TOKEN, m_activationToken);
    }
}

void CStartIds::EndLaunchFeedback() const {
    if (!m_startupId.isEmpty()) {
        EndX11LaunchFeedback(m_startupId);
    }
}
