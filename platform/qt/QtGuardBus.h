// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

struct DBusConnection;

// The guard on the session bus: a well-known name per program and display, owned by the first
// instance, and one object on it that the later starts call. The bus gives the name up when
// its owner ends, however it ends; every call has a time limit.
//
// Each guard has a private connection of its own, made with libdbus, on the calling thread or
// ahead on the start's warm-up thread: the name is claimed before the first window, and Qt's
// shared connection would first start its bus thread and hand every call to it (0.8 ms of
// every start).
class CQtGuardBus final {
  public:
    enum class EClaim { Owner, Taken, NoBus };
    enum class EAsk { Raised, NoWindow, NoAnswer, Gone, Owner };
    using FRaise = std::function<bool(const QString& token)>;

    explicit CQtGuardBus(QString strService);
    ~CQtGuardBus();
    CQtGuardBus(const CQtGuardBus&) = delete;
    CQtGuardBus& operator=(const CQtGuardBus&) = delete;

    // Owner, or queued behind the present owner (and so the owner when it ends), or no bus to
    // be had: none named in the environment, unreachable, or not answering.
    EClaim Claim(int nTimeoutMs);
    EAsk Ask(const QString& token, int nTimeoutMs);
    // Starts answering calls, from the event loop of the calling thread. Costs no round trip
    // to the bus.
    void Serve(FRaise fnRaise);

    const QString& Service() const { return m_strService; }

    static constexpr const char* OBJECT_PATH = "/org/qorv/hexsmith/Instance";
    static constexpr const char* INTERFACE = "org.qorv.hexsmith.Instance";
    static constexpr const char* METHOD_RAISE = "Raise";
    static constexpr int MAX_TOKEN_CHARS = 1024;
    // Opens the connection the next guard takes, from any thread (the warm-up's, before Qt
    // starts); that guard then claims with a single call. A guard connects by itself when there
    // is none, or when it was made for another address.
    static void ConnectAhead(const QByteArray& address, int nTimeoutMs);
    // What the connection made ahead found, until a guard takes it: no attempt, a bus that
    // answered, or none that answered in time (the guard then goes without it at once).
    enum class EAhead { None, Answered, Unanswered };
    static EAhead AheadState();
    // Whether the environment names a session bus; without one there is nothing to connect to.
    static bool SessionBusNamed();
    // The session bus's address: DBUS_SESSION_BUS_ADDRESS, else the per-user bus of a systemd
    // session; empty when there is neither.
    static QByteArray SessionBusAddress();
    // Bus names are letters, digits and "_"; everything else becomes "_" and two hex digits,
    // as does a leading digit, so that two different texts never give one name.
    static QString EscapeElement(const QString& strText);

  private:
    class CServer;
    bool Connect(int nTimeoutMs);

    QString m_strService;
    DBusConnection* m_pConnection = nullptr;
    QString m_strUniqueName;
    std::unique_ptr<CServer> m_pServer;
    bool m_bTried = false;
};
