#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/InstanceGuard.h"

class CQtFrameWindow;
class QLocalServer;
class QLocalSocket;

// One instance per user and program file, on a local socket in the abstract namespace: the
// kernel lets only one process listen on a name and removes it with the process, so a killed
// instance leaves nothing behind. The name carries the user id, since abstract sockets have
// no permissions; the server therefore answers only the one request it knows.
class CQtInstanceGuard final : public IInstanceGuard {
  public:
    CQtInstanceGuard();
    ~CQtInstanceGuard() override;

    EResult Claim(std::string_view strProgramName) override;
    void SetMainWindow(IFrameWindow* pWindow) override;

    static QString SocketName(std::string_view strProgramName);

    static constexpr const char* REQUEST_RAISE = "raise\n";
    static constexpr const char* REPLY_RAISED = "raised\n";
    static constexpr const char* REPLY_NO_WINDOW = "nowindow\n";
    static constexpr int HANDOVER_TRIES = 3;
    static constexpr int TRY_INTERVAL_MS = 1000;

  private:
    void OnNewConnection();
    void OnRequest(QLocalSocket* pSocket);

    std::unique_ptr<QLocalServer> m_pServer;
    QPointer<CQtFrameWindow> m_pWindow;
};
