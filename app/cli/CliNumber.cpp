// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliNumber.h"

#include <charconv>
#include <limits>

namespace {

// Reads decimal and 0x-hexadecimal numbers from text, giving either a complete value or nothing.
// Both public parsers deal with the sign themselves, hand the rest to one 64-bit magnitude reader
// and then narrow the result to their own range. The last function walks the same syntax without
// computing a value, so its prefix rule must stay in step with the reader's.
std::optional<std::uint64_t> ParseMagnitude(std::string_view strText) {
    int nBase = 10;
    if (strText.size() > 2 && strText[0] == '0' && (strText[1] == 'x' || strText[1] == 'X')) {
        nBase = 16;
        strText.remove_prefix(2);
    }
    if (strText.empty()) return std::nullopt;
    std::uint64_t nValue = 0;
    const char* pEnd = strText.data() + strText.size();
    const auto [ptr, ec] = std::from_chars(strText.data(), pEnd, nValue, nBase);
    // "12a" stops at the 'a', so ptr falls short of pEnd and the text is refused. A lone "0x" is
    // too short for the prefix test, is read as decimal and stops at the 'x'.
    if (ec != std::errc() || ptr != pEnd) return std::nullopt;
    return nValue;
}

}  // namespace

std::optional<std::uint32_t> ParseUnsigned32(std::string_view strText) {
    // from_chars would take a sign for an unsigned type in no case, but be explicit.
    if (strText.empty() || strText[0] == '-' || strText[0] == '+') return std::nullopt;
    const std::optional<std::uint64_t> nValue = ParseMagnitude(strText);
    if (!nValue || *nValue > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(*nValue);
}

std::optional<int> ParseInt(std::string_view strText) {
    bool bNegative = false;
    if (!strText.empty() && strText[0] == '-') {
        bNegative = true;
        strText.remove_prefix(1);
    }
    if (strText.empty() || strText[0] == '+' || strText[0] == '-') return std::nullopt;
    const std::optional<std::uint64_t> nValue = ParseMagnitude(strText);
    constexpr auto MAX = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    // The negative side reaches one further: with a 32-bit int, "2147483648" is refused but
    // "-2147483648" passes.
    if (!nValue || *nValue > MAX + (bNegative ? 1 : 0)) return std::nullopt;
    // Negating in 64 bits keeps that lowest value from overflowing int before the cast.
    const auto nSigned = static_cast<std::int64_t>(*nValue);
    return static_cast<int>(bNegative ? -nSigned : nSigned);
}

bool IsNumberText(std::string_view strText) {
    if (!strText.empty() && strText[0] == '-') strText.remove_prefix(1);
    bool bHex = false;
    if (strText.size() > 2 && strText[0] == '0' && (strText[1] == 'x' || strText[1] == 'X')) {
        bHex = true;
        strText.remove_prefix(2);
    }
    if (strText.empty()) return false;
    for (const char ch : strText) {
        const bool bDigit = ch >= '0' && ch <= '9';
        const bool bHexLetter = (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        if (!bDigit && !(bHex && bHexLetter)) return false;
    }
    return true;
}
