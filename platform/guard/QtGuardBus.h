// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The guard on the session bus: a well-known name per program and display, owned by the first
// instance, and one object on it that the later starts call. The bus gives the name up when
// its owner ends, however it ends; every call has a time limit.
//
// Each guard has a private Qt D-Bus connection of its own, made on the calling thread or ahead
// on the start's warm-up thread, so that the claim before the first window is a single call.
// Qt's connection waits for the bus's side of the authentication without a limit, so a bus is
// first asked on a plain socket whether it answers at all.
class CQtGuardBus final {
  public:
    enum class EClaim { Owner, Taken, NoBus };
    enum class EAsk { Raised, NoWindow, NoAnswer, Gone, Owner };
    using FRaise = std::function<bool(const QString& token)>;

    CQtGuardBus(QString strService, int nTimeoutMs);
    ~CQtGuardBus();
    CQtGuardBus(const CQtGuardBus&) = delete;
    CQtGuardBus& operator=(const CQtGuardBus&) = delete;

    // Owner, or queued behind the present owner (and so the owner when it ends), or no bus to
    // be had: none named in the environment, unreachable, or not answering.
    EClaim Claim();
    // Asks the owner to bring its window forward, waiting nWaitMs for its answer.
    EAsk Ask(const QString& token, int nWaitMs);
    // Starts answering calls, from the event loop of the thread that claimed; a call that came
    // before waits for this and is answered then. Costs no round trip to the bus.
    void Serve(FRaise fnRaise);

    static constexpr const char* OBJECT_PATH = "/org/qorv/hexsmith/Instance";
    static constexpr const char* INTERFACE = "org.qorv.hexsmith.Instance";
    static constexpr const char* METHOD_RAISE = "Raise";
    static constexpr int MAX_TOKEN_CHARS = 1024;
    // Opens the connection the next guard takes, from any thread (the warm-up's, before Qt
    // starts), and asks for strService on it when one is given: a guard claiming that name
    // then has its answer at once, and one claiming another gives it back. A guard connects
    // by itself when there is none, or when it was made for another address.
    static void ConnectAhead(const QByteArray& address, int nTimeoutMs,
                             const QString& strService = {});
    // What the connection made ahead found, until a guard takes it: no attempt, a bus that
    // answered, or none that answered in time (the guard then goes without it at once).
    enum class EAhead { None, Answered, Unanswered };
    static EAhead AheadState();
    // Whether the environment names a session bus; without one there is nothing to connect to.
    static bool SessionBusNamed();
    // The session bus's address: DBUS_SESSION_BUS_ADDRESS, else the per-user bus of a systemd
    // session; empty when there is neither.
    static QByteArray SessionBusAddress();
    // Whether the bus at address answers the first line of its protocol within nTimeoutMs.
    // Only Unix sockets are asked; any other kind of address is taken as answering.
    static bool Answers(const QByteArray& address, int nTimeoutMs);
    // Bus names are letters, digits and "_"; everything else becomes "_" and two hex digits,
    // as does a leading digit, so that two different texts never give one name.
    static QString EscapeElement(const QString& strText);

  private:
    class CServer;
    bool Connect();

    QString m_strService;
    int m_nTimeoutMs;
    QString m_strConnection;    // the name of our connection; empty until connected
    QString m_strAheadService;  // asked for on it ahead, until the claim
    EClaim m_eAheadClaim = EClaim::NoBus;
    std::unique_ptr<CServer> m_pServer;
    bool m_bTried = false;
};
