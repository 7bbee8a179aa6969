// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "XProbe.h"
#include "tests/common/StoppedBus.h"
#include "tests/common/TestFiles.h"

namespace {

// The guard's names, built here independently of its code: letters and (not leading) digits
// stay, everything else becomes "_" and two hex digits.
QString Escape(const QString& strText) {
    QString strResult;
    const QByteArray utf8 = strText.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && c >= '0' && c <= '9')) {
            strResult += QLatin1Char(c);
        } else {
            strResult += QStringLiteral("_%1").arg(static_cast<uchar>(c), 2, 16, QLatin1Char('0'));
        }
    }
    return strResult;
}

// The program copied under a name of its own, so parallel runs and a user's running
// instance neither share its settings file nor its single-instance name. It runs with a
// session bus (the test's own, from dbus-run-session) or without one, on the display the
// environment names.
class CInstall {
  public:
    CInstall() {
        static int s_nSerial = 0;
        m_strName = QStringLiteral("hexsmith-e2e-%1-%2").arg(::getpid()).arg(++s_nSerial);
        QFile::copy(QStringLiteral(HEXSMITH_PROGRAM), Program());
        QFile::copy(QStringLiteral(HEXSMITH_HELP_PROGRAM), m_dir.path() + "/hexsmith-help");
        QDir().mkpath(Runtime());
        QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Program() const { return m_dir.path() + "/" + m_strName; }
    QString Name() const { return m_strName; }
    QString Dir() const { return m_dir.path(); }
    QString Runtime() const { return m_dir.path() + "/runtime"; }
    QString ConfFile() const { return m_dir.path() + "/config/Qorv/" + m_strName + ".conf"; }
    // Where the guard is found: its bus name, its socket file in the runtime folder, and the
    // abstract socket used when that folder is not the user's own.
    QString BusName(const QString& strDisplayKey = QStringLiteral("offscreen")) const {
        return "org.qorv." + Escape(m_strName) + "." + Escape(strDisplayKey);
    }
    QString SocketPath(const QString& strDisplayKey = QStringLiteral("offscreen")) const {
        return Runtime() + "/" + BusName(strDisplayKey);
    }
    QString AbstractName(const QString& strDisplayKey = QStringLiteral("offscreen")) const {
        return QStringLiteral("hexsmith-%1-%2-%3")
            .arg(::getuid())
            .arg(m_strName, Escape(strDisplayKey));
    }
    void SetBus(bool bBus) { m_bBus = bBus; }
    bool HasBus() const { return m_bBus; }
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_dir.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", Runtime());
        env.insert("HOME", m_dir.path() + "/home");
        if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
        if (!m_bBus) env.remove("DBUS_SESSION_BUS_ADDRESS");
        for (const char* pszToken : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
            env.remove(pszToken);
        }
        return env;
    }
    void Start(QProcess& process, const QStringList& args = {},
               const QProcessEnvironment& extra = {}) const {
        QProcessEnvironment env = Environment();
        for (const QString& strKey : extra.keys()) env.insert(strKey, extra.value(strKey));
        process.setProcessEnvironment(env);
        process.setProgram(Program());
        process.setArguments(args);
        process.start();
        // Else its state stays "Starting" until this process next runs an event loop.
        process.waitForStarted(5000);
    }
    // Asks the running instance to come forward as a later start would: answered "raised"
    // once its window is up and its event loop runs.
    QByteArray Ask(const QString& strDisplayKey = QStringLiteral("offscreen"),
                   const QString& strToken = {}) const {
        if (m_bBus) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                BusName(strDisplayKey), "/org/qorv/hexsmith/Instance", "org.qorv.hexsmith.Instance",
                "Raise");
            call.setArguments({strToken});
            const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 1000);
            if (reply.type() != QDBusMessage::ReplyMessage) return reply.errorName().toUtf8();
            return reply.arguments().value(0).toBool() ? "raised\n" : "nowindow\n";
        }
        QLocalSocket socket;
        if (QFileInfo(SocketPath(strDisplayKey)).exists()) {
            socket.connectToServer(SocketPath(strDisplayKey));
        } else {
            socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
            socket.connectToServer(AbstractName(strDisplayKey));
        }
        if (!socket.waitForConnected(200)) return {};
        socket.write(strToken.isEmpty() ? QByteArray("raise\n")
                                        : "raise " + strToken.toLatin1() + "\n");
        socket.waitForBytesWritten(200);
        QByteArray reply;
        while (!reply.contains('\n') && socket.waitForReadyRead(500)) reply += socket.readAll();
        return reply;
    }
    bool WaitUntilWindowUp(int nTimeoutMs) const {
        return WaitUntilWindowUp(QStringLiteral("offscreen"), nTimeoutMs);
    }
    bool WaitUntilWindowUp(const QString& strDisplayKey = QStringLiteral("offscreen"),
                           int nTimeoutMs = 15000) const {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nTimeoutMs) {
            if (Ask(strDisplayKey) == "raised\n") return true;
            QTest::qWait(50);
        }
        return false;
    }

  private:
    QTemporaryDir m_dir;
    QString m_strName;
    bool m_bBus = true;
};

void AddBusColumn() {
    QTest::addColumn<bool>("bBus");
    QTest::newRow("session bus") << true;
    QTest::newRow("no session bus") << false;
}

// A socket file that nobody listens on, as a killed instance leaves it.
bool CreateDeadSocket(const QString& strPath) {
    const QByteArray path = QFile::encodeName(strPath);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bBound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) ::close(fd);
    return bBound;
}

QProcessEnvironment XEnvironment(const QString& strDisplay) {
    QProcessEnvironment env;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", strDisplay);
    return env;
}

// A server process of the test's own. Each kind starts its program and says when it is
// ready; the wait for that is bounded, and the server is stopped when this goes (so it goes
// before anything the server uses).
class CServerProcess {
  public:
    CServerProcess() = default;
    CServerProcess(const CServerProcess&) = delete;
    CServerProcess& operator=(const CServerProcess&) = delete;
    ~CServerProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(2000);
    }
    QProcess& Process() { return m_process; }
    // False when the server ended, or was not ready within 10 s.
    bool WaitUntilReady(const std::function<bool()>& isReady) {
        QElapsedTimer timer;
        timer.start();
        while (!isReady()) {
            if (timer.elapsed() >= 10000 || m_process.state() == QProcess::NotRunning) {
                return false;
            }
            QTest::qWait(20);
        }
        return true;
    }

  private:
    QProcess m_process;
};

// An X server of the test's own; it writes its display number to a pipe once it listens.
class CXvfb {
  public:
    static std::unique_ptr<CXvfb> Start() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return nullptr;
        auto pServer = std::unique_ptr<CXvfb>(new CXvfb);
        int aPipe[2];
        if (::pipe(aPipe) != 0) return nullptr;
        const int fdWrite = aPipe[1];
        pServer->m_server.Process().setChildProcessModifier([fdWrite] { ::dup2(fdWrite, 3); });
        pServer->m_server.Process().start("Xvfb", {"-displayfd", "3", "-screen", "0", "800x600x24",
                                                   "-nolisten", "tcp", "-noreset"});
        ::close(fdWrite);
        QByteArray number;
        const bool bReady = pServer->m_server.WaitUntilReady([&number, fdRead = aPipe[0]] {
            pollfd pfd{fdRead, POLLIN, 0};
            char buffer[16];
            while (::poll(&pfd, 1, 0) > 0) {
                const ssize_t n = ::read(fdRead, buffer, sizeof buffer);
                if (n <= 0) break;
                number.append(buffer, static_cast<qsizetype>(n));
            }
            return number.contains('\n');
        });
        ::close(aPipe[0]);
        if (!bReady) return nullptr;
        pServer->m_strName = ":" + QString::fromLatin1(number.trimmed());
        return pServer;
    }
    QString Name() const { return m_strName; }

  private:
    CXvfb() = default;
    QString m_strName;
    CServerProcess m_server;
};

// A headless Wayland compositor of the test's own, with its own runtime folder and socket.
class CWeston {
  public:
    static std::unique_ptr<CWeston> Start() {
        if (QStandardPaths::findExecutable("weston").isEmpty() ||
            !QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               "/platforms/libqwayland-generic.so")) {
            return nullptr;
        }
        auto pWeston = std::unique_ptr<CWeston>(new CWeston);
        QFile::setPermissions(pWeston->m_dir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        pWeston->m_strSocket = QStringLiteral("hexsmith-e2e-%1").arg(::getpid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", pWeston->m_dir.path());
        env.remove("WAYLAND_DISPLAY");
        env.remove("DISPLAY");
        pWeston->m_server.Process().setProcessEnvironment(env);
        pWeston->m_server.Process().setProcessChannelMode(QProcess::MergedChannels);
        pWeston->m_server.Process().start(
            "weston", {"--backend=headless-backend.so", "--socket=" + pWeston->m_strSocket,
                       "--idle-time=0", "--shell=desktop-shell.so", "--no-config"});
        const QString strSocketPath = pWeston->Runtime() + "/" + pWeston->m_strSocket;
        if (!pWeston->m_server.WaitUntilReady(
                [&strSocketPath] { return QFileInfo::exists(strSocketPath); }))
            return nullptr;
        return pWeston;
    }
    QString Socket() const { return m_strSocket; }
    QString Runtime() const { return m_dir.path(); }

  private:
    CWeston() = default;
    QTemporaryDir m_dir;
    QString m_strSocket;
    CServerProcess m_server;
};

bool EndWith(QProcess& process, int nSignal) {
    ::kill(static_cast<pid_t>(process.processId()), nSignal);
    return process.waitForFinished(10000);
}

// Sends the signal and says how long the process took to end; -1 when it did not within
// 10 s (it is killed then, so a hang fails the test instead of stalling it).
qint64 MsToEndAfter(QProcess& process, int nSignal) {
    QElapsedTimer timer;
    timer.start();
    ::kill(static_cast<pid_t>(process.processId()), nSignal);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    return timer.elapsed();
}

// The lines of standard error that speak of the settings file.
QList<QByteArray> SettingsLines(QProcess& process) {
    QList<QByteArray> lines;
    for (const QByteArray& line : process.readAllStandardError().split('\n')) {
        if (line.contains("settings file")) lines.append(line);
    }
    return lines;
}

QByteArray Joined(const QList<QByteArray>& lines) {
    return lines.join('\n');
}

// A socket file bound at strPath, as a program listening there would leave it.
bool MakeSocketFile(const QString& strPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(strPath);
    if (fd < 0 || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const bool bBound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bBound;
}

// A process id that is not in use now.
qint64 GonePid() {
    QProcess process;
    process.start(QStringLiteral("true"));
    const qint64 nPid = process.processId();
    process.waitForFinished(5000);
    return nPid > 0 ? nPid : 999999;
}

constexpr qint64 SAVE_BOUND_MS = 5000;  // lock wait (about 2 s) plus a start-up's margin

// Starts the program, waits for its window and ends it by SIGTERM; checks that it went its
// normal way, with status 0.
void RunToANormalEnd(const CInstall& install, QProcess& process) {
    install.Start(process);
    QVERIFY(install.WaitUntilWindowUp());
    QVERIFY(EndWith(process, SIGTERM));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

// Starts the program beside a running one and checks that the start handed over to it: it
// ended by itself, with status 255.
void StartHandingOver(const CInstall& install, QProcess& second,
                      const QProcessEnvironment& extra = {}) {
    install.Start(second, {}, extra);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 255);
}

// Ends the program by the signal and checks that it went its normal way, with status 0,
// within the time a save that waits for a lock may take.
void EndNormallyWithinTheSaveBound(QProcess& process) {
    const qint64 nMs = MsToEndAfter(process, SIGTERM);
    QVERIFY2(nMs >= 0 && nMs < SAVE_BOUND_MS, QByteArray::number(nMs).constData());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

// Checks that the ended program spoke of its settings file in one line, saying each of words.
void ExpectOneSettingsLine(QProcess& process, const QByteArrayList& words) {
    const QList<QByteArray> lines = SettingsLines(process);
    QCOMPARE(lines.size(), 1);
    for (const QByteArray& word : words) {
        QVERIFY2(lines.front().contains(word), lines.front().constData());
    }
}

// An X display number that no server on this machine listens on.
QString UnusedDisplay() {
    for (int n = 200; n < 400; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            return QStringLiteral(":%1").arg(n);
        }
    }
    return QStringLiteral(":399");
}

// User plus system CPU time of a process so far, in clock ticks.
long long CpuTicks(qint64 nPid) {
    const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(nPid));
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

const QByteArray DEFAULTS_WRITTEN("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=16\nSigned=0\n");

// Starts a program (the calculator when empty) with no window system in its environment
// but pszName=strValue when given, and hands back what it wrote on stderr; the start must
// be refused with status 1.
void RunRefusedStart(const QString& strProgram, const QStringList& args, const char* pszName,
                     const QString& strValue, QByteArray& error) {
    CInstall install;
    QProcess process;
    QProcessEnvironment env = install.Environment();
    for (const char* pszWindowSystem : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(pszWindowSystem);
    }
    if (!strValue.isEmpty()) env.insert(pszName, strValue);
    process.setProcessEnvironment(env);
    process.start(strProgram.isEmpty() ? install.Program() : install.Dir() + "/" + strProgram,
                  args);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    error = process.readAllStandardError();
}

}  // namespace

class CDesktopEndToEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CXvfb> m_displays[2];
    std::unique_ptr<CWeston> m_pWeston;

  private Q_SLOTS:
    void initTestCase() {
        // The guard's bus cases need a bus of the test's own, never the desktop's.
        QVERIFY2(qgetenv("HEXSMITH_TEST_OWN_BUS") == "1",
                 "run under dbus-run-session with HEXSMITH_TEST_OWN_BUS=1 (ctest does)");
        m_displays[0] = CXvfb::Start();
        m_displays[1] = CXvfb::Start();
        m_pWeston = CWeston::Start();
    }
    void cleanupTestCase() {
        m_pWeston.reset();
        m_displays[0].reset();
        m_displays[1].reset();
    }

    void settingsAcrossTwoRuns_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("first run") << QByteArray() << DEFAULTS_WRITTEN;
        QTest::newRow("valid values kept")
            << QByteArray("[Hexsmith]\nAscBit7=1\nNumBits=8\nRadix=2\nSigned=1\n")
            << QByteArray("[Hexsmith]\nAscBit7=1\nNumBits=8\nRadix=2\nSigned=1\n");
        QTest::newRow("flags normalised, odd width kept, bad radix forced")
            << QByteArray("[Hexsmith]\nSigned=7\nNumBits=12\nRadix=3\n")
            << QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=12\nRadix=256\nSigned=1\n");
        QTest::newRow("unreadable values give defaults")
            << QByteArray("[Hexsmith]\nSigned=-1\nAscBit7=yes\nRadix=0x10\nNumBits=4294967360\n")
            << DEFAULTS_WRITTEN;
        QTest::newRow("garbage file") << QByteArray("\x01\x02 not = an [ini\n") << QByteArray();
    }
    void settingsAcrossTwoRuns() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, written);
        CInstall install;
        if (!stored.isEmpty()) QVERIFY(WriteFile(install.ConfFile(), stored));
        QProcess first;
        RunToANormalEnd(install, first);
        if (QTest::currentTestFailed()) return;
        const QByteArray after = ReadFile(install.ConfFile());
        if (!written.isEmpty()) {
            QCOMPARE(after, written);
        } else {
            QVERIFY(after.contains("Radix=16"));
        }
        // The second run reads what the first wrote and writes it back unchanged.
        QProcess second;
        RunToANormalEnd(install, second);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ReadFile(install.ConfFile()), after);
    }

    void systemEndSignalsSave_data() {
        QTest::addColumn<int>("nSignal");
        QTest::addColumn<bool>("bSaved");
        QTest::newRow("SIGTERM") << int(SIGTERM) << true;
        QTest::newRow("SIGINT") << int(SIGINT) << true;
        QTest::newRow("SIGHUP") << int(SIGHUP) << true;
        QTest::newRow("SIGKILL") << int(SIGKILL) << false;
    }
    void systemEndSignalsSave() {
        QFETCH(int, nSignal);
        QFETCH(bool, bSaved);
        CInstall install;
        // A stored radix of 3 becomes 256 at the first refresh: a change made during the run.
        const QByteArray stored("[Hexsmith]\nRadix=3\n");
        QVERIFY(WriteFile(install.ConfFile(), stored));
        QProcess process;
        install.Start(process);
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(process, nSignal));
        if (bSaved) {
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(ReadFile(install.ConfFile()),
                     QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=256\nSigned=0\n"));
        } else {
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            QCOMPARE(ReadFile(install.ConfFile()), stored);
        }
    }

    // Whatever the lock file is, the start goes on and the save is over within a bound:
    // stored, when the lock's owner is gone; else told on standard error, the old file kept.
    void lockStatesBoundTheSave_data() {
        QTest::addColumn<QString>("strState");
        QTest::addColumn<bool>("bSaved");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("a directory") << "directory" << false << QByteArray("is a directory");
        QTest::newRow("held by a live process")
            << "held" << false << QByteArray("another process holds its lock file");
        QTest::newRow("empty, left by a kill") << "empty" << true << QByteArray();
        QTest::newRow("its owner gone") << "gone" << true << QByteArray();
        // Taking a lock over means opening it for writing, which the file's mode allows root only.
        QTest::newRow("its owner gone, read-only")
            << "gone read-only" << (::geteuid() == 0) << QByteArray("read-only");
        QTest::newRow("a running process's id, but not held")
            << "reused pid" << true << QByteArray();
        if (::geteuid() == 0) {
            QTest::newRow("its owner gone, another user's")
                << "gone foreign" << true << QByteArray();
        }
    }
    void lockStatesBoundTheSave() {
        QFETCH(QString, strState);
        QFETCH(bool, bSaved);
        QFETCH(QByteArray, reason);
        CInstall install;
        const QByteArray stored("[Hexsmith]\nRadix=3\n\n[Other]\nKept=yes\n");
        QVERIFY(WriteFile(install.ConfFile(), stored));
        const QString strLock = install.ConfFile() + ".lock";
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        QLockFile held(strLock);
        if (strState == "directory") {
            QVERIFY(QDir().mkdir(strLock));
        } else if (strState == "held") {
            QVERIFY(held.tryLock(0));
        } else if (strState == "empty") {
            QVERIFY(WriteFile(strLock, ""));
        } else if (strState == "reused pid") {
            QVERIFY(WriteFile(strLock, "1\ninit\n" + host + "\n"));
            QFile lock(strLock);
            QVERIFY(lock.open(QIODevice::ReadOnly));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        } else {
            QVERIFY(
                WriteFile(strLock, QByteArray::number(GonePid()) + "\nhexsmith\n" + host + "\n"));
            if (strState == "gone read-only") {
                QVERIFY(QFile::setPermissions(strLock, QFile::ReadOwner | QFile::ReadOther));
            } else if (strState == "gone foreign") {
                QCOMPARE(::chown(QFile::encodeName(strLock).constData(), 65534, 65534), 0);
                QCOMPARE(::chmod(QFile::encodeName(strLock).constData(), 0600), 0);
            }
        }
        QProcess process;
        install.Start(process);
        QVERIFY(install.WaitUntilWindowUp(5000));  // no state of the lock stops a start
        EndNormallyWithinTheSaveBound(process);
        if (QTest::currentTestFailed()) return;
        if (bSaved) {
            const QList<QByteArray> lines = SettingsLines(process);
            QVERIFY2(lines.isEmpty(), Joined(lines).constData());
            QCOMPARE(ReadFile(install.ConfFile()),
                     QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=256\nSigned=0\n\n"
                                "[Other]\nKept=yes\n"));
            QVERIFY(!QFileInfo::exists(strLock));
        } else {
            ExpectOneSettingsLine(process, {reason, "not saved"});
            if (QTest::currentTestFailed()) return;
            QCOMPARE(ReadFile(install.ConfFile()), stored);
            QVERIFY(QFileInfo::exists(strLock));  // someone else's: left alone
        }
    }

    // A settings path that is no regular file is neither read (a FIFO would block the start)
    // nor replaced, whoever runs the program; the program starts with the defaults.
    void settingsPathNotARegularFile_data() {
        QTest::addColumn<QString>("strKind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("socket") << "socket";
        QTest::newRow("directory") << "directory";
        QTest::newRow("link to a device") << "link to device";
        if (::geteuid() == 0) QTest::newRow("device") << "device";
    }
    void settingsPathNotARegularFile() {
        QFETCH(QString, strKind);
        CInstall install;
        const QString strConf = install.ConfFile();
        const QByteArray conf = QFile::encodeName(strConf);
        QVERIFY(QDir().mkpath(QFileInfo(strConf).absolutePath()));
        // As root a node of its own stands in for /dev/null: a faulty save must not hit the
        // system's.
        QString strDevice = QStringLiteral("/dev/null");
        if (::geteuid() == 0) {
            strDevice = install.Dir() + "/null-device";
            QCOMPARE(
                ::mknod(QFile::encodeName(strDevice).constData(), S_IFCHR | 0666, makedev(1, 3)),
                0);
        }
        if (strKind == "fifo") {
            QCOMPARE(::mkfifo(conf.constData(), 0600), 0);
        } else if (strKind == "socket") {
            QVERIFY(MakeSocketFile(strConf));
        } else if (strKind == "directory") {
            QVERIFY(QDir().mkdir(strConf));
        } else if (strKind == "link to device") {
            QCOMPARE(::symlink(QFile::encodeName(strDevice).constData(), conf.constData()), 0);
        } else {
            QCOMPARE(::mknod(conf.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        }
        struct stat before {};
        QCOMPARE(::lstat(conf.constData(), &before), 0);
        const QStringList entries = QDir(QFileInfo(strConf).absolutePath()).entryList();

        QProcess process;
        install.Start(process);
        QVERIFY(install.WaitUntilWindowUp(5000));
        EndNormallyWithinTheSaveBound(process);
        if (QTest::currentTestFailed()) return;
        ExpectOneSettingsLine(process, {"cannot be used"});
        if (QTest::currentTestFailed()) return;
        struct stat after {};
        QCOMPARE(::lstat(conf.constData(), &after), 0);
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(QDir(QFileInfo(strConf).absolutePath()).entryList(), entries);
        struct stat device {};
        QCOMPARE(::stat(QFile::encodeName(strDevice).constData(), &device), 0);
        QVERIFY(S_ISCHR(device.st_mode));
    }

    // Dotfile managers keep the file elsewhere and link to it: the link stays, the file it
    // points to is updated.
    void settingsThroughASymbolicLink() {
        CInstall install;
        const QString strTarget = install.Dir() + "/dotfiles/hexsmith.conf";
        QVERIFY(WriteFile(strTarget, "[Hexsmith]\nRadix=3\n"));
        QVERIFY(QDir().mkpath(QFileInfo(install.ConfFile()).absolutePath()));
        const QByteArray relative("../../dotfiles/hexsmith.conf");
        QCOMPARE(::symlink(relative.constData(), QFile::encodeName(install.ConfFile()).constData()),
                 0);
        QProcess process;
        RunToANormalEnd(install, process);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(QFile::symLinkTarget(install.ConfFile()),
                 QFileInfo(strTarget).canonicalFilePath());
        char achLink[256] = {};
        QCOMPARE(::readlink(QFile::encodeName(install.ConfFile()).constData(), achLink,
                            sizeof achLink - 1),
                 static_cast<ssize_t>(relative.size()));
        QCOMPARE(QByteArray(achLink), relative);
        QCOMPARE(ReadFile(strTarget),
                 QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=256\nSigned=0\n"));
        QVERIFY(SettingsLines(process).isEmpty());
    }

    // The XDG base directory rules: a relative XDG_CONFIG_HOME is invalid and ~/.config
    // stands in for it, wherever the program was started.
    void relativeConfigHomeIsIgnored() {
        CInstall install;
        const QString strName = install.Name();
        const QString strHomeFile = install.Dir() + "/home/.config/Qorv/" + strName + ".conf";
        const QString strRelativeFile =
            install.Dir() + "/cwd/relative-config/Qorv/" + strName + ".conf";
        QVERIFY(WriteFile(strHomeFile, "[Hexsmith]\nNumBits=8\n"));
        QVERIFY(WriteFile(strRelativeFile, "[Hexsmith]\nNumBits=16\n"));
        QProcessEnvironment env = install.Environment();
        env.insert("XDG_CONFIG_HOME", "relative-config");
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(install.Dir() + "/cwd");
        process.start(install.Program(), {});
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(process, SIGTERM));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(ReadFile(strHomeFile),
                 QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=8\nRadix=16\nSigned=0\n"));
        QCOMPARE(ReadFile(strRelativeFile), QByteArray("[Hexsmith]\nNumBits=16\n"));
    }

    // No room for the new file (a file size limit, which binds root too): told in one
    // line, the old file intact, the run otherwise as always.
    void saveWithoutRoomKeepsTheOldFile() {
        CInstall install;
        const QByteArray stored("[Hexsmith]\nRadix=3\n");  // the run would write 256 back
        QVERIFY(WriteFile(install.ConfFile(), stored));
        QProcess process;
        process.setProcessEnvironment(install.Environment());
        // An ignored SIGXFSZ stays ignored across exec, so a write past the limit fails.
        process.start(QStringLiteral("/bin/sh"),
                      {"-c", "trap '' XFSZ; ulimit -f 0 && exec \"$0\"", install.Program()});
        QVERIFY(install.WaitUntilWindowUp());
        EndNormallyWithinTheSaveBound(process);
        if (QTest::currentTestFailed()) return;
        ExpectOneSettingsLine(process, {"not saved"});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ReadFile(install.ConfFile()), stored);
        const QStringList left =
            QDir(QFileInfo(install.ConfFile()).absolutePath()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{QFileInfo(install.ConfFile()).fileName()});
    }

    // Before the window exists the event loop cannot take a signal up; the start still ends
    // promptly, by the signal, and writes nothing (it has read no settings yet).
    void signalWhileTheStartWaitsForAnotherInstance() {
        CInstall install;
        // Holds the name and never shows a window: the start waits to try again.
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerService(install.BusName()));
        QProcess process;
        install.Start(process);
        QVERIFY(process.waitForStarted(5000));
        QTest::qWait(200);
        const qint64 nMs = MsToEndAfter(process, SIGTERM);
        QVERIFY2(nMs >= 0 && nMs < 2000, QByteArray::number(nMs).constData());
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(install.ConfFile()));
        bus.unregisterService(install.BusName());
    }

    // The first signal starts the normal end, which here waits for a lock; the second one
    // ends the program at once, and the old file stays.
    void secondSignalEndsAtOnce() {
        CInstall install;
        const QByteArray stored("[Hexsmith]\nRadix=3\n");
        QVERIFY(WriteFile(install.ConfFile(), stored));
        QLockFile held(install.ConfFile() + ".lock");
        QVERIFY(held.tryLock(0));
        QProcess process;
        install.Start(process);
        QVERIFY(install.WaitUntilWindowUp());
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(!process.waitForFinished(300));
        const qint64 nMs = MsToEndAfter(process, SIGINT);
        QVERIFY2(nMs >= 0 && nMs < 700, QByteArray::number(nMs).constData());
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(ReadFile(install.ConfFile()), stored);
    }

    // A 16 MiB paste takes minutes in a debug build; a signal during it is still answered
    // at once, with the settings saved. Its own X server: a real clipboard that another
    // process fills, and Ctrl+V from outside.
    void signalDuringLongPasteEndsPromptlyAndSaves() {
        for (const char* pszTool : {"xclip", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty())
                QSKIP("needs xclip and xdotool (scripts/deps installs them)");
        const std::unique_ptr<CXvfb> pX = CXvfb::Start();
        if (!pX) QSKIP("Xvfb is not installed");
        const QString strDisplay = pX->Name();
        CInstall install;
        QVERIFY(WriteFile(install.ConfFile(), "[Hexsmith]\nRadix=3\n"));
        const QString strText = install.Dir() + "/paste.txt";
        QVERIFY(WriteFile(strText, QByteArray("+1").repeated(8 * 1024 * 1024)));

        QProcessEnvironment env = install.Environment();
        env.insert("DISPLAY", strDisplay);
        QProcess clipboard;
        clipboard.setProcessEnvironment(env);
        clipboard.start(QStringLiteral("xclip"),
                        {"-quiet", "-selection", "clipboard", "-i", strText});
        QVERIFY(clipboard.waitForStarted(5000));
        QProcess program;
        install.Start(program, {}, XEnvironment(strDisplay));
        QVERIFY(install.WaitUntilWindowUp(strDisplay));

        QProcess key;
        key.setProcessEnvironment(env);
        key.start(QStringLiteral("xdotool"), {"key", "--clearmodifiers", "ctrl+v"});
        QVERIFY(key.waitForFinished(5000));
        // The paste is under way once the program keeps a processor busy.
        const long long nBefore = CpuTicks(program.processId());
        QTest::qWait(1000);
        QVERIFY2(CpuTicks(program.processId()) - nBefore > 20, "no paste seems to run");

        const qint64 nMs = MsToEndAfter(program, SIGTERM);
        qInfo("SIGTERM during the paste: ended after %lld ms", static_cast<long long>(nMs));
        // The goal is 0.2 s (see docs/PERFORMANCE.md); the margin keeps a loaded machine
        // from failing it, while a replay that held the loop would take minutes.
        QVERIFY2(nMs >= 0 && nMs < 2000, QByteArray::number(nMs).constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(ReadFile(install.ConfFile()),
                 QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=256\nSigned=0\n"));
        clipboard.kill();
        clipboard.waitForFinished(5000);
    }

    void unwritableSettingsLeaveProgramWorking() {
        CInstall install;
        // A file where the company folder belongs: nothing can be stored.
        QVERIFY(WriteFile(install.Dir() + "/config/Qorv", "in the way"));
        QProcess process;
        RunToANormalEnd(install, process);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ReadFile(install.Dir() + "/config/Qorv"), QByteArray("in the way"));
        ExpectOneSettingsLine(process, {"not saved"});
    }

    void readOnlySettingsFolderKeepsOldFile() {
        if (::geteuid() == 0) {
            QSKIP("permissions do not apply to root");
        }
        CInstall install;
        const QByteArray stored("[Hexsmith]\nRadix=3\n");  // the run would write 256 back
        QVERIFY(WriteFile(install.ConfFile(), stored));
        const QString strFolder = QFileInfo(install.ConfFile()).absolutePath();
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::ExeOwner);
        QProcess process;
        RunToANormalEnd(install, process);
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ReadFile(install.ConfFile()), stored);
        ExpectOneSettingsLine(process, {"not saved"});
    }

    // With the test's own session bus and without any: the second start hands over, exits
    // 255 and writes nothing; a killed first leaves nothing that blocks the next start.
    void secondStartHandsOverAndKilledFirstLeavesNoTrace_data() { AddBusColumn(); }
    void secondStartHandsOverAndKilledFirstLeavesNoTrace() {
        QFETCH(bool, bBus);
        CInstall install;
        install.SetBus(bBus);
        QProcess first;
        install.Start(first);
        QVERIFY(install.WaitUntilWindowUp());
        QProcess second;
        StartHandingOver(install, second);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(!QFile::exists(install.ConfFile()));  // the handing-over start wrote nothing
        QCOMPARE(QFileInfo::exists(install.SocketPath()), !bBus);

        QVERIFY(EndWith(first, SIGKILL));
        QProcess third;
        install.Start(third);
        QVERIFY(install.WaitUntilWindowUp());  // the killed one's name did not block it
        QVERIFY(EndWith(third, SIGTERM));
        QCOMPARE(third.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(install.SocketPath()));  // an ended one takes its file along
    }

    // Something holds the name but never shows a window: three tries a second apart, then
    // the start goes on alone.
    void firstWithoutWindowMakesSecondStartAlone_data() { AddBusColumn(); }
    void firstWithoutWindowMakesSecondStartAlone() {
        QFETCH(bool, bBus);
        CInstall install;
        install.SetBus(bBus);
        QDBusConnection bus = QDBusConnection::sessionBus();
        QLocalServer silent;
        int fdLock = -1;
        if (bBus) {
            QVERIFY(bus.registerService(install.BusName()));
        } else {
            fdLock = ::open(QFile::encodeName(install.SocketPath() + ".lock").constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(fdLock >= 0 && ::flock(fdLock, LOCK_EX) == 0);
            QVERIFY(silent.listen(install.SocketPath()));
        }
        QProcess second;
        QElapsedTimer timer;
        timer.start();
        install.Start(second);
        QVERIFY(!second.waitForFinished(4500));
        QCOMPARE(second.state(), QProcess::Running);
        QVERIFY(EndWith(second, SIGTERM));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(QFile::exists(install.ConfFile()));
        if (bBus) {
            bus.unregisterService(install.BusName());
        } else {
            ::close(fdLock);
        }
    }

    // A first instance that is stopped (it owns the name and cannot answer) delays the
    // next start by its tries, and no more.
    void stoppedFirstDoesNotBlock_data() { AddBusColumn(); }
    void stoppedFirstDoesNotBlock() {
        QFETCH(bool, bBus);
        CInstall install;
        install.SetBus(bBus);
        QProcess first;
        install.Start(first);
        QVERIFY(install.WaitUntilWindowUp());
        ::kill(static_cast<pid_t>(first.processId()), SIGSTOP);
        QProcess second;
        install.Start(second);
        const bool bEnded = second.waitForFinished(6000);
        ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
        QVERIFY(!bEnded);
        QCOMPARE(second.state(), QProcess::Running);
        QVERIFY(EndWith(second, SIGTERM));
        QVERIFY(EndWith(first, SIGTERM));
    }

    // A socket file and lock left by a killed instance do not hold up the next start.
    void leftOverSocketFile() {
        CInstall install;
        install.SetBus(false);
        QVERIFY(CreateDeadSocket(install.SocketPath()));
        QVERIFY(WriteFile(install.SocketPath() + ".lock", ""));
        QProcess first;
        install.Start(first);
        QVERIFY(install.WaitUntilWindowUp());
        QProcess second;
        StartHandingOver(install, second);
        if (QTest::currentTestFailed()) return;
        QVERIFY(EndWith(first, SIGTERM));
    }

    // A runtime folder that others may enter gets no file of the guard's; it still works.
    void runtimeFolderOpenToOthers() {
        CInstall install;
        install.SetBus(false);
        QFile::setPermissions(install.Runtime(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadGroup |
                                                     QFile::ExeGroup | QFile::ReadOther |
                                                     QFile::ExeOther);
        QProcess first;
        install.Start(first);
        QVERIFY(install.WaitUntilWindowUp());
        QProcess second;
        StartHandingOver(install, second);
        if (QTest::currentTestFailed()) return;
        QVERIFY(QDir(install.Runtime())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    .isEmpty());
        QVERIFY(EndWith(first, SIGTERM));
    }

    // On real X servers of the test's own: the same display hands over (and the start-up
    // notification of the handing-over start is ended), another display gets its window.
    void displays_data() {
        QTest::addColumn<bool>("bBus");
        QTest::addColumn<bool>("bOtherDisplay");
        QTest::newRow("bus, same display") << true << false;
        QTest::newRow("bus, other display") << true << true;
        QTest::newRow("no bus, same display") << false << false;
        QTest::newRow("no bus, other display") << false << true;
    }
    void displays() {
        QFETCH(bool, bBus);
        QFETCH(bool, bOtherDisplay);
        if (!m_displays[0] || !m_displays[1]) QSKIP("Xvfb is not installed");
        CInstall install;
        install.SetBus(bBus);
        const QString strFirst = m_displays[0]->Name();
        const QString strSecond = bOtherDisplay ? m_displays[1]->Name() : strFirst;
        QProcess first;
        install.Start(first, {}, XEnvironment(strFirst));
        QVERIFY(install.WaitUntilWindowUp(strFirst));
        CStartupMonitor monitor(strSecond.toLatin1());
        QProcessEnvironment env = XEnvironment(strSecond);
        env.insert("DESKTOP_STARTUP_ID", "launcher-1\"x\"\\_TIME42");
        QProcess second;
        if (bOtherDisplay) {
            install.Start(second, {}, env);
            QVERIFY(install.WaitUntilWindowUp(strSecond));
            QCOMPARE(second.state(), QProcess::Running);
        } else {
            StartHandingOver(install, second, env);
            if (QTest::currentTestFailed()) return;
        }
        // The launch feedback ends: on another display once the second's own window is up,
        // on the same one when the first came forward for it.
        const QByteArray removal("remove: ID=\"launcher-1\\\"x\\\"\\\\_TIME42\"");
        QByteArray message;
        QElapsedTimer timer;
        timer.start();
        while (message != removal && timer.elapsed() < 5000) {
            message = monitor.Next(500);
        }
        QCOMPARE(message, removal);
        if (bOtherDisplay) {
            QVERIFY(EndWith(second, SIGTERM));
            QCOMPARE(second.exitCode(), 0);
        }
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(EndWith(first, SIGTERM));
    }

    // The window and the help viewer's carry the class the launcher entry names, so the
    // desktop puts them together under it.
    void windowClassMatchesTheLauncherEntry() {
        if (!m_displays[0]) QSKIP("Xvfb is not installed");
        const QByteArray entry = ReadFile(QStringLiteral(HEXSMITH_DESKTOP_FILE));
        const qsizetype nAt = entry.indexOf("\nStartupWMClass=");
        QVERIFY(nAt >= 0);
        const QByteArray wmClass = entry.mid(nAt + 16, entry.indexOf('\n', nAt + 1) - nAt - 16);
        QCOMPARE(wmClass, QByteArray("hexsmith"));
        CInstall install;
        QVERIFY(WriteFile(install.Dir() + "/Hexsmith.htm", "<html><body>Help</body></html>"));
        const QString strDisplay = m_displays[0]->Name();
        QProcess program;
        install.Start(program, {}, XEnvironment(strDisplay));
        QVERIFY(install.WaitUntilWindowUp(strDisplay));
        QProcess viewer;
        QProcessEnvironment env = install.Environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", strDisplay);
        viewer.setProcessEnvironment(env);
        viewer.start(install.Dir() + "/hexsmith-help", {"file:Hexsmith.htm#about"});
        QVERIFY(viewer.waitForStarted(5000));
        for (QProcess* pProcess : {&program, &viewer}) {
            QByteArray instance;
            QByteArray windowClass;
            QTRY_VERIFY_WITH_TIMEOUT(WindowClassOfPid(strDisplay.toLatin1(), pProcess->processId(),
                                                      instance, windowClass),
                                     10000);
            QCOMPARE(windowClass, wmClass);
        }
        QVERIFY(EndWith(viewer, SIGTERM));
        QVERIFY(EndWith(program, SIGTERM));
    }

    // A session bus that takes the connection but never answers holds neither window: each
    // program asks it for a second at most and comes up without it.
    void busThatDoesNotAnswer_data() {
        QTest::addColumn<QString>("strProgram");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("hexsmith") << QString() << QStringList{};
        QTest::newRow("help viewer")
            << QStringLiteral("hexsmith-help") << QStringList{"file:Hexsmith.htm#about"};
    }
    void busThatDoesNotAnswer() {
        QFETCH(QString, strProgram);
        QFETCH(QStringList, args);
        if (!m_displays[0]) QSKIP("Xvfb is not installed");
        const CStoppedBus bus;
        if (bus.Address().isEmpty()) QSKIP("dbus-daemon is not installed");
        CInstall install;
        QVERIFY(WriteFile(install.Dir() + "/Hexsmith.htm", "<html><body>Help</body></html>"));
        const QString strDisplay = m_displays[0]->Name();
        QProcessEnvironment env = install.Environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", strDisplay);
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(bus.Address()));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(strProgram.isEmpty() ? install.Program() : install.Dir() + "/" + strProgram,
                      args);
        QVERIFY(process.waitForStarted(5000));
        QByteArray instance;
        QByteArray windowClass;
        QTRY_VERIFY_WITH_TIMEOUT(
            WindowClassOfPid(strDisplay.toLatin1(), process.processId(), instance, windowClass),
            10000);
        QVERIFY(EndWith(process, SIGTERM));
    }

    // On a headless Wayland compositor of the test's own: the window comes up with the
    // launcher entry's app_id, and a second start hands over to it.
    void wayland() {
        if (!m_pWeston) QSKIP("weston or the Qt Wayland plugin is not installed");
        CInstall install;
        QProcessEnvironment env;
        env.insert("QT_QPA_PLATFORM", "wayland");
        env.insert("WAYLAND_DISPLAY", m_pWeston->Socket());
        env.insert("XDG_RUNTIME_DIR", m_pWeston->Runtime());
        env.insert("WAYLAND_DEBUG", "client");
        QProcess first;
        install.Start(first, {}, env);
        QVERIFY(install.WaitUntilWindowUp(m_pWeston->Socket()));
        env.remove("WAYLAND_DEBUG");
        env.insert("XDG_ACTIVATION_TOKEN", "weston-token");
        QProcess second;
        StartHandingOver(install, second, env);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(EndWith(first, SIGTERM));
        QCOMPARE(first.exitCode(), 0);
        const QByteArray log = first.readAllStandardError();
        QVERIFY2(log.contains("set_app_id(\"org.qorv.hexsmith\")"), log.right(2000).constData());

        // The help viewer's window goes with the program's.
        QVERIFY(WriteFile(install.Dir() + "/Hexsmith.htm", "<html><body>Help</body></html>"));
        QProcess viewer;
        QProcessEnvironment viewerEnv = install.Environment();
        for (const QString& strKey : env.keys()) viewerEnv.insert(strKey, env.value(strKey));
        viewerEnv.remove("XDG_ACTIVATION_TOKEN");
        viewerEnv.insert("WAYLAND_DEBUG", "client");
        viewer.setProcessEnvironment(viewerEnv);
        viewer.start(install.Dir() + "/hexsmith-help", {"file:Hexsmith.htm#about"});
        QVERIFY(viewer.waitForStarted(5000));
        QByteArray viewerLog;
        QTRY_VERIFY_WITH_TIMEOUT((viewerLog += viewer.readAllStandardError())
                                     .contains("set_app_id(\"org.qorv.hexsmith\")"),
                                 10000);
        QVERIFY(EndWith(viewer, SIGTERM));
    }

    // With only a Wayland display and no Qt Wayland plugin: one line that names the plugin
    // and the package, status 1.
    void missingWaylandPluginIsNamed_data() {
        QTest::addColumn<QString>("strPlatform");
        QTest::newRow("platform not set") << QString();
        QTest::newRow("platform wayland") << QStringLiteral("wayland");
    }
    void missingWaylandPluginIsNamed() {
        QFETCH(QString, strPlatform);
        CInstall install;
        // Qt looks for its plugins where qt.conf beside the program says: an empty folder.
        QDir().mkpath(install.Dir() + "/plugins/platforms");
        QVERIFY(WriteFile(install.Dir() + "/qt.conf",
                          "[Paths]\nPlugins=" + QFile::encodeName(install.Dir()) + "/plugins\n"));
        for (const QString& strProgram : {install.Program(), install.Dir() + "/hexsmith-help"}) {
            QProcessEnvironment env = install.Environment();
            for (const char* pszName : {"DISPLAY", "QT_QPA_PLATFORM", "QT_PLUGIN_PATH"}) {
                env.remove(pszName);
            }
            if (!strPlatform.isEmpty()) env.insert("QT_QPA_PLATFORM", strPlatform);
            env.insert("WAYLAND_DISPLAY", "wayland-hexsmith-e2e-none");
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(strProgram, strProgram == install.Program()
                                          ? QStringList{}
                                          : QStringList{"file:Hexsmith.htm#about"});
            QVERIFY(process.waitForFinished(10000));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 1);
            const QByteArray error = process.readAllStandardError();
            QVERIFY2(error.contains("\"wayland\"") && error.contains("qt6-wayland"),
                     error.constData());
            QCOMPARE(error.count('\n'), 1);
        }
    }

    void commandLine() {
        CInstall install;
        QProcess help;
        install.Start(help, {"--help"});
        QVERIFY(help.waitForFinished(5000));
        QCOMPARE(help.exitCode(), 0);
        QVERIFY(help.readAllStandardOutput().startsWith("Usage: hexsmith"));
        QProcess version;
        install.Start(version, {"--version"});
        QVERIFY(version.waitForFinished(5000));
        const QByteArray versionText = version.readAllStandardOutput();
        QVERIFY2(versionText.startsWith("hexsmith 1.0.0.2\n"), versionText.constData());
        QVERIFY2(versionText.contains("GNU GPL version 3 or later"), versionText.constData());

        // Qt's -platform names the window system on the command line: no display needed.
        QProcess onPlatform;
        QProcessEnvironment env = install.Environment();
        for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(pszName);
        }
        onPlatform.setProcessEnvironment(env);
        onPlatform.start(install.Program(), {"-platform", "offscreen", "-style", "Fusion"});
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(onPlatform, SIGTERM));
        QCOMPARE(onPlatform.exitCode(), 0);
        // Silent on standard error: the plugin's notes on what it cannot do are dropped.
        const QByteArray error = onPlatform.readAllStandardError();
        QVERIFY2(error.isEmpty(), error.constData());

        // A document file that exists is opened (and not read); the run is normal.
        QVERIFY(WriteFile(install.Dir() + "/calc.hex", ""));
        QProcess withDocument;
        install.Start(withDocument, {install.Dir() + "/calc.hex"});
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(withDocument, SIGTERM));
        QCOMPARE(withDocument.exitCode(), 0);

        // One that cannot be opened: a message box, then a failed start that saves nothing.
        QFile::remove(install.ConfFile());
        QProcess missing;
        install.Start(missing, {install.Dir() + "/no-such-file"});
        QVERIFY(!missing.waitForFinished(1000));            // the box waits for the user
        const qint64 nMs = MsToEndAfter(missing, SIGTERM);  // the box's own loop takes it up
        QVERIFY2(nMs >= 0 && nMs < 2000, QByteArray::number(nMs).constData());
        QCOMPARE(missing.exitStatus(), QProcess::NormalExit);
        QVERIFY(missing.exitCode() != 0);
        QVERIFY(!QFile::exists(install.ConfFile()));
    }

    // No display named at all, or one that cannot be reached: one plain line and status 1,
    // never Qt's abort.
    void withoutDisplayItSaysHow_data() {
        QTest::addColumn<QString>("strProgram");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("strDisplay");
        QTest::addColumn<QByteArray>("expected");
        const QString strUnreachable = UnusedDisplay();
        const QStringList helpArgs{"file:Hexsmith.htm#about"};
        QTest::newRow("hexsmith, none")
            << QString() << QStringList{} << QString() << QByteArray("xvfb-run");
        QTest::newRow("hexsmith, unreachable")
            << QString() << QStringList{} << strUnreachable << strUnreachable.toUtf8();
        QTest::newRow("help, none") << QStringLiteral("hexsmith-help") << helpArgs << QString()
                                    << QByteArray("desktop session");
        QTest::newRow("help, unreachable") << QStringLiteral("hexsmith-help") << helpArgs
                                           << strUnreachable << strUnreachable.toUtf8();
    }
    void withoutDisplayItSaysHow() {
        QFETCH(QString, strProgram);
        QFETCH(QStringList, args);
        QFETCH(QString, strDisplay);
        QFETCH(QByteArray, expected);
        QByteArray error;
        RunRefusedStart(strProgram, args, "DISPLAY", strDisplay, error);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(error.contains("DISPLAY") || error.contains("display"), error.constData());
        QVERIFY2(error.contains(expected), error.constData());
        QVERIFY2(!error.contains("Reinstalling"), error.constData());
        QCOMPARE(error.count('\n'), 1);
    }

    // A platform plugin that was asked for and cannot be used is named, with where it was
    // asked for and the ones to use instead: one line, status 1, no word of a display.
    void unusablePlatformIsNamed_data() {
        QTest::addColumn<QString>("strProgram");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("strPlatform");
        QTest::addColumn<QByteArray>("expected");
        const QStringList helpArgs{"file:Hexsmith.htm#about"};
        QTest::newRow("hexsmith, -platform")
            << QString() << QStringList{"-platform", "nosuch"} << QString()
            << QByteArray(
                   "hexsmith: the Qt platform plugin \"nosuch\" (-platform) could not be "
                   "started; use xcb (X11), wayland or offscreen instead, e.g. -platform "
                   "xcb\n");
        QTest::newRow("hexsmith, --platform, later one counts")
            << QString() << QStringList{"--platform", "offscreen", "--platform", "nosuch"}
            << QString() << QByteArray("\"nosuch\" (-platform)");
        QTest::newRow("hexsmith, option before variable")
            << QString() << QStringList{"-platform", "nosuch"} << QStringLiteral("offscreen")
            << QByteArray("\"nosuch\" (-platform)");
        QTest::newRow("hexsmith, -platform xcb before variable, no display")
            << QString() << QStringList{"-platform", "xcb"} << QStringLiteral("nosuch")
            << QByteArray("hexsmith: cannot open a display (DISPLAY is not set);");
        QTest::newRow("hexsmith, QT_QPA_PLATFORM")
            << QString() << QStringList{} << QStringLiteral("nosuch")
            << QByteArray(
                   "hexsmith: the Qt platform plugin \"nosuch\" (QT_QPA_PLATFORM) could "
                   "not be started; use xcb (X11), wayland or offscreen instead, e.g. "
                   "QT_QPA_PLATFORM=xcb\n");
        QTest::newRow("hexsmith, wayland without a compositor")
            << QString() << QStringList{"-platform", "wayland"} << QString()
            << QByteArray("\"wayland\"");
        QTest::newRow("help, -platform")
            << QStringLiteral("hexsmith-help") << QStringList{"-platform", "nosuch"} + helpArgs
            << QString()
            << QByteArray("hexsmith-help: the Qt platform plugin \"nosuch\" (-platform)");
        QTest::newRow("help, QT_QPA_PLATFORM")
            << QStringLiteral("hexsmith-help") << helpArgs << QStringLiteral("nosuch")
            << QByteArray("hexsmith-help: the Qt platform plugin \"nosuch\" (QT_QPA_PLATFORM)");
    }
    void unusablePlatformIsNamed() {
        QFETCH(QString, strProgram);
        QFETCH(QStringList, args);
        QFETCH(QString, strPlatform);
        QFETCH(QByteArray, expected);
        QByteArray error;
        RunRefusedStart(strProgram, args, "QT_QPA_PLATFORM", strPlatform, error);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(error.contains(expected), error.constData());
        QVERIFY2(!error.contains("Reinstalling"), error.constData());
        // Only X11 asked for speaks of the display, whatever QT_QPA_PLATFORM says.
        if (!args.contains("xcb")) {
            QVERIFY2(!error.contains("DISPLAY\"") && !error.contains("(DISPLAY"),
                     error.constData());
        }
        QCOMPARE(error.count('\n'), 1);
    }

    void helpViewer_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("nExit");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("Usage: hexsmith-help");
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QByteArray("hexsmith-help 1.0.0.2");
        QTest::newRow("no argument") << QStringList{} << 2 << QByteArray("exactly one argument");
        QTest::newRow("two arguments") << QStringList{"a", "b"} << 2 << QByteArray("exactly one");
        QTest::newRow("Qt's options only")
            << QStringList{"-style", "Fusion"} << 2 << QByteArray("exactly one argument");
        QTest::newRow("Qt's options and two arguments")
            << QStringList{"-platform", "offscreen", "a", "b"} << 2 << QByteArray("exactly one");
        QTest::newRow("Qt's options and not a reference")
            << QStringList{"-style", "Fusion", "/etc/passwd"} << 2
            << QByteArray("\"/etc/passwd\" is not a help reference");
        QTest::newRow("not a reference")
            << QStringList{"/etc/passwd"} << 2 << QByteArray("not a help reference");
        QTest::newRow("missing page") << QStringList{"file:Nowhere.htm#about"} << 2
                                      << QByteArray("Nowhere.htm was found neither");
    }
    void helpViewer() {
        QFETCH(QStringList, args);
        QFETCH(int, nExit);
        QFETCH(QByteArray, output);
        CInstall install;
        QProcess viewer;
        viewer.setProcessEnvironment(install.Environment());
        viewer.start(install.Dir() + "/hexsmith-help", args);
        QVERIFY(viewer.waitForFinished(5000));
        QCOMPARE(viewer.exitCode(), nExit);
        const QByteArray text = viewer.readAllStandardOutput() + viewer.readAllStandardError();
        QVERIFY2(text.contains(output), text.constData());
    }

    void helpViewerOpensThePage_data() {
        QTest::addColumn<QStringList>("qtOptions");
        QTest::newRow("plain") << QStringList{};
        // As the program takes them, with nothing else naming a window system.
        QTest::newRow("Qt's options first")
            << QStringList{"-platform", "offscreen", "-style", "Fusion"};
    }
    void helpViewerOpensThePage() {
        QFETCH(QStringList, qtOptions);
        CInstall install;
        QVERIFY(WriteFile(install.Dir() + "/Hexsmith.htm",
                          "<html><body><a name=\"about\">About</a></body></html>"));
        QProcess viewer;
        QProcessEnvironment env = install.Environment();
        if (!qtOptions.isEmpty()) {
            for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
                env.remove(pszName);
            }
        }
        viewer.setProcessEnvironment(env);
        viewer.start(install.Dir() + "/hexsmith-help",
                     qtOptions + QStringList{"file:Hexsmith.htm#about"});
        QVERIFY(viewer.waitForStarted(5000));
        QVERIFY(!viewer.waitForFinished(1000));  // it stays up showing the page
        QVERIFY(EndWith(viewer, SIGTERM));
        const QByteArray error = viewer.readAllStandardError();
        QVERIFY2(error.isEmpty(), error.constData());
    }
};

QTEST_GUILESS_MAIN(CDesktopEndToEndTest)
#include "tst_e2e_desktop.moc"
