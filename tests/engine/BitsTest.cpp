// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KeyPad.h"
#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

// Every width the engine takes: 1..64 as given, and stored widths that work as 64.
std::vector<std::uint32_t> AllWidths() {
    std::vector<std::uint32_t> widths;
    for (std::uint32_t n = 1; n <= 64; ++n) widths.push_back(n);
    // 0 and 65 lie just outside either end of the range and 0xFFFFFFFF is the largest value the
    // field can hold. The numbers must stay distinct, because each one also becomes a test name.
    for (const std::uint32_t n : {0U, 65U, 200U, 0xFFFFFFFFU}) widths.push_back(n);
    return widths;
}

// Restates the width rule here, so that expected values do not come from the engine being tested:
// 12 stays 12, while 0 and 65 give 64. The result lies in 1..64, so a shift by any k below it is
// defined.
std::uint32_t Effective(std::uint32_t nBits) {
    return nBits >= 1 && nBits <= 64 ? nBits : 64;
}

// Bit by bit, independently of the engine's way of counting.
SBitCounts Reference(std::uint64_t v, std::uint32_t nBits) {
    SBitCounts counts;
    bool bSeenOne = false;
    // The test comes before the decrement, so the body sees nBits - 1 down to 0 and the unsigned
    // counter never enters it wrapped.
    for (std::uint32_t i = nBits; i-- > 0;) {
        const bool bOne = ((v >> i) & 1U) != 0;
        counts.nSet += bOne ? 1 : 0;
        // Updated before the leading count, so the topmost one bit is not itself counted as a
        // leading zero. For 0x80 at width 16, bits 15 to 8 give 8 leading zeros and bit 7 ends the
        // count.
        bSeenOne = bSeenOne || bOne;
        counts.nLeading += bSeenOne ? 0 : 1;
    }
    // The bound is tested before the shift. For zero at width 64 the loop ends at i = 64 without
    // shifting by 64, which would be undefined, and the count is the whole width.
    for (std::uint32_t i = 0; i < nBits && ((v >> i) & 1U) == 0; ++i) ++counts.nTrailing;
    return counts;
}

// The same samples run at every width, so many are wider than the width under test. At width 8,
// 0x100 has to count like zero: nothing set, 8 leading, 8 trailing.
const std::uint64_t SAMPLES[] = {
    0,
    1,
    2,
    0x80,
    0xFF,
    0x100,
    0x1000,
    0xF0F0,
    0x80000000,
    0x123456789,
    0x8000000000000000,
    0x7FFFFFFFFFFFFFFF,
    0xFFFFFFFFFFFFFFFF,
};

// The parameter is the width as stored in the calculator, not the effective one, so the tests also
// cover 0 and widths above 64.
class BitWidthTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(BitWidthTest, CountsSeeOnlyTheBitsWithinTheWidth) {
    const std::uint32_t nBits = GetParam();
    const std::uint32_t nWidth = Effective(nBits);
    CCalculator calc;
    calc.m_nBits = nBits;
    for (const std::uint64_t v : SAMPLES) {
        // Assigned directly and not reduced, so bits above the width are still present when
        // CountBits runs and it has to leave them out itself.
        calc.m_nValue = v;
        const SBitCounts counts = calc.CountBits();
        const SBitCounts expected = Reference(v, nWidth);
        EXPECT_EQ(counts.nSet, expected.nSet) << std::hex << v;
        EXPECT_EQ(counts.nLeading, expected.nLeading) << std::hex << v;
        EXPECT_EQ(counts.nTrailing, expected.nTrailing) << std::hex << v;
    }
    // Zero: nothing set, the whole width leading and trailing.
    calc.m_nValue = nWidth < 64 ? std::uint64_t{1} << nWidth : 0;
    // The value is now the bit just above the width, such as 0x100 at width 8, and a count that
    // looked too far would find it. At 64 there is no such bit and the shift would be undefined,
    // hence the plain 0.
    const SBitCounts zero = calc.CountBits();
    EXPECT_EQ(zero.nSet, 0U);
    EXPECT_EQ(zero.nLeading, nWidth);
    EXPECT_EQ(zero.nTrailing, nWidth);
    // One bit at each place.
    for (std::uint32_t k = 0; k < nWidth; ++k) {
        calc.m_nValue = std::uint64_t{1} << k;
        const SBitCounts one = calc.CountBits();
        EXPECT_EQ(one.nSet, 1U) << k;
        // Leading zeros, the one bit and trailing zeros add up to the width: 0x20 at width 8 has k
        // = 5, so 2 leading, 1 set and 5 trailing.
        EXPECT_EQ(one.nLeading, nWidth - 1 - k) << k;
        EXPECT_EQ(one.nTrailing, k) << k;
    }
}

TEST_P(BitWidthTest, ToggleFlipsOneBitWithinTheWidthOnly) {
    const std::uint32_t nBits = GetParam();
    const std::uint32_t nWidth = Effective(nBits);
    // Goes over all 64 places at every width, so that the places from the width upwards exercise
    // the refusal.
    for (std::uint32_t k = 0; k < 64; ++k) {
        CCalculator calc;
        calc.m_nBits = nBits;
        // The pattern mixes ones and zeros, so some toggles set a bit and others clear one.
        calc.m_nValue = 0x5A5A5A5A5A5A5A5A;
        // ToggleBit reduces the value before it flips the bit. Without the same reduction here,
        // nBefore would keep all 64 bits at width 8 and the comparison below would fail for a
        // correct toggle.
        calc.ReduceToWidth();
        const std::uint64_t nBefore = calc.m_nValue;
        const bool bToggled = calc.ToggleBit(k);
        EXPECT_EQ(bToggled, k < nWidth) << k;
        // At width 8 the value starts as 0x5A. Place 0 gives 0x5B, while place 8 is refused and
        // leaves 0x5A.
        EXPECT_EQ(calc.m_nValue, bToggled ? nBefore ^ (std::uint64_t{1} << k) : nBefore) << k;
        // A second toggle undoes the first, and a refused place is refused again, so both paths
        // must end at nBefore.
        calc.ToggleBit(k);
        EXPECT_EQ(calc.m_nValue, nBefore) << k;
    }
    CCalculator calc;
    calc.m_nBits = nBits;
    // Place 64 is the first one that no width has, so it must be refused even where the calculator
    // works on all 64 bits.
    EXPECT_FALSE(calc.ToggleBit(64));
    EXPECT_FALSE(calc.ToggleBit(0xFFFFFFFFU));
    EXPECT_EQ(calc.m_nValue, 0U);
}

INSTANTIATE_TEST_SUITE_P(Widths, BitWidthTest, testing::ValuesIn(AllWidths()),
                         [](const testing::TestParamInfo<std::uint32_t>& param) {
                             // The stored number goes into the name, so W64 and W200 remain
                             // separate tests although both work on 64 bits.
                             return "W" + std::to_string(param.param);
                         });

// One toggle on a value that may be wider than nBits. The bit nBit has to lie within the effective
// width, since the test expects the toggle to succeed.
struct SToggleCase {
    const char* pszName;
    std::uint32_t nBits;
    std::uint64_t nValue;
    std::uint32_t nBit;
    std::uint64_t nExpected;
};

class ToggleReduceTest : public testing::TestWithParam<SToggleCase> {};

// The value is reduced to the width first, by the one reduction the refresh uses.
TEST_P(ToggleReduceTest, ReducesFirst) {
    const SToggleCase& c = GetParam();
    CCalculator calc;
    calc.m_nBits = c.nBits;
    calc.m_nValue = c.nValue;
    // No refresh or reduction has run at this point, so the cut to the width can only come from
    // ToggleBit.
    EXPECT_TRUE(calc.ToggleBit(c.nBit));
    EXPECT_EQ(calc.m_nValue, c.nExpected) << std::hex << calc.m_nValue;
}

// At width 8, 0x1FF is cut to 0xFF and flipping bit 0 gives 0xFE. At width 16, 0xABCDEF is cut to
// 0xCDEF and clearing bit 15 gives 0x4DEF. Width 12 shows that the reduction leaves such a width
// alone: 0x1000 keeps its bit 12 and becomes 0x1001.
const SToggleCase TOGGLE_CASES[] = {
    {"Width8CutsTheResultOfAnAddition", 8, 0x1FF, 0, 0xFE},
    {"Width16", 16, 0xABCDEF, 15, 0x4DEF},
    {"Width32", 32, 0x123456789, 31, 0xA3456789},
    {"Width64TopBit", 64, 0, 63, 0x8000000000000000},
    {"OddWidthKeepsTheWholeValue", 12, 0x1000, 0, 0x1001},
    {"WidthZeroWorksAs64", 0, 0, 63, 0x8000000000000000},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToggleReduceTest, testing::ValuesIn(TOGGLE_CASES),
                         CaseName<ToggleReduceTest::ParamType>);

// Like a recall from the tape: the entry state, the pending operation and the tape stay.
TEST(ToggleBitTest, ChangesNothingButTheValue) {
    CCalculator calc;
    calc.m_nBits = 8;
    CKeyPad keys(calc);
    // Leaves 0xFC as the value with the addition still pending on operand 5 and lines on the tape,
    // so the comparisons below have real state to lose.
    keys.PressAll({"5", "+", "3", "NOT"});
    const std::vector<std::string> tape = TapeOf(calc);
    const bool bNewEntry = calc.m_bNewEntry;
    const std::uint64_t nOperand = calc.m_nOperand;
    const std::string strLabel = calc.m_strOpLabel;
    const std::uint64_t nValue = calc.m_nValue;
    // Stops the test on a refusal, because the checks below describe a toggle that took place.
    // Here 0xFC becomes 0x7C.
    ASSERT_TRUE(calc.ToggleBit(7));
    EXPECT_EQ(calc.m_nValue, nValue ^ 0x80);
    EXPECT_EQ(calc.m_bNewEntry, bNewEntry);
    EXPECT_EQ(calc.m_nPendingOp, OP_ADD);
    EXPECT_EQ(calc.m_nOperand, nOperand);
    EXPECT_EQ(calc.m_strOpLabel, strLabel);
    EXPECT_EQ(TapeOf(calc), tape);
    // Never set in this test, so this is the radix a new calculator starts with.
    EXPECT_EQ(calc.m_nRadix, 16U);
}

TEST(ToggleBitTest, APendingOperationStaysPending) {
    CCalculator calc;
    calc.m_nBits = 8;
    CKeyPad keys(calc);
    keys.PressAll({"5", "+"});
    // After "+" the value is still 5, and flipping bit 1 makes it 7. "=" takes that as the second
    // operand although no digit was typed: 5 + 7 = 12.
    calc.ToggleBit(1);
    keys.Press("=");
    EXPECT_EQ(calc.m_nValue, 12U);
    EXPECT_EQ(TapeOf(calc), (std::vector<std::string>{"0x0C =", "0x07 +", "0x05  "}));
}

TEST(ToggleBitTest, DuringEntryTheNextDigitExtendsTheToggledNumber) {
    CCalculator calc;
    calc.m_nBits = 16;
    CKeyPad keys(calc);
    keys.Press("1");
    calc.ToggleBit(1);  // 0x3
    // The toggle leaves the entry open, so the digit is appended in radix 16: 3 * 16 + 5 = 0x35.
    // Had it ended the entry, the value would be 5.
    keys.Press("5");
    EXPECT_EQ(calc.m_nValue, 0x35U);
}

// The keys run on a new calculator in its starting radix of 16. An empty strExpected means that no
// operation text is shown.
struct SPendingCase {
    const char* pszName;
    std::uint32_t nBits;
    std::vector<std::string> keys;
    std::string strExpected;
};

class PendingTextTest : public testing::TestWithParam<SPendingCase> {};

TEST_P(PendingTextTest, AsTheTapeWritesIt) {
    const SPendingCase& c = GetParam();
    CCalculator calc;
    calc.m_nBits = c.nBits;
    CKeyPad keys(calc);
    keys.PressAll(c.keys);
    EXPECT_EQ(calc.PendingText(), c.strExpected);
}

// The operand is padded to the digits of the width, 2 at width 8 and 16 at width 64, but never
// cut. In F F + 1 + the second "+" completes the first addition, and its full result 0x100 becomes
// the operand, three digits at width 8. Width 12 has no tape format and so gives no text even
// while an addition is pending.
const SPendingCase PENDING_CASES[] = {
    {"NothingAtStart", 8, {}, ""},
    {"NumberOnly", 8, {"5"}, ""},
    {"Add", 8, {"5", "+"}, "0x05 +"},
    {"AddAt64", 64, {"5", "+"}, "0x0000000000000005 +"},
    {"SecondOperandBeingEntered", 16, {"5", "+", "3"}, "0x0005 +"},
    {"SubAt32", 32, {"A", "-"}, "0x0000000A -"},
    {"Mul", 8, {"2", "X"}, "0x02 X"},
    {"Div", 8, {"2", "/"}, "0x02 /"},
    {"Mod", 8, {"2", "MOD"}, "0x02 MOD"},
    {"And", 8, {"2", "AND"}, "0x02 AND"},
    {"Or", 8, {"2", "OR"}, "0x02 OR"},
    {"Xor", 8, {"2", "XOR"}, "0x02 XOR"},
    {"ChainedOperandIsNotCut", 8, {"F", "F", "+", "1", "+"}, "0x100 +"},
    {"OneStepOperationKeepsTheOperation", 8, {"5", "+", "3", "NOT"}, "0x05 +"},
    {"ClearEndsIt", 8, {"5", "+", "Clear"}, ""},
    {"EqualsEndsIt", 8, {"5", "+", "3", "="}, ""},
    {"EraseKeepsIt", 8, {"5", "+", "3", "Erase"}, "0x05 +"},
    {"WidthWithoutTapeFormat", 12, {"5", "+"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PendingTextTest, testing::ValuesIn(PENDING_CASES),
                         CaseName<PendingTextTest::ParamType>);

TEST(PendingTextTest, UnknownCodeShowsNothing) {
    CCalculator calc;
    // Set directly, with no keys involved. An unknown code has to give the same empty text as no
    // operation at all.
    calc.m_nPendingOp = 99;
    EXPECT_EQ(calc.PendingText(), "");
}

// The sign flag matters for decimal only: 0xFF at width 8 is "-1" there when signed, but stays
// "0xFF" in hex and "0377" in octal. Radix 256 asks for a string literal, one character per byte
// with the highest byte first.
struct SLiteralCase {
    const char* pszName;
    std::uint64_t nRadix;
    std::uint32_t nBits;
    bool bSigned;
    std::uint64_t nValue;
    std::string strExpected;
};

class LiteralTextTest : public testing::TestWithParam<SLiteralCase> {};

TEST_P(LiteralTextTest, InTheEntryRadix) {
    const SLiteralCase& c = GetParam();
    CCalculator calc;
    calc.m_nRadix = c.nRadix;
    calc.m_nBits = c.nBits;
    calc.m_bSigned = c.bSigned;
    // Stored without a refresh, so LiteralText has to cut the value itself: 0x1234 at width 12
    // gives "0x234".
    calc.m_nValue = c.nValue;
    EXPECT_EQ(calc.LiteralText(), c.strExpected);
}

// A decimal literal without a suffix never takes an unsigned type, so values above
// 0x7FFFFFFFFFFFFFFF carry a U. The smallest signed 64-bit number is written as a sum because the
// minus sign is not part of a literal, and 9223372036854775808 alone does not fit the signed type.
// For 0x1341 at width 12, the cut leaves 0x341 and the leading byte is 3.
const SLiteralCase LITERAL_CASES[] = {
    {"Hex", 16, 64, false, 0x1F, "0x1F"},
    {"HexZero", 16, 8, false, 0, "0x0"},
    {"HexUpperCaseNoPadding", 16, 32, false, 0xABCDEF, "0xABCDEF"},
    {"HexAll64", 16, 64, false, ~std::uint64_t{0}, "0xFFFFFFFFFFFFFFFF"},
    {"HexSignedIsStillHex", 16, 8, true, 0xFF, "0xFF"},
    {"HexOddWidthShowsTheBitsWithin", 16, 12, false, 0x1234, "0x234"},
    {"Binary", 2, 8, false, 0x1F, "0b11111"},
    {"Octal", 8, 64, false, 0xF, "017"},
    {"OctalZero", 8, 8, false, 0, "0"},
    {"OctalSignedIsStillOctal", 8, 8, true, 0xFF, "0377"},
    {"OctalAll64", 8, 64, false, ~std::uint64_t{0}, "01777777777777777777777"},
    {"BinaryZero", 2, 64, false, 0, "0b0"},
    {"Decimal", 10, 64, false, 31, "31"},
    {"DecimalUnsignedMax", 10, 64, false, ~std::uint64_t{0}, "18446744073709551615U"},
    {"DecimalUnsignedAboveSignedMax", 10, 64, false, 0x8000000000000000, "9223372036854775808U"},
    {"DecimalUnsignedSignedMaxIsBare", 10, 64, false, 0x7FFFFFFFFFFFFFFF, "9223372036854775807"},
    {"DecimalUnsigned32MaxIsBare", 10, 32, false, 0xFFFFFFFF, "4294967295"},
    {"DecimalSigned8", 10, 8, true, 0xFF, "-1"},
    {"DecimalSigned16Min", 10, 16, true, 0x8000, "-32768"},
    {"DecimalSigned64MinAsSum", 10, 64, true, 0x8000000000000000, "(-9223372036854775807 - 1)"},
    {"DecimalSigned64MinPlusOne", 10, 64, true, 0x8000000000000001, "-9223372036854775807"},
    {"DecimalSigned32Min", 10, 32, true, 0x80000000, "-2147483648"},
    {"DecimalSignedPositive", 10, 32, true, 0x7FFFFFFF, "2147483647"},
    {"AsciiLettersAfterZeros", 256, 32, false, 0x4142, "\"\\000\\000AB\""},
    {"AsciiOneByte", 256, 8, false, 0x41, "\"A\""},
    {"AsciiQuoteAndBackslash", 256, 16, false, 0x225C, "\"\\042\\134\""},
    {"AsciiControlAndHighBytes", 256, 32, false, 0x0A7F80FF, "\"\\012\\177\\200\\377\""},
    {"AsciiBlankAndTilde", 256, 16, false, 0x207E, "\" ~\""},
    {"AsciiAmpersandOnce", 256, 8, false, 0x26, "\"&\""},
    {"Ascii64", 256, 64, false, 0x4142434445464748, "\"ABCDEFGH\""},
    {"AsciiOddWidthShortLeadingByte", 256, 12, false, 0x1341, "\"\\003A\""},
    {"AsciiLoneQuestionMark", 256, 16, false, 0x3F41, "\"?A\""},
    {"AsciiQuestionMarksNeverFormATrigraph", 256, 32, false, 0x3F3F2F3D, "\"?\\077/=\""},
    {"AsciiRunOfQuestionMarks", 256, 32, false, 0x3F3F3F3F, "\"?\\077?\\077\""},
    {"AsciiQuestionMarkAfterEscape", 256, 16, false, 0x003F, "\"\\000?\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, LiteralTextTest, testing::ValuesIn(LITERAL_CASES),
                         CaseName<LiteralTextTest::ParamType>);

}  // namespace
