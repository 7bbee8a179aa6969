// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FloatFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/FloatRounding.h"
#include "engine/Width.h"

namespace hexsmith::floats {

namespace {

// Zero counts as one digit. The count is taken afresh for each candidate because a step of one can
// change it: 99 + 1 has three digits.
std::int64_t DigitCount(std::uint64_t n) {
    std::int64_t nCount = 1;
    for (; n >= 10; n /= 10) {
        ++nCount;
    }
    return nCount;
}

// std::to_chars with the shortest form, for the formats a C++ type has.
template <class TFloat>
std::string ShortestOfType(TFloat value) {
    // The shortest text of a double takes at most 24 characters, so the buffer has room. to_chars
    // writes no terminating null, hence the string is built from the two pointers.
    std::array<char, 64> buffer{};
    const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), res.ptr};
}

// The formats no C++ type has: every number of theirs is a double, so std::to_chars gives
// the nearest decimal of each length exactly. The nearest may fall outside the numbers that
// round back where the rounding interval is lopsided (at a power of two), and then its
// neighbour on the other side may still be inside; no other decimal of that length can be.
std::string ShortestOfFormat(const SFloatFormatDecl& f, bool bNegative, std::uint64_t nMagnitude,
                             double dValue) {
    // Precision counts the digits after the point, so the passes try 1 to 17 significant digits
    // and the first hit is the shortest.
    for (int nPrecision = 0; nPrecision < 17; ++nPrecision) {
        std::array<char, 64> buffer{};
        const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), dValue,
                                       std::chars_format::scientific, nPrecision);
        // Reads the digits as one integer and stops at the 'e': "1.5e-05" gives 15. A minus sign
        // would be taken for a digit, so dValue must come in without its sign.
        std::uint64_t nDigits = 0;
        const char* p = buffer.data();
        for (; p != res.ptr && *p != 'e'; ++p) {
            if (*p != '.') {
                nDigits = nDigits * 10 + static_cast<std::uint64_t>(*p - '0');
            }
        }
        int nExponent = 0;
        // from_chars accepts a '-' but not a '+', so only a plus is skipped along with the 'e'.
        std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, nExponent);
        // The point was dropped from the digits, so the exponent makes up for it: "1.5e-05" at
        // precision 1 becomes 15 with exponent -6.
        nExponent -= nPrecision;
        // The nearest decimal goes first, so a neighbour is taken only when it fails. The cast of
        // -1 wraps, and the unsigned addition wraps back to nDigits - 1.
        for (const std::int64_t nDelta : {0, -1, 1}) {
            const std::uint64_t nCandidate = nDigits + static_cast<std::uint64_t>(nDelta);
            if (nCandidate != 0 && RoundDecimal(f, false, CBigUInt(nCandidate),
                                                DigitCount(nCandidate), nExponent) == nMagnitude) {
                return FormatDecimal(bNegative ? -dValue : dValue, nCandidate, nExponent);
            }
        }
    }
    // Seventeen digits tell every double apart, so the loop has returned before.
    return ShortestOfType(bNegative ? -dValue : dValue);
}

}  // namespace

// The span starts at the first match and runs for the number of matches, so formats of one width
// must stand next to each other in FLOAT_FORMATS. A width without a format gives an empty span.
std::span<const SFloatFormatDecl> FormatsOfWidth(std::uint32_t nBits) {
    const SFloatFormatDecl* pFirst = nullptr;
    std::size_t nCount = 0;
    for (const SFloatFormatDecl& f : FLOAT_FORMATS) {
        if (f.nBits == nBits) {
            pFirst = pFirst != nullptr ? pFirst : &f;
            ++nCount;
        }
    }
    return pFirst != nullptr ? std::span<const SFloatFormatDecl>(pFirst, nCount)
                             : std::span<const SFloatFormatDecl>();
}

// The match is exact, case included; an unknown name gives nullptr.
const SFloatFormatDecl* FindFormat(std::string_view strName) {
    for (const SFloatFormatDecl& f : FLOAT_FORMATS) {
        if (f.strName == strName) {
            return &f;
        }
    }
    return nullptr;
}

// FLOAT_FORMATS is indexed by the enum value, so the table must keep the enum's order. Pattern
// bits above the format's width are ignored.
SFloatValue Decode(EFloatFormat eFormat, std::uint64_t nPattern) {
    const SFloatFormatDecl& f = FLOAT_FORMATS[eFormat];
    const std::uint64_t v = nPattern & width::LowMask(f.nBits);
    const std::uint64_t nFractionMask = width::LowMask(f.nFractionBits);
    const auto nExponentMask = static_cast<std::uint32_t>(width::LowMask(f.nExponentBits));
    const std::uint64_t nQuietBit = std::uint64_t{1} << (f.nFractionBits - 1);

    SFloatValue value;
    value.bNegative = (v >> (f.nBits - 1)) != 0;
    value.nExponent = static_cast<std::uint32_t>(v >> f.nFractionBits) & nExponentMask;
    value.nFraction = v & nFractionMask;
    const bool bTopExponent = value.nExponent == nExponentMask;
    // Without infinities the top exponent holds ordinary numbers too, except where the fraction is
    // all ones. With 4 exponent and 3 fraction bits, 0x7F is the NaN and 0x7E is 14 * 2^5 = 448.
    if (bTopExponent && f.bInfinities) {
        if (value.nFraction == 0) {
            value.eClass = FLOAT_CLASS_INFINITY;
        } else {
            const bool bQuiet = (value.nFraction & nQuietBit) != 0;
            value.eClass = bQuiet ? FLOAT_CLASS_QUIET_NAN : FLOAT_CLASS_SIGNALLING_NAN;
            value.nPayload = value.nFraction & ~nQuietBit;
        }
    } else if (bTopExponent && value.nFraction == nFractionMask) {
        value.eClass = FLOAT_CLASS_QUIET_NAN;  // the one NaN of a format without infinities
    } else if (value.nExponent == 0) {
        value.eClass = value.nFraction == 0 ? FLOAT_CLASS_ZERO : FLOAT_CLASS_SUBNORMAL;
    } else {
        value.eClass = FLOAT_CLASS_NORMAL;
    }

    const char* pszSign = value.bNegative ? "-" : "";
    switch (value.eClass) {
        case FLOAT_CLASS_ZERO:
            value.strText = std::string(pszSign) + "0";
            break;
        case FLOAT_CLASS_INFINITY:
            value.strText = std::string(pszSign) + "inf";
            break;
        case FLOAT_CLASS_QUIET_NAN:
        case FLOAT_CLASS_SIGNALLING_NAN:
            value.strText = std::string(pszSign) + "nan";
            break;
        case FLOAT_CLASS_SUBNORMAL:
        case FLOAT_CLASS_NORMAL:
            if (eFormat == FLOAT_BINARY64) {
                // The bit cast carries the sign bit along, so pszSign is not added here.
                value.strText = ShortestOfType(std::bit_cast<double>(v));
            } else if (eFormat == FLOAT_BINARY32) {
                // Formatted as a float, not widened to double: the float nearest 0.1 gives "0.1",
                // while as a double it would need "0.10000000149011612".
                value.strText = ShortestOfType(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
            } else {
                const std::uint64_t nHidden =
                    value.eClass == FLOAT_CLASS_NORMAL ? nFractionMask + 1 : 0;
                const auto nBias = static_cast<int>(width::LowMask(f.nExponentBits - 1));
                // Subnormals use the scale of exponent 1 but have no hidden bit. With 5 exponent
                // and 10 fraction bits the bias is 15: pattern 0x0001 is 1 * 2^-24, and 0x3C00 is
                // 1024 * 2^-10 = 1.
                const int nScale = std::max<int>(static_cast<int>(value.nExponent), 1) - nBias -
                                   static_cast<int>(f.nFractionBits);
                const double dValue =
                    std::ldexp(static_cast<double>(value.nFraction | nHidden), nScale);
                value.strText = ShortestOfFormat(f, value.bNegative,
                                                 v & ~SignPattern(f, value.bNegative), dValue);
            }
            break;
    }
    return value;
}

// Writes nDigits * 10^nExponent in the shorter of fixed and scientific form. dValue supplies the
// sign and, for large whole numbers, the digits themselves.
std::string FormatDecimal(double dValue, std::uint64_t nDigits, int nExponent) {
    const std::string strSign = std::signbit(dValue) ? "-" : "";
    // Zero must leave here: the loop below would never end, as 0 % 10 stays 0.
    if (nDigits == 0) {
        return strSign + "0";
    }
    for (; nDigits % 10 == 0; nDigits /= 10) {
        ++nExponent;
    }
    const std::string strDigits = std::to_string(nDigits);
    const int nCount = static_cast<int>(strDigits.size());
    // The power of ten of the first digit: 15 with exponent -6 gives -5, written "1.5e-05".
    const int nScientific = nExponent + nCount - 1;

    std::string strExponent = std::to_string(nScientific < 0 ? -nScientific : nScientific);
    if (strExponent.size() < 2) {
        strExponent.insert(0, 1, '0');
    }
    std::string strSci = strDigits.substr(0, 1);
    if (nCount > 1) {
        strSci += '.';
        strSci += strDigits.substr(1);
    }
    strSci += nScientific < 0 ? "e-" : "e+";
    strSci += strExponent;

    std::string strFixed;
    if (nExponent > 0) {
        // This text only measures the length. 65504 given as 655 with exponent 2 measures as
        // "65500" but is written "65504".
        strFixed = strDigits + std::string(static_cast<std::size_t>(nExponent), '0');
        if (strFixed.size() <= strSci.size()) {
            // printf's %f, which to_chars follows, writes the number itself.
            std::array<char, 400> buffer{};
            const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                           std::fabs(dValue), std::chars_format::fixed, 0);
            return strSign + std::string(buffer.data(), res.ptr);
        }
    } else if (nExponent == 0) {
        strFixed = strDigits;
    } else if (nScientific >= 0) {
        // 125 with exponent -2 has one whole digit and gives "1.25".
        const std::size_t nWhole = static_cast<std::size_t>(nScientific) + 1;
        strFixed = strDigits.substr(0, nWhole) + "." + strDigits.substr(nWhole);
    } else {
        strFixed = "0." + std::string(static_cast<std::size_t>(-nScientific - 1), '0') + strDigits;
    }
    // A tie goes to the fixed form: "0.00015" is as long as "1.5e-04" and wins, while "0.000015"
    // loses to "1.5e-05". The sign is left out of both lengths, so it never changes the choice.
    return strSign + (strFixed.size() <= strSci.size() ? strFixed : strSci);
}

}  // namespace hexsmith::floats
