// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

// A session bus that takes every connection and never answers: a dbus-daemon of the test's
// own, stopped. It goes on again and ends with this.
class CStoppedBus {
  public:
    CStoppedBus() {
        const QString strDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (strDaemon.isEmpty()) {
            return;
        }
        m_daemon.start(strDaemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                   QStringLiteral("--print-address")});
        if (!m_daemon.waitForReadyRead(5000)) {
            return;
        }
        const QByteArray address = m_daemon.readLine().trimmed();
        if (address.startsWith("unix:") && ::kill(Pid(), SIGSTOP) == 0) {
            m_address = address;
        }
    }
    ~CStoppedBus() {
        if (m_daemon.state() != QProcess::NotRunning) {
            ::kill(Pid(), SIGCONT);
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    CStoppedBus(const CStoppedBus&) = delete;
    CStoppedBus& operator=(const CStoppedBus&) = delete;

    // Its address; empty when dbus-daemon is not installed or did not start.
    const QByteArray& Address() const { return m_address; }

  private:
    pid_t Pid() const { return static_cast<pid_t>(m_daemon.processId()); }

    QProcess m_daemon;
    QByteArray m_address;
};
