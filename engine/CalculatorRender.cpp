// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/Calculator.h"
#include "engine/Radix.h"
#include "engine/Width.h"

namespace {

// Longest texts the renderer writes: the capacity kept so a refresh never allocates.
constexpr std::size_t MAX_DEC_CHARS = 20;    // "-9223372036854775808", "18446744073709551615"
constexpr std::size_t MAX_HEX_CHARS = 22;    // "0x " + 16 digits + 3 blanks
constexpr std::size_t MAX_BIN_CHARS = 80;    // 64 digits + 14 blanks + "\r\n"
constexpr std::size_t MAX_ASCII_CHARS = 19;  // 8 characters, each up to "&&", + 3 blanks
constexpr std::size_t MAX_OCT_CHARS = 29;    // 22 digits + 7 blanks

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

constexpr std::array<std::array<char, 4>, 16> NYBBLE_BITS = [] {
    std::array<std::array<char, 4>, 16> bits{};
    for (std::size_t n = 0; n < 16; ++n) {
        for (std::size_t i = 0; i < 4; ++i) {
            bits[n][i] = ((n >> (3 - i)) & 1U) != 0 ? '1' : '0';
        }
    }
    return bits;
}();

constexpr std::array<std::array<char, 2>, 100> DIGIT_PAIRS = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    }
    return pairs;
}();

constexpr std::array<std::uint64_t, 20> POWERS_OF_10 = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

constexpr std::array<bool, 16> FirstDigits(std::size_t nCount) {
    std::array<bool, 16> bDigits{};
    for (std::size_t d = 0; d < nCount; ++d) {
        bDigits[d] = true;
    }
    return bDigits;
}

// The digits each radix of the table enables, row for row.
constexpr auto RADIX_DIGITS = [] {
    std::array<std::array<bool, 16>, RADICES.size()> digits{};
    for (std::size_t i = 0; i < RADICES.size(); ++i) {
        digits[i] = FirstDigits(RADICES[i].nDigits);
    }
    return digits;
}();

// The one refresh that repairs a radix outside the table enables every digit.
constexpr std::array<bool, 16> FORCED_DIGITS = FirstDigits(16);
constexpr bool FORCED_PICK_LIST = true;

inline void Reserve(std::string& str, std::size_t nChars) {
    if (str.capacity() < nChars) {
        str.reserve(nChars);
    }
}

// The texts are written straight into the strings, sized first. Cutting is inline; growing
// within the reserved room is too, and only when a text grows is the room checked (the
// fields are public: one may have been replaced by a string with less room), so a refresh
// does not allocate.
inline char* Prepare(std::string& str, std::size_t nChars, std::size_t nMaxChars) {
    if (str.size() > nChars) {
        str.erase(nChars);
    } else if (str.size() < nChars) {
        Reserve(str, nMaxChars);
        do {
            str.push_back(' ');
        } while (str.size() < nChars);
    }
    return str.data();
}

// True when the width is 8 or 16, given as a constant.
template <class TBits>
constexpr bool IS_NARROW_WIDTH = false;
template <std::uint32_t N>
constexpr bool IS_NARROW_WIDTH<std::integral_constant<std::uint32_t, N>> = N <= 16;

template <class TBits>
std::size_t DecimalDigits(std::uint64_t v) {
    if constexpr (IS_NARROW_WIDTH<TBits>) {
        // At 8 and 16 bits the value is already cut to the width: at most five digits.
        // No early exit: the compares add up without a branch to mispredict.
        std::size_t nDigits = 1;
        for (std::size_t n = 1; n < 5; ++n) {
            nDigits += v >= POWERS_OF_10[n] ? 1U : 0U;
        }
        return nDigits;
    } else {
        // 1233 / 4096 is just above log10(2): a first guess from the bit count, then one
        // compare.
        const auto nGuess = static_cast<std::size_t>((std::bit_width(v | 1) * 1233) >> 12);
        return nGuess + ((v | 1) >= POWERS_OF_10[nGuess] ? 1 : 0);
    }
}

void WriteDigits(char* pEnd, std::uint64_t v) {
    while (v >= 100) {
        pEnd -= 2;
        std::memcpy(pEnd, DIGIT_PAIRS[v % 100].data(), 2);
        v /= 100;
    }
    if (v >= 10) {
        std::memcpy(pEnd - 2, DIGIT_PAIRS[v].data(), 2);
    } else {
        pEnd[-1] = static_cast<char>('0' + v);
    }
}

template <class TBits>
void RenderDecimal(std::string& str, std::uint64_t v, TBits nBits, bool bSigned) {
    bool bNegative = false;
    if (bSigned) {
        // Sign bit W-1 for every width 1..64; the bits above the width play no part.
        const std::uint32_t nUnused = 64 - nBits;
        const auto n = static_cast<std::int64_t>(v << nUnused) >> nUnused;
        bNegative = n < 0;
        v = bNegative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    }
    const std::size_t nDigits = DecimalDigits<TBits>(v);
    const std::size_t nChars = nDigits + (bNegative ? 1 : 0);
    char* p = Prepare(str, nChars, MAX_DEC_CHARS);
    if (bNegative) {
        *p = '-';
    }
    WriteDigits(p + nChars, v);
}

// Widths that are not a multiple of 4 get a short leading digit: the groups of four digits
// still count from the left, as the texts of the other widths do.
template <class TBits>
void RenderHex(std::string& str, std::uint64_t v, TBits nBits) {
    const std::uint64_t x = v & hexsmith::width::LowMask(nBits);
    const std::uint32_t nDigits = (nBits + 3) / 4;
    char* p = Prepare(str, 3 + nDigits + (nDigits - 1) / 4, MAX_HEX_CHARS);
    *p++ = '0';
    *p++ = 'x';
    *p++ = ' ';
    for (std::uint32_t k = 0; k < nDigits; ++k) {
        if (k != 0 && k % 4 == 0) {
            *p++ = ' ';
        }
        *p++ = HEX_DIGITS[(x >> (4 * (nDigits - 1 - k))) & 0xFU];
    }
}

// Every digit of the width, in groups of three counted from the right: nine bits a group.
template <class TBits>
void RenderOctal(std::string& str, std::uint64_t v, TBits nBits) {
    const std::uint64_t x = v & hexsmith::width::LowMask(nBits);
    const std::uint32_t nDigits = (nBits + 2) / 3;
    char* p = Prepare(str, nDigits + (nDigits - 1) / 3, MAX_OCT_CHARS);
    for (std::uint32_t k = nDigits; k-- > 0;) {
        *p++ = static_cast<char>('0' + ((x >> (3 * k)) & 7U));
        if (k != 0 && k % 3 == 0) {
            *p++ = ' ';
        }
    }
}

template <class TBits>
void RenderBinary(std::string& str, std::uint64_t v, TBits nBits) {
    // A blank before every group of four but the first, two characters at each line break.
    char* p = Prepare(str, nBits + (nBits - 1) / 4 + (nBits - 1) / 32, MAX_BIN_CHARS);
    const auto separate = [&p](std::uint32_t i) {
        if (i % 32 == 0) {
            *p++ = '\r';
            *p++ = '\n';
        } else {
            *p++ = ' ';
        }
    };
    std::uint32_t i = 0;
    for (; i + 4 <= nBits; i += 4) {
        if (i != 0) {
            separate(i);
        }
        std::memcpy(p, NYBBLE_BITS[(v >> (nBits - 4 - i)) & 0xFU].data(), 4);
        p += 4;
    }
    if (i < nBits) {
        // The last group of a width that is not a multiple of 4 is short.
        if (i != 0) {
            separate(i);
        }
        for (; i < nBits; ++i) {
            *p++ = ((v >> (nBits - 1 - i)) & 1U) != 0 ? '1' : '0';
        }
    }
}

// As in the hexadecimal text, a width that is not a multiple of 8 gets a short leading byte.
template <class TBits>
void RenderAscii(std::string& str, std::uint64_t v, TBits nBits, bool bAsciiBit7) {
    const std::uint64_t x = v & hexsmith::width::LowMask(nBits);
    const std::uint32_t nChars = (nBits + 7) / 8;
    const std::uint32_t nMask = bAsciiBit7 ? 0x7FU : 0xFFU;
    const auto byteAt = [&](std::uint32_t j) {
        return static_cast<std::uint32_t>(x >> (8 * (nChars - 1 - j))) & nMask;
    };
    std::size_t nLength = nChars + (nChars - 1) / 2;
    for (std::uint32_t j = 0; j < nChars; ++j) {
        nLength += byteAt(j) == '&' ? 1U : 0U;
    }
    char* p = Prepare(str, nLength, MAX_ASCII_CHARS);
    for (std::uint32_t j = 0; j < nChars; ++j) {
        if (j != 0 && j % 2 == 0) {
            *p++ = ' ';
        }
        const std::uint32_t b = byteAt(j);
        if (b < 0x20 || b > 0x7E) {
            *p++ = '.';
        } else if (b == '&') {
            *p++ = '&';
            *p++ = '&';
        } else {
            *p++ = static_cast<char>(b);
        }
    }
}

template <class TBits>
void RenderTexts(CCalculator& calc, TBits nBits) {
    RenderDecimal(calc.m_strDec, calc.m_nValue, nBits, calc.m_bSigned);
    RenderHex(calc.m_strHex, calc.m_nValue, nBits);
    RenderBinary(calc.m_strBin, calc.m_nValue, nBits);
    RenderAscii(calc.m_strAscii, calc.m_nValue, nBits, calc.m_bAsciiBit7);
    RenderOctal(calc.m_strOct, calc.m_nValue, nBits);
}

}  // namespace

void CCalculator::ReserveDisplayTexts() {
    Reserve(m_strDec, MAX_DEC_CHARS);
    Reserve(m_strHex, MAX_HEX_CHARS);
    Reserve(m_strBin, MAX_BIN_CHARS);
    Reserve(m_strAscii, MAX_ASCII_CHARS);
    Reserve(m_strOct, MAX_OCT_CHARS);
}

void CCalculator::ReduceToWidth() {
    // Only the three narrow widths cut; 64 and any stored odd width keep the whole value.
    switch (m_nBits) {
        case 8:
        case 16:
        case 32:
            m_nValue &= hexsmith::width::LowMask(m_nBits);
            break;
        default:
            break;
    }
}

DisplayState CCalculator::RenderDisplay() {
    ReduceToWidth();

    // The four usual widths get their own copies with the width a constant, so the loops
    // over digits, groups and characters unroll.
    switch (m_nBits) {
        case 8:
            RenderTexts(*this, std::integral_constant<std::uint32_t, 8>{});
            break;
        case 16:
            RenderTexts(*this, std::integral_constant<std::uint32_t, 16>{});
            break;
        case 32:
            RenderTexts(*this, std::integral_constant<std::uint32_t, 32>{});
            break;
        case 64:
            RenderTexts(*this, std::integral_constant<std::uint32_t, 64>{});
            break;
        default:
            RenderTexts(*this, hexsmith::width::Effective(m_nBits));
            break;
    }

    DisplayState state;
    if (const SRadix* pRadix = FindRadix(m_nRadix)) {
        state.bDigitEnabled = RADIX_DIGITS[static_cast<std::size_t>(pRadix - RADICES.data())];
        state.bPickListEnabled = pRadix->bPickList;
    } else {
        m_nRadix = FORCED_RADIX;
        state.bRadixForced = true;
        state.bDigitEnabled = FORCED_DIGITS;
        state.bPickListEnabled = FORCED_PICK_LIST;
    }
    state.bShiftArithmetic = m_bSigned;
    return state;
}
