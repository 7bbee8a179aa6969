// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, so that the system asking
// the program to end closes the main window the normal way (and the settings are saved).
// When the loop does not take the request up within a second (the program is still
// starting, or blocked), and when a second signal comes, the signal ends the process.
class CTerminationSignals {
  public:
    explicit CTerminationSignals(std::function<void()> fnOnSignal);
    ~CTerminationSignals();
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

    bool IsActive() const { return m_pNotifier != nullptr; }

  private:
    void OnReadable();

    std::function<void()> m_fnOnSignal;
    std::unique_ptr<QSocketNotifier> m_pNotifier;
};
