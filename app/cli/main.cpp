// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CliNumber.h"
#include "CliScript.h"
#include "StateReport.h"
#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/HexsmithApp.h"

namespace {

constexpr int EXIT_USAGE = 2;
// The state could not be written: the caller must not take the output for the answer.
constexpr int EXIT_OUTPUT_FAILED = 1;
constexpr const char* PROGRAM = "hexsmith-cli";

int UsageError(const std::string& strMessage) {
    std::cerr << PROGRAM << ": " << strMessage << "\n"
              << "Try '" << PROGRAM << " --help' for more information.\n";
    return EXIT_USAGE;
}

int InputError(const std::string& strMessage) {
    std::cerr << PROGRAM << ": " << strMessage << "\n";
    return EXIT_USAGE;
}

std::string ToStd(const QString& str) {
    return str.toStdString();
}

// The whole input, whatever its length and bytes; nothing when it cannot be read. stdio
// rather than streams: a stream reading a directory or a failing device just looks empty.
std::optional<std::string> ReadAll(const std::string& strPath, std::string& strError) {
    const bool bStdin = strPath == "-";
    const std::string strWhat = bStdin ? std::string("the script from standard input")
                                       : "the script file \"" + strPath + "\"";
    std::FILE* pFile = bStdin ? stdin : std::fopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        strError = "cannot open " + strWhat + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string strText;
    std::array<char, 65536> buffer{};
    std::size_t nRead = 0;
    while ((nRead = std::fread(buffer.data(), 1, buffer.size(), pFile)) > 0)
        strText.append(buffer.data(), nRead);
    const bool bFailed = std::ferror(pFile) != 0;
    const int nError = errno;
    if (!bStdin) static_cast<void>(std::fclose(pFile));
    if (bFailed) {
        strError = "cannot read " + strWhat + ": " + std::strerror(nError);
        return std::nullopt;
    }
    return strText;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(PROGRAM));
    QCoreApplication::setApplicationVersion(QStringLiteral(HEXSMITH_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Hexsmith, the programmer's integer calculator, without a window.\n"
        "Each TEXT is pasted as typed keys; then the script runs; then the state is printed."));
    const QCommandLineOption widthOption(QStringLiteral("width"),
                                         QStringLiteral("Start at width <N> (8, 16, 32, 64)."),
                                         QStringLiteral("N"));
    const QCommandLineOption radixOption(
        QStringLiteral("radix"), QStringLiteral("Start with entry radix <N> (2, 10, 16, 256)."),
        QStringLiteral("N"));
    const QCommandLineOption signedOption(QStringLiteral("signed"),
                                          QStringLiteral("Start in signed mode."));
    const QCommandLineOption bit7Option(QStringLiteral("bit7"),
                                        QStringLiteral("Start in ASCII bit-7 mode."));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print each state as one JSON line."));
    const QCommandLineOption scriptOption(
        QStringLiteral("script"),
        QStringLiteral("Run the commands of <FILE> (- for standard input), one a line."),
        QStringLiteral("FILE"));
    parser.addOptions(
        {widthOption, radixOption, signedOption, bit7Option, jsonOption, scriptOption});
    // Our own help option: Qt's would also offer --help-all, which lists Qt's own options.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("TEXT"),
                                 QStringLiteral("Text pasted into the calculator, e.g. FF+1="),
                                 QStringLiteral("[TEXT ...]"));
    if (!parser.parse(QCoreApplication::arguments())) return UsageError(ToStd(parser.errorText()));
    if (parser.isSet(helpOption)) {
        const QByteArray text = parser.helpText().toUtf8();
        const bool bWritten =
            std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout) ==
            static_cast<std::size_t>(text.size());
        return bWritten && std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (parser.isSet(versionOption)) parser.showVersion();

    CHeadlessPlatform platform(PROGRAM);
    // The options stand where stored settings would be, so they take the same path in.
    const auto preset = [&](const QCommandLineOption& option, const char* pszName,
                            std::optional<std::uint32_t> nFlag) -> bool {
        if (!parser.isSet(option)) return true;
        std::optional<std::uint32_t> nValue = nFlag;
        if (!nValue) {
            nValue = ParseUnsigned32(ToStd(parser.value(option)));
            if (!nValue) return false;
        }
        platform.MemoryStore().Preset({REGISTRY_KEY, PROGRAM, SETTINGS_SECTION, pszName}, *nValue);
        return true;
    };
    for (const auto& [pOption, pszName] :
         {std::pair{&widthOption, "NumBits"}, std::pair{&radixOption, "Radix"}}) {
        if (!preset(*pOption, pszName, std::nullopt))
            return UsageError("--" + ToStd(pOption->names().front()) + ": \"" +
                              ToStd(parser.value(*pOption)) +
                              "\" is not a number of at most 32 bits (decimal or 0x-hexadecimal)");
    }
    preset(signedOption, "Signed", 1);
    preset(bit7Option, "AscBit7", 1);

    std::string strScript;
    if (parser.isSet(scriptOption)) {
        std::string strError;
        std::optional<std::string> text = ReadAll(ToStd(parser.value(scriptOption)), strError);
        if (!text) return InputError(strError);
        strScript = std::move(*text);
    }
    std::vector<std::u16string> pastes;
    for (const QString& text : parser.positionalArguments())
        pastes.push_back(text.toStdU16String());

    const bool bJson = parser.isSet(jsonOption);
    CStateReporter reporter(platform, theCalculator);
    bool bFirstPrint = true;
    std::function<void(bool)> print = [&](bool bExited) {
        const SCliState state = reporter.Capture(bExited);
        if (bJson) {
            std::cout << FormatJson(state) << '\n';
        } else {
            if (!bFirstPrint) std::cout << '\n';
            std::cout << FormatHuman(state);
        }
        bFirstPrint = false;
        std::cout.flush();
    };
    CCliScript script(platform, [&] { print(false); });
    platform.SetEventDriver([&](CHeadlessPlatform&) { script.Run(pastes, strScript); });

    const int nStatus = theApp.Run(platform, {});
    if (nStatus != 0) {
        std::cerr << PROGRAM << ": the calculator could not start\n";
        return nStatus;
    }
    if (script.Failed()) {
        const std::string strSource = !parser.isSet(scriptOption) ? std::string("script")
                                      : parser.value(scriptOption) == "-"
                                          ? "standard input"
                                          : ToStd(parser.value(scriptOption));
        std::cerr << PROGRAM << ": " << strSource << ", " << script.Error() << '\n';
        return EXIT_USAGE;
    }
    if (!script.LastCommandPrinted()) print(script.Exited());
    if (!std::cout) {
        std::cerr << PROGRAM << ": cannot write the state to standard output\n";
        return EXIT_OUTPUT_FAILED;
    }
    return 0;
}
