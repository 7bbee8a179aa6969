#include <array>
#include <charconv>
#include <cstring>

#include "engine/Calculator.h"
#include "engine/Width.h"

namespace {

// Longest texts the renderer writes: the capacity kept so a refresh never allocates.
constexpr std::size_t MAX_DEC_CHARS = 20;    // "-9223372036854775808", "18446744073709551615"
constexpr std::size_t MAX_HEX_CHARS = 22;    // "0x " + 16 digits + 3 blanks
constexpr std::size_t MAX_BIN_CHARS = 80;    // 64 digits + 14 blanks + "\r\n"
constexpr std::size_t MAX_ASCII_CHARS = 19;  // 8 characters, each up to "&&", + 3 blanks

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

struct SRadixRule {
    std::uint64_t nRadix;
    bool bPickList;
    std::uint32_t nDigits;  // digits 0 .. nDigits-1 are enabled
};

constexpr std::array<SRadixRule, 4> RADIX_RULES{{
    {2, true, 2},
    {10, false, 10},
    {16, true, 16},
    {256, true, 0},
}};
constexpr SRadixRule FORCED_RADIX_RULE{256, true, 16};

std::size_t WriteDecimal(char* pOut, std::uint64_t v, std::uint32_t nBits, bool bSigned) {
    std::to_chars_result res{};
    if (bSigned) {
        // Sign bit W-1 for every width 1..64; the bits above the width play no part.
        const std::uint32_t nUnused = 64 - nBits;
        const auto n = static_cast<std::int64_t>(v << nUnused) >> nUnused;
        res = std::to_chars(pOut, pOut + MAX_DEC_CHARS, n);
    } else {
        res = std::to_chars(pOut, pOut + MAX_DEC_CHARS, v);
    }
    return static_cast<std::size_t>(res.ptr - pOut);
}

// Widths that are not a multiple of 4 get a short leading digit: the groups of four digits
// still count from the left, as the texts of the other widths do.
std::size_t WriteHex(char* pOut, std::uint64_t v, std::uint32_t nBits) {
    char* p = pOut;
    *p++ = '0';
    *p++ = 'x';
    *p++ = ' ';
    const std::uint64_t x = v & hexsmith::width::LowMask(nBits);
    const std::uint32_t nDigits = (nBits + 3) / 4;
    for (std::uint32_t k = 0; k < nDigits; ++k) {
        if (k != 0 && k % 4 == 0) {
            *p++ = ' ';
        }
        *p++ = HEX_DIGITS[(x >> (4 * (nDigits - 1 - k))) & 0xFU];
    }
    return static_cast<std::size_t>(p - pOut);
}

std::size_t WriteBinary(char* pOut, std::uint64_t v, std::uint32_t nBits) {
    char* p = pOut;
    std::uint32_t i = 0;
    for (; i + 4 <= nBits; i += 4) {
        if (i != 0) {
            if (i % 32 == 0) {
                *p++ = '\r';
                *p++ = '\n';
            } else {
                *p++ = ' ';
            }
        }
        std::memcpy(p, NYBBLE_BITS[(v >> (nBits - 4 - i)) & 0xFU].data(), 4);
        p += 4;
    }
    if (i < nBits) {
        // The last group of a width that is not a multiple of 4 is short.
        if (i != 0) {
            if (i % 32 == 0) {
                *p++ = '\r';
                *p++ = '\n';
            } else {
                *p++ = ' ';
            }
        }
        for (; i < nBits; ++i) {
            *p++ = ((v >> (nBits - 1 - i)) & 1U) != 0 ? '1' : '0';
        }
    }
    return static_cast<std::size_t>(p - pOut);
}

// As in the hexadecimal text, a width that is not a multiple of 8 gets a short leading byte.
std::size_t WriteAscii(char* pOut, std::uint64_t v, std::uint32_t nBits, bool bAsciiBit7) {
    char* p = pOut;
    const std::uint64_t x = v & hexsmith::width::LowMask(nBits);
    const std::uint32_t nChars = (nBits + 7) / 8;
    const std::uint32_t nMask = bAsciiBit7 ? 0x7FU : 0xFFU;
    for (std::uint32_t j = 0; j < nChars; ++j) {
        if (j != 0 && j % 2 == 0) {
            *p++ = ' ';
        }
        const auto b = static_cast<std::uint32_t>(x >> (8 * (nChars - 1 - j))) & nMask;
        if (b < 0x20 || b > 0x7E) {
            *p++ = '.';
        } else if (b == '&') {
            *p++ = '&';
            *p++ = '&';
        } else {
            *p++ = static_cast<char>(b);
        }
    }
    return static_cast<std::size_t>(p - pOut);
}

}  // namespace

void CCalculator::ReserveDisplayTexts() {
    m_strDec.reserve(MAX_DEC_CHARS);
    m_strHex.reserve(MAX_HEX_CHARS);
    m_strBin.reserve(MAX_BIN_CHARS);
    m_strAscii.reserve(MAX_ASCII_CHARS);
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
    // The fields are public; should one have been replaced by a shorter string, get the
    // room back once here instead of growing inside the writes below.
    ReserveDisplayTexts();

    const std::uint32_t nBits = hexsmith::width::Effective(m_nBits);
    char buf[MAX_BIN_CHARS];
    m_strDec.assign(buf, WriteDecimal(buf, m_nValue, nBits, m_bSigned));
    m_strHex.assign(buf, WriteHex(buf, m_nValue, nBits));
    m_strBin.assign(buf, WriteBinary(buf, m_nValue, nBits));
    m_strAscii.assign(buf, WriteAscii(buf, m_nValue, nBits, m_bAsciiBit7));

    DisplayState state;
    const SRadixRule* pRule = &FORCED_RADIX_RULE;
    for (const SRadixRule& rule : RADIX_RULES) {
        if (rule.nRadix == m_nRadix) {
            pRule = &rule;
            break;
        }
    }
    if (pRule == &FORCED_RADIX_RULE) {
        m_nRadix = 256;
        state.bRadixForced = true;
    }
    for (std::uint32_t d = 0; d < state.bDigitEnabled.size(); ++d) {
        state.bDigitEnabled[d] = d < pRule->nDigits;
    }
    state.bPickListEnabled = pRule->bPickList;
    state.strShrCaption = m_bSigned ? "ASR" : "LSR";
    return state;
}
