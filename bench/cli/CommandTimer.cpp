// SPDX-License-Identifier: GPL-3.0-or-later
// Times two whole commands in turn, A B A B ..., and gives the ratio A/B pair by pair, so that
// a drift in the machine's speed hits both sides of a pair alike.
//   hexsmith-command-timer [--pairs N] 'COMMAND A' 'COMMAND B'
// Each command is split at spaces (no shell); its output goes to /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Parses the options, runs both commands unmeasured a few times, then times them pair by pair and
// prints a table of quantiles. Each run is a child process with its own time limit, enforced by
// SIGALRM interrupting the wait; the handler and the waiting loop share one flag. A run that fails
// in any round ends the program with 1, so the table always rests on complete pairs. Wrong usage
// gives 2.
extern char** environ;

namespace {

constexpr int WARM_UP_RUNS = 2;
constexpr int DEFAULT_PAIRS = 100;
constexpr int MAX_PAIRS = 100000;
constexpr unsigned RUN_LIMIT_SECONDS = 10;

// The handler does no more than set this; volatile sig_atomic_t is the type a signal handler may
// portably write.
volatile sig_atomic_t g_bTimedOut = 0;

void OnAlarm(int) {
    g_bTimedOut = 1;
}

struct SRun {
    double dWallSeconds = 0;
    double dCpuSeconds = 0;
};

// Quotes have no meaning here: grep "a b" becomes the three words grep, "a and b". Runs of blanks
// count as one separator, and a blank command gives an empty list, which main refuses.
std::vector<std::string> SplitWords(const std::string& strCommand) {
    std::istringstream words(strCommand);
    std::vector<std::string> result;
    for (std::string strWord; words >> strWord;) result.push_back(strWord);
    return result;
}

// Nothing when the command could not be started or did not end normally.
std::optional<SRun> RunOnce(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    // The pointers refer to the caller's strings, so command must outlive the spawn, and it must
    // hold at least one word because argv[0] is the program. The cast only satisfies the
    // signature; posix_spawnp does not change the words.
    for (const std::string& strWord : command) argv.push_back(const_cast<char*>(strWord.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Taken before the spawn, so the wall time includes creating the process and loading the
    // program.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int nError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(nError));
        return std::nullopt;
    }
    int nStatus = 0;
    rusage usage{};
    pid_t nWaited = 0;
    // Cleared before the alarm is armed, so that a timeout seen below belongs to this run.
    g_bTimedOut = 0;
    alarm(RUN_LIMIT_SECONDS);
    // wait4 rather than waitpid, because it also reports the CPU time of this one child. An
    // interruption by another signal just resumes the wait; after the alarm the child is killed
    // and then reaped, so no zombie stays behind.
    while ((nWaited = wait4(pid, &nStatus, 0, &usage)) < 0 && errno == EINTR) {
        if (g_bTimedOut != 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            std::fprintf(stderr, "%s took longer than %u s\n", argv[0], RUN_LIMIT_SECONDS);
            return std::nullopt;
        }
    }
    alarm(0);
    const auto end = std::chrono::steady_clock::now();
    // Only death by a signal or a failed wait counts as abnormal: a command that exits with status
    // 1 is still timed.
    if (nWaited != pid || !WIFEXITED(nStatus)) {
        std::fprintf(stderr, "%s did not end normally\n", argv[0]);
        return std::nullopt;
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return SRun{std::chrono::duration<double>(end - start).count(),
                seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// Picks the nearest actual value, without interpolating. With 100 values the median position is
// 0.5 * 99 = 49.5, which lround takes to index 50, and the first quartile 24.75 gives index 25.
// The values come as a copy because they are sorted here; they must not be empty, as size() - 1
// would wrap around.
double Quantile(std::vector<double> values, double dAt) {
    std::sort(values.begin(), values.end());
    const auto nIndex =
        static_cast<std::size_t>(std::lround(dAt * static_cast<double>(values.size() - 1)));
    return values[nIndex];
}

// dScale converts for display only: 1e3 turns seconds into milliseconds, 1 leaves ratios as they
// are.
void PrintRow(const char* pszName, const std::vector<double>& values, double dScale) {
    std::printf("%-14s %10.4f %10.4f %10.4f %10.4f %10.4f\n", pszName, Quantile(values, 0) * dScale,
                Quantile(values, 0.25) * dScale, Quantile(values, 0.5) * dScale,
                Quantile(values, 0.75) * dScale, Quantile(values, 1) * dScale);
}

int Usage() {
    std::fprintf(stderr, "usage: hexsmith-command-timer [--pairs N] 'COMMAND A' 'COMMAND B'\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    int nPairs = DEFAULT_PAIRS;
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i) {
        const std::string_view strArg = argv[i];
        if (strArg == "--pairs" && i + 1 < argc) {
            const std::string_view strValue = argv[++i];
            // The whole value must be a number: "12x" parses as 12 but stops before the x, so the
            // end check refuses it.
            const auto [pEnd, error] =
                std::from_chars(strValue.data(), strValue.data() + strValue.size(), nPairs);
            if (error != std::errc() || pEnd != strValue.data() + strValue.size() || nPairs < 1 ||
                nPairs > MAX_PAIRS)
                return Usage();
        } else {
            commands.emplace_back(strArg);
        }
    }
    if (commands.size() != 2) return Usage();
    struct sigaction action {};
    action.sa_handler = OnAlarm;  // no SA_RESTART: the alarm must interrupt the wait
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    const std::vector<std::string> commandA = SplitWords(commands[0]);
    const std::vector<std::string> commandB = SplitWords(commands[1]);
    if (commandA.empty() || commandB.empty()) return Usage();

    for (int i = 0; i < WARM_UP_RUNS; ++i)
        if (!RunOnce(commandA) || !RunOnce(commandB)) return 1;
    std::vector<double> wallA, wallB, cpuA, cpuB, wallRatio, cpuRatio;
    for (int i = 0; i < nPairs; ++i) {
        const std::optional<SRun> a = RunOnce(commandA);
        const std::optional<SRun> b = RunOnce(commandB);
        if (!a || !b) return 1;
        wallA.push_back(a->dWallSeconds);
        wallB.push_back(b->dWallSeconds);
        cpuA.push_back(a->dCpuSeconds);
        cpuB.push_back(b->dCpuSeconds);
        wallRatio.push_back(a->dWallSeconds / b->dWallSeconds);
        // CPU time can be reported as zero for a very short run. Such a pair is left out of this
        // ratio only, so cpuRatio may hold fewer values than the other lists.
        if (b->dCpuSeconds > 0) cpuRatio.push_back(a->dCpuSeconds / b->dCpuSeconds);
    }
    std::printf("A: %s\nB: %s\n%d pairs\n", commands[0].c_str(), commands[1].c_str(), nPairs);
    std::printf("%-14s %10s %10s %10s %10s %10s\n", "", "min", "q1", "median", "q3", "max");
    PrintRow("A wall ms", wallA, 1e3);
    PrintRow("B wall ms", wallB, 1e3);
    PrintRow("A cpu ms", cpuA, 1e3);
    PrintRow("B cpu ms", cpuB, 1e3);
    PrintRow("A/B wall", wallRatio, 1);
    // Empty when B showed no CPU time in any pair; Quantile needs at least one value.
    if (!cpuRatio.empty()) PrintRow("A/B cpu", cpuRatio, 1);
    return 0;
}
