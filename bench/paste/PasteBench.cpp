// SPDX-License-Identifier: GPL-3.0-or-later
// A long paste in the desktop program, timed in its own process: how long until the replay
// has ended, and the longest time the displays went without a repaint meanwhile. References
// measured in the same run: the same text pasted into the form on the in-memory window layer
// (what the replay itself costs) and into hexsmith-cli.
//   hexsmith-paste-bench [--bytes N] [--small-bytes N] [--rounds N] [--cli PATH]
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtPlatform.h"
#include "shell/HexsmithApp.h"
#include "shell/MainFrame.h"
#include "tests/ui/FormOnlyFrame.h"
#include "ui/HexsmithView.h"

namespace {

using CClock = std::chrono::steady_clock;

double Ms(CClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Digits, operators, one-step keys, "=" and characters the key map skips, and now and then
// a division by zero: its box comes once per paste, and the bench answers it at once. No line
// break, so that hexsmith-cli takes the same text on one script line.
std::u16string PasteText(std::size_t nChars) {
    static constexpr std::u16string_view ALPHABET =
        u"0123456789abcdefABCDEF0123456789+-*&|^~<>=/  xX\t";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, ALPHABET.size() - 1);
    std::u16string text(nChars, u' ');
    for (char16_t& ch : text) ch = ALPHABET[pick(random)];
    return text;
}

// Records when the displays are painted.
class CPaintClock final : public QObject {
  public:
    std::vector<CClock::time_point> paints;

  protected:
    bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint) paints.push_back(CClock::now());
        return false;
    }
};

struct SDesktopRun {
    double dTotalMs = 0;
    double dLongestGapMs = 0;  // between two repaints, from the start to the end of the paste
    std::size_t nPaints = 0;
    std::string strHex;
};

// One paste in the running program: from the Paste command until the replay has ended.
SDesktopRun PasteInDesktop(CQtPlatform& platform, const std::u16string& text) {
    SDesktopRun run;
    CQtFrameWindow* pFrame = platform.MainWindow();
    CHexsmithView* pView = theApp.GetMainFrame()->GetView();
    QGuiApplication::clipboard()->setText(
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    QCoreApplication::processEvents();
    CPaintClock clock;
    QWidget* pDisplay = pFrame->Form()->ControlWidget(IDC_HEX);
    pDisplay->installEventFilter(&clock);
    const CClock::time_point t0 = CClock::now();
    static_cast<void>(theApp.GetMainFrame()->OnCommand(ID_EDIT_PASTE));
    while (pView->IsPasting()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const CClock::time_point t1 = CClock::now();
    // The last texts reach the widgets from the loop once more.
    QCoreApplication::processEvents();
    pDisplay->removeEventFilter(&clock);
    run.dTotalMs = Ms(t1 - t0);
    CClock::time_point tLast = t0;
    for (const CClock::time_point t : clock.paints) {
        if (t > t1) break;
        run.dLongestGapMs = std::max(run.dLongestGapMs, Ms(t - tLast));
        tLast = t;
        ++run.nPaints;
    }
    run.dLongestGapMs = std::max(run.dLongestGapMs, Ms(t1 - tLast));
    run.strHex = pFrame->Form()->GetControlText(IDC_HEX);
    return run;
}

// The same paste into the form on the in-memory layer: the replay's own cost.
double PasteInHeadless(const std::u16string& text, std::string& strHex) {
    CCalculator calc;
    CHeadlessPlatform platform;
    CHexsmithView view(calc, platform);
    CFormOnlyFrame frameSink(view);
    platform.CreateFrameWindow(frameSink);
    platform.MainForm()->Paint();
    platform.HeadlessClipboard().SetText(text);
    const CClock::time_point t0 = CClock::now();
    platform.MainFrame()->Command(ID_EDIT_PASTE);
    const double dMs = Ms(CClock::now() - t0);
    strHex = platform.MainForm()->GetControlText(IDC_HEX);
    return dMs;
}

double PasteInCli(const std::string& strCli, const std::u16string& text, const QString& strDir) {
    const std::string strScript = (strDir + QStringLiteral("/paste.script")).toStdString();
    {
        std::ofstream script(strScript, std::ios::binary);
        std::string strLine = "clipboard ";
        for (const char16_t ch : text) strLine += static_cast<char>(ch);
        script << strLine << "\ncommand 57637\n";
    }
    const std::string strCommand = strCli + " --json --script " + strScript + " >/dev/null";
    const CClock::time_point t0 = CClock::now();
    const int nStatus = std::system(strCommand.c_str());
    const double dMs = Ms(CClock::now() - t0);
    return nStatus == 0 ? dMs : -1.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::size_t nBytes = 16u << 20;
    std::size_t nSmallBytes = 1u << 20;
    int nRounds = 5;
    std::string strCli = HEXSMITH_CLI_PATH;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string strArg = argv[i];
        if (strArg == "--bytes") nBytes = std::stoul(argv[i + 1]);
        if (strArg == "--small-bytes") nSmallBytes = std::stoul(argv[i + 1]);
        if (strArg == "--rounds") nRounds = std::stoi(argv[i + 1]);
        if (strArg == "--cli") strCli = argv[i + 1];
    }
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);

    const std::u16string text = PasteText(nBytes);
    const std::u16string small = PasteText(nSmallBytes);
    CQtPlatform platform;
    platform.SetProgramName("hexsmith-paste-bench-" + std::to_string(::getpid()));
    int nResult = 0;
    QTimer::singleShot(0, &app, [&] {
        // Answers the division box of each paste at once, as a user pressing Enter would.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [] {
            if (QWidget* pModal = QApplication::activeModalWidget()) pModal->close();
        });
        answer.start(1);

        std::printf("Paste of %zu characters:\n", text.size());
        std::string strHeadlessHex;
        const double dHeadless = PasteInHeadless(text, strHeadlessHex);
        const SDesktopRun big = PasteInDesktop(platform, text);
        const double dCli = strCli.empty() ? -1.0 : PasteInCli(strCli, text, dir.path());
        std::printf("  desktop program: %.0f ms to the end, %zu repaints, longest gap %.1f ms\n",
                    big.dTotalMs, big.nPaints, big.dLongestGapMs);
        std::printf("  form on the in-memory layer: %.0f ms\n", dHeadless);
        if (dCli >= 0) std::printf("  hexsmith-cli (whole process): %.0f ms\n", dCli);
        std::printf("  same displays as the in-memory form: %s\n",
                    big.strHex == strHeadlessHex ? "yes" : "NO");
        if (big.strHex != strHeadlessHex) nResult = 1;

        std::vector<double> desktop, headless, ratios;
        for (int nRound = 0; nRound < nRounds; ++nRound) {
            std::string strHex;
            headless.push_back(PasteInHeadless(small, strHex));
            desktop.push_back(PasteInDesktop(platform, small).dTotalMs);
            ratios.push_back(desktop.back() / headless.back());
        }
        std::printf("Paste of %zu characters, %d interleaved rounds (median):\n", small.size(),
                    nRounds);
        std::printf("  desktop program %.1f ms, in-memory form %.1f ms, ratio %.2f\n",
                    Median(desktop), Median(headless), Median(ratios));
        platform.CloseMainWindow();
    });
    const int nStatus = theApp.Run(platform, {});
    return nStatus != 0 ? nStatus : nResult;
}
