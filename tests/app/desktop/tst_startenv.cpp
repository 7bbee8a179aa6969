// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <atomic>
#include <optional>

#include "app/desktop/StartIds.h"
#include "app/desktop/StartupWarmup.h"

namespace {

std::atomic<int> s_nWritesWhileWarm{0};
std::atomic<int> s_nWrites{0};

void Note() {
    ++s_nWrites;
    if (CStartupWarmup::Running()) {
        ++s_nWritesWhileWarm;
    }
}

template <typename FFunction>
FFunction Next(const char* pszName) {
    return reinterpret_cast<FFunction>(::dlsym(RTLD_NEXT, pszName));
}

}  // namespace

// Every write to the environment comes through here, Qt's and its plugins' too: the
// program's own definitions come before the C library's.
extern "C" int setenv(const char* pszName, const char* pszValue, int nReplace) noexcept {
    Note();
    static const auto s_pfn = Next<int (*)(const char*, const char*, int)>("setenv");
    return s_pfn(pszName, pszValue, nReplace);
}
extern "C" int unsetenv(const char* pszName) noexcept {
    Note();
    static const auto s_pfn = Next<int (*)(const char*)>("unsetenv");
    return s_pfn(pszName);
}
extern "C" int putenv(char* pszEntry) noexcept {
    Note();
    static const auto s_pfn = Next<int (*)(char*)>("putenv");
    return s_pfn(pszEntry);
}
extern "C" int clearenv() noexcept {
    Note();
    static const auto s_pfn = Next<int (*)()>("clearenv");
    return s_pfn();
}

// The start in the program's order, up to the guard: the ids out, the warm-up thread beside the
// QApplication, the thread gone, the token back. Offscreen and on a real X server, whose
// plugin would take the X11 id out of the environment itself.
class CStartEnvironmentTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void nothingWritesTheEnvironmentWhileTheWarmupRuns() {
        qputenv("DESKTOP_STARTUP_ID", "launcher-7_TIME42");
        qputenv("XDG_ACTIVATION_TOKEN", "compositor-token");
        const int nWritesBefore = s_nWrites;
        QVERIFY(nWritesBefore >= 2);  // the interposer sees the writes

        const CStartIds ids;
        QVERIFY(!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"));
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
        QCOMPARE(ids.Token(), QByteArray("compositor-token"));
        int argc = 1;
        char achName[] = "tst_startenv";
        char* argv[] = {achName, nullptr};
        std::optional<CStartupWarmup> warmup(std::in_place, argc, argv);
        if (!CStartupWarmup::Running()) QSKIP("one processor: no warm-up thread");
        {
            QApplication app(argc, argv);
            warmup.reset();
            QCOMPARE(s_nWritesWhileWarm.load(), 0);
            ids.RestoreActivationToken();
            QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("compositor-token"));
            QVERIFY(!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"));
        }
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }

    // Without a Wayland token the X11 id is what a running instance is handed.
    void theX11IdIsTheTokenWithoutAWaylandOne() {
        qputenv("DESKTOP_STARTUP_ID", "launcher-8_TIME43");
        const CStartIds ids;
        QVERIFY(!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"));
        QCOMPARE(ids.Token(), QByteArray("launcher-8_TIME43"));
        ids.RestoreActivationToken();
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    }
};

QTEST_APPLESS_MAIN(CStartEnvironmentTest)
#include "tst_startenv.moc"
