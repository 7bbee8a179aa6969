// SPDX-License-Identifier: GPL-3.0-or-later
// The headless program as hexsmith-cli runs it: stored settings, one pasted text and a
// script, through the form, the engine and both printers.
//
// Input: a first line of up to four settings (NumBits Radix Signed AscBit7, each a number or
// "-" for a missing value), then the pasted text up to the first zero byte (UTF-8; anything
// else is taken as 16-bit units, so lone surrogates and zero units get in too), then the
// script.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/CliNumber.h"
#include "app/cli/CliScript.h"
#include "app/cli/StateReport.h"
#include "engine/Calculator.h"
#include "engine/FloatFormat.h"
#include "engine/Radix.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Utf16Text.h"
#include "shell/HexsmithApp.h"

namespace {

constexpr const char* PROGRAM = "hexsmith-cli";
constexpr std::array<const char*, 4> PRESET_NAMES{"NumBits", "Radix", "Signed", "AscBit7"};

[[noreturn]] void Broken(const char* pszWhat, std::string_view strDetail) {
    std::fprintf(stderr, "invariant broken: %s\n%.*s\n", pszWhat,
                 static_cast<int>(strDetail.size()), strDetail.data());
    std::abort();
}

bool IsValidUtf8(std::string_view str) {
    return Utf8ToUtf16(str).has_value();
}

std::vector<std::string_view> Words(std::string_view str) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < str.size()) {
        while (i < str.size() && str[i] == ' ') ++i;
        const std::size_t nStart = i;
        while (i < str.size() && str[i] != ' ') ++i;
        if (i > nStart) words.push_back(str.substr(nStart, i - nStart));
    }
    return words;
}

std::u16string PastedText(std::string_view strBytes) {
    if (std::optional<std::u16string> text = Utf8ToUtf16(strBytes)) return *text;
    std::u16string units;
    for (std::size_t i = 0; i + 1 < strBytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(strBytes[i]) |
                                              static_cast<unsigned char>(strBytes[i + 1]) << 8));
    return units;
}

void CheckPrinted(const SCliState& state) {
    const std::string strHuman = FormatHuman(state);
    const std::string strJson = FormatJson(state);
    if (!IsValidUtf8(strHuman)) Broken("the human printout is not UTF-8", strHuman);
    if (!IsValidUtf8(strJson)) Broken("the JSON printout is not UTF-8", strJson);
    if (strJson.size() < 2 || strJson.front() != '{' || strJson.back() != '}' ||
        strJson.find('\n') != std::string::npos)
        Broken("the JSON printout is not one object on one line", strJson);
    if (strHuman.empty() || strHuman.back() != '\n')
        Broken("the human printout does not end its last line", strHuman);
    // After every refresh the radix is one the form knows.
    if (FindRadix(state.nRadix) == nullptr) Broken("a printed radix the form cannot show", strJson);
    // A float text reads back as the number it was written for.
    for (const SCliFloat& f : state.floats) {
        const SFloatFormatDecl* pFormat = hexsmith::floats::FindFormat(f.strFormat);
        if (pFormat == nullptr) Broken("a float format without a name", strJson);
        const SFloatParse back = hexsmith::floats::Encode(pFormat->eFormat, f.strText);
        if (back.eError != FLOAT_ERROR_NONE ||
            hexsmith::floats::Decode(pFormat->eFormat, back.nBits).strText != f.strText)
            Broken("a float text that does not read back", strJson);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::string_view input(reinterpret_cast<const char*>(pData), nSize);
    const std::size_t nLineEnd = std::min(input.find('\n'), input.size());
    const std::string_view strPresets = input.substr(0, nLineEnd);
    const std::string_view strRest = input.substr(std::min(nLineEnd + 1, input.size()));
    const std::size_t nZero = std::min(strRest.find('\0'), strRest.size());
    const std::string_view strPaste = strRest.substr(0, nZero);
    const std::string_view strScript = strRest.substr(std::min(nZero + 1, strRest.size()));

    CHeadlessPlatform platform(PROGRAM);
    const std::vector<std::string_view> presets = Words(strPresets);
    for (std::size_t i = 0; i < presets.size() && i < PRESET_NAMES.size(); ++i) {
        if (const std::optional<std::uint32_t> nValue = ParseUnsigned32(presets[i]))
            platform.MemoryStore().Preset(
                {REGISTRY_KEY, PROGRAM, SETTINGS_SECTION, PRESET_NAMES[i]}, *nValue);
    }
    std::vector<std::u16string> pastes;
    if (!strPaste.empty()) pastes.push_back(PastedText(strPaste));

    CCalculator calc;
    CHexsmithApp app(calc);
    CStateReporter reporter(platform, calc);
    CCliScript script(platform, [&] { CheckPrinted(reporter.Capture(false)); });
    platform.SetEventDriver([&](CHeadlessPlatform&) { script.Run(pastes, strScript); });
    if (app.Run(platform, {}) != 0) Broken("the headless program did not start", input);
    if (script.Failed() && script.Error().rfind("line ", 0) != 0)
        Broken("a script error that does not name its line", script.Error());
    CheckPrinted(reporter.Capture(script.Exited()));
    return 0;
}
