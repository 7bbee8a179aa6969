// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <bit>
#include <charconv>
#include <limits>
#include <string>

#include "engine/Calculator.h"
#include "engine/Radix.h"
#include "engine/Width.h"

namespace {

// Copy as Literal writes a value that is no entry radix (before the refresh repairs it) as
// hexadecimal.
constexpr std::uint64_t LITERAL_FALLBACK_RADIX = 16;

std::string Digits(std::uint64_t v, int nBase) {
    std::array<char, 64> buffer{};
    const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, nBase);
    std::string str(buffer.data(), res.ptr);
    for (char& c : str) {
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return str;
}

// Octal escapes always take three digits, so a digit after one is never read as part of it;
// a hexadecimal escape would run on into a following "AB". A second question mark in a row is
// escaped too: "??/" or "??=" is a trigraph to a compiler in a strict ISO mode, and "??/"
// would even swallow the closing quote.
void AppendCharLiteral(std::string& str, std::uint32_t b) {
    const bool bTrigraphStart = b == '?' && !str.empty() && str.back() == '?';
    if (b >= 0x20 && b <= 0x7E && b != '"' && b != '\\' && !bTrigraphStart) {
        str += static_cast<char>(b);
        return;
    }
    str += '\\';
    str += static_cast<char>('0' + ((b >> 6) & 7U));
    str += static_cast<char>('0' + ((b >> 3) & 7U));
    str += static_cast<char>('0' + (b & 7U));
}

}  // namespace

bool CCalculator::ToggleBit(std::uint32_t nBit) {
    if (nBit >= hexsmith::width::Effective(m_nBits)) {
        return false;
    }
    ReduceToWidth();
    m_nValue ^= std::uint64_t{1} << nBit;
    return true;
}

SBitCounts CCalculator::CountBits() const {
    const std::uint32_t nBits = hexsmith::width::Effective(m_nBits);
    const std::uint64_t v = m_nValue & hexsmith::width::LowMask(nBits);
    SBitCounts counts;
    counts.nSet = static_cast<std::uint32_t>(std::popcount(v));
    counts.nLeading = nBits - static_cast<std::uint32_t>(std::bit_width(v));
    counts.nTrailing = v == 0 ? nBits : static_cast<std::uint32_t>(std::countr_zero(v));
    return counts;
}

std::string CCalculator::PendingText() const {
    const std::string_view strLabel = BinaryOpLabel(m_nPendingOp);
    if (strLabel.empty()) {
        return {};
    }
    // The operation's own label: a one-step operation since may have reset m_strOpLabel.
    return FormatTapeEntry(m_nOperand, m_nBits, strLabel);
}

std::string CCalculator::LiteralText() const {
    const std::uint32_t nBits = hexsmith::width::Effective(m_nBits);
    const std::uint64_t v = m_nValue & hexsmith::width::LowMask(nBits);
    const SRadix* pRadix = FindRadix(m_nRadix);
    if (pRadix == nullptr) {
        pRadix = FindRadix(LITERAL_FALLBACK_RADIX);
    }
    switch (pRadix->eLiteral) {
        case ELiteralForm::Digits:
            return std::string(pRadix->strLiteralPrefix) +
                   Digits(v, static_cast<int>(pRadix->nRadix));
        case ELiteralForm::COctal:
            return v == 0 ? Digits(v, 8) : std::string(pRadix->strLiteralPrefix) + Digits(v, 8);
        case ELiteralForm::SignedDecimal:
            if (m_bSigned) {
                const std::uint32_t nUnused = 64 - nBits;
                const auto n = static_cast<std::int64_t>(v << nUnused) >> nUnused;
                if (n == std::numeric_limits<std::int64_t>::min()) {
                    // The bare number is unsigned 9223372036854775808 negated, which C and
                    // C++ compilers warn about.
                    return "(-9223372036854775807 - 1)";
                }
                if (n < 0) {
                    return "-" + Digits(0 - static_cast<std::uint64_t>(n), 10);
                }
            }
            // A bare decimal beyond the largest signed 64-bit number is taken as unsigned
            // with a warning by C and C++ compilers; the suffix says it is meant.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return Digits(v, 10) + "U";
            }
            return Digits(v, 10);
        case ELiteralForm::CString: {
            const std::uint32_t nChars = (nBits + 7) / 8;
            std::string str = "\"";
            for (std::uint32_t j = nChars; j-- > 0;) {
                AppendCharLiteral(str, static_cast<std::uint32_t>(v >> (8 * j)) & 0xFFU);
            }
            str += '"';
            return str;
        }
    }
    return {};
}
