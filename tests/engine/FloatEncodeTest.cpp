// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FloatFormat.h"
#include "tests/common/CaseName.h"

namespace {

using hexsmith::floats::Encode;

// Checks Encode, which turns number text into the bit pattern of a chosen float format, with two
// tables run as parameterized tests. The first table pairs a format and a text with the exact
// pattern expected, covering ties, overflow, subnormals, signed zeros, infinities and NaN. The
// second pairs a malformed text with an error and a position, and runs it against each format
// number below FLOAT_FORMAT_COUNT. PowerOfFive writes out the exact digits of halfway points too
// long to type. The strings built from it must stay defined above the first table, because objects
// in one file are initialized in order of definition.
struct SEncodeCase {
    const char* pszName;
    EFloatFormat eFormat;
    // Owns its characters because some rows join pieces at run time, such as "1." + ZEROS_900 +
    // "1"; a plain pointer into that temporary string would dangle once the table is built.
    std::string strText;
    // Wide enough for binary64. Narrower formats sit in the low bits with zeros above them: minus
    // zero is 0x8000 in binary16 and 0x80 in E4M3, with no sign extension.
    std::uint64_t nPattern;
};

// Needs no setup of its own; the class exists so that TEST_P can hand each row over through
// GetParam.
class FloatEncodeCaseTest : public testing::TestWithParam<SEncodeCase> {};

// Compares bit patterns rather than floating values, because -0 equals 0 and NaN equals nothing
// when compared as numbers. Two ties at the top of a range show the rule: in binary16, 65520 lies
// midway between 65504 (0x7BFF, odd) and 65536, so it goes to the even pattern 0x7C00, infinity.
// In E4M3, 464 lies midway between 448 (0x7E, even) and 480, whose pattern 0x7F means NaN, so it
// stays at 0x7E and only a larger value becomes NaN.
TEST_P(FloatEncodeCaseTest, RoundsToTheNearestTiesToEven) {
    const SEncodeCase& c = GetParam();
    const SFloatParse result = Encode(c.eFormat, c.strText);
    // Overflow and underflow are ordinary results here, not errors: "1e5" in binary16 must give
    // infinity and "-1e-30" minus zero, both with FLOAT_ERROR_NONE.
    EXPECT_EQ(result.eError, FLOAT_ERROR_NONE);
    // EXPECT_EQ prints integers in decimal, so the message repeats the actual pattern in hex, the
    // form used in the table.
    EXPECT_EQ(result.nBits, c.nPattern) << std::hex << "0x" << result.nBits;
}

// The digits of 5^n, so that 2^-n = 5^n * 10^-n can be written out exactly.
std::string PowerOfFive(int n) {
    // Starts as 5^0, so n = 0 returns "1". Keeping the lowest digit in front lets the number grow
    // by push_back at its high end without moving the other digits.
    std::vector<int> digits{1};  // least significant first
    // Each pass multiplies the whole number by five, as in long multiplication on paper. From 125,
    // stored as 5 2 1: 5*5 = 25 leaves 5 and carries 2, 2*5+2 = 12 leaves 2 and carries 1, 1*5+1 =
    // 6 leaves 6, giving 5 2 6, which reads 625.
    for (int i = 0; i < n; ++i) {
        int nCarry = 0;
        for (int& d : digits) {
            // At most 9*5 + 4 = 49, so the carry never exceeds 4 and an int cannot overflow
            // however long the number gets.
            const int v = d * 5 + nCarry;
            d = v % 10;
            nCarry = v / 10;
        }
        // A carry left after the top digit becomes a new top digit: 5 times 5 leaves 5 and carries
        // 2, so 2 is appended for 25. Appending only while the carry is nonzero keeps the result
        // free of leading zeros.
        for (; nCarry != 0; nCarry /= 10) {
            digits.push_back(nCarry % 10);
        }
    }
    std::string str;
    // Walks backwards because the text needs the most significant digit first.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        str += static_cast<char>('0' + *it);
    }
    return str;
}

// Half of binary64's smallest subnormal, 2^-1075, exactly: 751 significant digits.
const std::string HALF_SMALLEST_B64 = PowerOfFive(1075) + "e-1075";
// Appending a digit while lowering the exponent by one keeps the value and adds one unit in the
// new last place, just as 5e-1 becomes 51e-2, or 0.51. The text therefore exceeds the exact tie by
// 1e-1076 and must round up to pattern 1, where the tie itself goes to zero. An encoder that drops
// the last digit fails that row.
const std::string HALF_SMALLEST_B64_AND_A_BIT = PowerOfFive(1075) + "1e-1076";
// Used both as filler in front of a deciding last digit and as padding that an exponent cancels.
// For example, "0." + ZEROS_900 + "1e905" is 10^-901 * 10^905 = 10000, which is 0x70E2 in
// binary16, so neither the leading zeros nor the large exponent may be judged alone.
const std::string ZEROS_900(900, '0');

// Halfway points go to the even neighbour; a text a hair off one (further than a double can
// tell, "…0000001") goes to the nearer neighbour, which a reading through binary64 would
// miss ("trap" rows). Texts longer than the digits kept still round by what follows them.
const SEncodeCase ENCODE_CASES[] = {
    {"B16One", FLOAT_BINARY16, "1", 0x3C00},
    {"B16HalfwayDownToEven", FLOAT_BINARY16, "1.00048828125", 0x3C00},
    {"B16TrapJustAboveHalfway", FLOAT_BINARY16, "1.00048828125000000000001", 0x3C01},
    {"B16JustBelowHalfway", FLOAT_BINARY16, "1.00048828124999999999999", 0x3C00},
    {"B16HalfwayUpToEven", FLOAT_BINARY16, "1.00146484375", 0x3C02},
    {"B16TrapJustBelowHalfwayUp", FLOAT_BINARY16, "1.00146484374999999999999", 0x3C01},
    {"B16Largest", FLOAT_BINARY16, "65504", 0x7BFF},
    {"B16TrapJustBelowOverflow", FLOAT_BINARY16, "65519.999999999999999", 0x7BFF},
    {"B16OverflowAtHalfway", FLOAT_BINARY16, "65520", 0x7C00},
    {"B16MinusOverflow", FLOAT_BINARY16, "-65520", 0xFC00},
    {"B16FarOverflow", FLOAT_BINARY16, "1e5", 0x7C00},
    {"B16Smallest", FLOAT_BINARY16, "5.9604644775390625e-08", 0x0001},
    {"B16HalfSmallestToZero", FLOAT_BINARY16, "2.98023223876953125e-08", 0x0000},
    {"B16TrapJustAboveHalfSmallest", FLOAT_BINARY16, "2.98023223876953125000000001e-08", 0x0001},
    {"B16MinusHalfSmallestToMinusZero", FLOAT_BINARY16, "-2.98023223876953125e-08", 0x8000},
    {"B16UnderflowKeepsSign", FLOAT_BINARY16, "-1e-30", 0x8000},
    {"B16SmallestNormal", FLOAT_BINARY16, "6.103515625e-05", 0x0400},
    {"B16SubnormalRoundsIntoNormal", FLOAT_BINARY16, "0.0000610053539276123046875", 0x0400},
    {"B16Example", FLOAT_BINARY16, "-1.5e-3", 0x9625},
    {"B16Hex", FLOAT_BINARY16, "0x1.8p3", 0x4A00},
    {"B16HexLargest", FLOAT_BINARY16, "0x1.ffcp15", 0x7BFF},
    {"B16HexOverflowAtHalfway", FLOAT_BINARY16, "0x1.ffep15", 0x7C00},
    {"B16HexJustBelowHalfway", FLOAT_BINARY16, "0x1.ffdfffffffffffffffffffffffp15", 0x7BFF},
    {"B16HexNoExponent", FLOAT_BINARY16, "0X.8", 0x3800},
    {"B16HexMinus", FLOAT_BINARY16, "-0x1P-1", 0xB800},
    {"B16Infinity", FLOAT_BINARY16, "inf", 0x7C00},
    {"B16MinusInfinityWord", FLOAT_BINARY16, "-Infinity", 0xFC00},
    {"B16Nan", FLOAT_BINARY16, "NaN", 0x7E00},
    {"B16MinusNan", FLOAT_BINARY16, "-nan", 0xFE00},
    {"B16Blanks", FLOAT_BINARY16, " \t1.5 ", 0x3E00},
    {"B16Plus", FLOAT_BINARY16, "+2", 0x4000},
    {"B16PointFirst", FLOAT_BINARY16, ".5", 0x3800},
    {"B16PointLast", FLOAT_BINARY16, "5.", 0x4500},
    {"B16MinusZero", FLOAT_BINARY16, "-0.0e-999999999999", 0x8000},
    {"B16HugeNegativeExponent", FLOAT_BINARY16, "1e-99999999999999999999", 0x0000},
    {"B16HugeExponent", FLOAT_BINARY16, "1e99999999999999999999", 0x7C00},
    {"B16ZeroWithHugeExponent", FLOAT_BINARY16, "0e99999", 0x0000},
    {"B16LongDigitsAboveHalfway", FLOAT_BINARY16, "1.00048828125" + ZEROS_900 + "1", 0x3C01},
    {"B16LongDigitsAboveOne", FLOAT_BINARY16, "1." + ZEROS_900 + "1", 0x3C00},
    {"B16LongLeadingZeros", FLOAT_BINARY16, "0." + ZEROS_900 + "1e905", 0x70E2},
    {"B16LongIntegerDigits", FLOAT_BINARY16, "1" + ZEROS_900 + "e-900", 0x3C00},
    {"Bf16HalfwayDownToEven", FLOAT_BFLOAT16, "1.00390625", 0x3F80},
    {"Bf16TrapJustAboveHalfway", FLOAT_BFLOAT16, "1.00390625000000000001", 0x3F81},
    {"Bf16HalfwayUpToEven", FLOAT_BFLOAT16, "1.01171875", 0x3F82},
    {"Bf16Largest", FLOAT_BFLOAT16, "3.3895313892515355e38", 0x7F7F},
    {"Bf16OverflowAtHalfway", FLOAT_BFLOAT16, "339617752923046005526922703901628039168", 0x7F80},
    {"Bf16JustBelowOverflow", FLOAT_BFLOAT16, "339617752923046005526922703901628039167", 0x7F7F},
    {"Bf16Nan", FLOAT_BFLOAT16, "nan", 0x7FC0},
    {"B32HalfwayDownToEven", FLOAT_BINARY32, "16777217", 0x4B800000},
    {"B32TrapJustAboveHalfway", FLOAT_BINARY32, "16777217.000000000001", 0x4B800001},
    {"B32HalfwayUpToEven", FLOAT_BINARY32, "16777219", 0x4B800002},
    {"B32Largest", FLOAT_BINARY32, "3.4028235e38", 0x7F7FFFFF},
    {"B32OverflowAtHalfway", FLOAT_BINARY32, "340282356779733661637539395458142568448", 0x7F800000},
    {"B32JustBelowOverflow", FLOAT_BINARY32, "340282356779733661637539395458142568447", 0x7F7FFFFF},
    {"B32Smallest", FLOAT_BINARY32, "1.401298464324817e-45", 0x00000001},
    {"B32HalfSmallestToZero", FLOAT_BINARY32, PowerOfFive(150) + "e-150", 0x00000000},
    {"B32JustAboveHalfSmallest", FLOAT_BINARY32, PowerOfFive(150) + "1e-151", 0x00000001},
    {"B64HalfwayDownToEven", FLOAT_BINARY64, "9007199254740993", 0x4340000000000000},
    {"B64JustAboveHalfway", FLOAT_BINARY64, "9007199254740993.0000001", 0x4340000000000001},
    {"B64HalfwayUpToEven", FLOAT_BINARY64, "9007199254740995", 0x4340000000000002},
    {"B64Largest", FLOAT_BINARY64, "1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
    {"B64BelowOverflow", FLOAT_BINARY64, "1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF},
    {"B64Overflow", FLOAT_BINARY64, "1.7976931348623159e308", 0x7FF0000000000000},
    {"B64Smallest", FLOAT_BINARY64, "4.9406564584124654e-324", 0x0000000000000001},
    {"B64AboveHalfSmallest", FLOAT_BINARY64, "2.4703282292062328e-324", 0x0000000000000001},
    {"B64BelowHalfSmallest", FLOAT_BINARY64, "2.4703282292062327e-324", 0x0000000000000000},
    {"B64HalfSmallestToZero", FLOAT_BINARY64, HALF_SMALLEST_B64, 0x0000000000000000},
    {"B64JustAboveHalfSmallest", FLOAT_BINARY64, HALF_SMALLEST_B64_AND_A_BIT, 0x0000000000000001},
    {"B64HexSmallest", FLOAT_BINARY64, "0x1p-1074", 0x0000000000000001},
    {"B64HexHalfSmallest", FLOAT_BINARY64, "0x1p-1075", 0x0000000000000000},
    {"B64HexAboveHalfSmallest", FLOAT_BINARY64, "0x1.0000000000001p-1075", 0x0000000000000001},
    {"B64HexOverflowAtHalfway", FLOAT_BINARY64, "0x1.fffffffffffff8p1023", 0x7FF0000000000000},
    {"B64HexBelowOverflow", FLOAT_BINARY64, "0x1.fffffffffffff7ffp1023", 0x7FEFFFFFFFFFFFFF},
    {"B64Nan", FLOAT_BINARY64, "nan", 0x7FF8000000000000},
    {"E4m3Largest", FLOAT_E4M3, "448", 0x7E},
    {"E4m3HalfwayAboveLargestStays", FLOAT_E4M3, "464", 0x7E},
    {"E4m3AboveHalfwayIsNan", FLOAT_E4M3, "464.0000000000000001", 0x7F},
    {"E4m3NanPatternValue", FLOAT_E4M3, "480", 0x7F},
    {"E4m3MinusOverflowIsMinusNan", FLOAT_E4M3, "-1e10", 0xFF},
    {"E4m3InfinityIsNan", FLOAT_E4M3, "inf", 0x7F},
    {"E4m3MinusInfinityIsMinusNan", FLOAT_E4M3, "-inf", 0xFF},
    {"E4m3Nan", FLOAT_E4M3, "nan", 0x7F},
    {"E4m3TopExponent", FLOAT_E4M3, "240", 0x77},
    {"E4m3Smallest", FLOAT_E4M3, "0.001953125", 0x01},
    {"E4m3HalfSmallestToZero", FLOAT_E4M3, "0.0009765625", 0x00},
    {"E4m3TrapJustAboveHalfSmallest", FLOAT_E4M3, "0.0009765625000000000001", 0x01},
    {"E4m3MinusHalfSmallest", FLOAT_E4M3, "-0.0009765625", 0x80},
    {"E5m2Largest", FLOAT_E5M2, "57344", 0x7B},
    {"E5m2BelowOverflow", FLOAT_E5M2, "61439.999", 0x7B},
    {"E5m2OverflowAtHalfway", FLOAT_E5M2, "61440", 0x7C},
    {"E5m2MinusOverflow", FLOAT_E5M2, "-61440", 0xFC},
    {"E5m2Nan", FLOAT_E5M2, "nan", 0x7E},
    {"E5m2Infinity", FLOAT_E5M2, "inf", 0x7C},
    {"E5m2Smallest", FLOAT_E5M2, "1.52587890625e-05", 0x01},
    {"E5m2HalfSmallestToZero", FLOAT_E5M2, "7.62939453125e-06", 0x00},
    {"E5m2TrapJustAboveHalfSmallest", FLOAT_E5M2, "7.62939453125000000001e-06", 0x01},
};

// GoogleTest requires the generated names to be unique within the suite and to hold only ASCII
// letters, digits and underscores, so a new row needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(Texts, FloatEncodeCaseTest, testing::ValuesIn(ENCODE_CASES),
                         CaseName<FloatEncodeCaseTest::ParamType>);

// One malformed text with the error and position expected for it. There is no format field, since
// the same answer is demanded from all formats.
struct SBadTextCase {
    const char* pszName;
    // Points at string literals, which live for the whole program. Some rows split the literal
    // after a hex escape because such an escape swallows all hex digits that follow: "\xB5"
    // directly followed by 1 would be read as a single escape.
    const char* pszText;
    EFloatError eError;
    // Counts from zero and includes leading blanks: "  +." expects 2, where the number begins. For
    // an unexpected character it is that character, so "1.5.2" expects 3. Words are followed as
    // far as they match: "infix" expects 4, as "infi" still fits "infinity", while "+infin", which
    // merely stops early, expects 1, the start of the word.
    std::size_t nPosition;
};

// Separate from the first fixture because a fixture is tied to one parameter type.
class FloatBadTextTest : public testing::TestWithParam<SBadTextCase> {};

// Whether a text is well formed must not depend on the target format, so each row has to give the
// same error and position throughout. The returned bits are not looked at, so nothing is promised
// about them on failure.
TEST_P(FloatBadTextTest, SaysWhatIsWrongAndWhere) {
    const SBadTextCase& c = GetParam();
    // Relies on the formats being numbered from 0 without gaps and on FLOAT_FORMAT_COUNT following
    // the last one; a format added before the count is then covered without touching this test.
    for (int nFormat = 0; nFormat < FLOAT_FORMAT_COUNT; ++nFormat) {
        const SFloatParse result = Encode(static_cast<EFloatFormat>(nFormat), c.pszText);
        // The loop variable is not part of the test name, so the message has to say which format
        // failed.
        EXPECT_EQ(result.eError, c.eError) << nFormat;
        EXPECT_EQ(result.nPosition, c.nPosition) << nFormat;
    }
}

// The position is the character the message names, as the user counts them from the start
// of the text: for a missing exponent its letter, never one past the end.
const SBadTextCase BAD_TEXT_CASES[] = {
    {"Empty", "", FLOAT_ERROR_EMPTY, 0},
    {"Blanks", "  \t", FLOAT_ERROR_EMPTY, 0},
    {"SignAlone", "-", FLOAT_ERROR_NO_DIGITS, 0},
    {"PointAlone", ".", FLOAT_ERROR_NO_DIGITS, 0},
    {"SignAndPointAfterBlanks", "  +.", FLOAT_ERROR_NO_DIGITS, 2},
    {"HexPrefixAlone", "0x", FLOAT_ERROR_NO_DIGITS, 0},
    {"HexPrefixAndPoint", "-0x.", FLOAT_ERROR_NO_DIGITS, 0},
    {"Word", "abc", FLOAT_ERROR_UNEXPECTED, 0},
    {"TwoSigns", "--1", FLOAT_ERROR_UNEXPECTED, 1},
    {"SignAfterDigits", "1-", FLOAT_ERROR_UNEXPECTED, 1},
    {"BlankAfterSign", "- 1", FLOAT_ERROR_UNEXPECTED, 1},
    {"ExponentWithoutDigits", "1e", FLOAT_ERROR_NO_EXPONENT, 1},
    {"ExponentAfterFraction", "1.5e", FLOAT_ERROR_NO_EXPONENT, 3},
    {"CapitalExponent", "-2.5E", FLOAT_ERROR_NO_EXPONENT, 4},
    {"ExponentSignWithoutDigits", " 1e+", FLOAT_ERROR_NO_EXPONENT, 2},
    {"ExponentMinusWithoutDigits", "1e-  ", FLOAT_ERROR_NO_EXPONENT, 1},
    {"HexExponentWithoutDigits", "0x1p", FLOAT_ERROR_NO_EXPONENT, 3},
    {"HexExponentSignWithoutDigits", "0x1.8p+", FLOAT_ERROR_NO_EXPONENT, 5},
    {"ExponentBeforeSomethingElse", "1ex", FLOAT_ERROR_UNEXPECTED, 2},
    {"ExponentSignBeforeSomethingElse", "1e+x", FLOAT_ERROR_UNEXPECTED, 3},
    {"ExponentTwoSigns", "1e+-5", FLOAT_ERROR_UNEXPECTED, 3},
    {"ExponentWithoutMantissa", ".e5", FLOAT_ERROR_UNEXPECTED, 1},
    {"HexExponentWithoutMantissa", "0x.p1", FLOAT_ERROR_UNEXPECTED, 3},
    {"HexWithoutDigits", "0xg", FLOAT_ERROR_UNEXPECTED, 2},
    {"DecimalExponentInHex", "0x1.8e+3", FLOAT_ERROR_UNEXPECTED, 6},
    {"HexExponentInDecimal", "1p3", FLOAT_ERROR_UNEXPECTED, 1},
    {"TwoPoints", "1.5.2", FLOAT_ERROR_UNEXPECTED, 3},
    {"Comma", "1,5", FLOAT_ERROR_UNEXPECTED, 1},
    {"InnerBlank", "12 34", FLOAT_ERROR_UNEXPECTED, 2},
    {"BlankInExponent", "1e 5", FLOAT_ERROR_UNEXPECTED, 2},
    {"HexWrongExponentLetter", "0x1.8q3", FLOAT_ERROR_UNEXPECTED, 5},
    {"DecimalWithHexDigit", "1f", FLOAT_ERROR_UNEXPECTED, 1},
    {"BinaryPrefix", "0b101", FLOAT_ERROR_UNEXPECTED, 1},
    {"AfterExponent", "1e5x", FLOAT_ERROR_UNEXPECTED, 3},
    {"InfinityAndMore", "infx", FLOAT_ERROR_UNEXPECTED, 3},
    {"SignedInfinityAndMore", " -Infinity!", FLOAT_ERROR_UNEXPECTED, 10},
    {"NanAndDigits", "nan1", FLOAT_ERROR_UNEXPECTED, 3},
    {"WordGoingWrong", "infix", FLOAT_ERROR_UNEXPECTED, 4},
    {"WordCutShort", "+infin", FLOAT_ERROR_UNEXPECTED, 1},
    {"NotAscii", "1\xC2\xB5", FLOAT_ERROR_UNEXPECTED, 1},
    {"NotAsciiFirst",
     "\xC2\xB5"
     "1",
     FLOAT_ERROR_UNEXPECTED, 0},
    {"NoBreakSpaceInside",
     "1\xC2\xA0"
     "5",
     FLOAT_ERROR_UNEXPECTED, 1},
    {"FullwidthDigit", "1.\xEF\xBC\x95", FLOAT_ERROR_UNEXPECTED, 2},
    {"EmojiInExponent", "1e\xF0\x9F\x98\x80", FLOAT_ERROR_UNEXPECTED, 2},
    {"MinusSignNotHyphen",
     "\xE2\x88\x92"
     "1",
     FLOAT_ERROR_UNEXPECTED, 0},
};

// The prefix Texts can be used again because the fixture name is also part of the full test name.
INSTANTIATE_TEST_SUITE_P(Texts, FloatBadTextTest, testing::ValuesIn(BAD_TEXT_CASES),
                         CaseName<FloatBadTextTest::ParamType>);

}  // namespace
