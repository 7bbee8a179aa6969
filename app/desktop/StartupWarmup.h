// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pthread.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstddef>
#include <thread>

// Does on threads of its own, while Qt connects to the display, what the start would
// otherwise wait for later and Qt's own start does not need:
// - the guard's session bus connection (CQtGuardBus::ConnectAhead), which is mostly waiting
//   for the bus, and the guard's name asked for on it where the window system is plain: the
//   claim then finds its answer;
// - fontconfig's configuration. Parsing its files is the largest single cost of a Qt
//   program's start (about a quarter of the instructions here), Qt asks for it only once it
//   lays out the first text, and fontconfig keeps one configuration for the whole process: Qt
//   then finds it ready.
// Create it before the QApplication, after the start-up ids are out of the environment
// (CStartIds): nothing may write the environment while the threads run. Let it go (it waits
// for them) before the guard claims.
class CStartupWarmup {
  public:
    // argv as the program was given it, for the window system asked for.
    CStartupWarmup(int argc, char** argv);
    ~CStartupWarmup();
    CStartupWarmup(const CStartupWarmup&) = delete;
    CStartupWarmup& operator=(const CStartupWarmup&) = delete;

    // Whether warm-up threads run now; for tests.
    static bool Running() { return s_bRunning.load(); }

  private:
    static void* RunBus(void* pSelf);
    static void* RunFontconfig(void* pUnused);

    QByteArray m_busAddress;
    QString m_strBusName;
    std::array<pthread_t, 2> m_threads{};
    std::size_t m_nStarted = 0;
    static inline std::atomic<bool> s_bRunning{false};
};

// Opens Qt's own session bus connection on a thread of its own, where the guard's connection
// made ahead found the bus answering. Qt needs it before the first paint (for screen readers)
// and opens it on the spot, waiting for the bus; from here it is made while the guard claims
// and the form is laid out. Where the bus did not answer, Qt is kept off it. Create it after
// the CStartupWarmup has gone and before the guard claims; it waits for the thread when it
// goes.
class CQtBusWarmup {
  public:
    CQtBusWarmup();
    ~CQtBusWarmup();
    CQtBusWarmup(const CQtBusWarmup&) = delete;
    CQtBusWarmup& operator=(const CQtBusWarmup&) = delete;

  private:
    std::thread m_thread;
};
