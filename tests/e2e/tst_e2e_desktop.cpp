// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>

#include "tests/common/TestFiles.h"

namespace {

// The program copied under a name of its own, so parallel runs and a user's running
// instance neither share its settings file nor its single-instance name.
class CInstall {
  public:
    CInstall() {
        static int s_nSerial = 0;
        m_strName = QStringLiteral("hexsmith-e2e-%1-%2").arg(::getpid()).arg(++s_nSerial);
        QFile::copy(QStringLiteral(HEXSMITH_PROGRAM), Program());
        QFile::copy(QStringLiteral(HEXSMITH_HELP_PROGRAM), m_dir.path() + "/hexsmith-help");
        QDir().mkpath(m_dir.path() + "/runtime");
        QFile::setPermissions(m_dir.path() + "/runtime",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Program() const { return m_dir.path() + "/" + m_strName; }
    QString Name() const { return m_strName; }
    QString Dir() const { return m_dir.path(); }
    QString ConfFile() const { return m_dir.path() + "/config/Qorv/" + m_strName + ".conf"; }
    QString SocketName() const {
        return QStringLiteral("hexsmith-%1-%2").arg(::getuid()).arg(m_strName);
    }
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_dir.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", m_dir.path() + "/runtime");
        env.insert("HOME", m_dir.path() + "/home");
        if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    void Start(QProcess& process, const QStringList& args = {}) const {
        process.setProcessEnvironment(Environment());
        process.setProgram(Program());
        process.setArguments(args);
        process.start();
    }
    // Asks the running instance to come forward: answered once its window is up and its
    // event loop runs.
    bool WaitUntilWindowUp(int nTimeoutMs = 15000) const {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nTimeoutMs) {
            QLocalSocket socket;
            socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
            socket.connectToServer(SocketName());
            if (socket.waitForConnected(200)) {
                socket.write("raise\n");
                socket.waitForBytesWritten(200);
                QByteArray reply;
                while (!reply.contains('\n') && socket.waitForReadyRead(500)) {
                    reply += socket.readAll();
                }
                if (reply == "raised\n") return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

  private:
    QTemporaryDir m_dir;
    QString m_strName;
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

const QByteArray DEFAULTS_WRITTEN("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=16\nSigned=0\n");

}  // namespace

class CDesktopEndToEndTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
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
        install.Start(first);
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(first, SIGTERM));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        const QByteArray after = ReadFile(install.ConfFile());
        if (!written.isEmpty()) {
            QCOMPARE(after, written);
        } else {
            QVERIFY(after.contains("Radix=16"));
        }
        // The second run reads what the first wrote and writes it back unchanged.
        QProcess second;
        install.Start(second);
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(second, SIGTERM));
        QCOMPARE(second.exitCode(), 0);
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
        QTest::newRow("its owner gone, read-only") << "gone read-only" << true << QByteArray();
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
        const qint64 nMs = MsToEndAfter(process, SIGTERM);
        QVERIFY2(nMs >= 0 && nMs < SAVE_BOUND_MS, QByteArray::number(nMs).constData());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QList<QByteArray> lines = SettingsLines(process);
        if (bSaved) {
            QVERIFY2(lines.isEmpty(), Joined(lines).constData());
            QCOMPARE(ReadFile(install.ConfFile()),
                     QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=256\nSigned=0\n\n"
                                "[Other]\nKept=yes\n"));
            QVERIFY(!QFileInfo::exists(strLock));
        } else {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.front().contains(reason), lines.front().constData());
            QVERIFY2(lines.front().contains("not saved"), lines.front().constData());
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
        const qint64 nMs = MsToEndAfter(process, SIGTERM);
        QVERIFY2(nMs >= 0 && nMs < SAVE_BOUND_MS, QByteArray::number(nMs).constData());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QList<QByteArray> lines = SettingsLines(process);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains("cannot be used"), lines.front().constData());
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
        install.Start(process);
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(process, SIGTERM));
        QCOMPARE(process.exitCode(), 0);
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
        const qint64 nMs = MsToEndAfter(process, SIGTERM);
        QVERIFY2(nMs >= 0 && nMs < SAVE_BOUND_MS, QByteArray::number(nMs).constData());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QList<QByteArray> lines = SettingsLines(process);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains("not saved"), lines.front().constData());
        QCOMPARE(ReadFile(install.ConfFile()), stored);
        const QStringList left =
            QDir(QFileInfo(install.ConfFile()).absolutePath()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{QFileInfo(install.ConfFile()).fileName()});
    }

    // Before the window exists the event loop cannot take a signal up; the start still ends
    // promptly, by the signal, and writes nothing (it has read no settings yet).
    void signalWhileTheStartWaitsForAnotherInstance() {
        CInstall install;
        QLocalServer silent;  // holds the name and never answers: the start waits
        silent.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        QVERIFY(silent.listen(install.SocketName()));
        QProcess process;
        install.Start(process);
        QVERIFY(process.waitForStarted(5000));
        QTest::qWait(200);
        const qint64 nMs = MsToEndAfter(process, SIGTERM);
        QVERIFY2(nMs >= 0 && nMs < 2000, QByteArray::number(nMs).constData());
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(install.ConfFile()));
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

    void unwritableSettingsLeaveProgramWorking() {
        CInstall install;
        // A file where the company folder belongs: nothing can be stored.
        QVERIFY(WriteFile(install.Dir() + "/config/Qorv", "in the way"));
        QProcess process;
        install.Start(process);
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(process, SIGTERM));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(ReadFile(install.Dir() + "/config/Qorv"), QByteArray("in the way"));
        const QList<QByteArray> lines = SettingsLines(process);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains("not saved"), lines.front().constData());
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
        install.Start(process);
        QVERIFY(install.WaitUntilWindowUp());
        QVERIFY(EndWith(process, SIGTERM));
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(ReadFile(install.ConfFile()), stored);
        const QList<QByteArray> lines = SettingsLines(process);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains("not saved"), lines.front().constData());
    }

    void secondStartHandsOverAndKilledFirstLeavesNoTrace() {
        CInstall install;
        QProcess first;
        install.Start(first);
        QVERIFY(install.WaitUntilWindowUp());
        QProcess second;
        install.Start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 255);
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(!QFile::exists(install.ConfFile()));  // the handing-over start wrote nothing

        QVERIFY(EndWith(first, SIGKILL));
        QProcess third;
        install.Start(third);
        QVERIFY(install.WaitUntilWindowUp());  // the killed one's name did not block it
        QVERIFY(EndWith(third, SIGTERM));
        QCOMPARE(third.exitCode(), 0);
    }

    void firstWithoutWindowMakesSecondStartAlone() {
        CInstall install;
        // Holds the name like a first instance that never gets its window up.
        QLocalServer silent;
        silent.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        QVERIFY(silent.listen(install.SocketName()));
        QProcess second;
        install.Start(second);
        // Three tries a second apart, then it goes on as a second instance.
        QVERIFY(!second.waitForFinished(4500));
        QCOMPARE(second.state(), QProcess::Running);
        QVERIFY(EndWith(second, SIGTERM));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(QFile::exists(install.ConfFile()));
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
        QVERIFY(!missing.waitForFinished(1000));  // the box waits for the user
        QVERIFY(EndWith(missing, SIGTERM));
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
        CInstall install;
        QProcess process;
        QProcessEnvironment env = install.Environment();
        for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(pszName);
        }
        if (!strDisplay.isEmpty()) env.insert("DISPLAY", strDisplay);
        process.setProcessEnvironment(env);
        process.start(strProgram.isEmpty() ? install.Program() : install.Dir() + "/" + strProgram,
                      args);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QByteArray error = process.readAllStandardError();
        QVERIFY2(error.contains("DISPLAY") || error.contains("display"), error.constData());
        QVERIFY2(error.contains(expected), error.constData());
        QVERIFY2(!error.contains("Reinstalling"), error.constData());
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

    void helpViewerOpensThePage() {
        CInstall install;
        QVERIFY(WriteFile(install.Dir() + "/Hexsmith.htm",
                          "<html><body><a name=\"about\">About</a></body></html>"));
        QProcess viewer;
        viewer.setProcessEnvironment(install.Environment());
        viewer.start(install.Dir() + "/hexsmith-help", {"file:Hexsmith.htm#about"});
        QVERIFY(viewer.waitForStarted(5000));
        QVERIFY(!viewer.waitForFinished(1000));  // it stays up showing the page
        QVERIFY(EndWith(viewer, SIGTERM));
    }
};

QTEST_GUILESS_MAIN(CDesktopEndToEndTest)
#include "tst_e2e_desktop.moc"
