// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// One program started by the bench: fork and exec, memory figures from /proc, and an orderly
// stop (SIGTERM, so the calculator saves its settings into the bench's own config folder).
class CChildProcess {
  public:
    CChildProcess() = default;
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;
    ~CChildProcess();

    // Returns false when fork fails; an exec failure shows as the child ending at once.
    bool Start(const std::vector<std::string>& args);
    bool IsRunning();
    void Stop();
    pid_t Pid() const { return m_nPid; }

    // Kibibytes from /proc/PID/status (VmRSS) and /proc/PID/smaps_rollup (Pss); -1 if unknown.
    long ReadRssKib() const;
    long ReadPssKib() const;

  private:
    pid_t m_nPid = -1;
};
