// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The ids a launcher hands the program in its environment: DESKTOP_STARTUP_ID, the X11 launch
// feedback's, and XDG_ACTIVATION_TOKEN, the Wayland compositor's leave to take the focus.
// Qt's X11 connection would take the first out of the environment as it opens, while the
// warm-up thread's fontconfig reads it: a write beside a read, which POSIX does not allow. So
// the start takes both out itself while it has one thread, and hands each on where it is read.
class CStartIds {
  public:
    // Takes both out of the environment; construct it before any thread starts.
    CStartIds();

    // What a later start hands the running instance: the Wayland token, else the X11 id.
    const QByteArray& Token() const {
        return m_activationToken.isEmpty() ? m_startupId : m_activationToken;
    }
    // Puts the Wayland token back, where Qt's Wayland window takes it (and takes it out) when
    // it is first activated; call it once no other thread reads the environment.
    void RestoreActivationToken() const;
    // Ends the X11 launch feedback, as Qt does for the id it takes once its first window is
    // shown; nothing elsewhere.
    void EndLaunchFeedback() const;

  private:
    QByteArray m_startupId;
    QByteArray m_activationToken;
};
