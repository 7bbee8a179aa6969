#include "QtInstanceGuard.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include "QtFrameWindow.h"

namespace {

constexpr qint64 MAX_REQUEST_BYTES = 64;
constexpr int CLIENT_TIMEOUT_MS = 2000;

enum class EHandover { Raised, NoWindow, NoAnswer };

EHandover AskToRaise(const QString& strName, int nWaitMs) {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(strName);
    if (!socket.waitForConnected(nWaitMs)) {
        return EHandover::NoAnswer;
    }
    socket.write(CQtInstanceGuard::REQUEST_RAISE);
    if (!socket.waitForBytesWritten(nWaitMs)) {
        return EHandover::NoAnswer;
    }
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    while (!reply.contains('\n') && timer.elapsed() < nWaitMs) {
        if (!socket.waitForReadyRead(static_cast<int>(nWaitMs - timer.elapsed()))) {
            break;
        }
        reply += socket.readAll();
    }
    if (reply == CQtInstanceGuard::REPLY_RAISED) {
        return EHandover::Raised;
    }
    return reply == CQtInstanceGuard::REPLY_NO_WINDOW ? EHandover::NoWindow : EHandover::NoAnswer;
}

}  // namespace

CQtInstanceGuard::CQtInstanceGuard() = default;

CQtInstanceGuard::~CQtInstanceGuard() = default;

QString CQtInstanceGuard::SocketName(std::string_view strProgramName) {
    return QStringLiteral("hexsmith-%1-%2")
        .arg(QString::number(::getuid()),
             QString::fromUtf8(strProgramName.data(),
                               static_cast<qsizetype>(strProgramName.size())));
}

IInstanceGuard::EResult CQtInstanceGuard::Claim(std::string_view strProgramName) {
    const QString strName = SocketName(strProgramName);
    m_pServer = std::make_unique<QLocalServer>();
    m_pServer->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    m_pServer->setMaxPendingConnections(8);
    if (m_pServer->listen(strName)) {
        QObject::connect(m_pServer.get(), &QLocalServer::newConnection, m_pServer.get(),
                         [this] { OnNewConnection(); });
        return EResult::First;
    }
    m_pServer.reset();
    // Someone holds the name. Ask it to come forward; while it has no window yet (or is
    // still starting and not answering), try again a second later, three times in all.
    for (int nTry = 0; nTry < HANDOVER_TRIES; ++nTry) {
        QElapsedTimer timer;
        timer.start();
        if (AskToRaise(strName, TRY_INTERVAL_MS) == EHandover::Raised) {
            return EResult::HandedOver;
        }
        if (nTry + 1 < HANDOVER_TRIES && timer.elapsed() < TRY_INTERVAL_MS) {
            QThread::msleep(static_cast<unsigned long>(TRY_INTERVAL_MS - timer.elapsed()));
        }
    }
    return EResult::Second;
}

void CQtInstanceGuard::SetMainWindow(IFrameWindow* pWindow) {
    m_pWindow = dynamic_cast<CQtFrameWindow*>(pWindow);
}

void CQtInstanceGuard::OnNewConnection() {
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        QObject::connect(pSocket, &QLocalSocket::readyRead, pSocket,
                         [this, pSocket] { OnRequest(pSocket); });
        QObject::connect(pSocket, &QLocalSocket::disconnected, pSocket, &QLocalSocket::deleteLater);
        // A client that never finishes its request is dropped.
        QTimer::singleShot(CLIENT_TIMEOUT_MS, pSocket, [pSocket] { pSocket->abort(); });
        if (pSocket->bytesAvailable() > 0) {
            OnRequest(pSocket);
        }
    }
}

void CQtInstanceGuard::OnRequest(QLocalSocket* pSocket) {
    if (!pSocket->canReadLine()) {
        if (pSocket->bytesAvailable() > MAX_REQUEST_BYTES) {
            pSocket->abort();
        }
        return;
    }
    const QByteArray request = pSocket->readLine(MAX_REQUEST_BYTES);
    if (request != REQUEST_RAISE) {
        pSocket->abort();
        return;
    }
    if (m_pWindow.isNull() || !m_pWindow->isVisible()) {
        pSocket->write(REPLY_NO_WINDOW);
    } else {
        m_pWindow->BringToFront();
        pSocket->write(REPLY_RAISED);
    }
    pSocket->flush();
    pSocket->disconnectFromServer();
}
