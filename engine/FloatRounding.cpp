// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FloatRounding.h"

#include <algorithm>

namespace hexsmith::floats {

namespace {

// The range of a format's finite numbers, derived from its declaration so that RoundQuotient needs
// no case per format.
struct SLimits {
    std::int64_t nBias;
    std::int64_t nMinExponent;  // of the normal numbers, unbiased
    std::int64_t nMaxExponent;
    std::uint64_t nMaxTopFraction;  // the largest fraction at nMaxExponent that is a number
};

std::uint64_t Ones(std::uint32_t nBits) {
    // Shifting a 64-bit value by 64 is undefined, so the full mask is its own case.
    return nBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << nBits) - 1;
}

// binary16 gives bias 15 and exponents -14 to 15, its top field 31 being reserved. E4M3 gives bias
// 7 and exponents -6 to 8, with fractions up to 6 at the top, so its largest number is 1.75 * 2^8
// = 448.
SLimits LimitsOf(const SFloatFormatDecl& f) {
    const auto nBias = static_cast<std::int64_t>(Ones(f.nExponentBits - 1));
    const auto nTop = static_cast<std::int64_t>(Ones(f.nExponentBits));
    const std::uint64_t nAllOnes = Ones(f.nFractionBits);
    if (f.bInfinities) {
        return {nBias, 1 - nBias, nTop - 1 - nBias, nAllOnes};
    }
    return {nBias, 1 - nBias, nTop - nBias, nAllOnes - 1};
}

// Far enough beyond binary64's range that every format rounds such a number to its
// overflow or its zero, near enough to keep the integers small.
constexpr std::int64_t DECIMAL_ABOVE_ALL = 310;
constexpr std::int64_t DECIMAL_BELOW_ALL = -330;
constexpr std::int64_t BINARY_ABOVE_ALL = 1100;
constexpr std::int64_t BINARY_BELOW_ALL = -1100;

// num / den, both as given, num not zero.
std::uint64_t RoundQuotient(const SFloatFormatDecl& f, bool bNegative, CBigUInt num, CBigUInt den) {
    const SLimits limits = LimitsOf(f);
    const std::uint32_t nFraction = f.nFractionBits;

    // The binary exponent of the number: floor(log2(num / den)).
    const std::int64_t nGuess =
        static_cast<std::int64_t>(num.BitLength()) - static_cast<std::int64_t>(den.BitLength());
    // The difference of bit lengths is the exponent or one too high. For 1/10 it is 1 - 4 = -3; 1
    // << 3 is below 10, so the exponent is -4.
    bool bBelow = false;
    if (nGuess >= 0) {
        CBigUInt scaled = den;
        scaled.ShiftLeft(static_cast<std::uint32_t>(nGuess));
        bBelow = num.Compare(scaled) < 0;
    } else {
        CBigUInt scaled = num;
        scaled.ShiftLeft(static_cast<std::uint32_t>(-nGuess));
        bBelow = scaled.Compare(den) < 0;
    }
    // Subnormals share the exponent of the smallest normal number, so clamping here makes them
    // lose leading bits instead of going lower.
    std::int64_t nExponent = std::max(nGuess - (bBelow ? 1 : 0), limits.nMinExponent);

    // The significand in units of the last place: below 2^(nFraction + 1).
    const std::int64_t nUnit = nExponent - nFraction;
    // Scaling up one side or the other keeps the quotient exact; shifting right would lose bits.
    if (nUnit >= 0) {
        den.ShiftLeft(static_cast<std::uint32_t>(nUnit));
    } else {
        num.ShiftLeft(static_cast<std::uint32_t>(-nUnit));
    }
    std::uint64_t nSignificand = 0;
    CBigUInt step = den;
    step.ShiftLeft(nFraction);
    // Long division, one bit per step from the top. It leaves the remainder in num, which decides
    // the rounding.
    for (std::uint32_t i = nFraction + 1; i-- > 0;) {
        if (num.Compare(step) >= 0) {
            num.Subtract(step);
            nSignificand |= std::uint64_t{1} << i;
        }
        if (i > 0) {
            step.ShiftRight(1);
        }
    }
    // Twice the remainder against den tells below, at or above half without a fraction.
    num.ShiftLeft(1);
    const int nHalf = num.Compare(den);
    if (nHalf > 0 || (nHalf == 0 && (nSignificand & 1U) != 0)) {
        ++nSignificand;
        // A carry out of the top bit renormalizes: 65520 in binary16 is 2047.5 units of 32, a tie
        // that goes to 2048, becoming 1024 with exponent 16, which overflows below.
        if (nSignificand >> (nFraction + 1) != 0) {
            nSignificand >>= 1;
            ++nExponent;
        }
    }

    const std::uint64_t nHidden = std::uint64_t{1} << nFraction;
    const std::uint64_t nSign = SignPattern(f, bNegative);
    // Only the clamped exponent can leave the hidden bit unset. A subnormal rounded up to nHidden
    // passes on and gets stored exponent 1, the smallest normal.
    if (nSignificand < nHidden) {
        return nSign | nSignificand;  // subnormal or zero
    }
    const std::uint64_t nStoredFraction = nSignificand - nHidden;
    // Tested after rounding: in E4M3, 464 is 14.5 units of 32 and ties down to 448, while 480 has
    // fraction 7 and overflows.
    if (nExponent > limits.nMaxExponent ||
        (nExponent == limits.nMaxExponent && nStoredFraction > limits.nMaxTopFraction)) {
        return OverflowPattern(f, bNegative);
    }
    const auto nStoredExponent = static_cast<std::uint64_t>(nExponent + limits.nBias);
    return nSign | (nStoredExponent << nFraction) | nStoredFraction;
}

}  // namespace

std::uint64_t SignPattern(const SFloatFormatDecl& f, bool bNegative) {
    return bNegative ? std::uint64_t{1} << (f.nBits - 1) : 0;
}

std::uint64_t QuietNanPattern(const SFloatFormatDecl& f, bool bNegative) {
    const std::uint64_t nExponent = Ones(f.nExponentBits) << f.nFractionBits;
    // binary16 gives 0x7E00, E4M3 0x7F.
    const std::uint64_t nFraction =
        f.bInfinities ? std::uint64_t{1} << (f.nFractionBits - 1) : Ones(f.nFractionBits);
    return SignPattern(f, bNegative) | nExponent | nFraction;
}

std::uint64_t OverflowPattern(const SFloatFormatDecl& f, bool bNegative) {
    if (!f.bInfinities) {
        return QuietNanPattern(f, bNegative);
    }
    return SignPattern(f, bNegative) | (Ones(f.nExponentBits) << f.nFractionBits);
}

std::uint64_t RoundDecimal(const SFloatFormatDecl& f, bool bNegative, const CBigUInt& nDigits,
                           std::int64_t nDigitCount, std::int64_t nExponent) {
    // RoundQuotient needs a nonzero numerator, and a zero stays zero, with its sign, whatever its
    // exponent.
    if (nDigits.IsZero()) {
        return SignPattern(f, bNegative);
    }
    // The number lies in [10^(count + exponent - 1), 10^(count + exponent)).
    if (nDigitCount + nExponent > DECIMAL_ABOVE_ALL) {
        return OverflowPattern(f, bNegative);
    }
    if (nDigitCount + nExponent < DECIMAL_BELOW_ALL) {
        return SignPattern(f, bNegative);
    }
    CBigUInt num = nDigits;
    CBigUInt den(1);
    // The power goes to whichever side keeps both integers: 15 * 10^-4 becomes 15 / 10000.
    if (nExponent >= 0) {
        num.MultiplyByPowerOfTen(static_cast<std::uint32_t>(nExponent));
    } else {
        den.MultiplyByPowerOfTen(static_cast<std::uint32_t>(-nExponent));
    }
    return RoundQuotient(f, bNegative, num, den);
}

std::uint64_t RoundBinary(const SFloatFormatDecl& f, bool bNegative, const CBigUInt& nMantissa,
                          std::int64_t nExponent) {
    if (nMantissa.IsZero()) {
        return SignPattern(f, bNegative);
    }
    // The number lies in [2^(nTop - 1), 2^nTop): 24 * 2^-1 = 12 has nTop 5 - 1 = 4.
    const std::int64_t nTop = static_cast<std::int64_t>(nMantissa.BitLength()) + nExponent;
    if (nTop > BINARY_ABOVE_ALL) {
        return OverflowPattern(f, bNegative);
    }
    if (nTop < BINARY_BELOW_ALL) {
        return SignPattern(f, bNegative);
    }
    CBigUInt num = nMantissa;
    CBigUInt den(1);
    if (nExponent >= 0) {
        num.ShiftLeft(static_cast<std::uint32_t>(nExponent));
    } else {
        den.ShiftLeft(static_cast<std::uint32_t>(-nExponent));
    }
    return RoundQuotient(f, bNegative, num, den);
}

}  // namespace hexsmith::floats
