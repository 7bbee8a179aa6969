// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>
#include <functional>
#include <memory>

class CQtGuardBusObject;

// The guard on the session bus: a well-known name per program and display, owned by the first
// instance, and one object on it that the later starts call. The bus gives the name up when
// its owner ends, however it ends; every call has a time limit.
class CQtGuardBus final {
  public:
    enum class EClaim { Owner, Taken, NoBus };
    enum class EAsk { Raised, NoWindow, NoAnswer, Gone, Owner };
    using FRaise = std::function<bool(const QString& token)>;

    // An empty connection name uses the program's shared session bus connection; tests give
    // their own, so that two guards in one process are two peers on the bus.
    CQtGuardBus(QString strService, QString strConnection = {});
    ~CQtGuardBus();
    CQtGuardBus(const CQtGuardBus&) = delete;
    CQtGuardBus& operator=(const CQtGuardBus&) = delete;

    // Owner, or queued behind the present owner (and so the owner when it ends), or no bus to
    // be had: none named in the environment, unreachable, or not answering.
    EClaim Claim(int nTimeoutMs);
    EAsk Ask(const QString& token, int nTimeoutMs);
    // Starts answering calls. Costs no round trip to the bus.
    void Serve(FRaise fnRaise);

    const QString& Service() const { return m_strService; }

    static constexpr const char* OBJECT_PATH = "/org/qorv/hexsmith/Instance";
    static constexpr const char* INTERFACE = "org.qorv.hexsmith.Instance";
    static constexpr const char* METHOD_RAISE = "Raise";
    static constexpr int MAX_TOKEN_CHARS = 1024;
    // Whether the environment names a session bus; without one there is nothing to connect to,
    // and libdbus would try to launch a bus of its own.
    static bool SessionBusNamed();
    // Bus names are letters, digits and "_"; everything else becomes "_" and two hex digits,
    // as does a leading digit, so that two different texts never give one name.
    static QString EscapeElement(const QString& strText);

  private:
    bool Connect();

    QString m_strService;
    QString m_strConnection;
    std::unique_ptr<QDBusConnection> m_pBus;
    std::unique_ptr<CQtGuardBusObject> m_pObject;
    bool m_bTried = false;
};
