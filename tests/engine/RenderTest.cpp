// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

// A "|" in an expected binary text stands for the line break.
std::string Lines(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '|') {
            // The break is two characters, CR and LF, so "1|0" comes out four characters long.
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// One row: the fields set on a calculator, then the four texts that one refresh must build from
// them. Only pszBin is written with "|" and has to pass through Lines.
struct STextCase {
    const char* pszName;
    // May be wider than nBits. For 0x123456789 at width 24 the decimal text shows the whole value,
    // 4886718345, while the other texts show only the low 24 bits, 0x456789.
    std::uint64_t nValue;
    // Not limited to 8, 16, 32 and 64: widths 0, 65, 200 and 0xFFFFFFFF must render as 64, and 7,
    // 12 or 63 give just that many binary digits.
    std::uint32_t nBits;
    bool bSigned;
    // When set, bit 7 is dropped before a byte becomes a character: 0xC1 gives "A" (0x41) instead
    // of ".", but 0xFF gives 0x7F, which still shows as ".".
    bool bAsciiBit7;
    // In signed mode the width's top bit carries the sign: 0xABC at width 12 is 2748 - 4096 =
    // -1348, and 0x55 at width 7 is 85 - 128 = -43.
    const char* pszDec;
    // One digit for each started group of four bits, so width 7 needs two. Spacing runs from the
    // left, which puts a short group last: width 24 gives "0x 4126 43".
    const char* pszHex;
    // One digit per bit of the width, top bit first, in fours from the left: 0x55 at width 7 is
    // "1010 101". Digits after the 32nd go on a second line.
    const char* pszBin;
    // One character per started byte, high byte first, with a blank between pairs: 0x41264243
    // gives "A&& BC". "&" is doubled, and an unprintable byte shows as ".".
    const char* pszAscii;
};

class RenderTextTest : public testing::TestWithParam<STextCase> {};

TEST_P(RenderTextTest, FourTexts) {
    const STextCase& c = GetParam();
    CCalculator calc;
    calc.m_nValue = c.nValue;
    calc.m_nBits = c.nBits;
    calc.m_bSigned = c.bSigned;
    calc.m_bAsciiBit7 = c.bAsciiBit7;
    calc.RenderDisplay();
    EXPECT_EQ(calc.m_strDec, c.pszDec);
    EXPECT_EQ(calc.m_strHex, c.pszHex);
    EXPECT_EQ(calc.m_strBin, Lines(c.pszBin));
    EXPECT_EQ(calc.m_strAscii, c.pszAscii);
}

// Thirty-two digits, one full line of a 64-bit binary text. A macro, because only string literals
// join at compile time, as in ONES8 "|" ONES8; a const char* variable could not be used there.
#define ZEROS8 "0000 0000 0000 0000 0000 0000 0000 0000"
#define ONES8 "1111 1111 1111 1111 1111 1111 1111 1111"

// clang-format off
const STextCase TEXT_CASES[] = {
    {"Letter8", 0x41, 8, false, false, "65", "0x 41", "0100 0001", "A"},
    {"HighByte8", 0xC1, 8, false, false, "193", "0x C1", "1100 0001", "."},
    {"HighByteWithBit7", 0xC1, 8, false, true, "193", "0x C1", "1100 0001", "A"},
    {"MinusOne8", 0xFF, 8, true, false, "-1", "0x FF", "1111 1111", "."},
    {"Ampersand8", 0x26, 8, false, false, "38", "0x 26", "0010 0110", "&&"},
    {"Blank8", 0x20, 8, false, false, "32", "0x 20", "0010 0000", " "},
    {"Delete8", 0x7F, 8, false, false, "127", "0x 7F", "0111 1111", "."},
    {"DeleteWithBit7", 0xFF, 8, false, true, "255", "0x FF", "1111 1111", "."},
    {"Unsigned80", 0x80, 8, false, false, "128", "0x 80", "1000 0000", "."},
    {"Signed80", 0x80, 8, true, false, "-128", "0x 80", "1000 0000", "."},
    {"Signed7F", 0x7F, 8, true, false, "127", "0x 7F", "0111 1111", "."},
    {"SignedMin16", 0x8000, 16, true, false, "-32768", "0x 8000", "1000 0000 0000 0000", ".."},
    {"Letters16", 0x4142, 16, false, false, "16706", "0x 4142", "0100 0001 0100 0010", "AB"},
    {"Pairs32", 0x41264243, 32, false, false, "1093026371", "0x 4126 4243", "0100 0001 0010 0110 0100 0010 0100 0011", "A&& BC"},
    {"MinusTwo32", 0xFFFFFFFE, 32, true, false, "-2", "0x FFFF FFFE", "1111 1111 1111 1111 1111 1111 1111 1110", ".. .."},
    {"Unsigned32", 0xFFFFFFFE, 32, false, false, "4294967294", "0x FFFF FFFE", "1111 1111 1111 1111 1111 1111 1111 1110", ".. .."},
    {"Mixed64", 0x0123456789ABCDEF, 64, false, false, "81985529216486895", "0x 0123 4567 89AB CDEF", "0000 0001 0010 0011 0100 0101 0110 0111|1000 1001 1010 1011 1100 1101 1110 1111", ".# Eg .. .."},
    {"MinusOne64", 0xFFFFFFFFFFFFFFFF, 64, true, false, "-1", "0x FFFF FFFF FFFF FFFF", ONES8 "|" ONES8, ".. .. .. .."},
    {"Max64", 0xFFFFFFFFFFFFFFFF, 64, false, false, "18446744073709551615", "0x FFFF FFFF FFFF FFFF", ONES8 "|" ONES8, ".. .. .. .."},
    {"Min64", 0x8000000000000000, 64, true, false, "-9223372036854775808", "0x 8000 0000 0000 0000", "1000 0000 0000 0000 0000 0000 0000 0000|" ZEROS8, ".. .. .. .."},
    {"Letters64", 0x4142434445464748, 64, false, false, "4702394921427289928", "0x 4142 4344 4546 4748", "0100 0001 0100 0010 0100 0011 0100 0100|0100 0101 0100 0110 0100 0111 0100 1000", "AB CD EF GH"},
    {"Zero64", 0, 64, false, false, "0", "0x 0000 0000 0000 0000", ZEROS8 "|" ZEROS8, ".. .. .. .."},
    // Widths only a stored setting can bring.
    {"Width24", 0x412643, 24, false, false, "4269635", "0x 4126 43", "0100 0001 0010 0110 0100 0011", "A&& C"},
    {"Width24KeepsValueWhole", 0x123456789, 24, false, false, "4886718345", "0x 4567 89", "0100 0101 0110 0111 1000 1001", "Eg ."},
    {"Width24Signed", 0x800000, 24, true, false, "-8388608", "0x 8000 00", "1000 0000 0000 0000 0000 0000", ".. ."},
    {"Width12", 0x1ABC, 12, false, false, "6844", "0x ABC", "1010 1011 1100", ".."},
    {"Width12Signed", 0xABC, 12, true, false, "-1348", "0x ABC", "1010 1011 1100", ".."},
    {"Width7", 0x55, 7, false, false, "85", "0x 55", "1010 101", "U"},
    {"Width7Signed", 0x55, 7, true, false, "-43", "0x 55", "1010 101", "U"},
    {"Width1", 1, 1, false, false, "1", "0x 1", "1", "."},
    {"Width1Signed", 1, 1, true, false, "-1", "0x 1", "1", "."},
    {"Width63", 0x7FFFFFFFFFFFFFFF, 63, true, false, "-1", "0x 7FFF FFFF FFFF FFFF", ONES8 "|1111 1111 1111 1111 1111 1111 1111 111", ".. .. .. .."},
    {"Width63Letters", 0x4142434445464748, 63, false, false, "4702394921427289928", "0x 4142 4344 4546 4748", "1000 0010 1000 0100 1000 0110 1000 1000|1000 1010 1000 1100 1000 1110 1001 000", "AB CD EF GH"},
    {"Width0AsWidth64", 0x4142434445464748, 0, true, false, "4702394921427289928", "0x 4142 4344 4546 4748", "0100 0001 0100 0010 0100 0011 0100 0100|0100 0101 0100 0110 0100 0111 0100 1000", "AB CD EF GH"},
    {"Width65AsWidth64", 0xFFFFFFFFFFFFFFFF, 65, true, false, "-1", "0x FFFF FFFF FFFF FFFF", ONES8 "|" ONES8, ".. .. .. .."},
    {"Width200AsWidth64", 0x8000000000000000, 200, false, false, "9223372036854775808", "0x 8000 0000 0000 0000", "1000 0000 0000 0000 0000 0000 0000 0000|" ZEROS8, ".. .. .. .."},
    {"WidthMaxAsWidth64", 0x4142434445464748, 0xFFFFFFFF, false, false, "4702394921427289928", "0x 4142 4344 4546 4748", "0100 0001 0100 0010 0100 0011 0100 0100|0100 0101 0100 0110 0100 0111 0100 1000", "AB CD EF GH"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, RenderTextTest, testing::ValuesIn(TEXT_CASES),
                         CaseName<RenderTextTest::ParamType>);

// One row: a value, a width and what is left of the value. At 16 bits 0xABCDEF becomes 0xCDEF;
// widths 0, 1, 24 and 200 must leave the value alone, even where the display shows only its low
// bits.
struct SReduceCase {
    const char* pszName;
    std::uint64_t nIn;
    std::uint32_t nBits;
    std::uint64_t nOut;
};

class ReduceTest : public testing::TestWithParam<SReduceCase> {};

TEST_P(ReduceTest, ValueCutToWidth) {
    const SReduceCase& c = GetParam();
    CCalculator calc;
    calc.m_nValue = c.nIn;
    calc.m_nBits = c.nBits;
    calc.ReduceToWidth();
    EXPECT_EQ(calc.m_nValue, c.nOut);
    // The uncut value is put back; otherwise RenderDisplay would start from a value already cut,
    // and the check would pass even if it cut nothing.
    calc.m_nValue = c.nIn;
    calc.RenderDisplay();
    EXPECT_EQ(calc.m_nValue, c.nOut);
}

const SReduceCase REDUCE_CASES[] = {
    {"Width8", 0x1FF, 8, 0xFF},
    {"Width16", 0xABCDEF, 16, 0xCDEF},
    {"Width32", 0x123456789, 32, 0x23456789},
    {"Width64", 0xFFFFFFFFFFFFFFFF, 64, 0xFFFFFFFFFFFFFFFF},
    {"Width24Unchanged", 0x123456789, 24, 0x123456789},
    {"Width1Unchanged", 0xFF, 1, 0xFF},
    {"Width0Unchanged", 0xFF, 0, 0xFF},
    {"Width200Unchanged", 0xFFFFFFFFFFFFFFFF, 200, 0xFFFFFFFFFFFFFFFF},
};

INSTANTIATE_TEST_SUITE_P(Widths, ReduceTest, testing::ValuesIn(REDUCE_CASES),
                         CaseName<ReduceTest::ParamType>);

struct SRadixCase {
    const char* pszName;
    // The whole 64 bits count. 0x100000010 has 16 in its low half, yet its row expects a repair,
    // so a check of the low 32 bits alone would fail.
    std::uint64_t nRadix;
    bool bPickList;
    // Rows with a repaired radix expect 16, though 256 itself expects 0: the refresh that does the
    // repair still returns all digits enabled, and the next one disables them.
    int nEnabledDigits;  // digits 0 .. n-1 enabled, the rest disabled
    bool bForced;
};

class RadixRuleTest : public testing::TestWithParam<SRadixCase> {};

TEST_P(RadixRuleTest, DigitsPickListAndRepair) {
    const SRadixCase& c = GetParam();
    CCalculator calc;
    calc.m_nRadix = c.nRadix;
    const DisplayState state = calc.RenderDisplay();
    for (int d = 0; d < 16; ++d) {
        EXPECT_EQ(state.bDigitEnabled[static_cast<std::size_t>(d)], d < c.nEnabledDigits) << d;
    }
    EXPECT_EQ(state.bPickListEnabled, c.bPickList);
    EXPECT_EQ(state.bRadixForced, c.bForced);
    EXPECT_EQ(calc.m_nRadix, c.bForced ? 256U : c.nRadix);

    // After a repair the next refresh follows the rule of 256.
    const DisplayState next = calc.RenderDisplay();
    // Holds for every row, since the first refresh has left a valid radix behind.
    EXPECT_FALSE(next.bRadixForced);
    if (c.bForced) {
        for (bool bEnabled : next.bDigitEnabled) {
            EXPECT_FALSE(bEnabled);
        }
        EXPECT_TRUE(next.bPickListEnabled);
    }
}

const SRadixCase RADIX_CASES[] = {
    {"Binary", 2, true, 2, false},
    {"Decimal", 10, false, 10, false},
    {"Hex", 16, true, 16, false},
    {"Ascii", 256, true, 0, false},
    {"Octal", 8, true, 8, false},
    {"SevenIsForced", 7, true, 16, true},
    {"ZeroIsForced", 0, true, 16, true},
    {"ThreeIsForced", 3, true, 16, true},
    {"HighHalfIsForced", 0x100000010, true, 16, true},
    {"HighHalfOnlyIsForced", 0x100000000, true, 16, true},
};

INSTANTIATE_TEST_SUITE_P(Radices, RadixRuleTest, testing::ValuesIn(RADIX_CASES),
                         CaseName<RadixRuleTest::ParamType>);

// The flag follows m_bSigned at each refresh, in both directions. The first check also relies on a
// new calculator being unsigned.
TEST(RenderTest, RightShiftIsArithmeticInSignedMode) {
    CCalculator calc;
    EXPECT_FALSE(calc.RenderDisplay().bShiftArithmetic);
    calc.m_bSigned = true;
    EXPECT_TRUE(calc.RenderDisplay().bShiftArithmetic);
    calc.m_bSigned = false;
    EXPECT_FALSE(calc.RenderDisplay().bShiftArithmetic);
}

TEST(RenderTest, NarrowingIsPermanent) {
    CCalculator calc;
    calc.m_nValue = 0x1234;
    // A new calculator is 64 bits wide, so this refresh keeps 0x1234 whole and the loss below
    // comes from width 8 alone.
    calc.RenderDisplay();
    calc.m_nBits = 8;
    calc.RenderDisplay();
    EXPECT_EQ(calc.m_nValue, 0x34U);
    // Widening does not bring 0x12 back, because the refresh at 8 bits stored the cut value in
    // m_nValue.
    calc.m_nBits = 64;
    calc.RenderDisplay();
    EXPECT_EQ(calc.m_nValue, 0x34U);
    EXPECT_EQ(calc.m_strHex, "0x 0000 0000 0000 0034");
}

// Each refresh replaces the texts whole, also when a shorter text follows a longer one and
// when a field was assigned from outside.
TEST(RenderTest, TextsRebuiltFromNothing) {
    CCalculator calc;
    // Gives sixteen hex digits and two binary lines, so remains of a long text would show next to
    // the short ones expected later.
    calc.m_nValue = 0xFFFFFFFFFFFFFFFF;
    calc.RenderDisplay();
    calc.m_strDec = "stale";
    calc.m_strAscii.clear();
    calc.m_nValue = 7;
    calc.m_nBits = 8;
    calc.RenderDisplay();
    EXPECT_EQ(calc.m_strDec, "7");
    EXPECT_EQ(calc.m_strHex, "0x 07");
    EXPECT_EQ(calc.m_strBin, "0000 0111");
    EXPECT_EQ(calc.m_strAscii, ".");
}

// One row for the octal text. A digit holds three bits, so the digit count is the width divided by
// three, rounded up: 22 at 64 bits, where the top digit holds one bit, and 3 at 8 bits, where it
// holds two and 0x1FF shows as 377.
struct SOctalCase {
    const char* pszName;
    std::uint64_t nValue;
    std::uint32_t nBits;
    const char* pszOctal;
};

class OctalTextTest : public testing::TestWithParam<SOctalCase> {};

// Every digit of the width, in groups of three from the right; bits above it are not shown.
TEST_P(OctalTextTest, AllDigitsOfTheWidthInGroupsOfThree) {
    const SOctalCase& c = GetParam();
    CCalculator calc;
    calc.m_nBits = c.nBits;
    calc.m_nValue = c.nValue;
    calc.RenderDisplay();
    EXPECT_EQ(calc.m_strOct, c.pszOctal);
}

// clang-format off
const SOctalCase OCTAL_CASES[] = {
    {"Zero64", 0, 64, "0 000 000 000 000 000 000 000"},
    {"All64", ~std::uint64_t{0}, 64, "1 777 777 777 777 777 777 777"},
    {"Fifteen32", 15, 32, "00 000 000 017"},
    {"All16", 0xFFFF, 16, "177 777"},
    {"All8", 0x1FF, 8, "377"},
    {"Width12ShowsTheBitsWithin", 0x1FFF, 12, "7 777"},
    {"Width1", 1, 1, "1"},
    {"Width0As64", 8, 0, "0 000 000 000 000 000 000 010"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Widths, OctalTextTest, testing::ValuesIn(OCTAL_CASES),
                         CaseName<OctalTextTest::ParamType>);

}  // namespace
