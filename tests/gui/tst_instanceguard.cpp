// SPDX-License-Identifier: GPL-3.0-or-later
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <thread>

#include "platform/FrameSink.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtInstanceGuard.h"

namespace {

// The tests run a real instance guard on this thread and talk to it over its abstract Unix socket,
// as a later start of the program would. Since the guard answers from this thread's event loop,
// each helper that waits for it also processes events. Second starts that block in Claim run in
// their own thread, and callers with another user id run in a forked child. Each test claims a
// fresh program name, so no test meets a socket held by another.
constexpr uid_t NOBODY = 65534;

// The frame window can't be built without a sink. This one ignores what it is told, and returning
// false from the command handlers reports them as unhandled.
class CNullFrameSink final : public IFrameSink {
  public:
    int OnCreate(IFrameWindow&) override { return 0; }
    void OnDestroyed() override {}
    bool OnCommand(int) override { return false; }
    bool OnUpdateCommandUI(ICmdUI&) override { return false; }
    void OnChar(char16_t) override {}
    void OnHelpInfo() override {}
};

// The process id keeps parallel runs apart and the counter keeps tests within one run apart, for
// example tst-guard-4711-1 and then tst-guard-4711-2.
std::string UniqueProgram() {
    static int s_nNext = 0;
    return "tst-guard-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nNext);
}

// The guard's abstract address, built here independently of its code.
socklen_t Address(const std::string& strProgram, sockaddr_un& addr) {
    const QByteArray name = QFile::encodeName(CQtInstanceGuard::SocketName(strProgram));
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The byte at index 0 stays zero from the memset, which is what marks an abstract name on
    // Linux. The name goes in from index 1 and must fit in the rest of sun_path.
    std::memcpy(addr.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    // Abstract names are compared over their given length, without a terminator. Passing sizeof
    // addr instead would make the trailing zeros part of the name and address a different socket.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                  static_cast<std::size_t>(name.size()));
}

// Returns a connected descriptor that the caller must close, or -1 when the socket can't be made
// or nobody listens on the name.
int Connect(const std::string& strProgram) {
    sockaddr_un addr{};
    const socklen_t nLength = Address(strProgram, addr);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the guard sends until it hangs up, with its event loop running meanwhile.
// bClosed tells whether it hung up within the time.
QByteArray ReadUntilClosed(int fd, int nTimeoutMs, bool& bClosed) {
    QByteArray data;
    bClosed = false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nTimeoutMs) {
        // The guard shares this thread, so it can reply only while events are processed here. A
        // plain blocking read would wait for an answer that could never be sent.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 5) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero is an orderly hang-up. An error such as a connection reset counts as closed too,
        // since the guard may close with input still unread.
        if (n <= 0) {
            bClosed = true;
            break;
        }
        data.append(buffer, static_cast<qsizetype>(n));
    }
    return data;
}

// MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a SIGPIPE that
// would end the test program. A partial send counts as failure too.
bool SendAll(int fd, const QByteArray& data) {
    return ::send(fd, data.constData(), static_cast<std::size_t>(data.size()), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(data.size());
}

// Runs fn in a child process under the user "nobody"; its return value is the exit code.
template <typename Fn>
pid_t RunAsNobody(Fn fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first, because once the user id is given up the process may no
        // longer change its group. Exit code 100 marks a failure here, apart from the codes of fn.
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
            ::_exit(100);
        }
        ::_exit(fn());
    }
    return pid;
}

// Returns the child's exit code, -1 if a signal ended it, or -2 if it ran out of time and was
// killed. Events are processed meanwhile because the child may be waiting for this process's
// guard.
int WaitForChild(pid_t pid, int nTimeoutMs) {
    QElapsedTimer timer;
    timer.start();
    int nStatus = 0;
    while (timer.elapsed() < nTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (::waitpid(pid, &nStatus, WNOHANG) == pid) {
            return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
        }
        QTest::qSleep(5);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &nStatus, 0);
    return -2;
}

}  // namespace

class CInstanceGuardTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void requests_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<bool>("bWindow");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no window yet: try later")
            << QList<QByteArray>{"raise\n"} << false << QByteArray("nowindow\n");
        QTest::newRow("window up: raised")
            << QList<QByteArray>{"raise\n"} << true << QByteArray("raised\n");
        QTest::newRow("request in pieces")
            << QList<QByteArray>{"ra", "is", "e\n"} << true << QByteArray("raised\n");
        QTest::newRow("unknown command")
            << QList<QByteArray>{"delete everything\n"} << true << QByteArray();
        QTest::newRow("other case") << QList<QByteArray>{"RAISE\n"} << true << QByteArray();
        QTest::newRow("more on the line")
            << QList<QByteArray>{"raise now\n"} << true << QByteArray();
        // 200 bytes without a newline never make a complete request. The guard is expected to hang
        // up without a reply instead of collecting input for ever.
        QTest::newRow("endless line")
            << QList<QByteArray>{QByteArray(100, 'r'), QByteArray(100, 'r')} << true
            << QByteArray();
    }
    void requests() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(bool, bWindow);
        QFETCH(QByteArray, reply);
        const std::string strProgram = UniqueProgram();
        CNullFrameSink sink;
        CQtFrameWindow window(sink);
        CQtInstanceGuard guard;
        QCOMPARE(guard.Claim(strProgram), IInstanceGuard::EResult::First);
        // The window is set in all rows, shown or not. The "nowindow" row therefore covers a
        // window that exists but isn't up yet, not a missing pointer.
        guard.SetMainWindow(&window);
        if (bWindow) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        const int fd = Connect(strProgram);
        QVERIFY(fd >= 0);
        QVERIFY(SendAll(fd, pieces.front()));
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            // The pause runs the event loop, so the guard reads each piece on its own and has to
            // join "ra", "is" and "e\n" itself.
            QTest::qWait(20);
            if (!SendAll(fd, pieces[i])) {
                break;  // it may hang up before the rest arrives
            }
        }
        bool bClosed = false;
        const QByteArray answer = ReadUntilClosed(fd, 1500, bClosed);
        ::close(fd);
        QCOMPARE(answer, reply);
        QVERIFY(bClosed);  // one request per connection, answered or not
    }

    void callerThatSaysNothingIsDropped() {
        const std::string strProgram = UniqueProgram();
        CQtInstanceGuard guard;
        QCOMPARE(guard.Claim(strProgram), IInstanceGuard::EResult::First);
        const int fd = Connect(strProgram);
        QVERIFY(fd >= 0);
        bool bClosed = false;
        QVERIFY(ReadUntilClosed(fd, CQtInstanceGuard::CLIENT_TIMEOUT_MS + 2000, bClosed).isEmpty());
        ::close(fd);
        QVERIFY(bClosed);
        // The guard still serves the next caller.
        const int fdNext = Connect(strProgram);
        QVERIFY(fdNext >= 0);
        QVERIFY(SendAll(fdNext, CQtInstanceGuard::REQUEST_RAISE));
        // No window was ever set on this guard, so "nowindow" is the right answer and still proves
        // that it is serving.
        QCOMPARE(ReadUntilClosed(fdNext, 1500, bClosed), QByteArray("nowindow\n"));
        ::close(fdNext);
    }

    void secondStartHandsOverAndEndedFirstFreesTheName() {
        const std::string strProgram = UniqueProgram();
        CNullFrameSink sink;
        CQtFrameWindow window(sink);
        auto pFirst = std::make_unique<CQtInstanceGuard>();
        QCOMPARE(pFirst->Claim(strProgram), IInstanceGuard::EResult::First);
        pFirst->SetMainWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The second start blocks in Claim; the first answers from this thread's event loop.
        std::atomic<int> nResult{-1};
        std::thread second([&] {
            CQtInstanceGuard guard;
            nResult = static_cast<int>(guard.Claim(strProgram));
        });
        // The macro processes events while it waits, which lets the first guard answer. The value
        // -1 means that Claim has not returned yet.
        QTRY_VERIFY_WITH_TIMEOUT(nResult != -1, 5000);
        second.join();
        QCOMPARE(nResult.load(), static_cast<int>(IInstanceGuard::EResult::HandedOver));

        // An ended first instance leaves nothing that would hold up the next start.
        pFirst.reset();
        CQtInstanceGuard next;
        QCOMPARE(next.Claim(strProgram), IInstanceGuard::EResult::First);
    }

    void firstWithoutWindowLetsSecondGoOn() {
        const std::string strProgram = UniqueProgram();
        CQtInstanceGuard first;
        QCOMPARE(first.Claim(strProgram), IInstanceGuard::EResult::First);
        std::atomic<int> nResult{-1};
        std::thread second([&] {
            CQtInstanceGuard guard;
            nResult = static_cast<int>(guard.Claim(strProgram));
        });
        // The second start asks again after each "nowindow", so the limit covers three try
        // intervals and some slack before it gives up and goes on as Second.
        QTRY_VERIFY_WITH_TIMEOUT(nResult != -1, 3 * CQtInstanceGuard::TRY_INTERVAL_MS + 3000);
        second.join();
        QCOMPARE(nResult.load(), static_cast<int>(IInstanceGuard::EResult::Second));
    }

    void anotherUserGetsNoAnswer() {
        if (::geteuid() != 0) {
            QSKIP("needs root to run a caller as another user");
        }
        const std::string strProgram = UniqueProgram();
        CNullFrameSink sink;
        CQtFrameWindow window(sink);
        CQtInstanceGuard guard;
        QCOMPARE(guard.Claim(strProgram), IInstanceGuard::EResult::First);
        guard.SetMainWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        sockaddr_un addr{};
        const socklen_t nLength = Address(strProgram, addr);
        // Exit 0: hung up on without a byte; 1: answered; 2: could not even connect.
        const pid_t pid = RunAsNobody([&addr, nLength] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0) {
                return 2;
            }
            static_cast<void>(::send(fd, "raise\n", 6, MSG_NOSIGNAL));
            pollfd pfd{fd, POLLIN, 0};
            // Exit code 3 means that neither a byte nor a hang-up came within three seconds, so a
            // guard that merely ignores the caller fails the test as well.
            if (::poll(&pfd, 1, 3000) <= 0) {
                return 3;
            }
            char c = 0;
            return ::recv(fd, &c, 1, 0) > 0 ? 1 : 0;
        });
        QVERIFY(pid > 0);
        QCOMPARE(WaitForChild(pid, 5000), 0);
    }

    void anotherUsersSocketOnOurNameStopsNothing() {
        if (::geteuid() != 0) {
            QSKIP("needs root to hold the name as another user");
        }
        const std::string strProgram = UniqueProgram();
        sockaddr_un addr{};
        const socklen_t nLength = Address(strProgram, addr);
        // The child writes to this pipe only after listen has succeeded. The parent's read
        // therefore returns once the name is really taken, and Claim can't get there first.
        int aReady[2];
        QCOMPARE(::pipe(aReady), 0);
        // Holds our name and claims to have raised itself to anyone who asks.
        const pid_t pid = RunAsNobody([&addr, nLength, &aReady] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0 ||
                ::listen(fd, 4) != 0) {
                return 2;
            }
            static_cast<void>(::write(aReady[1], "x", 1));
            for (;;) {
                const int client = ::accept(fd, nullptr, nullptr);
                if (client >= 0) {
                    static_cast<void>(::send(client, "raised\n", 7, MSG_NOSIGNAL));
                    ::close(client);
                }
            }
        });
        QVERIFY(pid > 0);
        char c = 0;
        QCOMPARE(::read(aReady[0], &c, 1), ssize_t{1});
        ::close(aReady[0]);
        ::close(aReady[1]);

        CQtInstanceGuard guard;
        // The result is kept and compared only after the child has been killed and reaped. A
        // failing QCOMPARE returns from the test at once and would leave the child running in its
        // endless accept loop.
        const IInstanceGuard::EResult result = guard.Claim(strProgram);
        ::kill(pid, SIGKILL);
        int nStatus = 0;
        ::waitpid(pid, &nStatus, 0);
        // Its "raised" is not believed: this start goes on, alone.
        QCOMPARE(result, IInstanceGuard::EResult::Second);
    }
};

QTEST_MAIN(CInstanceGuardTest)
#include "tst_instanceguard.moc"
