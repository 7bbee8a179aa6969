// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>

namespace {

// A lock nobody holds may belong to a process that created it a moment ago and is about
// to take its flock; younger than this it is left alone.
constexpr std::chrono::milliseconds CREATION_GRACE{1000};
constexpr std::chrono::milliseconds POLL_INTERVAL{50};

std::string ErrorText(int nError) {
    return std::strerror(nError);
}

std::string HostName() {
    char achHost[256] = {};
    if (::gethostname(achHost, sizeof achHost - 1) != 0) return {};
    return achHost;
}

bool IsOlderThanGrace(const struct stat& st) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto nAge = std::chrono::seconds(now.tv_sec - st.st_mtim.tv_sec) +
                      std::chrono::nanoseconds(now.tv_nsec - st.st_mtim.tv_nsec);
    // One from the future is no fresh creation either.
    return nAge >= CREATION_GRACE || nAge <= -CREATION_GRACE;
}

// The owner named inside the lock is known to be gone: a process of this host that no
// longer exists.
bool OwnerIsGone(int fd) {
    char achContent[512] = {};
    const ssize_t nRead = ::pread(fd, achContent, sizeof achContent - 1, 0);
    if (nRead <= 0) return false;
    const std::string_view strContent(achContent, static_cast<std::size_t>(nRead));
    const std::size_t nFirstEnd = strContent.find('\n');
    if (nFirstEnd == std::string_view::npos) return false;
    long nPid = 0;
    for (const char ch : strContent.substr(0, nFirstEnd)) {
        if (ch < '0' || ch > '9' || nPid > 1'000'000'000) return false;
        nPid = nPid * 10 + (ch - '0');
    }
    const std::size_t nSecondEnd = strContent.find('\n', nFirstEnd + 1);
    if (nPid <= 0 || nSecondEnd == std::string_view::npos) return false;
    std::string_view strHost = strContent.substr(nSecondEnd + 1);
    strHost = strHost.substr(0, strHost.find('\n'));
    if (strHost != HostName()) return false;
    return ::kill(static_cast<pid_t>(nPid), 0) != 0 && errno == ESRCH;
}

}  // namespace

CSettingsLock::~CSettingsLock() {
    Release();
}

bool CSettingsLock::Acquire(const std::string& strLockPath, const std::string& strOwnerName,
                            std::chrono::milliseconds nWait) {
    Release();
    m_strPath = strLockPath;
    m_strProblem.clear();
    const auto deadline = std::chrono::steady_clock::now() + nWait;
    for (;;) {
        const int fd =
            ::open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            // Only informs whoever finds the lock; a full disk must not stop the save here.
            const std::string strInfo =
                std::to_string(::getpid()) + "\n" + strOwnerName + "\n" + HostName() + "\n";
            [[maybe_unused]] const ssize_t nWritten = ::write(fd, strInfo.data(), strInfo.size());
            m_fd = fd;
            return true;
        }
        if (errno == EINTR) continue;
        if (errno != EEXIST) {
            m_strProblem = "its lock file " + m_strPath + " cannot be created: " + ErrorText(errno);
            return false;
        }
        if (TakeOverStale()) continue;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

bool CSettingsLock::TakeOverStale() {
    struct stat st {};
    if (::lstat(m_strPath.c_str(), &st) != 0) {
        m_strProblem = "its lock file " + m_strPath + " cannot be examined: " + ErrorText(errno);
        return errno == ENOENT;  // gone meanwhile
    }
    if (!S_ISREG(st.st_mode)) {
        m_strProblem = "its lock file " + m_strPath +
                       (S_ISDIR(st.st_mode) ? " is a directory" : " is not a regular file");
        return false;
    }
    const int fd = ::open(m_strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int nError = errno;
        m_strProblem = "its lock file " + m_strPath + " cannot be opened: " + ErrorText(nError);
        return nError == ENOENT;
    }
    bool bTakenOver = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_strProblem = "another process holds its lock file " + m_strPath;
    } else if (!OwnerIsGone(fd) && !IsOlderThanGrace(st)) {
        m_strProblem = "another process is taking its lock file " + m_strPath;
    } else {
        // Still the file examined, not one a faster process has put there since?
        struct stat stNow {};
        struct stat stOpened {};
        if (::lstat(m_strPath.c_str(), &stNow) == 0 && ::fstat(fd, &stOpened) == 0 &&
            (stNow.st_ino != stOpened.st_ino || stNow.st_dev != stOpened.st_dev)) {
            bTakenOver = true;  // replaced meanwhile: look again
        } else if (::unlink(m_strPath.c_str()) == 0 || errno == ENOENT) {
            bTakenOver = true;
        } else {
            m_strProblem =
                "its stale lock file " + m_strPath + " cannot be removed: " + ErrorText(errno);
        }
    }
    ::close(fd);
    return bTakenOver;
}

void CSettingsLock::Release() {
    if (m_fd < 0) return;
    ::unlink(m_strPath.c_str());
    ::close(m_fd);
    m_fd = -1;
}
