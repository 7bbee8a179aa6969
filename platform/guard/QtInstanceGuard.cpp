// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtInstanceGuard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <optional>

#include "QtGuardBus.h"
#include "QtGuardSocket.h"
#include "platform/FrameWindow.h"

namespace {

// The optional tells "never kept" from "kept but empty": once KeepStartToken has run, even an
// empty token stops Claim from reading the environment. One value serves every guard in the
// process.
std::optional<QByteArray>& KeptToken() {
    static std::optional<QByteArray> s_token;
    return s_token;
}

// A variable that is set but empty counts as unset, so the second one is still tried.
QByteArray TokenFromEnvironment() {
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    return token.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : token;
}

// ASCII digits only, unlike QChar::isDigit, and empty text fails, so ":0." is not taken for a
// display with a screen.
bool AllDigits(QStringView str) {
    return !str.isEmpty() &&
           std::all_of(str.begin(), str.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The guard's own files go only into a folder that no one else can enter or write to.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat st {};
    // A relative path would depend on the working directory. The mask refuses any right for group
    // or others: 0700 passes, 0750 leaves 050 and fails.
    return !path.isEmpty() && path.startsWith('/') && ::stat(path.constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString ProgramText(std::string_view strProgramName) {
    return QString::fromUtf8(strProgramName.data(), static_cast<qsizetype>(strProgramName.size()));
}

}  // namespace

CQtInstanceGuard::CQtInstanceGuard(const SGuardTiming& timing) : m_timing(timing) {}

CQtInstanceGuard::~CQtInstanceGuard() = default;

// Has to come before Claim, which reads the token once and uses that copy for all its tries.
void CQtInstanceGuard::KeepStartToken(const QByteArray& token) {
    KeptToken() = token;
}

QString CQtInstanceGuard::DisplayKey() {
    return DisplayKeyFor(QGuiApplication::platformName());
}

QString CQtInstanceGuard::DisplayKeyFor(const QString& strPlatform) {
    if (strPlatform == QLatin1String("xcb")) {
        return WithoutScreen(qEnvironmentVariable("DISPLAY"));
    }
    // The prefix also matches names such as "wayland-egl". With WAYLAND_DISPLAY unset the key is
    // the usual default, so that start shares its guard with one that names wayland-0 outright.
    if (strPlatform.startsWith(QLatin1String("wayland"))) {
        const QString strDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
        return strDisplay.isEmpty() ? QStringLiteral("wayland-0") : strDisplay;
    }
    return strPlatform.isEmpty() ? QStringLiteral("none") : strPlatform;
}

// By hand rather than with a regular expression: compiling one cost 0.1 ms of every start.
QString CQtInstanceGuard::WithoutScreen(const QString& strDisplay) {
    const qsizetype nDot = strDisplay.lastIndexOf(u'.');
    // ":0.1" has its dot at 2 and its colon at 0 and becomes ":0". In "my.host:0" the last dot
    // comes before the colon, so no colon is found and the text stays whole. The test for nDot > 0
    // matters because lastIndexOf takes a start of -1 as the last character.
    const qsizetype nColon = nDot > 0 ? strDisplay.lastIndexOf(u':', nDot - 1) : -1;
    if (nColon < 0 || !AllDigits(QStringView(strDisplay).mid(nColon + 1, nDot - nColon - 1)) ||
        !AllDigits(QStringView(strDisplay).mid(nDot + 1))) {
        return strDisplay;
    }
    return strDisplay.left(nDot);
}

QString CQtInstanceGuard::BusName(std::string_view strProgramName) {
    return BusNameFor(strProgramName, QGuiApplication::platformName());
}

QString CQtInstanceGuard::BusNameFor(std::string_view strProgramName, const QString& strPlatform) {
    // Escaped elements hold no dot, so the one between them keeps program and display apart and
    // two different pairs cannot give the same name.
    QString strName = QStringLiteral("org.qorv.") +
                      CQtGuardBus::EscapeElement(ProgramText(strProgramName)) + u'.' +
                      CQtGuardBus::EscapeElement(DisplayKeyFor(strPlatform));
    // The bus allows 255 characters; a program or display name that long is not worth a
    // guard of its own.
    return strName.size() <= 255 ? strName : QString();
}

QByteArray CQtInstanceGuard::RuntimeSocketPath(std::string_view strProgramName) {
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    const QString strName = BusName(strProgramName);
    if (strName.isEmpty() || !IsPrivateFolder(folder)) {
        return {};
    }
    // The escaped name is plain ASCII without a slash: toLatin1 loses nothing and the socket stays
    // directly in the folder.
    return folder + '/' + strName.toLatin1();
}

QByteArray CQtInstanceGuard::AbstractSocketName(std::string_view strProgramName) {
    // The user id is part of the name because abstract names are shared by all users. One arg()
    // call fills all three places in a single pass, so a "%2" inside a program name is left alone.
    return QFile::encodeName(QStringLiteral("hexsmith-%1-%2-%3")
                                 .arg(QString::number(::getuid()), ProgramText(strProgramName),
                                      CQtGuardBus::EscapeElement(DisplayKey())));
}

IInstanceGuard::EResult CQtInstanceGuard::Claim(std::string_view strProgramName) {
    if (m_eMode != EMode::None) {
        return EResult::First;
    }
    const QByteArray token = KeptToken() ? *KeptToken() : TokenFromEnvironment();
    if (const QString strName = BusName(strProgramName);
        !strName.isEmpty() && CQtGuardBus::SessionBusNamed()) {
        m_pBus = std::make_unique<CQtGuardBus>(strName, m_timing.nBusTimeoutMs);
        const CQtGuardBus::EClaim eClaim = m_pBus->Claim();
        if (eClaim != CQtGuardBus::EClaim::NoBus) {
            // The bus object stays even when the answer is Second, since its connection holds this
            // start's place in the queue for the name.
            m_eMode = EMode::Bus;
            return eClaim == CQtGuardBus::EClaim::Owner ? EResult::First : ClaimOnBus(token);
        }
        // SetMainWindow serves the bus whenever m_pBus is set, so it must be empty before the
        // socket takes over.
        m_pBus.reset();
    }
    return ClaimOnSocket(strProgramName, token);
}

// Someone else holds the name: ask it to come forward. While it has no window yet (or is still
// starting and not answering), try again an interval later, as often as the timing says; if
// it ends meanwhile, the name passes to this start.
IInstanceGuard::EResult CQtInstanceGuard::ClaimOnBus(const QByteArray& token) {
    for (int nTry = 0;; ++nTry) {
        // The first round skips this because Claim has only just asked for the name.
        if (nTry > 0) {
            const CQtGuardBus::EClaim eClaim = m_pBus->Claim();
            if (eClaim == CQtGuardBus::EClaim::Owner) {
                return EResult::First;
            }
        }
        QElapsedTimer timer;
        timer.start();
        switch (m_pBus->Ask(QString::fromLatin1(token), m_timing.nTryIntervalMs)) {
            case CQtGuardBus::EAsk::Raised:
                return EResult::HandedOver;
            case CQtGuardBus::EAsk::Owner:
                return EResult::First;
            case CQtGuardBus::EAsk::Gone:
                // A vanished owner uses up a try as well, so owners ending one after another
                // cannot keep this loop going for ever.
                if (nTry + 1 >= m_timing.nTries) {
                    return EResult::Second;
                }
                continue;  // the line moves up now: no need to wait
            case CQtGuardBus::EAsk::NoWindow:
            case CQtGuardBus::EAsk::NoAnswer:
                break;
        }
        if (nTry + 1 >= m_timing.nTries) {
            return EResult::Second;  // still in line: the name comes here when the other ends
        }
        // Asking and sleeping share one interval: with 500 ms, a "no window" after 120 ms sleeps
        // 380, and an ask that used all 500 sleeps no more. Three tries mean at most two such
        // waits.
        WaitForNextTry(timer.elapsed());
    }
}

IInstanceGuard::EResult CQtInstanceGuard::ClaimOnSocket(std::string_view strProgramName,
                                                        const QByteArray& token) {
    CQtGuardSocket::SAddress address{RuntimeSocketPath(strProgramName), false};
    if (address.path.isEmpty()) {
        address = {AbstractSocketName(strProgramName), true};
    }
    // Listening starts before there is a window. Until SetMainWindow supplies one, Raise returns
    // false and callers are told "nowindow", which makes them try again.
    m_pSocket = std::make_unique<CQtGuardSocket>(
        [this](const QByteArray& request) { return Raise(request); }, m_timing.nClientTimeoutMs);
    for (int nTry = 0;; ++nTry) {
        switch (m_pSocket->Listen(address)) {
            case CQtGuardSocket::EListen::Listening:
                m_eMode = address.bAbstract ? EMode::AbstractSocket : EMode::RuntimeSocket;
                return EResult::First;
            case CQtGuardSocket::EListen::Failed:
                if (!address.bAbstract) {
                    address = {AbstractSocketName(strProgramName), true};
                    // Cancels the loop's increment, so changing address costs no try: 0 becomes
                    // -1, then 0 again. It happens once at most, as the address is abstract from
                    // then on.
                    --nTry;
                    continue;
                }
                return EResult::First;  // no guard to be had here; never stop a start for it
            case CQtGuardSocket::EListen::InUse:
                break;
        }
        QElapsedTimer timer;
        timer.start();
        const CQtGuardSocket::EAsk eAsk =
            CQtGuardSocket::Ask(address, token, m_timing.nTryIntervalMs);
        if (eAsk == CQtGuardSocket::EAsk::Raised) {
            return EResult::HandedOver;
        }
        // Another user's process will not raise our window however often it is asked, so the
        // remaining tries are dropped.
        if (eAsk == CQtGuardSocket::EAsk::Stranger || nTry + 1 >= m_timing.nTries) {
            return EResult::Second;
        }
        // Gone means the abstract name's holder has just ended, so the next Listen may get the
        // name at once.
        if (eAsk != CQtGuardSocket::EAsk::Gone) {
            WaitForNextTry(timer.elapsed());
        }
    }
}

void CQtInstanceGuard::SetMainWindow(IFrameWindow* pWindow) {
    m_pWindow = pWindow;
    // Bus calls that came early are held until Serve, so it waits for a real window. The socket
    // needs no such step, as Raise looks at m_pWindow on every request. The pointer is not owned:
    // pass null before the window is destroyed.
    if (m_pBus && m_pWindow) {
        m_pBus->Serve([this](const QString& token) { return Raise(token.toLatin1()); });
    }
}

bool CQtInstanceGuard::Raise(const QByteArray& token) {
    if (m_pWindow == nullptr || !m_pWindow->BringForward(std::string_view(
                                    token.constData(), static_cast<std::size_t>(token.size())))) {
        return false;
    }
    // Recorded only after the window came forward; a refused request leaves the previous token in
    // place.
    m_lastToken = token;
    return true;
}

void CQtInstanceGuard::WaitForNextTry(qint64 nElapsedMs) const {
    // Without this test an ask that overran, say 620 ms of 500, would give -120, which turns into
    // an enormous unsigned sleep. The sleep blocks the calling thread, and no events are handled
    // meanwhile.
    if (nElapsedMs < m_timing.nTryIntervalMs) {
        QThread::msleep(static_cast<unsigned long>(m_timing.nTryIntervalMs - nElapsedMs));
    }
}
