// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QObject;
class QSocketNotifier;

// The guard's Unix socket, used when there is no session bus: a file in the user's runtime
// folder, or failing that a name in the abstract namespace. Both ends check the other's user
// id, and the listening end answers only its one request: "raise", optionally followed by a
// space and the asking start's activation token, then a newline.
class CQtGuardSocket final {
  public:
    struct SAddress {
        QByteArray path;         // a file path, or the abstract name
        bool bAbstract = false;  // abstract: the kernel is the mutex and nothing is left behind
    };
    enum class EListen { Listening, InUse, Failed };
    enum class EAsk { Raised, NoWindow, NoAnswer, Gone, Stranger };
    // Brings the window forward for a caller; false while there is no window to show.
    using FRaise = std::function<bool(const QByteArray& token)>;

    // A caller that has not sent its request within nClientTimeoutMs is dropped.
    CQtGuardSocket(FRaise fnRaise, int nClientTimeoutMs);
    ~CQtGuardSocket();
    CQtGuardSocket(const CQtGuardSocket&) = delete;
    CQtGuardSocket& operator=(const CQtGuardSocket&) = delete;

    // A file address is guarded by a lock next to it ("<path>.lock"), held while this
    // instance lives: a socket file left by a killed instance is replaced, a live one never.
    EListen Listen(const SAddress& address);
    static EAsk Ask(const SAddress& address, const QByteArray& token, int nWaitMs);
    // Sends request and reads the answer up to its first newline (64 bytes at most), all
    // within nWaitMs; Stranger when bSameUserOnly and the other end is another user's.
    enum class EExchange { Done, Refused, Stranger, Failed };
    static EExchange Exchange(const SAddress& address, const QByteArray& request, int nWaitMs,
                              bool bSameUserOnly, QByteArray& reply);

    static constexpr const char* REQUEST_RAISE = "raise";
    static constexpr const char* REPLY_RAISED = "raised\n";
    static constexpr const char* REPLY_NO_WINDOW = "nowindow\n";
    static constexpr int MAX_TOKEN_BYTES = 1024;
    static constexpr int MAX_REQUEST_BYTES = MAX_TOKEN_BYTES + 8;
    // The token of a request line, or nothing when the line is not a request of ours.
    static bool ParseRequest(const QByteArray& line, QByteArray& token);

  private:
    struct SClient {
        int fd = -1;
        QObject* pOwner = nullptr;  // owns the notifier and the timeout
        QSocketNotifier* pNotifier = nullptr;
        QByteArray request;
    };

    void OnIncoming();
    void OnReadable(std::uint64_t nClient);
    void Answer(SClient& client);
    void Drop(std::uint64_t nClient);

    FRaise m_fnRaise;
    int m_nClientTimeoutMs;
    int m_fdServer = -1;
    int m_fdLock = -1;
    QByteArray m_socketPath;  // removed at the end when it is a file of ours
    std::unique_ptr<QSocketNotifier> m_pServerNotifier;
    std::map<std::uint64_t, SClient> m_clients;
    std::uint64_t m_nNextClient = 1;
};
