// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtGuardBus.h"

#include <sys/stat.h>

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMetaObject>
#include <QVariant>
#include <utility>

namespace {

constexpr const char* BUS_SERVICE = "org.freedesktop.DBus";
constexpr const char* BUS_PATH = "/org/freedesktop/DBus";
constexpr const char* BUS_INTERFACE = "org.freedesktop.DBus";
constexpr uint REQUEST_NAME_QUEUE = 0;  // no replacing, no giving up: wait in line
constexpr uint REPLY_PRIMARY_OWNER = 1;
constexpr uint REPLY_ALREADY_OWNER = 4;
constexpr uint REPLY_IN_QUEUE = 2;

QDBusMessage CallBus(const QDBusConnection& bus, const char* pszMethod, const QVariantList& args,
                     int nTimeoutMs) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(BUS_SERVICE), QLatin1String(BUS_PATH),
                                       QLatin1String(BUS_INTERFACE), QLatin1String(pszMethod));
    call.setArguments(args);
    return bus.call(call, QDBus::Block, nTimeoutMs);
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

}  // namespace

// Answers Raise(s token) -> b: true when the window came forward, false while there is none.
class CQtGuardBusObject final : public QDBusVirtualObject {
  public:
    explicit CQtGuardBusObject(CQtGuardBus::FRaise fnRaise) : m_fnRaise(std::move(fnRaise)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(
                   "<interface name=\"%1\"><method name=\"%2\">"
                   "<arg name=\"activation_token\" type=\"s\" direction=\"in\"/>"
                   "<arg name=\"raised\" type=\"b\" direction=\"out\"/>"
                   "</method></interface>")
            .arg(QLatin1String(CQtGuardBus::INTERFACE), QLatin1String(CQtGuardBus::METHOD_RAISE));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.member() != QLatin1String(CQtGuardBus::METHOD_RAISE) ||
            (!message.interface().isEmpty() &&
             message.interface() != QLatin1String(CQtGuardBus::INTERFACE))) {
            return false;
        }
        if (message.signature() != QLatin1String("s")) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("expected one string")));
            return true;
        }
        // A token that is not a plain printable word is not passed on; the raise still is.
        QString token = message.arguments().constFirst().toString();
        if (!IsPlainToken(token)) {
            token.clear();
        }
        // Answered on this object's thread, the window's, whichever thread reads the bus.
        message.setDelayedReply(true);
        QMetaObject::invokeMethod(
            this,
            [this, message, connection, token] {
                const bool bRaised = m_fnRaise && m_fnRaise(token);
                connection.send(message.createReply(QVariant(bRaised)));
            },
            Qt::QueuedConnection);
        return true;
    }

  private:
    CQtGuardBus::FRaise m_fnRaise;
};

CQtGuardBus::CQtGuardBus(QString strService, QString strConnection)
    : m_strService(std::move(strService)), m_strConnection(std::move(strConnection)) {}

CQtGuardBus::~CQtGuardBus() {
    if (m_pBus && m_pObject) {
        m_pBus->unregisterObject(QLatin1String(OBJECT_PATH));
    }
    if (m_pBus && !m_strConnection.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_strConnection);
    }
}

bool CQtGuardBus::SessionBusNamed() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    // The per-user bus of a systemd session, which libdbus finds by itself.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return !runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &st) == 0 &&
           S_ISSOCK(st.st_mode);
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
    if (m_pBus) {
        return m_pBus->isConnected();
    }
    if (m_bTried || !SessionBusNamed()) {
        m_bTried = true;
        return false;
    }
    m_bTried = true;
    if (m_strConnection.isEmpty()) {
        m_pBus = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
    } else {
        // By address: libdbus reads the environment for the session bus only once.
        QString strAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        if (strAddress.isEmpty()) {
            strAddress = QStringLiteral("unix:path=") + qEnvironmentVariable("XDG_RUNTIME_DIR") +
                         QStringLiteral("/bus");
        }
        m_pBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(strAddress, m_strConnection));
    }
    return m_pBus->isConnected();
}

CQtGuardBus::EClaim CQtGuardBus::Claim(int nTimeoutMs) {
    if (!Connect()) {
        return EClaim::NoBus;
    }
    const QDBusMessage reply =
        CallBus(*m_pBus, "RequestName", {m_strService, REQUEST_NAME_QUEUE}, nTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        return EClaim::NoBus;  // refused, or a bus that does not answer: guard without it
    }
    const uint nCode = reply.arguments().constFirst().toUInt();
    if (nCode == REPLY_PRIMARY_OWNER || nCode == REPLY_ALREADY_OWNER) {
        return EClaim::Owner;
    }
    return nCode == REPLY_IN_QUEUE ? EClaim::Taken : EClaim::NoBus;
}

CQtGuardBus::EAsk CQtGuardBus::Ask(const QString& token, int nTimeoutMs) {
    if (!Connect()) {
        return EAsk::NoAnswer;
    }
    // The owner is called by its own address: the name may change hands meanwhile, and a
    // call that came back to this start would wait on itself.
    const QDBusMessage owner = CallBus(*m_pBus, "GetNameOwner", {m_strService}, nTimeoutMs);
    if (owner.type() != QDBusMessage::ReplyMessage || owner.arguments().size() != 1) {
        return owner.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
                   ? EAsk::Gone
                   : EAsk::NoAnswer;
    }
    const QString strOwner = owner.arguments().constFirst().toString();
    if (strOwner == m_pBus->baseService()) {
        return EAsk::Owner;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(strOwner, QLatin1String(OBJECT_PATH),
                                       QLatin1String(INTERFACE), QLatin1String(METHOD_RAISE));
    call.setArguments({IsPlainToken(token) ? token : QString()});
    const QDBusMessage reply = m_pBus->call(call, QDBus::Block, nTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QVariantList args = reply.arguments();
        return args.size() == 1 && args.constFirst().toBool() ? EAsk::Raised : EAsk::NoWindow;
    }
    const QString strError = reply.errorName();
    if (strError == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        strError == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return EAsk::Gone;
    }
    // Not serving yet (its window is not up), or no answer in time.
    return strError == QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
                   strError == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
               ? EAsk::NoWindow
               : EAsk::NoAnswer;
}

void CQtGuardBus::Serve(FRaise fnRaise) {
    if (m_pObject || !Connect()) {
        return;
    }
    m_pObject = std::make_unique<CQtGuardBusObject>(std::move(fnRaise));
    if (!m_pBus->registerVirtualObject(QLatin1String(OBJECT_PATH), m_pObject.get())) {
        m_pObject.reset();
    }
}
