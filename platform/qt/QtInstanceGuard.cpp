// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtInstanceGuard.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "QtFrameWindow.h"
#include "QtText.h"

namespace {

constexpr int LISTEN_BACKLOG = 8;

enum class EHandover { Raised, NoWindow, NoAnswer, Gone, Stranger };

// The abstract namespace: a leading NUL and the name's bytes, without padding, so peers that
// use QLocalSocket's abstract option meet us on the same address.
bool MakeAddress(const QByteArray& name, sockaddr_un& addr, socklen_t& nLength) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) + 1 > sizeof addr.sun_path) {
        return false;
    }
    std::memcpy(addr.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    nLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                     static_cast<std::size_t>(name.size()));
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

EHandover AskToRaise(const QByteArray& name, int nWaitMs) {
    sockaddr_un addr{};
    socklen_t nLength = 0;
    if (!MakeAddress(name, addr, nLength)) {
        return EHandover::NoAnswer;
    }
    QElapsedTimer timer;
    timer.start();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return EHandover::NoAnswer;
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
        // Refused: the holder has just ended. A full backlog: it is busy, ask again later.
        return errno == ECONNREFUSED ? EHandover::Gone : EHandover::NoAnswer;
    }
    // Someone else's process squatting on our name gets nothing from us, and stops nothing.
    if (!PeerIsSameUser(fd)) {
        return EHandover::Stranger;
    }
    const std::size_t nRequest = std::strlen(CQtInstanceGuard::REQUEST_RAISE);
    std::size_t nSent = 0;
    while (nSent < nRequest) {
        const ssize_t n =
            ::send(fd, CQtInstanceGuard::REQUEST_RAISE + nSent, nRequest - nSent, MSG_NOSIGNAL);
        if (n > 0) {
            nSent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, timer, nWaitMs)) {
                return EHandover::NoAnswer;
            }
        } else {
            return EHandover::NoAnswer;
        }
    }
    QByteArray reply;
    char buffer[CQtInstanceGuard::MAX_REQUEST_BYTES];
    while (!reply.contains('\n') && reply.size() < CQtInstanceGuard::MAX_REQUEST_BYTES) {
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
    if (reply == CQtInstanceGuard::REPLY_RAISED) {
        return EHandover::Raised;
    }
    return reply == CQtInstanceGuard::REPLY_NO_WINDOW ? EHandover::NoWindow : EHandover::NoAnswer;
}

}  // namespace

CQtInstanceGuard::CQtInstanceGuard() = default;

CQtInstanceGuard::~CQtInstanceGuard() {
    for (auto& [nClient, client] : m_clients) {
        client.pNotifier->setEnabled(false);
        CloseFd(client.fd);
        delete client.pOwner;
    }
    m_clients.clear();
    m_pServerNotifier.reset();
    CloseFd(m_fdServer);
}

QString CQtInstanceGuard::SocketName(std::string_view strProgramName) {
    return QStringLiteral("hexsmith-%1-%2")
        .arg(QString::number(::getuid()), FromUtf8(strProgramName));
}

CQtInstanceGuard::EListen CQtInstanceGuard::Listen(const QByteArray& name) {
    sockaddr_un addr{};
    socklen_t nLength = 0;
    if (!MakeAddress(name, addr, nLength)) {
        return EListen::Failed;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return EListen::Failed;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0) {
        const int nError = errno;
        ::close(fd);
        return nError == EADDRINUSE ? EListen::InUse : EListen::Failed;
    }
    if (::listen(fd, LISTEN_BACKLOG) != 0) {
        ::close(fd);
        return EListen::Failed;
    }
    m_fdServer = fd;
    m_pServerNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_pServerNotifier.get(), &QSocketNotifier::activated, m_pServerNotifier.get(),
                     [this] { OnIncoming(); });
    return EListen::Listening;
}

IInstanceGuard::EResult CQtInstanceGuard::Claim(std::string_view strProgramName) {
    if (m_fdServer >= 0) {
        return EResult::First;
    }
    const QByteArray name = QFile::encodeName(SocketName(strProgramName));
    // Someone holds the name: ask it to come forward. While it has no window yet (or is
    // still starting and not answering), try again a second later, three times in all; if it
    // ends meanwhile, the name is free and this start takes it.
    for (int nTry = 0;; ++nTry) {
        switch (Listen(name)) {
            case EListen::Listening:
                return EResult::First;
            case EListen::Failed:
                return EResult::First;  // no guard to be had here; never stop a start for it
            case EListen::InUse:
                break;
        }
        QElapsedTimer timer;
        timer.start();
        const EHandover handover = AskToRaise(name, TRY_INTERVAL_MS);
        if (handover == EHandover::Raised) {
            return EResult::HandedOver;
        }
        if (handover == EHandover::Stranger || nTry + 1 >= HANDOVER_TRIES) {
            return EResult::Second;
        }
        if (handover != EHandover::Gone && timer.elapsed() < TRY_INTERVAL_MS) {
            QThread::msleep(static_cast<unsigned long>(TRY_INTERVAL_MS - timer.elapsed()));
        }
    }
}

void CQtInstanceGuard::SetMainWindow(IFrameWindow* pWindow) {
    m_pWindow = dynamic_cast<CQtFrameWindow*>(pWindow);
}

void CQtInstanceGuard::OnIncoming() {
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
        QTimer::singleShot(CLIENT_TIMEOUT_MS, client.pOwner, [this, nClient] { Drop(nClient); });
    }
}

void CQtInstanceGuard::OnReadable(std::uint64_t nClient) {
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

void CQtInstanceGuard::Answer(SClient& client) {
    const QByteArray line = client.request.left(client.request.indexOf('\n') + 1);
    if (line != REQUEST_RAISE) {
        return;
    }
    const char* pszReply = REPLY_NO_WINDOW;
    if (!m_pWindow.isNull() && m_pWindow->isVisible()) {
        m_pWindow->BringToFront();
        pszReply = REPLY_RAISED;
    }
    // A few bytes into an empty socket buffer: this does not block, and a caller that has
    // gone away only costs the send.
    const std::size_t nReply = std::strlen(pszReply);
    ssize_t n = 0;
    do {
        n = ::send(client.fd, pszReply, nReply, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
}

void CQtInstanceGuard::Drop(std::uint64_t nClient) {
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
