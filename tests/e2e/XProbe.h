// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <memory>

// Looks at an X server from outside, as a window manager or launcher would. Kept apart from
// the test itself: Xlib's macros do not mix with Qt's headers.

// The WM_CLASS of the top-level window whose _NET_WM_PID is nPid.
bool WindowClassOfPid(const QByteArray& display, qint64 nPid, QByteArray& instance,
                      QByteArray& windowClass);

// Start-up notification messages sent to the root window, as a launcher sees them.
class CStartupMonitor {
  public:
    explicit CStartupMonitor(const QByteArray& display);
    ~CStartupMonitor();
    CStartupMonitor(const CStartupMonitor&) = delete;
    CStartupMonitor& operator=(const CStartupMonitor&) = delete;
    // The next whole message seen, or empty when none came within nWaitMs.
    QByteArray Next(int nWaitMs);

  private:
    struct SState;
    std::unique_ptr<SState> m_pState;
};
