// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "engine/FloatFormat.h"
#include "tests/common/CaseName.h"

namespace {

using hexsmith::floats::Decode;
using hexsmith::floats::Encode;

// Checks the decoding of bit patterns into class, fields and text for six floating-point formats,
// and the encoding of those texts back into patterns. A table of chosen patterns pins down single
// results, the 8-bit and 16-bit formats are run through every pattern, and binary32 and binary64
// are sampled at random against the standard library. For the small formats the helpers rebuild
// the number from its fields, derive the interval of decimals that round to it and search for the
// shortest one. Further tests cover the decimal writer and the lookup of formats by width and
// name.
struct SDecodeCase {
    const char* pszName;
    EFloatFormat eFormat;
    // Bits above the format's width are ignored: 0xFFFFFFFF3F800000 read as binary32 is 1.
    std::uint64_t nPattern;
    EFloatClass eClass;
    const char* pszText;
    bool bNegative;
    // The stored, biased field: 1023 for 1.0 in binary64, and 0 for zeros and subnormals.
    std::uint32_t nExponent;
    // The stored bits only, without the implicit leading one. For a NaN it still includes the
    // quiet bit.
    std::uint64_t nFraction;
    // The fraction of a NaN without its quiet bit: 0x8000000000ABC in binary64 gives 0xABC. It is
    // 0 for numbers and infinities, and also for the NaN of E4M3, whose fraction is 7.
    std::uint64_t nPayload;
};

class FloatDecodeCaseTest : public testing::TestWithParam<SDecodeCase> {};

TEST_P(FloatDecodeCaseTest, ReadsTheFields) {
    const SDecodeCase& c = GetParam();
    const SFloatValue v = Decode(c.eFormat, c.nPattern);
    EXPECT_EQ(v.eClass, c.eClass);
    // The text of a NaN carries its sign but neither its payload nor its kind, so class and
    // payload need checks of their own.
    EXPECT_EQ(v.strText, c.pszText);
    EXPECT_EQ(v.bNegative, c.bNegative);
    EXPECT_EQ(v.nExponent, c.nExponent);
    EXPECT_EQ(v.nFraction, c.nFraction);
    EXPECT_EQ(v.nPayload, c.nPayload);
}

// Shortest texts of the formats without a C++ type worked out by hand from the neighbours;
// whole numbers are written out as to_chars writes 1e17 + 8 (57344 in E5M2 would read back
// from "6e+04", but the fixed form is no longer).
const SDecodeCase DECODE_CASES[] = {
    {"B64Zero", FLOAT_BINARY64, 0, FLOAT_CLASS_ZERO, "0", false, 0, 0, 0},
    {"B64MinusZero", FLOAT_BINARY64, 0x8000000000000000, FLOAT_CLASS_ZERO, "-0", true, 0, 0, 0},
    {"B64One", FLOAT_BINARY64, 0x3FF0000000000000, FLOAT_CLASS_NORMAL, "1", false, 1023, 0, 0},
    {"B64Tenth", FLOAT_BINARY64, 0x3FB999999999999A, FLOAT_CLASS_NORMAL, "0.1", false, 1019,
     0x999999999999A, 0},
    {"B64Smallest", FLOAT_BINARY64, 1, FLOAT_CLASS_SUBNORMAL, "5e-324", false, 0, 1, 0},
    {"B64Largest", FLOAT_BINARY64, 0x7FEFFFFFFFFFFFFF, FLOAT_CLASS_NORMAL,
     "1.7976931348623157e+308", false, 2046, 0xFFFFFFFFFFFFF, 0},
    {"B64Infinity", FLOAT_BINARY64, 0x7FF0000000000000, FLOAT_CLASS_INFINITY, "inf", false, 2047, 0,
     0},
    {"B64MinusInfinity", FLOAT_BINARY64, 0xFFF0000000000000, FLOAT_CLASS_INFINITY, "-inf", true,
     2047, 0, 0},
    {"B64QuietNan", FLOAT_BINARY64, 0x7FF8000000000000, FLOAT_CLASS_QUIET_NAN, "nan", false, 2047,
     0x8000000000000, 0},
    {"B64QuietNanPayload", FLOAT_BINARY64, 0xFFF8000000000ABC, FLOAT_CLASS_QUIET_NAN, "-nan", true,
     2047, 0x8000000000ABC, 0xABC},
    {"B64SignallingNan", FLOAT_BINARY64, 0x7FF0000000000001, FLOAT_CLASS_SIGNALLING_NAN, "nan",
     false, 2047, 1, 1},
    {"B32Tenth", FLOAT_BINARY32, 0x3DCCCCCD, FLOAT_CLASS_NORMAL, "0.1", false, 123, 0x4CCCCD, 0},
    {"B32Largest", FLOAT_BINARY32, 0x7F7FFFFF, FLOAT_CLASS_NORMAL, "3.4028235e+38", false, 254,
     0x7FFFFF, 0},
    {"B32Smallest", FLOAT_BINARY32, 1, FLOAT_CLASS_SUBNORMAL, "1e-45", false, 0, 1, 0},
    {"B32SignallingNan", FLOAT_BINARY32, 0x7FA00000, FLOAT_CLASS_SIGNALLING_NAN, "nan", false, 255,
     0x200000, 0x200000},
    {"B32BitsAboveIgnored", FLOAT_BINARY32, 0xFFFFFFFF3F800000, FLOAT_CLASS_NORMAL, "1", false, 127,
     0, 0},
    {"B16One", FLOAT_BINARY16, 0x3C00, FLOAT_CLASS_NORMAL, "1", false, 15, 0, 0},
    {"B16Third", FLOAT_BINARY16, 0x3555, FLOAT_CLASS_NORMAL, "0.3333", false, 13, 0x155, 0},
    {"B16Largest", FLOAT_BINARY16, 0x7BFF, FLOAT_CLASS_NORMAL, "65504", false, 30, 0x3FF, 0},
    {"B16SmallestNormal", FLOAT_BINARY16, 0x0400, FLOAT_CLASS_NORMAL, "6.104e-05", false, 1, 0, 0},
    {"B16Smallest", FLOAT_BINARY16, 0x0001, FLOAT_CLASS_SUBNORMAL, "6e-08", false, 0, 1, 0},
    {"B16MinusTwo", FLOAT_BINARY16, 0xC000, FLOAT_CLASS_NORMAL, "-2", true, 16, 0, 0},
    {"B16MinusInfinity", FLOAT_BINARY16, 0xFC00, FLOAT_CLASS_INFINITY, "-inf", true, 31, 0, 0},
    {"B16QuietNan", FLOAT_BINARY16, 0x7E00, FLOAT_CLASS_QUIET_NAN, "nan", false, 31, 0x200, 0},
    {"B16SignallingNan", FLOAT_BINARY16, 0x7D00, FLOAT_CLASS_SIGNALLING_NAN, "nan", false, 31,
     0x100, 0x100},
    {"Bf16One", FLOAT_BFLOAT16, 0x3F80, FLOAT_CLASS_NORMAL, "1", false, 127, 0, 0},
    {"Bf16Tenth", FLOAT_BFLOAT16, 0x3DCD, FLOAT_CLASS_NORMAL, "0.1", false, 123, 0x4D, 0},
    {"Bf16Largest", FLOAT_BFLOAT16, 0x7F7F, FLOAT_CLASS_NORMAL, "3.39e+38", false, 254, 0x7F, 0},
    {"Bf16Smallest", FLOAT_BFLOAT16, 0x0001, FLOAT_CLASS_SUBNORMAL, "9e-41", false, 0, 1, 0},
    {"Bf16Infinity", FLOAT_BFLOAT16, 0x7F80, FLOAT_CLASS_INFINITY, "inf", false, 255, 0, 0},
    {"Bf16QuietNan", FLOAT_BFLOAT16, 0xFFC1, FLOAT_CLASS_QUIET_NAN, "-nan", true, 255, 0x41, 1},
    {"E4m3Largest", FLOAT_E4M3, 0x7E, FLOAT_CLASS_NORMAL, "448", false, 15, 6, 0},
    {"E4m3TopExponentIsANumber", FLOAT_E4M3, 0x78, FLOAT_CLASS_NORMAL, "256", false, 15, 0, 0},
    {"E4m3Nan", FLOAT_E4M3, 0x7F, FLOAT_CLASS_QUIET_NAN, "nan", false, 15, 7, 0},
    {"E4m3MinusNan", FLOAT_E4M3, 0xFF, FLOAT_CLASS_QUIET_NAN, "-nan", true, 15, 7, 0},
    {"E4m3One", FLOAT_E4M3, 0x38, FLOAT_CLASS_NORMAL, "1", false, 7, 0, 0},
    {"E4m3SmallestNormal", FLOAT_E4M3, 0x08, FLOAT_CLASS_NORMAL, "0.016", false, 1, 0, 0},
    {"E4m3Smallest", FLOAT_E4M3, 0x01, FLOAT_CLASS_SUBNORMAL, "0.002", false, 0, 1, 0},
    {"E4m3MinusZero", FLOAT_E4M3, 0x80, FLOAT_CLASS_ZERO, "-0", true, 0, 0, 0},
    {"E5m2Largest", FLOAT_E5M2, 0x7B, FLOAT_CLASS_NORMAL, "57344", false, 30, 3, 0},
    {"E5m2Infinity", FLOAT_E5M2, 0x7C, FLOAT_CLASS_INFINITY, "inf", false, 31, 0, 0},
    {"E5m2SignallingNan", FLOAT_E5M2, 0x7D, FLOAT_CLASS_SIGNALLING_NAN, "nan", false, 31, 1, 1},
    {"E5m2QuietNan", FLOAT_E5M2, 0xFE, FLOAT_CLASS_QUIET_NAN, "-nan", true, 31, 2, 0},
    {"E5m2QuietNanPayload", FLOAT_E5M2, 0x7F, FLOAT_CLASS_QUIET_NAN, "nan", false, 31, 3, 1},
    {"E5m2Smallest", FLOAT_E5M2, 0x01, FLOAT_CLASS_SUBNORMAL, "2e-05", false, 0, 1, 0},
    {"E5m2One", FLOAT_E5M2, 0x3C, FLOAT_CLASS_NORMAL, "1", false, 15, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Patterns, FloatDecodeCaseTest, testing::ValuesIn(DECODE_CASES),
                         CaseName<FloatDecodeCaseTest::ParamType>);

// The number a pattern stands for, from the fields alone (every one of these is a double).
double ValueOf(EFloatFormat eFormat, std::uint64_t nPattern) {
    const SFloatFormatDecl& f = FLOAT_FORMATS[eFormat];
    const SFloatValue v = Decode(eFormat, nPattern);
    // Half the exponent range less one: 15 for 5 exponent bits, 7 for 4.
    const int nBias = (1 << (f.nExponentBits - 1)) - 1;
    // The fraction field becomes a part below 1, and normal numbers add the implicit one.
    // Infinities and NaNs get no special treatment, so callers must pass finite patterns only.
    const double dSignificand =
        static_cast<double>(v.nFraction) / std::ldexp(1.0, static_cast<int>(f.nFractionBits)) +
        (v.nExponent == 0 ? 0.0 : 1.0);
    // Exponent field 0 uses the scale of field 1, so subnormals join the smallest normal numbers
    // without a gap. E4M3 0x01 is 1/8 * 2^(1-7) = 0.001953125, and 0x7E is 1.75 * 2^(15-7) = 448.
    const double d = std::ldexp(dSignificand, std::max(static_cast<int>(v.nExponent), 1) - nBias);
    return v.bNegative ? -d : d;
}

bool IsNan(EFloatClass e) {
    return e == FLOAT_CLASS_QUIET_NAN || e == FLOAT_CLASS_SIGNALLING_NAN;
}

double Parse(const std::string& str) {
    double d = 0;
    const auto res = std::from_chars(str.data(), str.data() + str.size(), d);
    EXPECT_EQ(res.ec, std::errc{}) << str;
    // from_chars stops quietly at the first character it cannot use, so the end pointer must be
    // compared to be sure the whole text was read.
    EXPECT_EQ(res.ptr, str.data() + str.size()) << str;
    return d;
}

// Zeros before the first other digit and zeros at the end do not count, those in between do:
// "0.016" has 2 digits, "6.104e-05" has 4 and "1200" has 2.
std::size_t SignificantDigits(const std::string& str) {
    std::size_t nCount = 0;
    bool bStarted = false;
    std::size_t nTrailingZeros = 0;
    for (const char c : str) {
        // Digits of the exponent say nothing about precision, so counting ends here.
        if (c == 'e') {
            break;
        }
        if (c < '0' || c > '9' || (c == '0' && !bStarted)) {
            continue;
        }
        bStarted = true;
        ++nCount;
        // Any other digit resets the run, so only zeros after the last nonzero digit are taken off
        // at the end.
        nTrailingZeros = c == '0' ? nTrailingZeros + 1 : 0;
    }
    return nCount - nTrailingZeros;
}

// Shortest with -1, a whole number in fixed form with -2, else scientific with the precision.
std::string ToChars(double d, int nPrecision) {
    std::array<char, 128> buffer{};
    // Every negative precision takes the plain overload, which picks the shorter of fixed and
    // scientific form, and fixed when both are equally long.
    const auto res = nPrecision < 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), d)
                                    : std::to_chars(buffer.data(), buffer.data() + buffer.size(), d,
                                                    std::chars_format::scientific, nPrecision);
    // to_chars writes no terminating zero, so the end has to come from the returned pointer.
    return {buffer.data(), res.ptr};
}

// The fewest significant digits of a decimal inside a rounding interval, from the standard
// library alone: where one of k digits is inside, so is the k-digit decimal just below or
// just above the number.
template <class TInside>
int FewestDigits(double dValue, const TInside& inside) {
    for (int nDigits = 1; nDigits < 17; ++nDigits) {
        // The precision counts digits after the point, so nDigits - 1 gives nDigits significant
        // digits.
        const std::string strNearest = ToChars(dValue, nDigits - 1);
        const std::size_t nE = strNearest.find('e');
        std::string strMantissa = strNearest.substr(0, nE);
        std::erase(strMantissa, '.');
        const long long nMantissa = std::stoll(strMantissa);
        // Dropping the point turns the mantissa into a whole number, and the exponent shrinks to
        // match. For 448 with two digits, "4.5e+02" becomes 45 with exponent 2 - 2 + 1 = 1, that
        // is 45e1.
        const std::string strExponent =
            "e" + std::to_string(std::stoi(strNearest.substr(nE + 1)) - nDigits + 1);
        // The nearest decimal alone is not enough to test when the interval is wider on one side,
        // so the candidates on either side are tried as well: 44e1, 45e1 and 46e1 in the example.
        for (const long long n : {nMantissa - 1, nMantissa, nMantissa + 1}) {
            if (inside(Parse(std::to_string(n) + strExponent))) {
                return nDigits;
            }
        }
    }
    // 17 significant digits are enough to identify any double, so the search need not go further.
    return 17;
}

struct SFormatParam {
    const char* pszName;
    EFloatFormat eFormat;
};

// Used for the formats of 8 and 16 bits, where a full run takes 256 or 65536 patterns.
class FloatEveryPatternTest : public testing::TestWithParam<SFormatParam> {};

// Every pattern of the small formats: the class follows the fields, the text reads back (a
// NaN as the format's quiet NaN of its sign), it lies within the pattern's rounding interval
// when read by the standard library as a double, and no decimal of one digit fewer does.
// The interval check uses doubles: the bounds are exact doubles, and a decimal of so few
// digits is never within a double's rounding of one without being on it.
TEST_P(FloatEveryPatternTest, DecodesAndReadsBack) {
    const EFloatFormat eFormat = GetParam().eFormat;
    const SFloatFormatDecl& f = FLOAT_FORMATS[eFormat];
    // The shift needs a width below 64, so binary64 could not be added to this suite as it stands.
    const std::uint64_t nCount = std::uint64_t{1} << f.nBits;
    const std::uint64_t nSign = nCount >> 1;
    // Text drops the payload, so all NaNs of one sign read back as a single pattern: 0x7D and 0x7F
    // in E5M2 both give "nan". The sign bit is put back in the comparison below.
    const std::uint64_t nNanPattern = Encode(eFormat, "nan").nBits;
    for (std::uint64_t p = 0; p < nCount; ++p) {
        const SFloatValue v = Decode(eFormat, p);
        const SFloatParse back = Encode(eFormat, v.strText);
        // Ends the test on a failed parse, since the pattern compared below would then mean
        // nothing.
        ASSERT_EQ(back.eError, FLOAT_ERROR_NONE) << v.strText << " of " << p;
        if (IsNan(v.eClass)) {
            EXPECT_EQ(back.nBits, nNanPattern | (p & nSign)) << v.strText << " of " << p;
            continue;
        }
        // Compares patterns and not numbers, so "-0" has to bring back its sign bit.
        EXPECT_EQ(back.nBits, p) << v.strText << " of " << p;
        // An infinity has no finite rounding interval, and for zero the magnitude minus one below
        // would wrap around.
        if (v.eClass == FLOAT_CLASS_INFINITY || v.eClass == FLOAT_CLASS_ZERO) {
            continue;
        }
        // Without the sign bit, patterns are ordered like their numbers, so one less or one more
        // is the neighbouring number even where the exponent changes.
        const std::uint64_t nMagnitude = p & ~nSign;
        const double dValue = std::fabs(ValueOf(eFormat, p));
        const double dBelow = ValueOf(eFormat, nMagnitude - 1);
        const SFloatValue next = Decode(eFormat, nMagnitude + 1);
        const bool bNextFinite =
            next.eClass == FLOAT_CLASS_NORMAL || next.eClass == FLOAT_CLASS_SUBNORMAL;
        // Above the largest number comes an infinity, or a NaN in E4M3, so the gap below is
        // mirrored upwards. For 448 in E4M3 the number below is 416, and the one above is taken as
        // 480.
        const double dAbove = bNextFinite ? ValueOf(eFormat, nMagnitude + 1) : 2 * dValue - dBelow;
        // The bounds are the midpoints to each neighbour and need not be equally far away. At a
        // power of two the lower gap is half the upper: 256 in E4M3 lies between 240 and 288,
        // which gives 248 and 272.
        const double dLow = (dBelow + dValue) / 2;
        const double dHigh = (dValue + dAbove) / 2;
        const bool bEven = (p & 1U) == 0;
        const auto inside = [&](double d) {
            // A decimal exactly on a midpoint rounds to the even pattern, so the bounds belong to
            // the interval only when the last bit is 0.
            return (d > dLow && d < dHigh) || (bEven && (d == dLow || d == dHigh));
        };
        // The interval was built from magnitudes, so the minus sign has to go before the text is
        // compared with it.
        const std::string strMagnitude = v.bNegative ? v.strText.substr(1) : v.strText;
        EXPECT_TRUE(inside(Parse(strMagnitude))) << v.strText << " of " << p;

        // As to_chars writes a double: the fewest digits, but a whole number in fixed form
        // written out in full.
        const int nFewest = FewestDigits(dValue, inside);
        const bool bWhole = strMagnitude.find_first_of(".e") == std::string::npos;
        // A whole number may show more digits than it needs. 448 lies between 432 and 464, so 44e1
        // would do with two digits, yet "448" is written out.
        if (bWhole && static_cast<int>(SignificantDigits(strMagnitude)) > nFewest) {
            EXPECT_EQ(strMagnitude, ToChars(dValue, -2)) << "not the whole number: " << p;
            // Length of the scientific form: one digit, then a point and nFewest - 1 more digits
            // if there are any, then four characters of exponent. For 448 that is 1 + 2 + 4 = 7,
            // as in "4.4e+02".
            EXPECT_LE(static_cast<int>(strMagnitude.size()), 1 + (nFewest > 1 ? nFewest : 0) + 4)
                << "longer than the scientific form: " << p;
        } else {
            EXPECT_EQ(static_cast<int>(SignificantDigits(strMagnitude)), nFewest)
                << v.strText << " of " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FloatEveryPatternTest,
                         testing::Values(SFormatParam{"Binary16", FLOAT_BINARY16},
                                         SFormatParam{"Bfloat16", FLOAT_BFLOAT16},
                                         SFormatParam{"E4m3", FLOAT_E4M3},
                                         SFormatParam{"E5m2", FLOAT_E5M2}),
                         CaseName<FloatEveryPatternTest::ParamType>);

// Parses straight to float, so the decimal is rounded once, and returns the bits so that results
// are compared exactly.
std::uint32_t FromCharsFloat(const std::string& str) {
    float f = 0;
    const auto res = std::from_chars(str.data(), str.data() + str.size(), f);
    EXPECT_EQ(res.ec, std::errc{}) << str;
    return std::bit_cast<std::uint32_t>(f);
}

// The formats with a C++ type take their text from std::to_chars; the reader must give the
// same pattern back, and round longer texts as std::from_chars does, above all those next to
// a halfway point of binary32, which a detour through a double would round twice.
TEST(FloatTypeTest, Binary64AndBinary32ReadLikeTheStandardLibrary) {
    // A fixed seed gives the same patterns on every run, so a failure can be repeated.
    std::mt19937_64 random(19);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t nPattern = random();
        const SFloatValue v = Decode(FLOAT_BINARY64, nPattern);
        if (!IsNan(v.eClass)) {
            EXPECT_EQ(Encode(FLOAT_BINARY64, v.strText).nBits, nPattern) << v.strText;
            // 24 digits after the point make 25 significant digits, more than the 17 that identify
            // a double, so the reader has to round the longer text back to the same pattern.
            const std::string strLong = ToChars(std::bit_cast<double>(nPattern), 24);
            EXPECT_EQ(Encode(FLOAT_BINARY64, strLong).nBits, nPattern) << strLong;
        }
        // The low half of the same random number serves as the binary32 pattern.
        const auto nPattern32 = static_cast<std::uint32_t>(nPattern);
        const SFloatValue v32 = Decode(FLOAT_BINARY32, nPattern32);
        if (IsNan(v32.eClass)) {
            continue;
        }
        EXPECT_EQ(Encode(FLOAT_BINARY32, v32.strText).nBits, nPattern32) << v32.strText;
        const float f = std::fabs(std::bit_cast<float>(nPattern32));
        // 2 * f + 1 is larger than any finite f here, so this always steps upwards.
        const float fNext = std::nextafter(f, 2 * f + 1);
        // Keeps normal numbers with a finite neighbour above. This drops infinity and the largest
        // float, for which no finite midpoint pair exists.
        if (f < 1e-37F || !std::isfinite(fNext)) {
            continue;
        }
        // The midpoint of two neighbouring floats needs only one bit more than a float has, so the
        // double holds it exactly.
        const double dHalf = (static_cast<double>(f) + static_cast<double>(fNext)) / 2;
        // The texts lie on the midpoint or very close to it. The shortest text may be slightly off
        // yet read as the midpoint double, so a detour would see a tie where the decimal itself
        // clearly belongs to one side.
        for (const std::string& str :
             {ToChars(dHalf, -1), ToChars(dHalf, 12), ToChars(dHalf, 40),
              ToChars(std::nextafter(dHalf, 0.0), -1), ToChars(std::nextafter(dHalf, 1e300), -1)}) {
            EXPECT_EQ(Encode(FLOAT_BINARY32, str).nBits, FromCharsFloat(str)) << str;
        }
    }
}

TEST(FloatTypeTest, FormatDecimalWritesLikeToChars) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Exponents spread over the whole range, and near 1 where fixed and scientific meet.
        const double d = i % 2 == 0
                             ? std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFF)
                             : std::ldexp(static_cast<double>(random() >> 11), -53 + i % 120 - 60);
        // An all-ones exponent can come up in the random bits, and infinities and NaNs have no
        // decimal digits to take apart.
        if (!std::isfinite(d)) {
            continue;
        }
        // Every third number is negative, while the digits below come from the positive d, so
        // FormatDecimal has to take the sign from its first argument.
        const std::string strShortest = ToChars(i % 3 == 0 ? -d : d, -1);
        std::array<char, 64> buffer{};
        const auto sci = std::to_chars(buffer.data(), buffer.data() + buffer.size(), d,
                                       std::chars_format::scientific);
        const std::string strSci(buffer.data(), sci.ptr);
        std::uint64_t nDigits = 0;
        // -1 means that no point has been seen, so digits before it do not count as fraction
        // digits.
        int nFractionDigits = -1;
        for (const char c : strSci.substr(0, strSci.find('e'))) {
            if (c == '.') {
                nFractionDigits = 0;
            } else {
                // The shortest form of a double has at most 17 digits, so the whole number fits in
                // 64 bits.
                nDigits = nDigits * 10 + static_cast<std::uint64_t>(c - '0');
                nFractionDigits += nFractionDigits >= 0 ? 1 : 0;
            }
        }
        // Moves the point behind the last digit: "1.25e-07" gives digits 125 and exponent -7 - 2 =
        // -9. A text without a point, such as "5e-324", leaves the count at -1, and the max keeps
        // the exponent at -324.
        const int nExponent =
            std::stoi(strSci.substr(strSci.find('e') + 1)) - std::max(nFractionDigits, 0);
        EXPECT_EQ(hexsmith::floats::FormatDecimal(i % 3 == 0 ? -d : d, nDigits, nExponent),
                  strShortest);
    }
}

TEST(FloatWidthTest, FormatsOfEachWidthInOrder) {
    // Joins the names with a blank after each, so one comparison covers which formats are
    // returned, how many and in what order.
    const auto names = [](std::uint32_t nBits) {
        std::string str;
        for (const SFloatFormatDecl& f : hexsmith::floats::FormatsOfWidth(nBits)) {
            str += std::string(f.strName) + " ";
        }
        return str;
    };
    EXPECT_EQ(names(64), "binary64 ");
    EXPECT_EQ(names(32), "binary32 ");
    EXPECT_EQ(names(16), "binary16 bfloat16 ");
    EXPECT_EQ(names(8), "e4m3 e5m2 ");
    for (const std::uint32_t nBits : {0U, 1U, 12U, 24U, 63U, 65U, 128U}) {
        EXPECT_EQ(names(nBits), "") << nBits;
    }
    // Compares addresses: the lookup must return the entry of the table itself. Indexing by the
    // enum also relies on the table being in the enum's order.
    EXPECT_EQ(hexsmith::floats::FindFormat("bfloat16"), &FLOAT_FORMATS[FLOAT_BFLOAT16]);
    // The stored name is "e4m3", and the lookup distinguishes upper and lower case.
    EXPECT_EQ(hexsmith::floats::FindFormat("E4M3"), nullptr);
    EXPECT_EQ(hexsmith::floats::FindFormat(""), nullptr);
}

}  // namespace
