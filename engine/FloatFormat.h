// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The floating-point formats the bits of a width can be read as.
enum EFloatFormat : int {
    FLOAT_BINARY64,
    FLOAT_BINARY32,
    FLOAT_BINARY16,
    FLOAT_BFLOAT16,
    FLOAT_E4M3,
    FLOAT_E5M2,
};
inline constexpr int FLOAT_FORMAT_COUNT = FLOAT_E5M2 + 1;

struct SFloatFormatDecl {
    EFloatFormat eFormat;
    std::string_view strName;  // as scripts and the JSON name it
    std::uint32_t nBits;
    std::uint32_t nExponentBits;
    std::uint32_t nFractionBits;
    // IEEE-like: the top exponent holds the infinities and the NaNs. Without, as in OCP's
    // E4M3, only the all-ones pattern of each sign is NaN and the rest of the top exponent
    // holds numbers.
    bool bInfinities;
};

// Indexed by EFloatFormat; the formats of one width stand together, first the one a width
// is read as by default.
inline constexpr SFloatFormatDecl FLOAT_FORMATS[FLOAT_FORMAT_COUNT] = {
    {FLOAT_BINARY64, "binary64", 64, 11, 52, true}, {FLOAT_BINARY32, "binary32", 32, 8, 23, true},
    {FLOAT_BINARY16, "binary16", 16, 5, 10, true},  {FLOAT_BFLOAT16, "bfloat16", 16, 8, 7, true},
    {FLOAT_E4M3, "e4m3", 8, 4, 3, false},           {FLOAT_E5M2, "e5m2", 8, 5, 2, true},
};

enum EFloatClass : int {
    FLOAT_CLASS_ZERO,
    FLOAT_CLASS_SUBNORMAL,
    FLOAT_CLASS_NORMAL,
    FLOAT_CLASS_INFINITY,
    FLOAT_CLASS_QUIET_NAN,
    FLOAT_CLASS_SIGNALLING_NAN,
};

// One pattern read as a number of a format.
struct SFloatValue {
    EFloatClass eClass = FLOAT_CLASS_ZERO;
    bool bNegative = false;
    std::uint32_t nExponent = 0;  // the stored field
    std::uint64_t nFraction = 0;  // the stored field
    std::uint64_t nPayload = 0;   // of a NaN: the fraction without the quiet bit
    // The shortest decimal that reads back as the same number in this format, written as
    // std::to_chars writes a double ("0.1", "1e+10", "-0"); "inf", "-inf", "nan", "-nan".
    std::string strText;
};

enum EFloatError : int {
    FLOAT_ERROR_NONE,
    FLOAT_ERROR_EMPTY,        // nothing but blanks
    FLOAT_ERROR_NO_DIGITS,    // the text ends after a sign, a point or "0x" without a digit
    FLOAT_ERROR_NO_EXPONENT,  // the text ends after "e" or "p", or its sign, without digits
    FLOAT_ERROR_UNEXPECTED,   // a character that cannot stand where it stands
};

struct SFloatParse {
    EFloatError eError = FLOAT_ERROR_NONE;
    // The character to look at, from the start of the text given: the one that cannot stand
    // there, the exponent's letter, or the first of a number without digits; 0 when empty.
    // Everything before it was read as part of a number, which is ASCII, so it counts the
    // same in bytes, UTF-16 units and characters.
    std::size_t nPosition = 0;
    std::uint64_t nBits = 0;  // the pattern, when there is no error
};

namespace hexsmith::floats {

// The formats the bits of a width are read as: none for a width other than 8, 16, 32, 64.
std::span<const SFloatFormatDecl> FormatsOfWidth(std::uint32_t nBits);
// The format named so ("binary16", "e4m3"); nullptr for any other name.
const SFloatFormatDecl* FindFormat(std::string_view strName);

// The low bits of nPattern as a number of the format.
SFloatValue Decode(EFloatFormat eFormat, std::uint64_t nPattern);

// A decimal ("-1.5e-3", ".5", "1e400"), a hexadecimal float ("0x1.8p3", "-0x.1"), "inf",
// "infinity" or "nan", in any case, with an optional sign and blanks around it, rounded to
// the nearest number of the format, ties to even, from the exact value of the text. Beyond
// the largest finite number is infinity (E4M3: its NaN); "nan" is the format's quiet NaN
// with no payload.
SFloatParse Encode(EFloatFormat eFormat, std::string_view strText);

// The decimal nDigits * 10^nExponent, the shortest that reads back as dValue, written as
// std::to_chars writes a shortest double: fixed or scientific, whichever is shorter, fixed on a
// tie; the fixed form of a whole number shows all its digits ("65504", not "65500").
std::string FormatDecimal(double dValue, std::uint64_t nDigits, int nExponent);

}  // namespace hexsmith::floats
