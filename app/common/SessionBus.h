// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "platform/guard/QtGuardBus.h"

// Qt's own session bus connection, which its screen-reader bridge opens before the first
// caption is drawn, waits for the bus's side of the authentication without a limit: a bus
// that takes the connection but never answers would hold the window for good. Such a bus is
// kept from Qt (and from the programs this one starts), which then goes without one: no
// screen reader, no desktop menu bar. Call it before the QApplication, with one thread.
inline void HideSessionBusFromQt() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

// Asks the session bus first, for at most nTimeoutMs; a bus that does not answer is hidden.
inline void HideSessionBusIfSilent(int nTimeoutMs) {
    const QByteArray address = CQtGuardBus::SessionBusAddress();
    if (!address.isEmpty() && !CQtGuardBus::Answers(address, nTimeoutMs)) {
        HideSessionBusFromQt();
    }
}
