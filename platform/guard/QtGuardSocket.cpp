// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtGuardSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

constexpr int LISTEN_BACKLOG = 8;

// The abstract namespace takes a leading NUL and the name's bytes, without padding, so peers
// that use QLocalSocket's abstract option meet us on the same address.
bool MakeAddress(const CQtGuardSocket::SAddress& address, sockaddr_un& addr, socklen_t& nLength) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const QByteArray& name = address.path;
    const std::size_t nName = static_cast<std::size_t>(name.size());
    const std::size_t nLead = address.bAbstract ? 1 : 0;
    // A file path also needs room for its closing NUL.
    if (name.isEmpty() || name.contains('\0') || nLead + nName + 1 > sizeof addr.sun_path) {
        return false;
    }
    std::memcpy(addr.sun_path + nLead, name.constData(), nName);
    nLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + nLead + nName +
                                     (address.bAbstract ? 0 : 1));
    return true;
}

bool PeerIsSameUser(int fd) {
    ucred cred{};
    socklen_t nLength = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &nLength) != 0 || nLength != sizeof cred) {
        return false;
    }
    return cred.uid == ::geteuid();
}

void CloseFd(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

// Waits for fd to become ready for nEvents until the deadline; false on timeout or error.
bool WaitFor(int fd, short nEvents, const QElapsedTimer& timer, int nWaitMs) {
    for (;;) {
        const qint64 nLeft = nWaitMs - timer.elapsed();
        if (nLeft <= 0) {
            return false;
        }
        pollfd pfd{fd, nEvents, 0};
        const int nReady = ::poll(&pfd, 1, static_cast<int>(nLeft));
        if (nReady > 0) {
            return (pfd.revents & nEvents) != 0 || (pfd.revents & POLLHUP) != 0;
        }
        if (nReady < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool IsTokenByte(char c) {
    return c > ' ' && c < 0x7f;
}

// The lock beside a socket file, taken without waiting; -1 when another process holds it or
// it cannot be had. Never follows a link: the folder is the user's own, but be sure.
int TakeLock(const QByteArray& socketPath, bool& bHeld) {
    bHeld = false;
    const QByteArray lockPath = socketPath + ".lock";
    const int fd =
        ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    int nResult = 0;
    do {
        nResult = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (nResult != 0 && errno == EINTR);
    if (nResult != 0) {
        bHeld = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

CQtGuardSocket::CQtGuardSocket(FRaise fnRaise, int nClientTimeoutMs)
    : m_fnRaise(std::move(fnRaise)), m_nClientTimeoutMs(nClientTimeoutMs) {}

CQtGuardSocket::~CQtGuardSocket() {
    for (auto& [nClient, client] : m_clients) {
        client.pNotifier->setEnabled(false);
        CloseFd(client.fd);
        delete client.pOwner;
    }
    m_clients.clear();
    m_pServerNotifier.reset();
    CloseFd(m_fdServer);
    // The file goes while the lock is still held, so it is never a later instance's.
    if (!m_socketPath.isEmpty()) {
        ::unlink(m_socketPath.constData());
    }
    CloseFd(m_fdLock);
}

bool CQtGuardSocket::ParseRequest(const QByteArray& line, QByteArray& token) {
    token.clear();
    const QByteArray verb(REQUEST_RAISE);
    if (!line.startsWith(verb) || !line.endsWith('\n')) {
        return false;
    }
    const QByteArray rest = line.mid(verb.size(), line.size() - verb.size() - 1);
    if (rest.isEmpty()) {
        return true;
    }
    if (rest.front() != ' ' || rest.size() < 2 || rest.size() - 1 > MAX_TOKEN_BYTES) {
        return false;
    }
    for (qsizetype i = 1; i < rest.size(); ++i) {
        if (!IsTokenByte(rest[i])) {
            return false;
        }
    }
    token = rest.mid(1);
    return true;
}

CQtGuardSocket::EListen CQtGuardSocket::Listen(const SAddress& address) {
    if (m_fdServer >= 0) {
        return EListen::Listening;
    }
    sockaddr_un addr{};
    socklen_t nLength = 0;
    if (!MakeAddress(address, addr, nLength)) {
        return EListen::Failed;
    }
    int fdLock = -1;
    if (!address.bAbstract) {
        bool bHeld = false;
        fdLock = TakeLock(address.path, bHeld);
        if (fdLock < 0) {
            return bHeld ? EListen::InUse : EListen::Failed;
        }
        // Whatever is there is left over: its owner would hold the lock.
        ::unlink(address.path.constData());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        CloseFd(fdLock);
        return EListen::Failed;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0) {
        const int nError = errno;
        ::close(fd);
        CloseFd(fdLock);
        return nError == EADDRINUSE && address.bAbstract ? EListen::InUse : EListen::Failed;
    }
    if (::listen(fd, LISTEN_BACKLOG) != 0) {
        ::close(fd);
        if (!address.bAbstract) {
            ::unlink(address.path.constData());
        }
        CloseFd(fdLock);
        return EListen::Failed;
    }
    m_fdServer = fd;
    m_fdLock = fdLock;
    if (!address.bAbstract) {
        m_socketPath = address.path;
    }
    m_pServerNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_pServerNotifier.get(), &QSocketNotifier::activated, m_pServerNotifier.get(),
                     [this] { OnIncoming(); });
    return EListen::Listening;
}

CQtGuardSocket::EExchange CQtGuardSocket::Exchange(const SAddress& address,
                                                   const QByteArray& request, int nWaitMs,
                                                   bool bSameUserOnly, QByteArray& reply) {
    reply.clear();
    sockaddr_un addr{};
    socklen_t nLength = 0;
    if (!MakeAddress(address, addr, nLength)) {
        return EExchange::Failed;
    }
    QElapsedTimer timer;
    timer.start();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return EExchange::Failed;
    }
    struct SCloser {
        int fd;
        ~SCloser() { CloseFd(fd); }
    } closer{fd};
    int nResult = 0;
    do {
        nResult = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), nLength);
    } while (nResult != 0 && errno == EINTR);
    if (nResult != 0) {
        return errno == ECONNREFUSED ? EExchange::Refused : EExchange::Failed;
    }
    if (bSameUserOnly && !PeerIsSameUser(fd)) {
        return EExchange::Stranger;
    }
    qsizetype nSent = 0;
    while (nSent < request.size()) {
        const ssize_t n = ::send(fd, request.constData() + nSent,
                                 static_cast<std::size_t>(request.size() - nSent), MSG_NOSIGNAL);
        if (n > 0) {
            nSent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, timer, nWaitMs)) {
                return EExchange::Failed;
            }
        } else {
            return EExchange::Failed;
        }
    }
    char buffer[64];
    while (!reply.contains('\n') && reply.size() < static_cast<qsizetype>(sizeof buffer)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            reply.append(buffer, static_cast<qsizetype>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLIN, timer, nWaitMs)) {
                break;
            }
        } else {
            break;  // closed without (the rest of) an answer
        }
    }
    return EExchange::Done;
}

CQtGuardSocket::EAsk CQtGuardSocket::Ask(const SAddress& address, const QByteArray& token,
                                         int nWaitMs) {
    QByteArray request(REQUEST_RAISE);
    bool bTokenFits = !token.isEmpty() && token.size() <= MAX_TOKEN_BYTES;
    for (const char c : token) {
        bTokenFits = bTokenFits && IsTokenByte(c);
    }
    if (bTokenFits) {
        request += ' ' + token;
    }
    request += '\n';
    QByteArray reply;
    switch (Exchange(address, request, nWaitMs, true, reply)) {
        case EExchange::Done:
            break;
        case EExchange::Refused:
            // Refused on an abstract name: its holder has just ended. A file's holder may
            // still be on its way to listening: ask again later.
            return address.bAbstract ? EAsk::Gone : EAsk::NoAnswer;
        case EExchange::Stranger:
            // Someone else's process squatting on our name gets nothing from us, and stops
            // nothing.
            return EAsk::Stranger;
        case EExchange::Failed:
            return EAsk::NoAnswer;  // a full backlog means busy, too
    }
    if (reply == REPLY_RAISED) {
        return EAsk::Raised;
    }
    return reply == REPLY_NO_WINDOW ? EAsk::NoWindow : EAsk::NoAnswer;
}

void CQtGuardSocket::OnIncoming() {
    for (;;) {
        const int fd = ::accept4(m_fdServer, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;  // EAGAIN: all taken; anything else: try again on the next wake-up
        }
        if (!PeerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        const std::uint64_t nClient = m_nNextClient++;
        SClient& client = m_clients[nClient];
        client.fd = fd;
        client.pOwner = new QObject;
        client.pNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, client.pOwner);
        QObject::connect(client.pNotifier, &QSocketNotifier::activated, client.pOwner,
                         [this, nClient] { OnReadable(nClient); });
        QTimer::singleShot(m_nClientTimeoutMs, client.pOwner, [this, nClient] { Drop(nClient); });
    }
}

void CQtGuardSocket::OnReadable(std::uint64_t nClient) {
    const auto it = m_clients.find(nClient);
    if (it == m_clients.end()) {
        return;
    }
    SClient& client = it->second;
    char buffer[MAX_REQUEST_BYTES + 1];
    for (;;) {
        // Never more than one request and a byte: a longer line is not ours.
        const auto nRoom = static_cast<std::size_t>(MAX_REQUEST_BYTES + 1 - client.request.size());
        const ssize_t n = ::recv(client.fd, buffer, nRoom, 0);
        if (n > 0) {
            client.request.append(buffer, static_cast<qsizetype>(n));
            if (client.request.contains('\n')) {
                Answer(client);
                Drop(nClient);
                return;
            }
            if (client.request.size() > MAX_REQUEST_BYTES) {
                Drop(nClient);
                return;
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            return;
        } else {
            Drop(nClient);  // closed before a whole request
            return;
        }
    }
}

void CQtGuardSocket::Answer(SClient& client) {
    QByteArray token;
    if (!ParseRequest(client.request.left(client.request.indexOf('\n') + 1), token)) {
        return;
    }
    const char* pszReply = m_fnRaise && m_fnRaise(token) ? REPLY_RAISED : REPLY_NO_WINDOW;
    // A few bytes into an empty socket buffer: this does not block, and a caller that has
    // gone away only costs the send.
    const std::size_t nReply = std::strlen(pszReply);
    ssize_t n = 0;
    do {
        n = ::send(client.fd, pszReply, nReply, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
}

void CQtGuardSocket::Drop(std::uint64_t nClient) {
    const auto it = m_clients.find(nClient);
    if (it == m_clients.end()) {
        return;
    }
    SClient& client = it->second;
    // The notifier may be the one calling: switch it off now, delete it once it has returned.
    client.pNotifier->setEnabled(false);
    CloseFd(client.fd);
    client.pOwner->deleteLater();
    m_clients.erase(it);
}
