// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtGuardBus.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

constexpr const char* BUS_SERVICE = "org.freedesktop.DBus";
constexpr const char* BUS_PATH = "/org/freedesktop/DBus";
constexpr const char* BUS_INTERFACE = "org.freedesktop.DBus";
constexpr const char* INTROSPECTABLE = "org.freedesktop.DBus.Introspectable";
constexpr dbus_uint32_t REQUEST_NAME_QUEUE = 0;  // no replacing, no giving up: wait in line
constexpr dbus_uint32_t REPLY_PRIMARY_OWNER = 1;
constexpr dbus_uint32_t REPLY_IN_QUEUE = 2;
constexpr dbus_uint32_t REPLY_ALREADY_OWNER = 4;

struct SUnrefMessage {
    void operator()(DBusMessage* pMessage) const { dbus_message_unref(pMessage); }
};
using MessagePtr = std::unique_ptr<DBusMessage, SUnrefMessage>;

class CBusError {
  public:
    CBusError() { dbus_error_init(&m_error); }
    ~CBusError() { dbus_error_free(&m_error); }
    CBusError(const CBusError&) = delete;
    CBusError& operator=(const CBusError&) = delete;
    DBusError* Get() { return &m_error; }
    bool Is(const char* pszName) const {
        return dbus_error_is_set(&m_error) && std::strcmp(m_error.name, pszName) == 0;
    }

  private:
    DBusError m_error;
};

MessagePtr BusCall(const char* pszMethod) {
    return MessagePtr(
        dbus_message_new_method_call(BUS_SERVICE, BUS_PATH, BUS_INTERFACE, pszMethod));
}

// The answer, or none when the call failed or found no answer in time; the error says which.
MessagePtr CallAndWait(DBusConnection* pConnection, const MessagePtr& call, int nTimeoutMs,
                       CBusError& error) {
    if (!call) {
        return {};
    }
    return MessagePtr(dbus_connection_send_with_reply_and_block(pConnection, call.get(), nTimeoutMs,
                                                                error.Get()));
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

void Close(DBusConnection*& pConnection) {
    if (pConnection != nullptr) {
        dbus_connection_close(pConnection);
        dbus_connection_unref(pConnection);
        pConnection = nullptr;
    }
}

// A private connection to the bus at address, registered (Hello); null when there is none.
DBusConnection* OpenBus(const QByteArray& address, int nTimeoutMs, QString& strUniqueName) {
    CBusError error;
    DBusConnection* pConnection = dbus_connection_open_private(address.constData(), error.Get());
    if (pConnection == nullptr) {
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(pConnection, FALSE);
    // libdbus waits for the bus's side of the authentication without a limit (a stopped bus
    // held the start for good), so it is driven here, against the clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (!dbus_connection_get_is_authenticated(pConnection)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 ||
            !dbus_connection_read_write(pConnection, static_cast<int>(left.count()))) {
            Close(pConnection);
            return nullptr;
        }
    }
    // Hello by hand: libdbus's own registration would wait up to 25 s for a bus that does not
    // answer.
    const MessagePtr reply = CallAndWait(pConnection, BusCall("Hello"), nTimeoutMs, error);
    const char* pszName = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_STRING, &pszName,
                                         DBUS_TYPE_INVALID)) {
        Close(pConnection);
        return nullptr;
    }
    strUniqueName = QString::fromUtf8(pszName);
    return pConnection;
}

// The connection made ahead, until a guard takes it; or the address of a bus that did not
// answer then (no connection), which is not tried again.
struct SAheadConnection {
    std::mutex mutex;
    QByteArray address;
    DBusConnection* pConnection = nullptr;
    QString strUniqueName;
};

SAheadConnection& Ahead() {
    static SAheadConnection s_ahead;
    return s_ahead;
}

}  // namespace

// Answers Raise(s token) -> b: true when the window came forward, false while there is none.
// Reads the connection from the event loop; libdbus may also have read messages while it
// waited for an answer, and says so through the dispatch status.
class CQtGuardBus::CServer final : public QObject {
  public:
    CServer(DBusConnection* pConnection, FRaise fnRaise)
        : m_pConnection(pConnection), m_fnRaise(std::move(fnRaise)) {}

    ~CServer() override {
        if (m_bRegistered) {
            dbus_connection_set_dispatch_status_function(m_pConnection, nullptr, nullptr, nullptr);
            dbus_connection_unregister_object_path(m_pConnection, OBJECT_PATH);
        }
    }
    CServer(const CServer&) = delete;
    CServer& operator=(const CServer&) = delete;

    bool Start() {
        static const DBusObjectPathVTable s_vtable{
            nullptr, &CServer::OnMessage, nullptr, nullptr, nullptr, nullptr};
        int fd = -1;
        if (!dbus_connection_get_unix_fd(m_pConnection, &fd) ||
            !dbus_connection_try_register_object_path(m_pConnection, OBJECT_PATH, &s_vtable, this,
                                                      nullptr)) {
            return false;
        }
        m_bRegistered = true;
        m_pRead = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        m_pWrite = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        m_pWrite->setEnabled(false);
        QObject::connect(m_pRead.get(), &QSocketNotifier::activated, this, [this] { Pump(); });
        QObject::connect(m_pWrite.get(), &QSocketNotifier::activated, this, [this] { Pump(); });
        dbus_connection_set_dispatch_status_function(m_pConnection, &CServer::OnDispatchStatus,
                                                     this, nullptr);
        QueuePump();  // calls may have come in while this start waited for the bus
        return true;
    }

  private:
    static void OnDispatchStatus(DBusConnection* /*pConnection*/, DBusDispatchStatus eStatus,
                                 void* pData) {
        if (eStatus == DBUS_DISPATCH_DATA_REMAINS) {
            static_cast<CServer*>(pData)->QueuePump();
        }
    }

    void QueuePump() {
        if (!std::exchange(m_bPumpQueued, true)) {
            QMetaObject::invokeMethod(
                this, [this] { Pump(); }, Qt::QueuedConnection);
        }
    }

    // Never blocks: reads and writes what the socket takes now, then answers what came in.
    void Pump() {
        m_bPumpQueued = false;
        if (m_bInPump) {
            QueuePump();  // libdbus does not dispatch from within its own dispatch
            return;
        }
        m_bInPump = true;
        if (!dbus_connection_read_write(m_pConnection, 0)) {
            m_pRead->setEnabled(false);  // the bus went away; nothing more will come
            m_pWrite->setEnabled(false);
            m_bInPump = false;
            return;
        }
        while (dbus_connection_dispatch(m_pConnection) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        m_pWrite->setEnabled(dbus_connection_has_messages_to_send(m_pConnection) != FALSE);
        m_bInPump = false;
    }

    static DBusHandlerResult OnMessage(DBusConnection* pConnection, DBusMessage* pMessage,
                                       void* pData) {
        if (dbus_message_get_type(pMessage) != DBUS_MESSAGE_TYPE_METHOD_CALL) {
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        }
        MessagePtr reply;
        if (dbus_message_is_method_call(pMessage, INTROSPECTABLE, "Introspect")) {
            static constexpr const char* XML =
                "<node><interface name=\"org.qorv.hexsmith.Instance\"><method name=\"Raise\">"
                "<arg name=\"activation_token\" type=\"s\" direction=\"in\"/>"
                "<arg name=\"raised\" type=\"b\" direction=\"out\"/>"
                "</method></interface></node>";
            reply.reset(dbus_message_new_method_return(pMessage));
            if (reply) {
                dbus_message_append_args(reply.get(), DBUS_TYPE_STRING, &XML, DBUS_TYPE_INVALID);
            }
        } else {
            const char* pszInterface = dbus_message_get_interface(pMessage);
            const char* pszMember = dbus_message_get_member(pMessage);
            if (pszMember == nullptr || std::strcmp(pszMember, METHOD_RAISE) != 0 ||
                (pszInterface != nullptr && std::strcmp(pszInterface, INTERFACE) != 0)) {
                return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
            }
            reply = static_cast<CServer*>(pData)->Raise(pMessage);
        }
        if (reply) {
            dbus_connection_send(pConnection, reply.get(), nullptr);
        }
        return DBUS_HANDLER_RESULT_HANDLED;
    }

    MessagePtr Raise(DBusMessage* pMessage) {
        const char* pszToken = nullptr;
        if (!dbus_message_has_signature(pMessage, "s") ||
            !dbus_message_get_args(pMessage, nullptr, DBUS_TYPE_STRING, &pszToken,
                                   DBUS_TYPE_INVALID)) {
            return MessagePtr(
                dbus_message_new_error(pMessage, DBUS_ERROR_INVALID_ARGS, "expected one string"));
        }
        // A token that is not a plain printable word is not passed on; the raise still is.
        QString token = QString::fromUtf8(pszToken);
        if (!IsPlainToken(token)) {
            token.clear();
        }
        const dbus_bool_t bRaised = m_fnRaise && m_fnRaise(token) ? TRUE : FALSE;
        MessagePtr reply(dbus_message_new_method_return(pMessage));
        if (reply) {
            dbus_message_append_args(reply.get(), DBUS_TYPE_BOOLEAN, &bRaised, DBUS_TYPE_INVALID);
        }
        return reply;
    }

    DBusConnection* m_pConnection;
    FRaise m_fnRaise;
    std::unique_ptr<QSocketNotifier> m_pRead;
    std::unique_ptr<QSocketNotifier> m_pWrite;
    bool m_bRegistered = false;
    bool m_bPumpQueued = false;
    bool m_bInPump = false;
};

CQtGuardBus::CQtGuardBus(QString strService) : m_strService(std::move(strService)) {}

CQtGuardBus::~CQtGuardBus() {
    m_pServer.reset();
    Close(m_pConnection);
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
    char* pszEscaped = dbus_address_escape_value(path.constData());
    if (pszEscaped != nullptr) {
        address = "unix:path=" + QByteArray(pszEscaped);
        dbus_free(pszEscaped);
    }
    return address;
}

bool CQtGuardBus::SessionBusNamed() {
    return !SessionBusAddress().isEmpty();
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

bool CQtGuardBus::Connect(int nTimeoutMs) {
    if (m_pConnection != nullptr) {
        return dbus_connection_get_is_connected(m_pConnection) != FALSE;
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
            if (ahead.pConnection == nullptr) {
                return false;  // it did not answer a moment ago: guard without it
            }
            if (dbus_connection_get_is_connected(ahead.pConnection)) {
                m_pConnection = std::exchange(ahead.pConnection, nullptr);
                m_strUniqueName = ahead.strUniqueName;
                ahead.address.clear();
                return true;
            }
        }
    }
    m_pConnection = OpenBus(address, nTimeoutMs, m_strUniqueName);
    return m_pConnection != nullptr;
}

CQtGuardBus::EAhead CQtGuardBus::AheadState() {
    SAheadConnection& ahead = Ahead();
    const std::lock_guard lock(ahead.mutex);
    if (ahead.address.isEmpty()) {
        return EAhead::None;
    }
    return ahead.pConnection != nullptr ? EAhead::Answered : EAhead::Unanswered;
}

void CQtGuardBus::ConnectAhead(const QByteArray& address, int nTimeoutMs) {
    QString strUniqueName;
    DBusConnection* pConnection = OpenBus(address, nTimeoutMs, strUniqueName);
    SAheadConnection& ahead = Ahead();
    const std::lock_guard lock(ahead.mutex);
    Close(ahead.pConnection);
    ahead.pConnection = pConnection;
    ahead.address = address;
    ahead.strUniqueName = strUniqueName;
}

CQtGuardBus::EClaim CQtGuardBus::Claim(int nTimeoutMs) {
    if (!Connect(nTimeoutMs)) {
        return EClaim::NoBus;
    }
    const QByteArray service = m_strService.toUtf8();
    const char* pszService = service.constData();
    const dbus_uint32_t nFlags = REQUEST_NAME_QUEUE;
    MessagePtr call = BusCall("RequestName");
    if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &pszService,
                                           DBUS_TYPE_UINT32, &nFlags, DBUS_TYPE_INVALID)) {
        return EClaim::NoBus;
    }
    CBusError error;
    const MessagePtr reply = CallAndWait(m_pConnection, call, nTimeoutMs, error);
    dbus_uint32_t nCode = 0;
    if (!reply ||
        !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_UINT32, &nCode, DBUS_TYPE_INVALID)) {
        return EClaim::NoBus;  // refused, or a bus that does not answer: guard without it
    }
    if (nCode == REPLY_PRIMARY_OWNER || nCode == REPLY_ALREADY_OWNER) {
        return EClaim::Owner;
    }
    return nCode == REPLY_IN_QUEUE ? EClaim::Taken : EClaim::NoBus;
}

CQtGuardBus::EAsk CQtGuardBus::Ask(const QString& token, int nTimeoutMs) {
    if (!Connect(nTimeoutMs)) {
        return EAsk::NoAnswer;
    }
    // The owner is called by its own address: the name may change hands meanwhile, and a
    // call that came back to this start would wait on itself.
    const QByteArray service = m_strService.toUtf8();
    const char* pszService = service.constData();
    MessagePtr ownerCall = BusCall("GetNameOwner");
    if (!ownerCall || !dbus_message_append_args(ownerCall.get(), DBUS_TYPE_STRING, &pszService,
                                                DBUS_TYPE_INVALID)) {
        return EAsk::NoAnswer;
    }
    CBusError ownerError;
    const MessagePtr owner = CallAndWait(m_pConnection, ownerCall, nTimeoutMs, ownerError);
    const char* pszOwner = nullptr;
    if (!owner || !dbus_message_get_args(owner.get(), nullptr, DBUS_TYPE_STRING, &pszOwner,
                                         DBUS_TYPE_INVALID)) {
        return ownerError.Is(DBUS_ERROR_NAME_HAS_NO_OWNER) ? EAsk::Gone : EAsk::NoAnswer;
    }
    if (QString::fromUtf8(pszOwner) == m_strUniqueName) {
        return EAsk::Owner;
    }
    // Only a plain printable word goes out: the bus takes nothing but valid UTF-8.
    const QByteArray plainToken = IsPlainToken(token) ? token.toLatin1() : QByteArray();
    const char* pszToken = plainToken.constData();
    MessagePtr call(dbus_message_new_method_call(pszOwner, OBJECT_PATH, INTERFACE, METHOD_RAISE));
    if (!call ||
        !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &pszToken, DBUS_TYPE_INVALID)) {
        return EAsk::NoAnswer;
    }
    CBusError error;
    const MessagePtr reply = CallAndWait(m_pConnection, call, nTimeoutMs, error);
    if (reply) {
        dbus_bool_t bRaised = FALSE;
        return dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_BOOLEAN, &bRaised,
                                     DBUS_TYPE_INVALID) &&
                       bRaised
                   ? EAsk::Raised
                   : EAsk::NoWindow;
    }
    if (error.Is(DBUS_ERROR_SERVICE_UNKNOWN) || error.Is(DBUS_ERROR_NAME_HAS_NO_OWNER)) {
        return EAsk::Gone;
    }
    // Not serving yet (its window is not up), or no answer in time.
    return error.Is(DBUS_ERROR_UNKNOWN_OBJECT) || error.Is(DBUS_ERROR_UNKNOWN_METHOD)
               ? EAsk::NoWindow
               : EAsk::NoAnswer;
}

void CQtGuardBus::Serve(FRaise fnRaise) {
    if (m_pServer || m_pConnection == nullptr) {
        return;
    }
    m_pServer = std::make_unique<CServer>(m_pConnection, std::move(fnRaise));
    if (!m_pServer->Start()) {
        m_pServer.reset();
    }
}
