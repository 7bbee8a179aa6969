// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Calculator.h"

// How Copy as Literal writes the number in a radix.
enum class ELiteralForm {
    Digits,         // the prefix, then the digits of the radix
    SignedDecimal,  // decimal digits, with a minus sign when signed mode makes it negative
    CString,        // a C string literal of the bytes within the width, high byte first
    COctal,         // C's octal: a leading 0 before the digits, and 0 alone for zero
};

// One entry radix as the engine sees it. The form's side of each radix (its display, its
// View item, its texts) is RADIX_RESOURCES in res/, row for row in the same order.
struct SRadix {
    std::uint64_t nRadix;
    std::string CCalculator::*pstrText;  // the display text RenderDisplay writes
    std::size_t nDigits;                 // digits 0 to nDigits - 1 are enabled in this radix
    bool bPickList;                      // the ASCII pick list is enabled in this radix
    ELiteralForm eLiteral;
    std::string_view strLiteralPrefix;
    std::string_view strName;  // the display's name where programs read it ("Binary")
    std::string_view strKey;   // its short key ("bin")
};

inline constexpr std::array<SRadix, 5> RADICES{{
    {2, &CCalculator::m_strBin, 2, true, ELiteralForm::Digits, "0b", "Binary", "bin"},
    {10, &CCalculator::m_strDec, 10, false, ELiteralForm::SignedDecimal, "", "Decimal", "dec"},
    {16, &CCalculator::m_strHex, 16, true, ELiteralForm::Digits, "0x", "Hex", "hex"},
    {256, &CCalculator::m_strAscii, 0, true, ELiteralForm::CString, "", "ASCII", "ascii"},
    // The pick list enters a code as eight bits, whole in every radix of two's powers.
    {8, &CCalculator::m_strOct, 8, true, ELiteralForm::COctal, "0", "Octal", "oct"},
}};

// A radix outside the table becomes this one at the next refresh.
inline constexpr std::uint64_t FORCED_RADIX = 256;

// Null for a value that is no entry radix.
constexpr const SRadix* FindRadix(std::uint64_t nRadix) {
    for (const SRadix& radix : RADICES) {
        if (radix.nRadix == nRadix) {
            return &radix;
        }
    }
    return nullptr;
}
