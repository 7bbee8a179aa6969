// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QString>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// A settings file of this size is no settings file of ours.
constexpr off_t MAX_FILE_SIZE = 1 << 20;
constexpr std::chrono::milliseconds LOCK_WAIT{2000};
// A lock file that names no process to ask (empty, or another host's) may have been created a
// moment ago by a writer about to take it; older than this it counts as left behind. One that
// a live process holds is never taken, however old.
constexpr std::chrono::milliseconds STALE_LOCK_AGE{1000};
constexpr const char* TEMP_SUFFIX = ".saving";

std::string ErrorText(int nError) {
    return std::strerror(nError);
}

std::string KindOf(mode_t nMode) {
    if (S_ISDIR(nMode)) return "a directory";
    if (S_ISFIFO(nMode)) return "a FIFO";
    if (S_ISSOCK(nMode)) return "a socket";
    if (S_ISCHR(nMode) || S_ISBLK(nMode)) return "a device";
    return "not a regular file";
}

std::string HomeFolder() {
    const char* pszHome = std::getenv("HOME");
    if (pszHome != nullptr && pszHome[0] == '/') return pszHome;
    std::string strBuffer(16384, '\0');
    struct passwd entry {};
    struct passwd* pEntry = nullptr;
    if (::getpwuid_r(::getuid(), &entry, strBuffer.data(), strBuffer.size(), &pEntry) == 0 &&
        pEntry != nullptr && pEntry->pw_dir != nullptr && pEntry->pw_dir[0] == '/') {
        return pEntry->pw_dir;
    }
    return {};
}

std::string FolderOf(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos) return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// Like mkdir -p; the XDG rules want a base folder that is created to be private.
bool MakeFolders(const std::string& strFolder, std::string& strProblem) {
    for (std::size_t nPos = 1; nPos <= strFolder.size(); ++nPos) {
        if (nPos != strFolder.size() && strFolder[nPos] != '/') continue;
        const std::string strPart = strFolder.substr(0, nPos);
        if (::mkdir(strPart.c_str(), 0700) == 0 || errno == EEXIST) continue;
        strProblem = "the folder " + strPart + " cannot be created: " + ErrorText(errno);
        return false;
    }
    struct stat st {};
    if (::stat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        strProblem = "the folder " + strFolder + " cannot be created: " + ErrorText(ENOTDIR);
        return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& strText) {
    std::size_t nDone = 0;
    while (nDone < strText.size()) {
        const ssize_t n = ::write(fd, strText.data() + nDone, strText.size() - nDone);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        nDone += static_cast<std::size_t>(n);
    }
    return true;
}

bool IsOlderThan(const struct stat& st, std::chrono::milliseconds nAge) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto nSince = std::chrono::seconds(now.tv_sec - st.st_mtim.tv_sec) +
                        std::chrono::nanoseconds(now.tv_nsec - st.st_mtim.tv_nsec);
    return nSince >= nAge || nSince <= -nAge;  // one from the future is no fresh one either
}

// The rename would go through whenever the folder is writable, so the file's own mode and
// owner are asked first: a file its owner made read-only, or another user's, stays as it is.
// Root may write any file, and keeps a user's file that user's.
bool MayReplace(const std::string& strTarget, std::string& strProblem) {
    struct stat st {};
    if (::stat(strTarget.c_str(), &st) != 0) return true;  // nothing there yet
    if (::faccessat(AT_FDCWD, strTarget.c_str(), W_OK, AT_EACCESS) != 0) {
        strProblem = errno == EROFS ? "it is on a read-only file system" : "it is read-only";
        return false;
    }
    if (::geteuid() != 0 && st.st_uid != ::geteuid()) {
        strProblem = "it belongs to another user";
        return false;
    }
    return true;
}

// QLockFile takes a stale lock over under a second lock, file.lock.rmlock, and that one under
// file.lock.rmlock.rmlock, and so on. One whose owner was killed before it wrote its pid counts
// as stale only after 30 s, stopping every save until then, and one deeper down may stay for
// good. A live owner holds its flock: what nobody holds, past the moment between its creation
// and its flock, is left over and goes.
bool IsTakeOverLock(std::string_view strName, std::string_view strLockName) {
    constexpr std::string_view SUFFIX = ".rmlock";
    if (strName.substr(0, strLockName.size()) != strLockName) return false;
    strName.remove_prefix(strLockName.size());
    if (strName.empty()) return false;
    while (strName.substr(0, SUFFIX.size()) == SUFFIX) strName.remove_prefix(SUFFIX.size());
    return strName.empty();
}

void RemoveLeftTakeOverLocks(const std::string& strLockPath) {
    const std::string strFolder = FolderOf(strLockPath);
    const std::string strLockName = strLockPath.substr(strLockPath.rfind('/') + 1);
    DIR* pDir = ::opendir(strFolder.c_str());
    if (pDir == nullptr) return;
    while (const dirent* pEntry = ::readdir(pDir)) {
        if (!IsTakeOverLock(pEntry->d_name, strLockName)) continue;
        const std::string strPath = strFolder + "/" + pEntry->d_name;
        struct stat st {};
        if (::lstat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            !IsOlderThan(st, STALE_LOCK_AGE)) {
            continue;
        }
        const int fd = ::open(strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat stOpened {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &stOpened) == 0 &&
            stOpened.st_ino == st.st_ino && stOpened.st_dev == st.st_dev) {
            ::unlink(strPath.c_str());
        }
        ::close(fd);
    }
    ::closedir(pDir);
}

std::string LockProblem(const QLockFile& lock, const std::string& strLockPath) {
    struct stat st {};
    if (::lstat(strLockPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return "its lock file " + strLockPath +
               (S_ISDIR(st.st_mode) ? " is a directory" : " is not a regular file");
    }
    if (lock.error() == QLockFile::LockFailedError) {
        // One left behind is taken over only by who may write it.
        if (::access(strLockPath.c_str(), W_OK) != 0 && errno == EACCES) {
            return "its lock file " + strLockPath + " is read-only and not ours to take over";
        }
        return "another process holds its lock file " + strLockPath;
    }
    const int nError = lock.error() == QLockFile::PermissionError ? EACCES : EIO;
    return "its lock file " + strLockPath + " cannot be created: " + ErrorText(nError);
}

void SyncFolder(const std::string& strFolder) {
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a save replaces: the path itself, or what a symbolic link there points to.
// Nothing when the link leads nowhere.
bool ResolveTarget(const std::string& strPath, std::string& strTarget, std::string& strProblem) {
    struct stat st {};
    if (::lstat(strPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        strTarget = strPath;
        return true;
    }
    std::unique_ptr<char, decltype(&std::free)> pResolved(::realpath(strPath.c_str(), nullptr),
                                                          &std::free);
    if (!pResolved) {
        strProblem = "it is a symbolic link that leads nowhere: " + ErrorText(errno);
        return false;
    }
    strTarget = pResolved.get();
    return true;
}

}  // namespace

std::string CSettingsFile::PathFor(std::string_view strCompany, std::string_view strApplication) {
    std::string strBase;
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    if (pszConfig != nullptr && pszConfig[0] == '/') {
        strBase = pszConfig;
    } else {
        strBase = HomeFolder() + "/.config";
    }
    while (strBase.size() > 1 && strBase.back() == '/') strBase.pop_back();
    std::string strPath = strBase;
    strPath += '/';
    strPath += strCompany;
    strPath += '/';
    strPath += strApplication;
    strPath += ".conf";
    return strPath;
}

CSettingsFile::SContent CSettingsFile::Read(const std::string& strPath) {
    SContent content;
    // Looked at before opening: opening a FIFO waits for a writer, a device may do anything.
    struct stat st {};
    if (::stat(strPath.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return content;
        content.eState = EState::Unusable;
        content.strProblem = "it cannot be read: " + ErrorText(errno);
        return content;
    }
    auto unusable = [&content](std::string strProblem) {
        content.eState = EState::Unusable;
        content.strProblem = std::move(strProblem);
        content.strText.clear();
        return content;
    };
    if (!S_ISREG(st.st_mode)) return unusable("it is " + KindOf(st.st_mode));
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unusable("it cannot be read: " + ErrorText(errno));
    // It may have been swapped for something else since the look.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return unusable("it is " + KindOf(st.st_mode));
    }
    if (st.st_size > MAX_FILE_SIZE) {
        ::close(fd);
        return unusable("it is larger than " + std::to_string(MAX_FILE_SIZE) + " bytes");
    }
    char achBuffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, achBuffer, sizeof achBuffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int nError = errno;
            ::close(fd);
            return unusable("it cannot be read: " + ErrorText(nError));
        }
        if (n == 0) break;
        content.strText.append(achBuffer, static_cast<std::size_t>(n));
        if (content.strText.size() > static_cast<std::size_t>(MAX_FILE_SIZE)) {
            ::close(fd);
            return unusable("it is larger than " + std::to_string(MAX_FILE_SIZE) + " bytes");
        }
    }
    ::close(fd);
    content.eState = EState::Read;
    return content;
}

std::string CSettingsFile::Replace(const std::string& strPath,
                                   const std::function<std::string(const std::string&)>& fnUpdate) {
    std::string strProblem;
    std::string strTarget;
    if (!ResolveTarget(strPath, strTarget, strProblem)) return strProblem;
    if (!MayReplace(strTarget, strProblem)) return strProblem;
    const std::string strFolder = FolderOf(strTarget);
    if (!MakeFolders(strFolder, strProblem)) return strProblem;

    // The lock QSettings takes too, so a save here and one there never meet.
    const std::string strLockPath = strTarget + ".lock";
    QLockFile lock(QFile::decodeName(QByteArray::fromStdString(strLockPath)));
    lock.setStaleLockTime(STALE_LOCK_AGE);
    RemoveLeftTakeOverLocks(strLockPath);
    if (!lock.tryLock(LOCK_WAIT)) return LockProblem(lock, strLockPath);
    const SContent current = Read(strTarget);
    if (current.eState == EState::Unusable) return current.strProblem;
    const std::string strText = fnUpdate(current.strText);

    mode_t nMode = 0666;
    struct stat st {};
    const bool bExists = ::stat(strTarget.c_str(), &st) == 0;
    if (bExists) {
        nMode = st.st_mode & 07777;
    } else {
        const mode_t nMask = ::umask(0);
        ::umask(nMask);
        nMode &= ~nMask;
    }
    // One name for every save, taken under the lock: what a killed save left there is
    // removed by the next one, instead of piling up under names nobody can tell apart.
    const std::string strTemp = strTarget + TEMP_SUFFIX;
    ::unlink(strTemp.c_str());
    const int fd =
        ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return "a new file cannot be created next to it: " + ErrorText(errno);
    auto fail = [&](int nError) {
        ::close(fd);
        ::unlink(strTemp.c_str());
        return "writing it failed: " + ErrorText(nError);
    };
    // The new file keeps the old one's permissions (and owner, when root saves for a user).
    if (::fchmod(fd, nMode) != 0) return fail(errno);
    if (bExists && ::geteuid() == 0 && (st.st_uid != 0 || st.st_gid != 0)) {
        [[maybe_unused]] const int nOwned = ::fchown(fd, st.st_uid, st.st_gid);
    }
    if (!WriteAll(fd, strText) || ::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int nError = errno;
        ::unlink(strTemp.c_str());
        return "writing it failed: " + ErrorText(nError);
    }
    if (::rename(strTemp.c_str(), strTarget.c_str()) != 0) {
        const int nError = errno;
        ::unlink(strTemp.c_str());
        return "it cannot be replaced: " + ErrorText(nError);
    }
    SyncFolder(strFolder);
    return {};
}
