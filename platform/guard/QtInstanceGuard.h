// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/InstanceGuard.h"

class CQtGuardBus;
class CQtGuardSocket;

// How long the guard waits, and how often it tries.
struct SGuardTiming {
    int nTries = 3;               // asks of a running instance before going on as a second one
    int nTryIntervalMs = 1000;    // from the start of one ask to the next, and its longest wait
    int nBusTimeoutMs = 1000;     // each call to the bus itself
    int nClientTimeoutMs = 2000;  // a caller that sends nothing in that time is dropped
};

// One instance per program, user, desktop session and display. On the session bus the first
// instance owns a name made of the program's and the display's; without a bus, a socket in
// the user's runtime folder named the same way stands in, and without a usable runtime
// folder a socket in the abstract namespace keyed by the user id as well. Whatever the way,
// a dead instance never holds the name, and every wait has a limit.
class CQtInstanceGuard final : public IInstanceGuard {
  public:
    explicit CQtInstanceGuard(const SGuardTiming& timing = {});
    ~CQtInstanceGuard() override;
    CQtInstanceGuard(const CQtInstanceGuard&) = delete;
    CQtInstanceGuard& operator=(const CQtInstanceGuard&) = delete;

    EResult Claim(std::string_view strProgramName) override;
    void SetMainWindow(IFrameWindow* pWindow) override;

    // This start's activation token, for the guards of this process to hand over; the start
    // takes it out of the environment. A guard that was not given one reads the environment
    // (XDG_ACTIVATION_TOKEN, else DESKTOP_STARTUP_ID) when it claims.
    static void KeepStartToken(const QByteArray& token);

    // How the guard found the others; for tests and diagnostics.
    enum class EMode { None, Bus, RuntimeSocket, AbstractSocket };
    EMode Mode() const { return m_eMode; }
    // The token of the last start that handed over to this one.
    const QByteArray& LastToken() const { return m_lastToken; }
    // The display this process shows its windows on, as the guard names it: DISPLAY on X11
    // (without its screen), WAYLAND_DISPLAY on Wayland, else the window system's name.
    static QString DisplayKey();
    static QString DisplayKeyFor(const QString& strPlatform);
    // "host:1.0" and "host:1" are one server; the screen does not make another display.
    static QString WithoutScreen(const QString& strDisplay);
    static QString BusName(std::string_view strProgramName);
    // The name on a given window system, before Qt has chosen one.
    static QString BusNameFor(std::string_view strProgramName, const QString& strPlatform);
    // The socket file in the runtime folder, or empty when the folder is not the user's own
    // (missing, not a folder, someone else's, or open to others).
    static QByteArray RuntimeSocketPath(std::string_view strProgramName);
    static QByteArray AbstractSocketName(std::string_view strProgramName);

  private:
    EResult ClaimOnBus(const QByteArray& token);
    EResult ClaimOnSocket(std::string_view strProgramName, const QByteArray& token);
    bool Raise(const QByteArray& token);
    void WaitForNextTry(qint64 nElapsedMs) const;

    SGuardTiming m_timing;
    EMode m_eMode = EMode::None;
    std::unique_ptr<CQtGuardBus> m_pBus;
    std::unique_ptr<CQtGuardSocket> m_pSocket;
    IFrameWindow* m_pWindow = nullptr;
    QByteArray m_lastToken;
};
