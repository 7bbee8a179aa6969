// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenValue.h"

#include <string_view>

#include "engine/Radix.h"
#include "engine/Width.h"

namespace {

// Blanks and line breaks go first so the prefix can match at the front; the prefix goes before the
// zeros, or one starting with 0 would no longer match.
std::string DigitsOf(std::string_view strShown, std::string_view strPrefix) {
    std::string strDigits;
    for (const char c : strShown) {
        if (c != ' ' && c != '\r' && c != '\n') strDigits += c;
    }
    if (strDigits.starts_with(strPrefix)) strDigits.erase(0, strPrefix.size());
    const std::size_t nFirst = strDigits.find_first_not_of('0');
    // An all-zero text keeps its last digit: "0000" loses three and gives "0".
    strDigits.erase(0, nFirst == std::string::npos ? strDigits.size() - 1 : nFirst);
    return strDigits;
}

std::string CharactersOf(const CCalculator& calc) {
    const std::uint32_t nBits = hexsmith::width::Effective(calc.m_nBits);
    const std::uint64_t x = calc.m_nValue & hexsmith::width::LowMask(nBits);
    const std::uint32_t nMask = calc.m_bAsciiBit7 ? 0x7FU : 0xFFU;
    std::string strChars;
    // Rounds up to whole bytes, so 12 bits take two, and runs from the highest byte down to byte
    // 0.
    for (std::uint32_t nByte = (nBits + 7) / 8; nByte-- > 0;) {
        const auto b = static_cast<std::uint32_t>(x >> (8 * nByte)) & nMask;
        // Tested after masking, so a leading 0x80 is skipped under the 7-bit mask; byte 0 stays,
        // so zero gives "." and 0x410042 gives "A.B".
        if (strChars.empty() && b == 0 && nByte != 0) continue;
        strChars += b < 0x20 || b > 0x7E ? '.' : static_cast<char>(b);
    }
    return strChars;
}

}  // namespace

// Except in the character case this reads the display text, which must already match the value; an
// unknown radix gives an empty string.
std::string SpokenValue(const CCalculator& calc) {
    const SRadix* pRadix = FindRadix(calc.m_nRadix);
    if (pRadix == nullptr) return {};
    switch (pRadix->eLiteral) {
        case ELiteralForm::Digits:
            return DigitsOf(calc.*pRadix->pstrText, pRadix->strLiteralPrefix);
        case ELiteralForm::COctal:  // its literal's leading 0 is no part of the display
            return DigitsOf(calc.*pRadix->pstrText, {});
        case ELiteralForm::SignedDecimal:
            return calc.*pRadix->pstrText;
        case ELiteralForm::CString:
            return CharactersOf(calc);
    }
    return {};
}
