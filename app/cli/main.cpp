// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "CliNumber.h"
#include "CliOptions.h"
#include "CliScript.h"
#include "StateReport.h"
#include "app/common/StandardOptions.h"
#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/HexsmithApp.h"

namespace {

constexpr int EXIT_USAGE = 2;
// The state could not be written: the caller must not take the output for the answer.
constexpr int EXIT_OUTPUT_FAILED = 1;
constexpr const char* PROGRAM = "hexsmith-cli";
// A script is read whole before it runs: an endless input (a device, a pipe that never closes)
// ends in an error at this length instead of taking all memory.
constexpr std::size_t MAX_SCRIPT_BYTES = std::size_t{64} << 20;

// stdio throughout, no streams: the streams' set-up at start (the standard streams and their
// locale) was a noticeable part of a run.
void Complain(const std::string& strMessage) {
    const std::string strLine = std::string(PROGRAM) + ": " + strMessage + "\n";
    static_cast<void>(std::fwrite(strLine.data(), 1, strLine.size(), stderr));
}

int UsageError(const std::string& strMessage) {
    Complain(strMessage + "\nTry '" + PROGRAM + " --help' for more information.");
    return EXIT_USAGE;
}

int InputError(const std::string& strMessage) {
    Complain(strMessage);
    return EXIT_USAGE;
}

// False when standard output did not take all of it.
bool WriteOut(std::string_view strText) {
    // fwrite may only fill the buffer, so a full disk can first show in the flush; both must
    // succeed.
    return std::fwrite(strText.data(), 1, strText.size(), stdout) == strText.size() &&
           std::fflush(stdout) == 0;
}

// The whole input, whatever its length and bytes; nothing when it cannot be read. stdio
// rather than streams: a stream reading a directory or a failing device just looks empty.
std::optional<std::string> ReadAll(const std::string& strPath, std::string& strError) {
    const bool bStdin = strPath == "-";
    const std::string strWhat = bStdin ? std::string("the script from standard input")
                                       : "the script file \"" + ShownText(strPath) + "\"";
    std::FILE* pFile = bStdin ? stdin : std::fopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        strError = "cannot open " + strWhat + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string strText;
    std::array<char, 65536> buffer{};
    std::size_t nRead = 0;
    bool bTooLong = false;
    while (!bTooLong && (nRead = std::fread(buffer.data(), 1, buffer.size(), pFile)) > 0) {
        bTooLong = nRead > MAX_SCRIPT_BYTES - strText.size();
        if (!bTooLong) strText.append(buffer.data(), nRead);
    }
    const bool bFailed = std::ferror(pFile) != 0;
    const int nError = errno;
    if (!bStdin) static_cast<void>(std::fclose(pFile));
    if (bTooLong) {
        strError = "cannot read " + strWhat + ": it is longer than " +
                   std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB";
        return std::nullopt;
    }
    if (bFailed) {
        strError = "cannot read " + strWhat + ": " + std::strerror(nError);
        return std::nullopt;
    }
    return strText;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string strError;
    std::optional<SCliOptions> parsed =
        ParseCliOptions(std::vector<std::string>(argv, argv + argc), strError);
    if (!parsed) return UsageError(strError);
    SCliOptions& options = *parsed;
    if (options.bHelp || options.bVersion) {
        const std::string strText =
            options.bHelp ? CliHelpText() : VersionText(PROGRAM, HEXSMITH_VERSION);
        if (WriteOut(strText)) return 0;
        Complain(std::string("cannot write the ") + (options.bHelp ? "help" : "version") +
                 " to standard output");
        return EXIT_OUTPUT_FAILED;
    }

    CHeadlessPlatform platform(PROGRAM);
    // The settings live only as long as this run: what the form writes back at exit is lost.
    platform.MemoryStore().SetThrowaway(true);
    // The options stand where stored settings would be, so they take the same path in.
    const auto preset = [&](const char* pszName, std::uint32_t nValue) {
        platform.MemoryStore().Preset({REGISTRY_KEY, PROGRAM, SETTINGS_SECTION, pszName}, nValue);
    };
    for (const auto& [pValue, pszOption, pszName] :
         {std::tuple{&options.width, "width", "NumBits"},
          std::tuple{&options.radix, "radix", "Radix"}}) {
        if (!*pValue) continue;
        const std::optional<std::uint32_t> nValue = ParseUnsigned32(ShownText(**pValue));
        if (!nValue)
            return UsageError(std::string("--") + pszOption + ": \"" + ShownText(**pValue) +
                              "\" is not a number of at most 32 bits (decimal or 0x-hexadecimal)");
        preset(pszName, *nValue);
    }
    if (options.bSigned) preset("Signed", 1);
    if (options.bBit7) preset("AscBit7", 1);

    std::string strScript;
    if (options.script) {
        std::optional<std::string> text = ReadAll(*options.script, strError);
        if (!text) return InputError(strError);
        strScript = std::move(*text);
    }
    const bool bJson = options.bJson;
    CStateReporter reporter(platform, theCalculator);
    bool bFirstPrint = true;
    bool bOutputFailed = false;
    std::function<void(bool)> print = [&](bool bExited) {
        const SCliState state = reporter.Capture(bExited);
        const std::string strText = bJson         ? FormatJson(state) + '\n'
                                    : bFirstPrint ? FormatHuman(state)
                                                  : '\n' + FormatHuman(state);
        bFirstPrint = false;
        // Once a write has failed the output is not the answer, whatever follows.
        bOutputFailed = !WriteOut(strText) || bOutputFailed;
    };
    CCliScript script(platform, [&] { print(false); });
    platform.SetEventDriver([&](CHeadlessPlatform&) { script.Run(options.texts, strScript); });

    const int nStatus = theApp.Run(platform, {});
    if (nStatus != 0) {
        Complain("the calculator could not start");
        return nStatus;
    }
    if (script.Failed()) {
        const std::string strSource = !options.script          ? std::string("script")
                                      : *options.script == "-" ? "standard input"
                                                               : ShownText(*options.script);
        Complain(strSource + ", " + script.Error());
        return EXIT_USAGE;
    }
    if (!script.LastCommandPrinted()) print(script.Exited());
    if (bOutputFailed) {
        Complain("cannot write the state to standard output");
        return EXIT_OUTPUT_FAILED;
    }
    return 0;
}
