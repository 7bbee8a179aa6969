// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/BigUInt.h"
#include "engine/FloatFormat.h"

// Exact rounding of a number to a format, to nearest with ties to even, shared by the text
// reader and the search for the shortest decimal. Patterns are within the format's bits.
namespace hexsmith::floats {

std::uint64_t SignPattern(const SFloatFormatDecl& f, bool bNegative);
std::uint64_t QuietNanPattern(const SFloatFormatDecl& f, bool bNegative);
// What a number beyond the largest finite one becomes: infinity, or NaN without one.
std::uint64_t OverflowPattern(const SFloatFormatDecl& f, bool bNegative);

// nDigits * 10^nExponent, where nDigits has nDigitCount decimal digits.
std::uint64_t RoundDecimal(const SFloatFormatDecl& f, bool bNegative, const CBigUInt& nDigits,
                           std::int64_t nDigitCount, std::int64_t nExponent);
// nMantissa * 2^nExponent.
std::uint64_t RoundBinary(const SFloatFormatDecl& f, bool bNegative, const CBigUInt& nMantissa,
                          std::int64_t nExponent);

}  // namespace hexsmith::floats
