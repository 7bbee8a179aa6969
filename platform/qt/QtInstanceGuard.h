// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/InstanceGuard.h"

class CQtFrameWindow;
class QObject;
class QSocketNotifier;

// One instance per user and program file, on a Unix socket in the abstract namespace: the
// kernel lets only one process listen on a name and removes it with the process, so a killed
// instance leaves nothing behind. Abstract sockets have no permissions, so the name carries
// the user id, both ends check the other's user id, and the server answers only the one
// request it knows. Plain sockets on QtCore keep Qt Network out of the program's start.
class CQtInstanceGuard final : public IInstanceGuard {
  public:
    CQtInstanceGuard();
    ~CQtInstanceGuard() override;
    CQtInstanceGuard(const CQtInstanceGuard&) = delete;
    CQtInstanceGuard& operator=(const CQtInstanceGuard&) = delete;

    EResult Claim(std::string_view strProgramName) override;
    void SetMainWindow(IFrameWindow* pWindow) override;

    static QString SocketName(std::string_view strProgramName);

    static constexpr const char* REQUEST_RAISE = "raise\n";
    static constexpr const char* REPLY_RAISED = "raised\n";
    static constexpr const char* REPLY_NO_WINDOW = "nowindow\n";
    static constexpr int HANDOVER_TRIES = 3;
    static constexpr int TRY_INTERVAL_MS = 1000;
    // A caller that has not sent its request by then is dropped.
    static constexpr int CLIENT_TIMEOUT_MS = 2000;
    static constexpr int MAX_REQUEST_BYTES = 64;

  private:
    struct SClient {
        int fd = -1;
        QObject* pOwner = nullptr;  // owns the notifier and the timeout
        QSocketNotifier* pNotifier = nullptr;
        QByteArray request;
    };

    enum class EListen { Listening, InUse, Failed };
    EListen Listen(const QByteArray& name);
    void OnIncoming();
    void OnReadable(std::uint64_t nClient);
    void Answer(SClient& client);
    void Drop(std::uint64_t nClient);

    int m_fdServer = -1;
    std::unique_ptr<QSocketNotifier> m_pServerNotifier;
    std::map<std::uint64_t, SClient> m_clients;
    std::uint64_t m_nNextClient = 1;
    QPointer<CQtFrameWindow> m_pWindow;
};
