// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, memory, click and paste figures of the desktop program, measured from outside
// under one X server, with a bare Qt window of the same controls as the reference.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FormLocator.h"
#include "XSession.h"
#include "res/ResourceIds.h"

namespace {

using std::chrono::milliseconds;

// ParseOptions fills this once and the measuring functions only read it. An empty strCli turns off
// the comparison of the displays, and a count of 0 for clicks or paste runs turns off that part.
// The settle time has no command-line option.
struct SOptions {
    std::string strProgram;
    std::string strBare;
    std::vector<std::string> bareArgs;
    std::string strCli;
    std::vector<std::string> peers;  // other programs started round by round beside the two
    int nRuns = 9;
    int nWarmup = 2;
    int nGapMs = 1000;
    int nSettleMs = 500;
    int nClicks = 21;
    int nPasteRuns = 1;
    std::size_t nPasteBytes = 1 << 20;
};

constexpr const char* USAGE =
    "Usage: hexsmith-startup-bench --program HEXSMITH --bare BARE_WINDOW [--bare-arg ARG]... "
    "[--peer PROGRAM]... [--cli HEXSMITH_CLI]\n"
    "       [--runs N] [--warmup N] [--gap-ms MS] [--clicks N] [--paste-runs N] [--paste-bytes N]\n"
    "Run on an X server (bench/startup/run starts one of its own). Prints a Markdown report on "
    "standard output.\n";

double Ms(CBenchClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes a copy, so sorting leaves the caller's list in round order, which the round-by-round
// ratios rely on. An even count gives the mean of the two middle values: 10, 20, 40, 90 gives 30.
// An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Scratch folder of this run, set by main before the first program starts. ForgetSettings deletes
// folders below it, so it must not be empty when that runs.
std::filesystem::path g_pathConfig;

// Each start finds no settings or history of an earlier run; caches stay, as on a desktop.
void ForgetSettings() {
    const std::filesystem::path pathHome = g_pathConfig / "home";
    // The error_code overloads report failures without throwing; the result is not looked at, as a
    // folder that is already gone is no problem here.
    std::error_code ec;
    std::filesystem::remove_all(pathHome / ".config", ec);
    std::filesystem::remove_all(pathHome / ".local", ec);
    for (const char* pszDir : {".config", ".local/share", ".cache", ".local/state"}) {
        std::filesystem::create_directories(pathHome / pszDir, ec);
    }
}

// Reads only the first three fields, the averages over 1, 5 and 15 minutes. If the file cannot be
// read, the strings stay empty and the report shows blanks.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string str1, str5, str15;
    file >> str1 >> str5 >> str15;
    return str1 + " " + str5 + " " + str15;
}

// One successful start. The times count from just before the fork, so they include fork, exec and
// loading of libraries. A memory figure of -1 means it could not be read.
struct SStartRun {
    double dMapMs, dPaintMs, dContentMs;
    long nRssKib, nPssKib;
    int nLater, nLaterWhole;  // drawings into the window after its content, while it settled
};

// Starts the program, waits for its first window with content, lets it settle and reads its
// memory.
std::optional<SStartRun> MeasureStart(CXSession& x, const std::vector<std::string>& args,
                                      int nSettleMs, const std::string& strSettings = {}) {
    // Must come before the settings file is written, because it removes the whole .config folder.
    ForgetSettings();
    if (!strSettings.empty()) {
        // The program's own settings file, as a previous run would have left it.
        const std::filesystem::path pathDir = g_pathConfig / "home" / ".config" / "Qorv";
        std::error_code ec;
        std::filesystem::create_directories(pathDir, ec);
        // The file is named after the program's own file name, so /opt/bin/hexsmith reads
        // hexsmith.conf. The stream is a temporary that closes at the end of the statement, so the
        // file is complete before the program starts.
        std::ofstream(pathDir / (std::filesystem::path(args.front()).filename().string() + ".conf"))
            << strSettings;
    }
    CChildProcess child;
    const auto t0 = CBenchClock::now();
    if (!child.Start(args)) {
        return std::nullopt;
    }
    const auto paint = x.WaitForFirstPaint(child, milliseconds(20000));
    if (!paint) {
        return std::nullopt;
    }
    const CXSession::SDrawings later = x.Drain(milliseconds(nSettleMs), paint->window);
    // Memory is read after the settling time, so it includes what the program sets up just after
    // its first content. It must also be read before Stop, since the /proc entries vanish with the
    // process. Braced initialisers run from left to right, so the order here is fixed.
    SStartRun run{Ms(paint->tMapped - t0),
                  Ms(paint->tPainted - t0),
                  Ms(paint->tContent - t0),
                  child.ReadRssKib(),
                  child.ReadPssKib(),
                  later.nAll,
                  later.nWhole};
    child.Stop();
    return run;
}

// A calculator kept running for clicks or a paste. The form has a value only after StartCalculator
// has returned true, and the functions that use it dereference it without a check. CChildProcess
// cannot be copied, so this is filled in and passed on by reference.
struct SRunning {
    CChildProcess child;
    Window window = 0;
    std::optional<CFormLocator> form;
};

// Start, wait, settle, grab, locate: the screenshot is taken only after the settling time, because
// the locator needs the digit captions to be drawn. Any failing step returns false, and the caller
// words the error message.
bool StartCalculator(CXSession& x, const SOptions& options, SRunning& running) {
    ForgetSettings();
    if (!running.child.Start({options.strProgram})) {
        return false;
    }
    const auto paint = x.WaitForFirstPaint(running.child, milliseconds(20000));
    if (!paint) {
        return false;
    }
    running.window = paint->window;
    x.Drain(milliseconds(options.nSettleMs));
    SPixelImage image;
    if (!x.Grab(running.window, image)) {
        return false;
    }
    running.form = CFormLocator::Locate(image);
    return running.form.has_value();
}

// Drawing above the button block (dialog units y < 70) is the displays' refresh.
std::function<bool(const SDamageRect&)> TouchesDisplays(const CFormLocator& form) {
    // The limit is worked out once and captured by value, so the returned predicate does not
    // depend on the lifetime of the form. Only the top edge of a rectangle is tested: a repaint of
    // the whole window counts as a refresh too, while one that starts inside the button block does
    // not.
    const int yLimit = form.Y(70);
    return [yLimit](const SDamageRect& rc) { return rc.y < yLimit && rc.cx > 0; };
}

// The button events carry no position, so the pointer must be on the control before the press.
// There is no wait in here; callers drain afterwards to let the program react.
void Click(CXSession& x, const SRunning& running, int nId) {
    x.MovePointer(running.window, running.form->CentreX(nId), running.form->CentreY(nId));
    x.Button(true);
    x.Button(false);
}

// Measures from the release of the button to the first damage that touches the displays. Any
// failure returns an empty list with strError set, even if some clicks had already been timed.
std::vector<double> MeasureClicks(CXSession& x, const SOptions& options, std::string& strError) {
    SRunning running;
    if (!StartCalculator(x, options, running)) {
        strError = "the calculator did not show its form (no blue digit captions found)";
        return {};
    }
    std::vector<double> latencies;
    const auto accept = TouchesDisplays(*running.form);
    // The first two clicks are made but not recorded, so the default of 21 clicks makes 23 and
    // keeps those with n from 2 to 22.
    for (int n = 0; n < options.nClicks + 2; ++n) {
        // "1" and "2" in turn, so every click changes the number shown.
        const int nDigitId = n % 2 == 0 ? IDC_BTN_1 : IDC_BTN_2;
        x.MovePointer(running.window, running.form->CentreX(nDigitId),
                      running.form->CentreY(nDigitId));
        // This pause and the one after the press let the drawing for hover and for the pressed
        // button finish before the clock starts, so that it is not taken for the refresh.
        x.Drain(milliseconds(100));
        x.Button(true);
        x.Drain(milliseconds(60));
        // Read just before the release because a push button acts when it is let go; the 60 ms it
        // is held down are not part of the latency.
        const auto t0 = CBenchClock::now();
        x.Button(false);
        const auto t1 = x.WaitForDamage(running.window, accept, milliseconds(5000));
        if (!t1) {
            strError = "a click on a digit button did not refresh the displays";
            return {};
        }
        if (n >= 2) {
            latencies.push_back(Ms(*t1 - t0));
        }
        x.Drain(milliseconds(100));
    }
    return latencies;
}

std::string PasteText(std::size_t nBytes) {
    // Digits, operators, unary keys, "=" and characters the key map skips; no "/" or "%",
    // whose division by zero would stop the replay at a message box.
    static constexpr std::string_view ALPHABET = "0123456789abcdefABCDEF0123456789+-*&|^~<>=  xX\n";
    // The fixed seed gives the same text on each run of the same build, so times of different runs
    // can be compared.
    std::mt19937 random(20261222);
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<std::size_t> pick(0, ALPHABET.size() - 1);
    std::string str(nBytes, ' ');
    for (char& ch : str) {
        ch = ALPHABET[pick(random)];
    }
    return str;
}

// Returns what the command wrote to standard output. If the pipe cannot be opened the result is
// empty, and the exit status is not passed on, so callers judge success by the text itself.
std::string Run(const std::string& strCommand) {
    std::string strOut;
    if (FILE* pPipe = popen(strCommand.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        // Reads until the end of the stream and appends by count, so output longer than the buffer
        // and null bytes both come through whole.
        while ((n = fread(buffer, 1, sizeof buffer, pPipe)) > 0) {
            strOut.append(buffer, n);
        }
        pclose(pPipe);
    }
    return strOut;
}

// Brings clipboard text and JSON text to one form before they are compared: carriage returns go
// everywhere, line feeds only at the end. "1\r\n2\r\n" becomes "1\n2".
std::string Normalised(std::string str) {
    std::string strOut;
    for (char ch : str) {
        if (ch != '\r') {
            strOut += ch;
        }
    }
    while (!strOut.empty() && strOut.back() == '\n') {
        strOut.pop_back();
    }
    return strOut;
}

// The value of a JSON string field, with the few escapes the CLI writes.
std::string JsonField(const std::string& strJson, const std::string& strKey) {
    // Matches the key with its quotes, the colon and the opening quote, without spaces between
    // them, so the key "hex" does not match a longer name. A missing key returns an empty string,
    // the same as an empty value.
    const std::string strNeedle = "\"" + strKey + "\":\"";
    std::size_t n = strJson.find(strNeedle);
    if (n == std::string::npos) {
        return {};
    }
    std::string strOut;
    for (n += strNeedle.size(); n < strJson.size() && strJson[n] != '"'; ++n) {
        if (strJson[n] == '\\' && n + 1 < strJson.size()) {
            const char ch = strJson[++n];
            strOut += ch == 'n' ? '\n' : ch == 'r' ? '\r' : ch == 't' ? '\t' : ch;
        } else {
            strOut += strJson[n];
        }
    }
    return strOut;
}

// An empty timesMs tells main that the measurement failed; strError then holds the reason.
// bIdentical starts as true and stays so when nothing is compared, so it means something only if a
// CLI was given. strMismatch keeps the last difference found.
struct SPasteResult {
    std::vector<double> timesMs;
    bool bIdentical = true;
    std::string strMismatch;
    std::string strHex;  // the replay's hexadecimal display, for the report
};

// Works out the expected displays with the CLI first, then for each run starts a new calculator,
// hands the text to the clipboard, times Ctrl+V and copies each display back for comparison. An
// error returns at once with the times gathered so far.
SPasteResult MeasurePaste(CXSession& x, const SOptions& options, std::string& strError) {
    SPasteResult result;
    const std::string strText = PasteText(options.nPasteBytes);
    const std::filesystem::path pathText = g_pathConfig / "paste.txt";
    // The temporary stream closes at the end of this statement, so the file is complete when xclip
    // reads it.
    std::ofstream(pathText, std::ios::binary) << strText;

    // The reference: the same text typed character by character into hexsmith-cli.
    std::map<std::string, std::string> expected;
    // Without a CLI the map stays empty, and the loop below takes that as the sign to skip the
    // comparison.
    if (!options.strCli.empty()) {
        const std::filesystem::path pathScript = g_pathConfig / "replay.txt";
        {
            // The inner block closes the script before the CLI opens it.
            std::ofstream script(pathScript);
            for (const char ch : strText) {
                // Each character is written as its number, so a line break in the text becomes
                // "char 10" and cannot split a script line. The cast through unsigned char keeps
                // the number from being negative.
                script << "char " << static_cast<int>(static_cast<unsigned char>(ch)) << '\n';
            }
        }
        const std::string strJson = Run(options.strCli + " --json --script " + pathScript.string());
        for (const char* pszKey : {"hex", "dec", "bin", "ascii"}) {
            expected[pszKey] = Normalised(JsonField(strJson, pszKey));
        }
        // Run returns an empty string when the CLI cannot be started, and JsonField does so when
        // the field is missing; both end here instead of showing up later as a mismatch.
        if (expected["hex"].rfind("0x", 0) != 0) {
            strError = "hexsmith-cli gave no hexadecimal display for the replay";
            return result;
        }
        result.strHex = expected["hex"];
    }

    // The display each radix copies.
    struct SDisplay {
        const char* pszKey;
        int nId;
    };
    static constexpr SDisplay DISPLAYS[] = {
        {"hex", IDC_HEX}, {"dec", IDC_DECIMAL}, {"bin", IDC_BINARY}, {"ascii", IDC_ASCII}};

    // A new process with cleared settings for each run, so the result of an earlier paste cannot
    // change the displays that are compared.
    for (int nRun = 0; nRun < options.nPasteRuns; ++nRun) {
        SRunning running;
        if (!StartCalculator(x, options, running)) {
            strError = "the calculator did not show its form";
            return result;
        }
        // xclip stays in the background to serve the selection (in parts, as it is large);
        // it must not hold our pipe open.
        if (std::system(("xclip -selection clipboard -i " + pathText.string() + " >/dev/null 2>&1")
                            .c_str()) != 0) {
            strError = "xclip could not take the clipboard (scripts/deps installs xclip)";
            return result;
        }
        x.MovePointer(running.window, running.form->CentreX(DISPLAYS[0].nId),
                      running.form->CentreY(DISPLAYS[0].nId));
        // Lets the drawing caused by the pointer's arrival pass before the timed part.
        x.Drain(milliseconds(300));
        x.Key(XK_Control_L, true);
        // Ctrl is already down, so the clock starts right before the key that completes the
        // shortcut. Both keys are released before the wait, so they are not held down during the
        // replay.
        const auto t0 = CBenchClock::now();
        x.Key(XK_v, true);
        x.Key(XK_v, false);
        x.Key(XK_Control_L, false);
        auto t1 =
            x.WaitForDamage(running.window, TouchesDisplays(*running.form), milliseconds(600000));
        if (!t1) {
            strError = "Ctrl+V did not refresh the displays";
            return result;
        }
        // The replay runs in slices and the displays follow each one: the paste has ended
        // once they stay unchanged for a while.
        while (const auto tNext = x.WaitForDamage(running.window, TouchesDisplays(*running.form),
                                                  milliseconds(500))) {
            // Keeps the time of the last refresh, so the quiet 500 ms that end the loop are not
            // counted: with refreshes at 400 and 900 ms and none up to 1400 ms, the paste took 900
            // ms.
            t1 = tNext;
        }
        result.timesMs.push_back(Ms(*t1 - t0));
        x.Drain(milliseconds(300));
        if (expected.empty()) {
            continue;
        }
        for (const SDisplay& display : DISPLAYS) {
            // The click picks the display that Ctrl+C copies. The copy replaces the pasted text on
            // the clipboard, which is why xclip is started again in each run. The pauses give the
            // program time to take the click and then the clipboard before it is read.
            Click(x, running, display.nId);
            x.Drain(milliseconds(200));
            x.Key(XK_Control_L, true);
            x.Key(XK_c, true);
            x.Key(XK_c, false);
            x.Key(XK_Control_L, false);
            x.Drain(milliseconds(200));
            const std::string strShown =
                Normalised(Run("xclip -selection clipboard -o 2>/dev/null"));
            if (strShown != expected[display.pszKey]) {
                result.bIdentical = false;
                result.strMismatch = std::string(display.pszKey) + ": desktop \"" + strShown +
                                     "\", replay \"" + expected[display.pszKey] + "\"";
            }
        }
    }
    return result;
}

// Walks the arguments once; an option with a value moves n on by one more. The options that take
// text test for a value in their condition, so "--program" as the last argument falls through to
// the final branch and is refused.
bool ParseOptions(int argc, char** argv, SOptions& options) {
    for (int n = 1; n < argc; ++n) {
        const std::string strArg = argv[n];
        const bool bHasValue = n + 1 < argc;
        // Shared by the int and size_t options; the target's own type decides the cast. Text after
        // the digits, as in "9x", and negative numbers are refused. It moves n itself, so it must
        // be called only once per option.
        auto number = [&](auto& target) {
            if (!bHasValue) {
                return false;
            }
            char* pEnd = nullptr;
            const long long nValue = std::strtoll(argv[++n], &pEnd, 10);
            if (*pEnd != '\0' || nValue < 0) {
                return false;
            }
            target = static_cast<std::remove_reference_t<decltype(target)>>(nValue);
            return true;
        };
        bool bOk = true;
        if (strArg == "--program" && bHasValue) {
            options.strProgram = argv[++n];
        } else if (strArg == "--bare" && bHasValue) {
            options.strBare = argv[++n];
        } else if (strArg == "--bare-arg" && bHasValue) {
            options.bareArgs.push_back(argv[++n]);
        } else if (strArg == "--peer" && bHasValue) {
            options.peers.push_back(argv[++n]);
        } else if (strArg == "--cli" && bHasValue) {
            options.strCli = argv[++n];
        } else if (strArg == "--runs") {
            bOk = number(options.nRuns);
        } else if (strArg == "--warmup") {
            bOk = number(options.nWarmup);
        } else if (strArg == "--gap-ms") {
            bOk = number(options.nGapMs);
        } else if (strArg == "--clicks") {
            bOk = number(options.nClicks);
        } else if (strArg == "--paste-runs") {
            bOk = number(options.nPasteRuns);
        } else if (strArg == "--paste-bytes") {
            bOk = number(options.nPasteBytes);
        } else {
            bOk = false;
        }
        if (!bOk) {
            // strArg was copied before n moved on, so the message names the option even when its
            // value was the problem.
            std::fprintf(stderr, "hexsmith-startup-bench: bad argument \"%s\"\n%s", strArg.c_str(),
                         USAGE);
            return false;
        }
    }
    // At least one counted run is required because the report takes the minimum and maximum of
    // each list, which an empty list does not have. The warm-up count may be 0.
    if (options.strProgram.empty() || options.strBare.empty() || options.nRuns < 1) {
        std::fputs(USAGE, stderr);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SOptions options;
    // Handled here because ParseOptions does not know --help and would refuse it. Help goes to
    // standard output with status 0, while a bad command line ends with 2 and a failed measurement
    // with 1.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    const char* pszError = nullptr;
    CXSession x;
    if (!x.Open(pszError)) {
        std::fprintf(stderr, "hexsmith-startup-bench: %s\n", pszError);
        return 1;
    }
    // Settings, runtime folder and scratch files of the bench, away from the user's own.
    char szTemplate[] = "/tmp/hexsmith-startup.XXXXXX";
    // mkdtemp writes the chosen name over the X characters in place, so the template has to be a
    // writable array.
    if (mkdtemp(szTemplate) == nullptr) {
        std::perror("hexsmith-startup-bench: mkdtemp");
        return 1;
    }
    g_pathConfig = szTemplate;
    const std::string strHome = (g_pathConfig / "home").string();
    // Set in the bench's own environment before any child is started, so that the programs, the
    // CLI and xclip inherit it.
    setenv("HOME", strHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (strHome + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (strHome + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (strHome + "/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (strHome + "/.local/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", szTemplate, 1);

    struct SProgram {
        std::string strName;
        std::vector<std::string> args;
        std::vector<SStartRun> runs;
        std::string strSettings;  // the settings file it starts with; none when empty
    };
    std::vector<std::string> bare{options.strBare};
    bare.insert(bare.end(), options.bareArgs.begin(), options.bareArgs.end());
    // The order matters: the tables further down take index 0 as the program under test and
    // compare the others with it. Peers follow the bare window, and the entry with the bit panel
    // comes last.
    std::vector<SProgram> programs{{"hexsmith", {options.strProgram}, {}, {}},
                                   {"bare Qt window", bare, {}, {}}};
    for (const std::string& strPeer : options.peers) {
        programs.push_back({std::filesystem::path(strPeer).filename().string(), {strPeer}, {}, {}});
    }
    // The same program with the bit panel shown from the start: what the panel costs.
    const std::size_t nPanelProgram = programs.size();
    programs.push_back(
        {"hexsmith, bit panel shown", {options.strProgram}, {}, "[BitPanel]\nShown=1\n"});
    const std::string strLoadBefore = LoadAverage();
    const milliseconds gap(options.nGapMs);
    int nRetries = 0;
    for (int nRound = 0; nRound < options.nWarmup + options.nRuns; ++nRound) {
        // Each program once a round, the order turning, so none always follows the same one.
        for (std::size_t nSide = 0; nSide < programs.size(); ++nSide) {
            // With four programs, round 0 runs 0, 1, 2, 3 and round 1 runs 1, 2, 3, 0.
            SProgram& program =
                programs[(static_cast<std::size_t>(nRound) + nSide) % programs.size()];
            std::optional<SStartRun> run;
            // Another program of the same user can take a start over (a single-instance
            // guard); such a start shows no window and is tried again.
            for (int nTry = 0; nTry < 3 && !run; ++nTry) {
                run = MeasureStart(x, program.args, options.nSettleMs, program.strSettings);
                // Counts failed attempts, not programs: a start that succeeds at the third try
                // adds 2. The pause after a failure is the same gap as between ordinary starts.
                nRetries += run ? 0 : 1;
                if (!run) {
                    x.Drain(gap);
                }
            }
            if (!run) {
                std::fprintf(stderr, "hexsmith-startup-bench: %s showed no window with content\n",
                             program.strName.c_str());
                return 1;
            }
            // Warm-up rounds are measured in full but not stored; they fill the file caches. With
            // the defaults rounds 0 and 1 are dropped and rounds 2 to 10 give the 9 runs.
            if (nRound >= options.nWarmup) {
                program.runs.push_back(*run);
            }
            x.Drain(gap);
        }
    }

    // The field is a small accessor function, so one helper serves times, memory and drawing
    // counts alike. The result keeps the order of the rounds.
    auto values = [](const std::vector<SStartRun>& runs, auto field) {
        std::vector<double> list;
        for (const SStartRun& run : runs) {
            list.push_back(static_cast<double>(field(run)));
        }
        return list;
    };
    // The list must not be empty, since the results of min_element and max_element are
    // dereferenced. The scale divides all three figures: memory in KiB with 1024 prints in MiB, so
    // 51200 shows as 50.0 MiB.
    auto spread = [](const std::vector<double>& list, double dScale, const char* pszUnit) {
        char sz[96];
        std::snprintf(sz, sizeof sz, "%.1f%s (%.1f-%.1f)", Median(list) / dScale, pszUnit,
                      *std::min_element(list.begin(), list.end()) / dScale,
                      *std::max_element(list.begin(), list.end()) / dScale);
        return std::string(sz);
    };
    const auto mapped = [](const SStartRun& r) { return r.dMapMs; };
    const auto painted = [](const SStartRun& r) { return r.dPaintMs; };
    const auto content = [](const SStartRun& r) { return r.dContentMs; };
    const auto rss = [](const SStartRun& r) { return r.nRssKib; };
    const auto pss = [](const SStartRun& r) { return r.nPssKib; };
    std::printf(
        "Start-up: %d rounds after %d warm-up rounds, each program once a round in turn, "
        "%d ms apart; load average %s before, %s after; %d start(s) tried again.\n"
        "Times from exec, median (min-max). First damage: the first drawing into the "
        "window; first content: the first drawing after which the window reads back "
        "with more than one colour.\n\n",
        options.nRuns, options.nWarmup, options.nGapMs, strLoadBefore.c_str(),
        LoadAverage().c_str(), nRetries);
    std::printf(
        "| program | window mapped | first damage | first content | VmRSS | PSS | "
        "drawings after the content (whole window) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const SProgram& program : programs) {
        const auto& runs = program.runs;
        std::printf("| %s | %s | %s | %s | %s | %s | %.0f (%.0f) |\n", program.strName.c_str(),
                    spread(values(runs, mapped), 1, " ms").c_str(),
                    spread(values(runs, painted), 1, " ms").c_str(),
                    spread(values(runs, content), 1, " ms").c_str(),
                    spread(values(runs, rss), 1024, " MiB").c_str(),
                    spread(values(runs, pss), 1024, " MiB").c_str(),
                    Median(values(runs, [](const SStartRun& r) { return r.nLater; })),
                    Median(values(runs, [](const SStartRun& r) { return r.nLaterWhole; })));
    }
    std::printf(
        "\n| hexsmith against | first content: ratio of medians | round by round | "
        "first damage: ratio of medians | round by round | VmRSS difference |\n"
        "|---|---:|---:|---:|---:|---:|\n");
    for (std::size_t n = 1; n < programs.size(); ++n) {
        // This entry is the same program with other settings, so it gets a line of its own below
        // the table instead of a row.
        if (n == nPanelProgram) {
            continue;
        }
        // Gives two views of one figure: the ratio of the medians, and the median of the ratios
        // within each round, which cancels load that both programs met. Times 100, 120, 90 against
        // 200, 150, 180 give 100 / 180 = 0.56 for the first and 0.50 for the second. Below 1 means
        // hexsmith needed less time.
        const auto ratios = [&](auto field) {
            const auto mine = values(programs[0].runs, field);
            const auto theirs = values(programs[n].runs, field);
            std::vector<double> list;
            // Index k is the same round in both lists, because each program adds exactly one run
            // per counted round.
            for (std::size_t k = 0; k < mine.size() && k < theirs.size(); ++k) {
                list.push_back(mine[k] / theirs[k]);
            }
            char sz[128];
            std::snprintf(sz, sizeof sz, "**%.2f** | %.2f (%.2f-%.2f)",
                          Median(mine) / Median(theirs), Median(list),
                          *std::min_element(list.begin(), list.end()),
                          *std::max_element(list.begin(), list.end()));
            return std::string(sz);
        };
        // Each string from ratios already contains a column separator, so these four values fill
        // the six columns of the header.
        std::printf(
            "| %s | %s | %s | %+.1f MiB |\n", programs[n].strName.c_str(), ratios(content).c_str(),
            ratios(painted).c_str(),
            (Median(values(programs[0].runs, rss)) - Median(values(programs[n].runs, rss))) /
                1024.0);
    }
    const std::vector<double> hidden = values(programs[0].runs, rss);
    const std::vector<double> shown = values(programs[nPanelProgram].runs, rss);
    std::printf(
        "\nBit panel shown from the start: VmRSS %+.2f MiB over hexsmith with it hidden "
        "(medians; target at most +1 MiB), first content %.2fx.\n",
        (Median(shown) - Median(hidden)) / 1024.0,
        Median(values(programs[nPanelProgram].runs, content)) /
            Median(values(programs[0].runs, content)));
    std::printf(
        "\nTargets: first content at most 0.90x the bare Qt window and at most 0.40x "
        "speedcrunch; VmRSS at most +4 MiB over the bare Qt window.\n\n");
    // Output to a file or pipe is held in a buffer; flushing puts the start-up tables out before
    // the slower click and paste parts begin.
    std::fflush(stdout);

    std::string strError;
    if (options.nClicks > 0) {
        x.Drain(gap);
        const std::vector<double> clicks = MeasureClicks(x, options, strError);
        // Leaving here also keeps the minimum and maximum below from being taken of an empty list.
        if (clicks.empty()) {
            std::fprintf(stderr, "hexsmith-startup-bench: %s\n", strError.c_str());
            return 1;
        }
        std::printf(
            "Click on a digit button (release) to the refreshed displays, %zu clicks: median "
            "**%.2f ms**, "
            "min %.2f ms, max %.2f ms.\n\n",
            clicks.size(), Median(clicks), *std::min_element(clicks.begin(), clicks.end()),
            *std::max_element(clicks.begin(), clicks.end()));
        std::fflush(stdout);
    }
    if (options.nPasteRuns > 0) {
        x.Drain(gap);
        const SPasteResult paste = MeasurePaste(x, options, strError);
        // Only a measurement without a single time counts as failed; if a later run breaks off,
        // the report uses the times gathered before it.
        if (paste.timesMs.empty()) {
            std::fprintf(stderr, "hexsmith-startup-bench: %s\n", strError.c_str());
            return 1;
        }
        std::printf(
            "Paste of %zu bytes (Ctrl+V to the refreshed displays), %zu runs: median **%.0f ms** "
            "(target at most 2000 ms).\n",
            options.nPasteBytes, paste.timesMs.size(), Median(paste.timesMs));
        // Tested first because bIdentical is also true when no comparison took place.
        if (options.strCli.empty()) {
            std::printf("Displays not compared (no --cli given).\n");
        } else if (paste.bIdentical) {
            std::printf(
                "The four displays after the paste (hex \"%s\") equal those of a "
                "character-by-character replay of the same text in hexsmith-cli.\n",
                paste.strHex.c_str());
        } else {
            std::printf("MISMATCH with the character-by-character replay: %s\n",
                        paste.strMismatch.c_str());
        }
    }
    std::error_code ec;
    // Takes the home folder, the paste text and the replay script with it. The error_code overload
    // keeps a failed removal from throwing after the report is printed.
    std::filesystem::remove_all(g_pathConfig, ec);
    return 0;
}
