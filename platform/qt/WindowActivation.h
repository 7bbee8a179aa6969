// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class CQtFrameWindow;

// Brings the main window forward for a later start that handed over to it, with that start's
// activation token: on Wayland the compositor lets a window with a valid token take the
// focus; on X11 the token is a start-up notification id, whose launch feedback ends only
// when someone says so, and whose time stamp tells the window manager the request is fresh.
void ActivateForLaunch(CQtFrameWindow& window, const QByteArray& token);

// Tells the X11 launcher that the start with this id has its window: its launch feedback ends.
// Does nothing on other window systems.
void EndX11LaunchFeedback(const QByteArray& id);

// The "remove" message of the start-up notification protocol for id, as it goes on the wire:
// the value quoted, its quotes and backslashes escaped, and the closing NUL.
QByteArray StartupRemoveMessage(const QByteArray& id);
