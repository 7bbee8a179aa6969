// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/guard/QtInstanceGuard.h"

// Talks to an instance guard in this process the way a later start of the program does, from
// outside it (its own bus connection, its own socket), while this thread's event loop runs so
// that the guard can answer.
namespace guard_probe {

// The guard's socket: a file path, or (leading NUL) a name in the abstract namespace.
inline int ConnectTo(const QByteArray& path, bool bAbstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::size_t nLead = bAbstract ? 1 : 0;
    const auto nName = static_cast<std::size_t>(path.size());
    if (nLead + nName + 1 > sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path + nLead, path.constData(), nName);
    const auto nLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + nLead + nName +
                                                (bAbstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the other end sends until it hangs up; bClosed tells whether it did in time.
inline QByteArray ReadUntilClosed(int fd, int nTimeoutMs, bool& bClosed) {
    QByteArray data;
    bClosed = false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 5) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            bClosed = true;
            break;
        }
        data.append(buffer, static_cast<qsizetype>(n));
    }
    return data;
}

inline bool SendAll(int fd, const QByteArray& data) {
    return ::send(fd, data.constData(), static_cast<std::size_t>(data.size()), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(data.size());
}

// The Raise call of the bus: "raised\n", "nowindow\n", or the error's name.
inline QByteArray AskOnBus(const QString& strService, const QString& token, int nTimeoutMs = 5000) {
    static int s_nNext = 0;
    const QString strConnection = QStringLiteral("probe-%1").arg(++s_nNext);
    QByteArray result;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), strConnection);
        QDBusMessage call = QDBusMessage::createMethodCall(
            strService, QStringLiteral("/org/qorv/hexsmith/Instance"),
            QStringLiteral("org.qorv.hexsmith.Instance"), QStringLiteral("Raise"));
        call.setArguments({token});
        QDBusPendingCall pending = bus.asyncCall(call, nTimeoutMs);
        QElapsedTimer timer;
        timer.start();
        while (!pending.isFinished() && timer.elapsed() < nTimeoutMs + 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        const QDBusMessage reply = pending.reply();
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1) {
            result = reply.arguments().constFirst().toBool() ? "raised\n" : "nowindow\n";
        } else {
            result = reply.errorName().toUtf8();
        }
    }
    QDBusConnection::disconnectFromBus(strConnection);
    return result;
}

// Whatever way the guard took, asks it as a later start would; "raised\n" or "nowindow\n".
inline QByteArray Ask(const CQtInstanceGuard& guard, const std::string& strProgram,
                      const QByteArray& token = {}) {
    if (guard.Mode() == CQtInstanceGuard::EMode::Bus) {
        return AskOnBus(CQtInstanceGuard::BusName(strProgram), QString::fromLatin1(token));
    }
    const bool bAbstract = guard.Mode() == CQtInstanceGuard::EMode::AbstractSocket;
    const int fd = ConnectTo(bAbstract ? CQtInstanceGuard::AbstractSocketName(strProgram)
                                       : CQtInstanceGuard::RuntimeSocketPath(strProgram),
                             bAbstract);
    if (fd < 0) return {};
    QByteArray reply;
    if (SendAll(fd, token.isEmpty() ? QByteArray("raise\n") : "raise " + token + "\n")) {
        bool bClosed = false;
        reply = ReadUntilClosed(fd, 5000, bClosed);
    }
    ::close(fd);
    return reply;
}

}  // namespace guard_probe
