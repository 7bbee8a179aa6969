// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

// The lock file next to the settings file while it is replaced, in the form QLockFile
// uses (created exclusively, flock held, "pid\nname\nhost\n" inside), so this program and
// anything writing the file with QSettings keep out of each other's way. Unlike QLockFile
// it waits a bounded time, and it takes over a lock nobody holds any more at once.
class CSettingsLock {
  public:
    CSettingsLock() = default;
    ~CSettingsLock();
    CSettingsLock(const CSettingsLock&) = delete;
    CSettingsLock& operator=(const CSettingsLock&) = delete;

    // False when the lock could not be had within nWait; Problem() says why.
    bool Acquire(const std::string& strLockPath, const std::string& strOwnerName,
                 std::chrono::milliseconds nWait);
    void Release();
    const std::string& Problem() const { return m_strProblem; }

  private:
    // True when the existing lock was stale and is gone now, so creating it may be retried.
    bool TakeOverStale();

    std::string m_strPath;
    std::string m_strProblem;
    int m_fd = -1;
};
