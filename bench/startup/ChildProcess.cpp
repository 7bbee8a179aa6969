// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Returns the number behind the first line that starts with strField: "VmRSS:   5120 kB" gives
// 5120, the unit being left unread. A file that cannot be opened yields no lines and so ends in
// -1.
long ReadKibField(const std::string& strPath, const std::string& strField) {
    std::ifstream file(strPath);
    std::string strLine;
    while (std::getline(file, strLine)) {
        if (strLine.rfind(strField, 0) == 0) {
            std::istringstream fields(strLine.substr(strField.size()));
            long nKib = -1;
            fields >> nKib;
            return nKib;
        }
    }
    return -1;
}

}  // namespace

CChildProcess::~CChildProcess() {
    Stop();
}

bool CChildProcess::Start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the execv call; the extra place is
    // for the closing null pointer.
    argv.reserve(args.size() + 1);
    for (const std::string& str : args) {
        argv.push_back(const_cast<char*>(str.c_str()));
    }
    argv.push_back(nullptr);
    m_nPid = fork();
    if (m_nPid < 0) {
        return false;
    }
    if (m_nPid == 0) {
        execv(argv[0], argv.data());
        // _exit leaves out the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written twice.
        _exit(127);
    }
    return true;
}

bool CChildProcess::IsRunning() {
    if (m_nPid <= 0) {
        return false;
    }
    int nStatus = 0;
    if (waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid) {
        // The child has been reaped and its pid may be used again, so it is forgotten before Stop
        // could signal a stranger.
        m_nPid = -1;
        return false;
    }
    return true;
}

void CChildProcess::Stop() {
    if (m_nPid <= 0) {
        return;
    }
    kill(m_nPid, SIGTERM);
    // 300 tries of 10 ms give the program about three seconds to end by itself.
    for (int nTry = 0; nTry < 300; ++nTry) {
        int nStatus = 0;
        if (waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid) {
            m_nPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be caught, so the wait that follows may block.
    kill(m_nPid, SIGKILL);
    int nStatus = 0;
    waitpid(m_nPid, &nStatus, 0);
    m_nPid = -1;
}

long CChildProcess::ReadRssKib() const {
    return ReadKibField("/proc/" + std::to_string(m_nPid) + "/status", "VmRSS:");
}

long CChildProcess::ReadPssKib() const {
    return ReadKibField("/proc/" + std::to_string(m_nPid) + "/smaps_rollup", "Pss:");
}
