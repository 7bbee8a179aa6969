// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtGuardBus.h"

#include <sys/stat.h>

#include <QAtomicInteger>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMetaObject>
#include <mutex>
#include <utility>
#include <vector>

#include "QtGuardSocket.h"

namespace {

constexpr uint REQUEST_NAME_QUEUE = 0;  // no replacing, no giving up: wait in line
constexpr uint REPLY_PRIMARY_OWNER = 1;
constexpr uint REPLY_IN_QUEUE = 2;
constexpr uint REPLY_ALREADY_OWNER = 4;

QDBusMessage BusCall(const char* pszMethod, const QString& strArgument) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QLatin1String(pszMethod));
    call << strArgument;
    return call;
}

// Whether reply is the bus's error "org.freedesktop.DBus.Error." + pszName.
bool IsError(const QDBusMessage& reply, const char* pszName) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           reply.errorName() ==
               QLatin1String("org.freedesktop.DBus.Error.") + QLatin1String(pszName);
}

bool IsPlainToken(const QString& token) {
    if (token.isEmpty() || token.size() > CQtGuardBus::MAX_TOKEN_CHARS) {
        return false;
    }
    for (const QChar c : token) {
        if (c.unicode() <= u' ' || c.unicode() >= 0x7f) {
            return false;
        }
    }
    return true;
}

// A private connection of its own to the bus at address; its name, or empty when the bus does
// not answer.
QString OpenBus(const QByteArray& address, int nTimeoutMs) {
    if (!CQtGuardBus::Answers(address, nTimeoutMs)) {
        return {};
    }
    static QAtomicInteger<int> s_nLast;
    QString strName = QStringLiteral("hexsmith-guard-%1").arg(++s_nLast);
    if (!QDBusConnection::connectToBus(QString::fromUtf8(address), strName).isConnected()) {
        QDBusConnection::disconnectFromBus(strName);
        return {};
    }
    return strName;
}

// RequestName, waiting in line: Owner, Taken (in line), or NoBus (refused or no answer).
CQtGuardBus::EClaim RequestName(const QString& strConnection, const QString& strService,
                                int nTimeoutMs) {
    QDBusMessage call = BusCall("RequestName", strService);
    call << REQUEST_NAME_QUEUE;
    const QDBusMessage reply = QDBusConnection(strConnection).call(call, QDBus::Block, nTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        return CQtGuardBus::EClaim::NoBus;
    }
    const uint nCode = reply.arguments().constFirst().toUInt();
    if (nCode == REPLY_PRIMARY_OWNER || nCode == REPLY_ALREADY_OWNER) {
        return CQtGuardBus::EClaim::Owner;
    }
    return nCode == REPLY_IN_QUEUE ? CQtGuardBus::EClaim::Taken : CQtGuardBus::EClaim::NoBus;
}

// The connection made ahead, until a guard takes it, with the name asked for on it and the
// answer; or the address of a bus that did not answer then (no connection), which is not
// tried again.
struct SAheadConnection {
    std::mutex mutex;
    QByteArray address;
    QString strConnection;
    QString strService;
    CQtGuardBus::EClaim eClaim = CQtGuardBus::EClaim::NoBus;
};

SAheadConnection& Ahead() {
    static SAheadConnection s_ahead;
    return s_ahead;
}

}  // namespace

// Answers Raise(s token) -> b: true when the window came forward, false while there is none.
// Lives on the claiming thread, which Qt hands each call to; a call that comes before Serve
// waits for it.
class CQtGuardBus::CServer final : public QDBusVirtualObject {
  public:
    explicit CServer(QString strConnection) : m_strConnection(std::move(strConnection)) {}

    void Serve(FRaise fnRaise) {
        m_fnRaise = std::move(fnRaise);
        // From the event loop, as the later calls are: the window is shown by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QDBusConnection connection(m_strConnection);
                for (const QDBusMessage& call : std::exchange(m_waiting, {})) {
                    connection.send(Answer(call));
                }
            },
            Qt::QueuedConnection);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.member() != QLatin1String(METHOD_RAISE) ||
            (!message.interface().isEmpty() && message.interface() != QLatin1String(INTERFACE))) {
            return false;  // Qt answers the standard interfaces and the unknown methods
        }
        if (!m_fnRaise) {
            m_waiting.push_back(message);
        } else {
            connection.send(Answer(message));
        }
        return true;
    }

    QString introspect(const QString& /*strPath*/) const override {
        return QStringLiteral(
            "<interface name=\"org.qorv.hexsmith.Instance\"><method name=\"Raise\">"
            "<arg name=\"activation_token\" type=\"s\" direction=\"in\"/>"
            "<arg name=\"raised\" type=\"b\" direction=\"out\"/>"
            "</method></interface>");
    }

  private:
    QDBusMessage Answer(const QDBusMessage& call) const {
        if (call.signature() != QLatin1String("s")) {
            return call.createErrorReply(QDBusError::InvalidArgs,
                                         QStringLiteral("expected one string"));
        }
        // A token that is not a plain printable word is not passed on; the raise still is.
        QString token = call.arguments().constFirst().toString();
        if (!IsPlainToken(token)) {
            token.clear();
        }
        return call.createReply(QVariant(m_fnRaise(token)));
    }

    QString m_strConnection;
    FRaise m_fnRaise;
    std::vector<QDBusMessage> m_waiting;
};

CQtGuardBus::CQtGuardBus(QString strService, int nTimeoutMs)
    : m_strService(std::move(strService)), m_nTimeoutMs(nTimeoutMs) {}

CQtGuardBus::~CQtGuardBus() {
    if (!m_strConnection.isEmpty()) {
        if (m_pServer) {
            QDBusConnection(m_strConnection).unregisterObject(QLatin1String(OBJECT_PATH));
        }
        QDBusConnection::disconnectFromBus(m_strConnection);
    }
}

QByteArray CQtGuardBus::SessionBusAddress() {
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) {
        return address;
    }
    // The per-user bus of a systemd session.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray path = runtime + "/bus";
    struct stat st {};
    if (runtime.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISSOCK(st.st_mode)) {
        return {};
    }
    // Address values keep letters, digits and "-_/.\*"; everything else is %-escaped.
    return "unix:path=" + path.toPercentEncoding("/.\\*");
}

bool CQtGuardBus::SessionBusNamed() {
    return !SessionBusAddress().isEmpty();
}

bool CQtGuardBus::Answers(const QByteArray& address, int nTimeoutMs) {
    // The protocol opens with a NUL byte; a bare AUTH is answered with the mechanisms the bus
    // takes ("REJECTED EXTERNAL ...") and commits to nothing.
    static const QByteArray s_request("\0AUTH\r\n", 7);
    bool bUnix = false;
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:")) {
            continue;
        }
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            const bool bPath = pair.startsWith("path=");
            if (!bPath && !pair.startsWith("abstract=")) {
                continue;
            }
            bUnix = true;
            const CQtGuardSocket::SAddress socket{
                QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1)), !bPath};
            QByteArray reply;
            // Any answer will do: a long list of mechanisms may not fit what is read.
            if (CQtGuardSocket::Exchange(socket, s_request, nTimeoutMs, false, reply) ==
                    CQtGuardSocket::EExchange::Done &&
                !reply.isEmpty()) {
                return true;
            }
        }
    }
    return !bUnix;
}

QString CQtGuardBus::EscapeElement(const QString& strText) {
    QString strResult;
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const char16_t c = strText[i].unicode();
        const bool bLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool bDigit = c >= u'0' && c <= u'9';
        if (bLetter || (bDigit && i > 0)) {
            strResult += QChar(c);
        } else {
            // UTF-8 bytes, so the result stays within the bus's alphabet.
            for (const char b : QString(QChar(c)).toUtf8()) {
                strResult += QStringLiteral("_%1").arg(static_cast<uchar>(b), 2, 16, QChar(u'0'));
            }
        }
    }
    return strResult;
}

bool CQtGuardBus::Connect() {
    if (!m_strConnection.isEmpty()) {
        return QDBusConnection(m_strConnection).isConnected();
    }
    if (std::exchange(m_bTried, true)) {
        return false;
    }
    const QByteArray address = SessionBusAddress();
    if (address.isEmpty()) {
        return false;
    }
    {
        SAheadConnection& ahead = Ahead();
        const std::lock_guard lock(ahead.mutex);
        if (ahead.address == address) {
            if (ahead.strConnection.isEmpty()) {
                return false;  // it did not answer a moment ago: guard without it
            }
            m_strConnection = std::exchange(ahead.strConnection, {});
            m_strAheadService = std::exchange(ahead.strService, {});
            m_eAheadClaim = ahead.eClaim;
            ahead.address.clear();
            if (QDBusConnection(m_strConnection).isConnected()) {
                return true;
            }
            QDBusConnection::disconnectFromBus(std::exchange(m_strConnection, {}));
        }
    }
    m_strConnection = OpenBus(address, m_nTimeoutMs);
    return !m_strConnection.isEmpty();
}

CQtGuardBus::EAhead CQtGuardBus::AheadState() {
    SAheadConnection& ahead = Ahead();
    const std::lock_guard lock(ahead.mutex);
    if (ahead.address.isEmpty()) {
        return EAhead::None;
    }
    return ahead.strConnection.isEmpty() ? EAhead::Unanswered : EAhead::Answered;
}

void CQtGuardBus::ConnectAhead(const QByteArray& address, int nTimeoutMs,
                               const QString& strService) {
    const QString strConnection = OpenBus(address, nTimeoutMs);
    const EClaim eClaim = !strConnection.isEmpty() && !strService.isEmpty()
                              ? RequestName(strConnection, strService, nTimeoutMs)
                              : EClaim::NoBus;
    SAheadConnection& ahead = Ahead();
    const std::lock_guard lock(ahead.mutex);
    if (!ahead.strConnection.isEmpty()) {
        QDBusConnection::disconnectFromBus(ahead.strConnection);
    }
    ahead.strConnection = strConnection;
    ahead.address = address;
    ahead.strService = eClaim != EClaim::NoBus ? strService : QString();
    ahead.eClaim = eClaim;
}

CQtGuardBus::EClaim CQtGuardBus::Claim() {
    if (!Connect()) {
        return EClaim::NoBus;
    }
    QDBusConnection connection(m_strConnection);
    EClaim eClaim = EClaim::NoBus;
    if (!m_strAheadService.isEmpty() && m_strAheadService == m_strService) {
        eClaim = m_eAheadClaim;  // asked for ahead, while Qt connected to the display
    } else {
        if (!m_strAheadService.isEmpty()) {
            // The name guessed ahead is not this one: give it back, without waiting.
            connection.send(BusCall("ReleaseName", m_strAheadService));
        }
        eClaim = RequestName(m_strConnection, m_strService, m_nTimeoutMs);
    }
    m_strAheadService.clear();
    if (eClaim == EClaim::NoBus) {
        return eClaim;  // refused, or a bus that does not answer: guard without it
    }
    // The object answers from now on (or once this start is first in line); the calls wait
    // until Serve. Registering is local to this process: the bus sees nothing until a call.
    if (!m_pServer) {
        m_pServer = std::make_unique<CServer>(m_strConnection);
        if (!connection.registerVirtualObject(QLatin1String(OBJECT_PATH), m_pServer.get())) {
            m_pServer.reset();
        }
    }
    return eClaim;
}

CQtGuardBus::EAsk CQtGuardBus::Ask(const QString& token, int nWaitMs) {
    if (!Connect()) {
        return EAsk::NoAnswer;
    }
    QDBusConnection connection(m_strConnection);
    // The owner is called by its own address: the name may change hands meanwhile, and a
    // call that came back to this start would wait on itself.
    const QDBusMessage owner =
        connection.call(BusCall("GetNameOwner", m_strService), QDBus::Block, m_nTimeoutMs);
    if (owner.type() != QDBusMessage::ReplyMessage || owner.arguments().size() != 1) {
        return IsError(owner, "NameHasNoOwner") ? EAsk::Gone : EAsk::NoAnswer;
    }
    const QString strOwner = owner.arguments().constFirst().toString();
    if (strOwner == connection.baseService()) {
        return EAsk::Owner;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(strOwner, QLatin1String(OBJECT_PATH),
                                       QLatin1String(INTERFACE), QLatin1String(METHOD_RAISE));
    // Only a plain printable word goes out: the bus takes nothing but valid UTF-8.
    call << (IsPlainToken(token) ? token : QString());
    const QDBusMessage reply = connection.call(call, QDBus::Block, nWaitMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return reply.arguments().size() == 1 && reply.arguments().constFirst().toBool()
                   ? EAsk::Raised
                   : EAsk::NoWindow;
    }
    if (IsError(reply, "ServiceUnknown") || IsError(reply, "NameHasNoOwner")) {
        return EAsk::Gone;
    }
    // Not serving yet (a start from before the calls waited), or no answer in time.
    return IsError(reply, "UnknownObject") || IsError(reply, "UnknownMethod") ? EAsk::NoWindow
                                                                              : EAsk::NoAnswer;
}

void CQtGuardBus::Serve(FRaise fnRaise) {
    if (m_pServer) {
        m_pServer->Serve(std::move(fnRaise));
    }
}
