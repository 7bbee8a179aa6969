// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <thread>

#include "GuardProbe.h"
#include "platform/FrameSink.h"
#include "platform/guard/QtGuardBus.h"
#include "platform/guard/QtGuardSocket.h"
#include "platform/guard/QtInstanceGuard.h"
#include "platform/qt/QtFrameWindow.h"
#include "tests/common/StoppedBus.h"
#include "tests/common/TestFiles.h"

using namespace guard_probe;
using EMode = CQtInstanceGuard::EMode;
using EResult = IInstanceGuard::EResult;

// The tests put the instance guard through its three ways of holding a program name: a session bus
// name, a socket in the user's runtime folder, and an abstract socket. A scene object sets the
// environment so that Claim ends up in the wanted way, and the test then confirms it through Mode.
// Later starts are played by a guard in another thread, by the probe helpers, or by a forked child
// with another user id. The first guard answers from this thread's event loop, so waiting code
// keeps that loop running except where silence is the point.
Q_DECLARE_METATYPE(CQtInstanceGuard::EMode)

namespace {

constexpr uid_t NOBODY = 65534;
// Short waits where a test waits for them to run out. The bus's own calls keep their second:
// only a bus that does not answer takes it.
constexpr SGuardTiming QUICK{3, 50, 1000, 100};

// Gives the frame window the sink it needs while leaving notifications and commands without
// effect, so only the guard's behaviour is under test.
class CNullFrameSink final : public IFrameSink {
  public:
    int OnCreate(IFrameWindow&) override { return 0; }
    void OnDestroyed() override {}
    bool OnCommand(int) override { return false; }
    bool OnUpdateCommandUI(ICmdUI&) override { return false; }
    void OnChar(char16_t) override {}
    void OnHelpInfo() override {}
};

// A name used once can't be held by an earlier test or a parallel run: the process id differs
// between runs and the counter between calls.
std::string UniqueProgram() {
    static int s_nNext = 0;
    return "tst-guard-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nNext);
}

// Holds the address that initTestCase picks before the tests run. Empty means there is no bus that
// the tests may use, and tests that need one then skip.
QByteArray& SessionBusAddress() {
    static QByteArray s_address;
    return s_address;
}

// The surroundings one way of guarding needs: a session bus or none, and a runtime folder
// of the user's own or one that is open to others. Restored afterwards.
class CGuardScene {
  public:
    // The way is chosen by taking the better ones away. Bus gets an address. The other two get
    // none, and the folder's mode decides between them: 0700 makes it the user's own and allows
    // the runtime socket, while 0755 leaves only the abstract socket. A scene must therefore exist
    // before the guard claims.
    explicit CGuardScene(EMode eMode) {
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        if (eMode == EMode::Bus) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", SessionBusAddress());
        } else {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        ::chmod(QFile::encodeName(m_dir.path()).constData(),
                eMode == EMode::AbstractSocket ? 0755 : 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    // QCOMPARE, QVERIFY and QSKIP leave a test by returning, so restoring in the destructor also
    // covers tests that stop early. The temporary folder is removed after this body has run, when
    // the variable no longer points to it.
    ~CGuardScene() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", SessionBusAddress());
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }
    CGuardScene(const CGuardScene&) = delete;
    CGuardScene& operator=(const CGuardScene&) = delete;
    QString Folder() const { return m_dir.path(); }

  private:
    QTemporaryDir m_dir;
    QByteArray m_oldRuntime;
};

// A window the guard can bring forward, shown or not.
struct SWindow {
    // The order of the members matters: the sink is built before the window that takes it and
    // destroyed after it.
    CNullFrameSink sink;
    CQtFrameWindow window{sink};
    bool Show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

// Claims in another thread, as a second start would, while this one keeps answering.
EResult ClaimInThread(const std::string& strProgram, int nTimeoutMs, const SGuardTiming& timing,
                      qint64* pElapsed = nullptr) {
    // -1 means that Claim is still running. The value is atomic because the other thread writes it
    // while this one polls it.
    std::atomic<int> nResult{-1};
    QElapsedTimer timer;
    timer.start();
    std::thread second([&] {
        // The guard lives only as long as the thread's function, so whatever it held is released
        // before join returns.
        CQtInstanceGuard guard(timing);
        nResult = static_cast<int>(guard.Claim(strProgram));
    });
    QElapsedTimer wait;
    wait.start();
    // This loop is what lets a first guard in this thread reply. After nTimeoutMs it stops serving
    // but still joins, so the limit bounds the answering and not the whole call.
    while (nResult == -1 && wait.elapsed() < nTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    second.join();  // every wait in Claim is bounded, so this returns
    // The time covers the thread's start, the claim and the end of its guard, so it suits generous
    // bounds only.
    if (pElapsed != nullptr) *pElapsed = timer.elapsed();
    return static_cast<EResult>(nResult.load());
}

socklen_t AbstractAddress(const std::string& strProgram, sockaddr_un& addr) {
    const QByteArray name = CQtInstanceGuard::AbstractSocketName(strProgram);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    // The length counts the family field, the leading zero byte and the name, and nothing after
    // it. Extra zeros would belong to an abstract name and lead to another socket.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                  static_cast<std::size_t>(name.size()));
}

// Runs fn in a child process under the user "nobody"; its return value is the exit code.
template <typename Fn>
pid_t RunAsNobody(Fn fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Root rights are needed to change the group, so the group goes before the user. If either
        // call fails, the child ends with 100 and never runs fn under the wrong identity.
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
            ::_exit(100);
        }
        ::_exit(fn());
    }
    return pid;
}

// Gives the exit code, -1 for a child ended by a signal and -2 for one that had to be killed after
// the time limit. Tests that expect 0 thus fail on each of these.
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

// Shared by the tests that must hold for each way of guarding. The bus row is skipped, not failed,
// when the tests have no bus of their own.
void AddModes() {
    QTest::addColumn<EMode>("eMode");
    QTest::newRow("session bus") << EMode::Bus;
    QTest::newRow("runtime folder socket") << EMode::RuntimeSocket;
    QTest::newRow("abstract socket (runtime folder open to others)") << EMode::AbstractSocket;
}

}  // namespace

class CInstanceGuardTest : public QObject {
    Q_OBJECT

    bool HaveBus(EMode eMode) const {
        // The two socket ways need no bus, so only the bus rows depend on the stored address.
        return eMode != EMode::Bus || !SessionBusAddress().isEmpty();
    }

  private Q_SLOTS:
    void initTestCase() {
        // Only a bus of the test's own (dbus-run-session), never the desktop's.
        SessionBusAddress() = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // The address is kept only if the variable says that the bus belongs to the test.
        // Otherwise the tests would claim names on the user's running session.
        if (qgetenv("HEXSMITH_TEST_OWN_BUS") != "1") SessionBusAddress().clear();
        // The variable is cleared for the whole process, so a guard finds a bus only where a scene
        // or a test puts an address back.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    void names_data() {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QString>("strElement");
        QTest::newRow("plain") << "hexsmith"
                               << "hexsmith";
        QTest::newRow("X display") << ":0"
                                   << "_3a0";
        QTest::newRow("Wayland socket") << "wayland-0"
                                        << "wayland_2d0";
        QTest::newRow("leading digit") << "1abc"
                                       << "_31abc";
        QTest::newRow("underscore is escaped too") << "a_b"
                                                   << "a_5fb";
        QTest::newRow("not ASCII") << QString::fromUtf8("\xc3\xa9") << "_c3_a9";
    }
    // Letters and digits stay, and other bytes become an underscore and two hex digits: ":0" gives
    // "_3a0", as the colon is 0x3a. A leading digit is escaped because a bus name element may not
    // begin with one. The underscore is escaped too, so that text which already looks like an
    // escape can't collide with a real one.
    void names() {
        QFETCH(QString, strText);
        QFETCH(QString, strElement);
        QCOMPARE(CQtGuardBus::EscapeElement(strText), strElement);
        QVERIFY(CQtInstanceGuard::BusName("hexsmith").startsWith("org.qorv.hexsmith."));
        // The prefix org.qorv.hexsmith fills sections 0 to 2, so section 3 onward is the display
        // part. It has to match the escaped display key, which gives each display its own
        // instance.
        QCOMPARE(CQtInstanceGuard::BusName("hexsmith").section(u'.', 3),
                 CQtGuardBus::EscapeElement(CQtInstanceGuard::DisplayKey()));
    }

    void displayWithoutScreen_data() {
        QTest::addColumn<QString>("strDisplay");
        QTest::addColumn<QString>("strServer");
        QTest::newRow("local") << ":0"
                               << ":0";
        QTest::newRow("local screen") << ":0.1"
                                      << ":0";
        QTest::newRow("host screen") << "host:12.3"
                                     << "host:12";
        QTest::newRow("dotted host") << "host.example:0"
                                     << "host.example:0";
        QTest::newRow("dotted host screen") << "host.example:0.0"
                                            << "host.example:0";
        QTest::newRow("IPv6 host") << "::1:0.0"
                                   << "::1:0";
        QTest::newRow("screen not a number") << ":0.x"
                                             << ":0.x";
        QTest::newRow("no display number") << "host:.0"
                                           << "host:.0";
        QTest::newRow("empty screen") << ":0."
                                      << ":0.";
        QTest::newRow("no colon") << "0.0"
                                  << "0.0";
        QTest::newRow("empty") << ""
                               << "";
    }
    // Screens of one X server share an instance, so ":0.1" and ":0" must give the same key. Only a
    // numeric part after the display number is cut. In "host.example:0" the dot belongs to the
    // host, and in "::1:0.0" the last colon is the one that counts. Text that doesn't fit the
    // pattern, such as ":0.x" or "host:.0", comes back unchanged.
    void displayWithoutScreen() {
        QFETCH(QString, strDisplay);
        QFETCH(QString, strServer);
        QCOMPARE(CQtInstanceGuard::WithoutScreen(strDisplay), strServer);
    }

    void requests_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<bool>("bWindow");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("no window yet: try later")
            << QList<QByteArray>{"raise\n"} << false << QByteArray("nowindow\n") << QByteArray();
        QTest::newRow("window up: raised")
            << QList<QByteArray>{"raise\n"} << true << QByteArray("raised\n") << QByteArray();
        QTest::newRow("with a token") << QList<QByteArray>{"raise launch-7_TIME42\n"} << true
                                      << QByteArray("raised\n") << QByteArray("launch-7_TIME42");
        QTest::newRow("request in pieces") << QList<QByteArray>{"ra", "is", "e tok\n"} << true
                                           << QByteArray("raised\n") << QByteArray("tok");
        QTest::newRow("unknown command")
            << QList<QByteArray>{"delete everything\n"} << true << QByteArray() << QByteArray();
        QTest::newRow("other case")
            << QList<QByteArray>{"RAISE\n"} << true << QByteArray() << QByteArray();
        // A space promises a token, so a line that ends right after it is malformed and gets no
        // reply. A plain "raise" without the space is the form for no token.
        QTest::newRow("empty token")
            << QList<QByteArray>{"raise \n"} << true << QByteArray() << QByteArray();
        QTest::newRow("token with a control byte")
            << QList<QByteArray>{"raise a\x01z\n"} << true << QByteArray() << QByteArray();
        QTest::newRow("two spaces")
            << QList<QByteArray>{"raise  a\n"} << true << QByteArray() << QByteArray();
        // Together 1606 bytes with no newline. The line is longer than in a normal request so that
        // it exceeds the room a token may take, and the guard must hang up on it.
        QTest::newRow("endless line")
            << QList<QByteArray>{"raise " + QByteArray(800, 'r'), QByteArray(800, 'r')} << true
            << QByteArray() << QByteArray();
    }
    void requests() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(bool, bWindow);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, token);
        CGuardScene scene(EMode::RuntimeSocket);
        const std::string strProgram = UniqueProgram();
        SWindow window;
        CQtInstanceGuard guard;
        QCOMPARE(guard.Claim(strProgram), EResult::First);
        QCOMPARE(guard.Mode(), EMode::RuntimeSocket);
        guard.SetMainWindow(&window.window);
        if (bWindow) QVERIFY(window.Show());
        const int fd = ConnectTo(CQtInstanceGuard::RuntimeSocketPath(strProgram), false);
        QVERIFY(fd >= 0);
        QVERIFY(SendAll(fd, pieces.front()));
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            // Waiting runs the event loop between the pieces, so the guard sees "ra", "is" and "e
            // tok\n" as separate reads and must keep the unfinished line between them.
            QTest::qWait(20);
            if (!SendAll(fd, pieces[i])) break;  // it may hang up before the rest arrives
        }
        bool bClosed = false;
        const QByteArray answer = ReadUntilClosed(fd, 1500, bClosed);
        ::close(fd);
        QCOMPARE(answer, reply);
        QVERIFY(bClosed);  // one request per connection, answered or not
        // Refused rows expect an empty token, which shows that a malformed line is dropped whole
        // and its token isn't recorded on the way.
        QCOMPARE(guard.LastToken(), token);
    }

    void callerThatSaysNothingIsDropped() {
        CGuardScene scene(EMode::RuntimeSocket);
        const std::string strProgram = UniqueProgram();
        CQtInstanceGuard guard(QUICK);
        QCOMPARE(guard.Claim(strProgram), EResult::First);
        const QByteArray path = CQtInstanceGuard::RuntimeSocketPath(strProgram);
        const int fd = ConnectTo(path, false);
        QVERIFY(fd >= 0);
        bool bClosed = false;
        // The quick timing keeps the client timeout short. The extra two seconds are slack for a
        // slow machine and are used up only if the guard fails to hang up.
        QVERIFY(ReadUntilClosed(fd, QUICK.nClientTimeoutMs + 2000, bClosed).isEmpty());
        ::close(fd);
        QVERIFY(bClosed);
        // The guard still serves the next caller.
        QCOMPARE(Ask(guard, strProgram), QByteArray("nowindow\n"));
    }

    // Each way: the second start hands over and its token reaches the first; once the first
    // has ended, nothing of it holds up the next start.
    void secondStartHandsOver_data() { AddModes(); }
    void secondStartHandsOver() {
        QFETCH(EMode, eMode);
        // The skip comes before the scene is set up, so without a bus nothing in the environment
        // is touched.
        if (!HaveBus(eMode)) QSKIP("no session bus of the test's own (run under dbus-run-session)");
        CGuardScene scene(eMode);
        const std::string strProgram = UniqueProgram();
        // The second guard runs in a thread of this process and so sees this variable. Its Claim
        // is expected to pass the token on with the request, which LastToken on the first guard
        // confirms below.
        qputenv("XDG_ACTIVATION_TOKEN", "token-of-the-second_TIME9");
        SWindow window;
        auto pFirst = std::make_unique<CQtInstanceGuard>();
        QCOMPARE(pFirst->Claim(strProgram), EResult::First);
        QCOMPARE(pFirst->Mode(), eMode);
        pFirst->SetMainWindow(&window.window);
        QVERIFY(window.Show());

        QCOMPARE(ClaimInThread(strProgram, 10000, SGuardTiming{}), EResult::HandedOver);
        // Cleared once the second start has claimed, so that the third claim below runs without a
        // token.
        qunsetenv("XDG_ACTIVATION_TOKEN");
        QCOMPARE(pFirst->LastToken(), QByteArray("token-of-the-second_TIME9"));

        // Destroying the first guard must release its name or socket at once. The next claim has
        // to be First, and in the same mode, so falling back to another way would fail too.
        pFirst.reset();
        CQtInstanceGuard next;
        QCOMPARE(next.Claim(strProgram), EResult::First);
        QCOMPARE(next.Mode(), eMode);
    }

    // A first instance without its window: three tries a second apart, then a start alone.
    void firstWithoutWindowLetsSecondGoOn_data() { AddModes(); }
    void firstWithoutWindowLetsSecondGoOn() {
        QFETCH(EMode, eMode);
        if (!HaveBus(eMode)) QSKIP("no session bus of the test's own (run under dbus-run-session)");
        CGuardScene scene(eMode);
        const std::string strProgram = UniqueProgram();
        CNullFrameSink sink;
        CQtFrameWindow hidden(sink);
        CQtInstanceGuard first;
        QCOMPARE(first.Claim(strProgram), EResult::First);
        // The hidden window is set on purpose: on the bus the owner reads calls only once it has a
        // window. It can then answer "nowindow", which differs from not answering at all.
        first.SetMainWindow(&hidden);
        qint64 nElapsed = 0;
        QCOMPARE(ClaimInThread(strProgram, 4 * QUICK.nTryIntervalMs + 4000, QUICK, &nElapsed),
                 EResult::Second);
        // Three tries have two waits between them, hence nTries - 1. A second start that gave up
        // after the first "nowindow" would finish sooner and fail here.
        QVERIFY2(nElapsed >= (QUICK.nTries - 1) * QUICK.nTryIntervalMs,
                 "it gave up before trying again");
    }

    // An owner that never answers (its thread is the one claiming here) holds no one up for
    // longer than the tries.
    void ownerThatDoesNotAnswer_data() { AddModes(); }
    void ownerThatDoesNotAnswer() {
        QFETCH(EMode, eMode);
        if (!HaveBus(eMode)) QSKIP("no session bus of the test's own (run under dbus-run-session)");
        CGuardScene scene(eMode);
        const std::string strProgram = UniqueProgram();
        SWindow window;
        CQtInstanceGuard first;
        QCOMPARE(first.Claim(strProgram), EResult::First);
        first.SetMainWindow(&window.window);
        QVERIFY(window.Show());
        CQtInstanceGuard second(QUICK);
        QElapsedTimer timer;
        timer.start();
        // Claim is called directly, not through ClaimInThread, so this thread is blocked and the
        // first guard's event loop can't run. The window is up, which leaves the silence as the
        // only reason for the result Second.
        QCOMPARE(second.Claim(strProgram), EResult::Second);
        QVERIFY(timer.elapsed() < 4 * QUICK.nTryIntervalMs + 3000);
    }

    // The owner reads the bus only once its window is set; a call that came before waits for
    // it and is answered then, and a call that does not fit is refused, not dropped.
    void busCallsBeforeTheWindowAndMalformedCalls() {
        if (!HaveBus(EMode::Bus))
            QSKIP("no session bus of the test's own (run under dbus-run-session)");
        CGuardScene scene(EMode::Bus);
        const std::string strProgram = UniqueProgram();
        CQtInstanceGuard first;
        QCOMPARE(first.Claim(strProgram), EResult::First);
        const QString strConnection = QStringLiteral("early-caller");
        {
            // The connection object lives in an inner block so that this handle is gone before
            // disconnectFromBus closes the named connection.
            QDBusConnection caller =
                QDBusConnection::connectToBus(SessionBusAddress(), strConnection);
            const auto Call = [&](const QVariantList& args) {
                QDBusMessage call = QDBusMessage::createMethodCall(
                    CQtInstanceGuard::BusName(strProgram), QLatin1String(CQtGuardBus::OBJECT_PATH),
                    QLatin1String(CQtGuardBus::INTERFACE),
                    QLatin1String(CQtGuardBus::METHOD_RAISE));
                call.setArguments(args);
                return caller.asyncCall(call, 10000);
            };
            QDBusPendingCall early = Call({QStringLiteral("early-token")});
            // The method expects a string token, so an integer argument makes this the malformed
            // call. It must get an InvalidArgs error, since a dropped call would leave its sender
            // waiting for the timeout.
            QDBusPendingCall number = Call({42});
            // The wait does run the event loop, so the call staying unfinished shows that the
            // guard holds back until its window is set, not that it had no chance to run.
            QTest::qWait(300);
            QVERIFY(!early.isFinished());

            SWindow window;
            first.SetMainWindow(&window.window);
            QVERIFY(window.Show());
            QTRY_VERIFY(early.isFinished() && number.isFinished());
            QCOMPARE(early.reply().type(), QDBusMessage::ReplyMessage);
            // The single true in the reply means that the window was raised. The call was sent
            // before the window existed but is answered by the state at the time of reading.
            QCOMPARE(early.reply().arguments(), QVariantList{true});
            QCOMPARE(first.LastToken(), QByteArray("early-token"));
            QCOMPARE(number.reply().errorName(),
                     QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
            // And it goes on answering.
            QCOMPARE(AskOnBus(CQtInstanceGuard::BusName(strProgram), QStringLiteral("later")),
                     QByteArray("raised\n"));
            QCOMPARE(first.LastToken(), QByteArray("later"));
        }
        QDBusConnection::disconnectFromBus(strConnection);
    }

    // A bus that takes the connection but never answers (stopped) holds no start up: the guard
    // waits for it a limited time and goes on with its socket, and after a connection tried
    // ahead found no answer, it does not wait again.
    void busThatDoesNotAnswer() {
        const CStoppedBus bus;
        if (bus.Address().isEmpty()) QSKIP("dbus-daemon is not installed");
        const QByteArray& address = bus.Address();
        // It never answers: the wait for it is all this costs.
        constexpr SGuardTiming STOPPED_BUS{3, 150, 300, 300};
        {
            CGuardScene scene(EMode::RuntimeSocket);
            // This scene removes the bus address, so the stopped bus is put in afterwards. The
            // folder stays fit for the runtime socket, which is where the guard should end up.
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
            QElapsedTimer timer;
            timer.start();
            {
                CQtInstanceGuard guard(STOPPED_BUS);
                QCOMPARE(guard.Claim(UniqueProgram()), EResult::First);
                QCOMPARE(guard.Mode(), EMode::RuntimeSocket);
            }
            // The first claim may spend the bus timeout once, here 300 ms. The 1500 ms on top are
            // slack for connecting and for a slow machine.
            QVERIFY(timer.elapsed() < STOPPED_BUS.nBusTimeoutMs + 1500);

            CQtGuardBus::ConnectAhead(address, STOPPED_BUS.nBusTimeoutMs);
            QCOMPARE(CQtGuardBus::AheadState(), CQtGuardBus::EAhead::Unanswered);
            timer.restart();
            {
                CQtInstanceGuard guard(STOPPED_BUS);
                QCOMPARE(guard.Claim(UniqueProgram()), EResult::First);
                QCOMPARE(guard.Mode(), EMode::RuntimeSocket);
            }
            // Half the timeout is 150 ms, which a second wait for the bus couldn't meet. Passing
            // therefore shows that the failed attempt made ahead was remembered.
            QVERIFY(timer.elapsed() < STOPPED_BUS.nBusTimeoutMs / 2);
        }
    }

    // The name asked for on the connection made ahead is the claim's answer, whoever holds it;
    // a name guessed wrong is given back and the right one claimed.
    void nameAskedForAhead() {
        if (!HaveBus(EMode::Bus))
            QSKIP("no session bus of the test's own (run under dbus-run-session)");
        CGuardScene scene(EMode::Bus);
        const std::string strProgram = UniqueProgram();
        const std::string strOther = UniqueProgram();
        // Asks the bus daemon itself whether a name has an owner, over a connection of its own. It
        // thus sees what other programs see, not what the guard believes. The connection is kept
        // under its name between calls and closed at the end of the test.
        const auto HasOwner = [](const QString& strName) {
            const QDBusMessage reply =
                QDBusConnection::connectToBus(SessionBusAddress(), QStringLiteral("owner-probe"))
                    .call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                         QStringLiteral("/org/freedesktop/DBus"),
                                                         QStringLiteral("org.freedesktop.DBus"),
                                                         QStringLiteral("NameHasOwner"))
                          << strName);
            return reply.arguments().value(0).toBool();
        };

        // Only the connection and the request for the name are made here. The Claim that follows
        // has to take up the answer to that request instead of asking afresh.
        CQtGuardBus::ConnectAhead(SessionBusAddress(), SGuardTiming{}.nBusTimeoutMs,
                                  CQtInstanceGuard::BusName(strProgram));
        CQtInstanceGuard first;
        QCOMPARE(first.Claim(strProgram), EResult::First);
        QCOMPARE(first.Mode(), EMode::Bus);
        SWindow window;
        first.SetMainWindow(&window.window);
        QVERIFY(window.Show());
        // A later start that asked ahead finds itself in line, and hands over.
        CQtGuardBus::ConnectAhead(SessionBusAddress(), SGuardTiming{}.nBusTimeoutMs,
                                  CQtInstanceGuard::BusName(strProgram));
        // This request was made ahead while the first guard already owned the name, so it was
        // queued. The claim in the thread must read that as another instance running and hand
        // over.
        QCOMPARE(ClaimInThread(strProgram, 10000, SGuardTiming{}), EResult::HandedOver);

        CQtGuardBus::ConnectAhead(SessionBusAddress(), SGuardTiming{}.nBusTimeoutMs,
                                  CQtInstanceGuard::BusName(strOther));
        // Waits until the wrongly guessed name is really owned. Without this, the check below that
        // it was given back could pass simply because the request had not arrived yet.
        QTRY_VERIFY(HasOwner(CQtInstanceGuard::BusName(strOther)));
        CQtInstanceGuard guard;
        QCOMPARE(guard.Claim(UniqueProgram()), EResult::First);
        QCOMPARE(guard.Mode(), EMode::Bus);
        // The claim was for a different program, so the name asked for ahead must go back.
        // Otherwise this process would block a program it doesn't guard. The release takes effect
        // on the bus a little later, hence the retry.
        QTRY_VERIFY(!HasOwner(CQtInstanceGuard::BusName(strOther)));
        QDBusConnection::disconnectFromBus(QStringLiteral("owner-probe"));
    }

    // Whether a bus answers is asked on its socket before Qt is let near it: each kind of
    // address, a stopped bus, a bus of another kind that cannot be asked.
    void busAnswersOnItsSocket() {
        const CStoppedBus stopped;
        if (stopped.Address().isEmpty()) QSKIP("dbus-daemon is not installed");
        constexpr int WAIT_MS = 300;
        // The kernel still accepts connections for a stopped process that listens, so a successful
        // connect proves nothing. Only a reply within the wait counts as an answer.
        QVERIFY(!CQtGuardBus::Answers(stopped.Address(), WAIT_MS));
        QVERIFY(!CQtGuardBus::Answers("unix:path=/nonexistent/bus", WAIT_MS));
        QVERIFY(!CQtGuardBus::Answers("unix:abstract=hexsmith-test-nobody-listens", WAIT_MS));
        // Any entry that answers will do, as the bus library tries them in turn.
        QVERIFY(!CQtGuardBus::Answers("unix:path=/nonexistent/bus;" + stopped.Address(), WAIT_MS));
        // An address of this kind isn't probed, and true here means "can't tell, let Qt try".
        // Nothing needs to listen on that port for the check to pass.
        QVERIFY(CQtGuardBus::Answers("tcp:host=localhost,port=1", WAIT_MS));  // not asked
        if (!SessionBusAddress().isEmpty()) {
            QVERIFY(CQtGuardBus::Answers(SessionBusAddress(), 5000));
            // The first entry fails and the second is live, so the result must come from trying
            // the list to its end. It is the counterpart of the list above in which neither entry
            // answers.
            QVERIFY(
                CQtGuardBus::Answers("unix:path=/nonexistent/bus;" + SessionBusAddress(), 5000));
        }
    }

    // A bus name held by someone who is not the program: no object, so no window; the start
    // goes on after its tries, and takes the name over when the holder leaves.
    void busNameHeldByAStranger() {
        if (!HaveBus(EMode::Bus))
            QSKIP("no session bus of the test's own (run under dbus-run-session)");
        CGuardScene scene(EMode::Bus);
        const std::string strProgram = UniqueProgram();
        const QString strConnection = QStringLiteral("stranger");
        auto pHolder = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(SessionBusAddress(), strConnection));
        QVERIFY(pHolder->registerService(CQtInstanceGuard::BusName(strProgram)));
        CQtInstanceGuard guard(QUICK);
        // The stranger owns the name but offers no object to call, so there is nobody to hand over
        // to. The guard uses up its tries and goes on as Second, while its own request for the
        // name stays queued.
        QCOMPARE(guard.Claim(strProgram), EResult::Second);
        // The handle goes first and the named connection is closed next. Closing it makes the bus
        // release the name and pass it to the next in the queue, which is the guard.
        pHolder.reset();
        QDBusConnection::disconnectFromBus(strConnection);
        // In line behind the holder, it now owns the name and answers for it.
        SWindow window;
        guard.SetMainWindow(&window.window);
        QVERIFY(window.Show());
        // Ownership moves on asynchronously, so early calls may still fail and the macro asks
        // again until the guard answers. The empty token is accepted here, unlike the empty one
        // after "raise " on a socket.
        QTRY_COMPARE(AskOnBus(CQtInstanceGuard::BusName(strProgram), QString()),
                     QByteArray("raised\n"));
    }

    // A socket file left by a killed instance, with its lock file, is taken over at once.
    void leftOverSocketFile() {
        CGuardScene scene(EMode::RuntimeSocket);
        const std::string strProgram = UniqueProgram();
        const QByteArray path = CQtInstanceGuard::RuntimeSocketPath(strProgram);
        // An empty path would mean that the folder was refused, and the rest of the test would
        // then prove nothing about leftover files.
        QVERIFY(!path.isEmpty());
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // A path address ends at its zero byte, so the full structure size is fine here, unlike
        // with abstract names. bind creates the file, and closing the descriptor doesn't remove
        // it.
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);  // the file stays, nobody listens
        // The lock file exists but no process holds a lock on it, as after a kill. Its mere
        // presence must not be taken for a running instance.
        QVERIFY(WriteFile(QFile::decodeName(path + ".lock"), ""));
        SWindow window;
        CQtInstanceGuard guard;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(guard.Claim(strProgram), EResult::First);
        // Finishing within one try interval shows that the dead socket was recognised on the first
        // attempt and not after waiting for retries.
        QVERIFY(timer.elapsed() < SGuardTiming{}.nTryIntervalMs);
        QCOMPARE(guard.Mode(), EMode::RuntimeSocket);
        guard.SetMainWindow(&window.window);
        QVERIFY(window.Show());
        QCOMPARE(Ask(guard, strProgram), QByteArray("raised\n"));
    }

    // A runtime folder anyone may enter, or someone else's, gets none of the guard's files.
    void runtimeFolderNotTheUsersOwn_data() {
        QTest::addColumn<int>("nMode");
        QTest::addColumn<bool>("bOtherOwner");
        QTest::newRow("0755") << 0755 << false;
        QTest::newRow("0770") << 0770 << false;
        QTest::newRow("0701") << 0701 << false;
        QTest::newRow("someone else's 0700") << 0700 << true;
    }
    void runtimeFolderNotTheUsersOwn() {
        QFETCH(int, nMode);
        QFETCH(bool, bOtherOwner);
        if (bOtherOwner && ::geteuid() != 0) QSKIP("needs root to give the folder away");
        CGuardScene scene(EMode::RuntimeSocket);
        const QByteArray folder = QFile::encodeName(scene.Folder());
        // The scene made the folder 0700, and the row now loosens it. In the last row the mode
        // stays 0700 and only the owner changes, so owner and mode are each tested alone.
        QCOMPARE(::chmod(folder.constData(), static_cast<mode_t>(nMode)), 0);
        if (bOtherOwner) QCOMPARE(::chown(folder.constData(), NOBODY, NOBODY), 0);
        const std::string strProgram = UniqueProgram();
        // An empty path is how the guard reports that the folder is unfit. Claim must then move on
        // to the abstract socket and still be First.
        QVERIFY(CQtInstanceGuard::RuntimeSocketPath(strProgram).isEmpty());
        CQtInstanceGuard guard;
        QCOMPARE(guard.Claim(strProgram), EResult::First);
        QCOMPARE(guard.Mode(), EMode::AbstractSocket);
        // Hidden and system entries are listed as well, because sockets count as system files for
        // QDir and would otherwise go unnoticed.
        QVERIFY(
            QDir(scene.Folder())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)
                .isEmpty());
        if (bOtherOwner) QCOMPARE(::chown(folder.constData(), ::geteuid(), ::getegid()), 0);
    }

    void anotherUserGetsNoAnswer() {
        if (::geteuid() != 0) QSKIP("needs root to run a caller as another user");
        // An abstract name has no file permissions, so a process of any user can connect to it.
        // The guard has to check who is calling, and this mode is where that shows.
        CGuardScene scene(EMode::AbstractSocket);
        const std::string strProgram = UniqueProgram();
        SWindow window;
        CQtInstanceGuard guard;
        QCOMPARE(guard.Claim(strProgram), EResult::First);
        QCOMPARE(guard.Mode(), EMode::AbstractSocket);
        guard.SetMainWindow(&window.window);
        QVERIFY(window.Show());
        sockaddr_un addr{};
        // The address is worked out before the fork, so the child needs only plain system calls
        // and uses no Qt in a copied process.
        const socklen_t nLength = AbstractAddress(strProgram, addr);
        // Exit 0: hung up on without a byte; 1: answered; 2: could not even connect.
        const pid_t pid = RunAsNobody([&addr, nLength] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0) {
                return 2;
            }
            static_cast<void>(::send(fd, "raise\n", 6, MSG_NOSIGNAL));
            pollfd pfd{fd, POLLIN, 0};
            // Code 3 is a timeout without reply or hang-up. It fails the test, since the guard
            // should close the connection and not just ignore it.
            if (::poll(&pfd, 1, 3000) <= 0) return 3;
            char c = 0;
            return ::recv(fd, &c, 1, 0) > 0 ? 1 : 0;
        });
        QVERIFY(pid > 0);
        QCOMPARE(WaitForChild(pid, 5000), 0);
    }

    void anotherUsersSocketOnOurNameStopsNothing() {
        if (::geteuid() != 0) QSKIP("needs root to hold the name as another user");
        CGuardScene scene(EMode::AbstractSocket);
        const std::string strProgram = UniqueProgram();
        sockaddr_un addr{};
        const socklen_t nLength = AbstractAddress(strProgram, addr);
        int aReady[2];
        QCOMPARE(::pipe(aReady), 0);
        // Holds our name and claims to have raised itself to anyone who asks.
        const pid_t pid = RunAsNobody([&addr, nLength, &aReady] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), nLength) != 0 ||
                ::listen(fd, 4) != 0) {
                return 2;
            }
            // Sent only once the name is bound and listening, so the parent can't claim before the
            // child holds it.
            if (::write(aReady[1], "x", 1) != 1) {
                return 3;
            }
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
        // Claim has to look at who owns the other end before it believes the reply. The result is
        // compared only after the child is killed and reaped, because a failed comparison returns
        // at once and the child never ends by itself.
        const EResult result = guard.Claim(strProgram);
        ::kill(pid, SIGKILL);
        int nStatus = 0;
        ::waitpid(pid, &nStatus, 0);
        // Its "raised" is not believed: this start goes on, alone.
        QCOMPARE(result, EResult::Second);
    }
};

QTEST_MAIN(CInstanceGuardTest)
#include "tst_instanceguard.moc"
