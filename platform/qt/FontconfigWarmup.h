// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pthread.h>

// Reads fontconfig's configuration on a thread of its own while Qt connects to the display.
// Parsing the configuration files is the largest single cost of a Qt program's start (about
// a quarter of the instructions here), Qt asks for it only once it lays out the first text, and
// fontconfig keeps one configuration for the whole process: Qt then finds it ready. Create it
// before the QApplication, and let it go (it waits for the thread) before the first window.
class CFontconfigWarmup {
  public:
    CFontconfigWarmup();
    ~CFontconfigWarmup();
    CFontconfigWarmup(const CFontconfigWarmup&) = delete;
    CFontconfigWarmup& operator=(const CFontconfigWarmup&) = delete;

  private:
    pthread_t m_thread{};
    bool m_bStarted = false;
};
