// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KeyPad.h"
#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

// These cases drive the calculator's unary operations in two ways: by setting its public fields
// and calling it directly, and by pressing keys on a key pad wrapped round it. The parameterized
// suite feeds one table of width, flags, input and expected result through a single body, which
// also checks the tape entry and the entry state afterwards. The remaining tests cover what one
// row can't show: a typed operand that gets its own tape line, label texts, refused operations, a
// pending addition, and the static swaps without a width. The tape is read newest entry first
// throughout.
struct STransformCase {
    const char* pszName;
    EUnaryOp op;
    std::uint32_t nBits;
    bool bSigned;
    bool bAsciiBit7;
    std::uint64_t nIn;
    std::uint64_t nOut;
};

class TransformTest : public testing::TestWithParam<STransformCase> {};

// Applied to a shown result, so the one tape entry carries the result under the label.
TEST_P(TransformTest, ResultAndItsTapeEntry) {
    const STransformCase& c = GetParam();
    CCalculator calc;
    calc.m_nBits = c.nBits;
    calc.m_bSigned = c.bSigned;
    calc.m_bAsciiBit7 = c.bAsciiBit7;
    // The value is written straight into the field rather than entered with EnterDigit, so it
    // counts as a shown result. A typed value would add a second tape entry and break the size
    // check below.
    calc.m_nValue = c.nIn;
    calc.ApplyUnaryOp(c.op);

    EXPECT_EQ(calc.m_nValue, c.nOut) << std::hex << "0x" << calc.m_nValue;
    // This has to be an ASSERT, because the next line indexes the first tape entry and must not
    // run on an empty tape.
    ASSERT_EQ(calc.m_tape.size(), 1U);
    EXPECT_EQ(calc.m_tape[0], CCalculator::FormatTapeEntry(c.nOut, c.nBits, UnaryOpLabel(c.op)));
    EXPECT_TRUE(calc.m_bNewEntry);
    EXPECT_EQ(calc.m_strOpLabel, " ");
}

// Expected values are cut to the row's width. RolAB8 turns 1010 1011 into 0101 0111, which is
// 0x57. ByteSwapOnly8 moves 0xAB up to the second byte, outside 8 bits, so 0 is left. BCD keeps
// the lowest decimal digits that fit: 65535 in 16 bits keeps 5535. Log2 is the index of the
// highest set bit, so 0x00012345 gives 16. With the bit 7 flag set, 0xC1 is treated as 0x41 with
// its top bit kept and lowers to 0xE1.
const STransformCase TRANSFORM_CASES[] = {
    {"NegateOne8", UOP_NEGATE, 8, false, false, 0x01, 0xFF},
    {"NegateMin8", UOP_NEGATE, 8, false, false, 0x80, 0x80},
    {"NegateAB8", UOP_NEGATE, 8, false, false, 0xAB, 0x55},
    {"NegateZero", UOP_NEGATE, 64, false, false, 0, 0},
    {"NegateOne64", UOP_NEGATE, 64, false, false, 1, 0xFFFFFFFFFFFFFFFF},
    {"NotZero8", UOP_NOT, 8, false, false, 0x00, 0xFF},
    {"Not7F8", UOP_NOT, 8, false, false, 0x7F, 0x80},
    {"IncWraps8", UOP_INC, 8, false, false, 0xFF, 0},
    {"IncWraps64", UOP_INC, 64, false, false, 0xFFFFFFFFFFFFFFFF, 0},
    {"DecWraps8", UOP_DEC, 8, false, false, 0, 0xFF},
    {"DecWraps64", UOP_DEC, 64, false, false, 0, 0xFFFFFFFFFFFFFFFF},
    {"ShlDropsTop8", UOP_SHL, 8, false, false, 0x80, 0},
    {"ShlFF8", UOP_SHL, 8, false, false, 0xFF, 0xFE},
    {"ShlDropsTop64", UOP_SHL, 64, false, false, 0x8000000000000001, 2},
    {"RolTopToBottom8", UOP_ROL, 8, false, false, 0x80, 0x01},
    {"RolAB8", UOP_ROL, 8, false, false, 0xAB, 0x57},
    {"RolTopToBottom64", UOP_ROL, 64, false, false, 0x8000000000000000, 1},
    {"RolTopOfWidth16", UOP_ROL, 16, false, false, 0x8001, 0x0003},
    {"RorBottomToTop8", UOP_ROR, 8, false, false, 0x01, 0x80},
    {"RorAB8", UOP_ROR, 8, false, false, 0xAB, 0xD5},
    {"RorBottomToTop64", UOP_ROR, 64, false, false, 1, 0x8000000000000000},
    {"RorBottomToTop32", UOP_ROR, 32, false, false, 1, 0x80000000},
    {"LsrSignBit8", UOP_SHR, 8, false, false, 0x80, 0x40},
    {"LsrFF8", UOP_SHR, 8, false, false, 0xFF, 0x7F},
    {"AsrSignBit8", UOP_SHR, 8, true, false, 0x80, 0xC0},
    {"AsrFF8", UOP_SHR, 8, true, false, 0xFF, 0xFF},
    {"Asr7F8", UOP_SHR, 8, true, false, 0x7F, 0x3F},
    {"AsrSignBit64", UOP_SHR, 64, true, false, 0x8000000000000000, 0xC000000000000000},
    {"AsrSignBit16", UOP_SHR, 16, true, false, 0x8000, 0xC000},
    {"NybbleSwap8", UOP_NSWP, 8, false, false, 0xAB, 0xBA},
    {"NybbleSwap16", UOP_NSWP, 16, false, false, 0xABCD, 0xBADC},
    {"NybbleSwap32", UOP_NSWP, 32, false, false, 0x1234ABCD, 0x2143BADC},
    {"ByteSwap16", UOP_BSWP, 16, false, false, 0xABCD, 0xCDAB},
    {"ByteSwapOnly8", UOP_BSWP, 8, false, false, 0xAB, 0},
    {"ByteSwapInWords32", UOP_BSWP, 32, false, false, 0x1234ABCD, 0x3412CDAB},
    {"ByteSwapInWords64", UOP_BSWP, 64, false, false, 0x0123456789ABCDEF, 0x23016745AB89EFCD},
    {"WordSwap32", UOP_WSWP, 32, false, false, 0x1234ABCD, 0xABCD1234},
    {"WordSwapOnly8", UOP_WSWP, 8, false, false, 0xAB, 0},
    {"WordSwapOnly16", UOP_WSWP, 16, false, false, 0xABCD, 0},
    {"WordSwapInHalves64", UOP_WSWP, 64, false, false, 0x0123456789ABCDEF, 0x45670123CDEF89AB},
    {"Lower32", UOP_TO_LOWER, 32, false, false, 0x41626344, 0x61626364},
    {"Upper32", UOP_TO_UPPER, 32, false, false, 0x41626344, 0x41424344},
    {"Toggle32", UOP_TOGGLE_CASE, 32, false, false, 0x41626344, 0x61424364},
    {"Lower64", UOP_TO_LOWER, 64, false, false, 0x4142434461626364, 0x6162636461626364},
    {"Upper64", UOP_TO_UPPER, 64, false, false, 0x4142434461626364, 0x4142434441424344},
    {"Toggle64", UOP_TOGGLE_CASE, 64, false, false, 0x4142434461626364, 0x6162636441424344},
    {"ToggleLeavesNeighbours", UOP_TOGGLE_CASE, 32, false, false, 0x405B607B, 0x405B607B},
    {"ToggleEdgeLetters", UOP_TOGGLE_CASE, 32, false, false, 0x415A617A, 0x617A415A},
    {"LowerLeavesHighCodes", UOP_TO_LOWER, 8, false, false, 0xC1, 0xC1},
    {"LowerWithBit7", UOP_TO_LOWER, 8, false, true, 0xC1, 0xE1},
    {"UpperWithBit7", UOP_TO_UPPER, 8, false, true, 0xE1, 0xC1},
    {"ToggleWithBit7KeepsPlainBytes", UOP_TOGGLE_CASE, 16, false, true, 0x41E1, 0x61C1},
    {"Log2One", UOP_LOG2, 8, false, false, 1, 0},
    {"Log2Top8", UOP_LOG2, 8, false, false, 0x80, 7},
    {"Log2FF8", UOP_LOG2, 8, false, false, 0xFF, 7},
    {"Log2Top64", UOP_LOG2, 64, false, false, 0x8000000000000000, 63},
    {"Log2Mixed32", UOP_LOG2, 32, false, false, 0x00012345, 16},
    {"Pow2Top8", UOP_POW2, 8, false, false, 7, 0x80},
    {"Pow2Past8", UOP_POW2, 8, false, false, 8, 0},
    {"Pow2Zero", UOP_POW2, 64, false, false, 0, 1},
    {"Pow2Top64", UOP_POW2, 64, false, false, 63, 0x8000000000000000},
    {"Pow2Past64", UOP_POW2, 64, false, false, 64, 0},
    // The whole value is the exponent: 256 and 0x8000 are far past 63, not 2^0.
    {"Pow2Of256", UOP_POW2, 64, false, false, 256, 0},
    {"Pow2Of257", UOP_POW2, 64, false, false, 257, 0},
    {"Pow2Of8000", UOP_POW2, 64, false, false, 0x8000, 0},
    {"Pow2OfAllOnes", UOP_POW2, 64, false, false, 0xFFFFFFFFFFFFFFFF, 0},
    {"Bcd99", UOP_BCD, 8, false, false, 99, 0x99},
    {"Bcd255DropsHundreds", UOP_BCD, 8, false, false, 255, 0x55},
    {"Bcd100", UOP_BCD, 8, false, false, 100, 0x00},
    {"BcdZero", UOP_BCD, 8, false, false, 0, 0},
    {"Bcd9999", UOP_BCD, 16, false, false, 9999, 0x9999},
    {"Bcd65535", UOP_BCD, 16, false, false, 65535, 0x5535},
    {"BcdMax32", UOP_BCD, 32, false, false, 0xFFFFFFFF, 0x94967295},
    {"BcdMax64", UOP_BCD, 64, false, false, 0xFFFFFFFFFFFFFFFF, 0x6744073709551615},
    {"BcdIgnoresSign", UOP_BCD, 8, true, false, 0xFF, 0x55},
};

// ValuesIn runs the body once per table row, so a new case needs only a new row. CaseName supplies
// the test's name from the row.
INSTANTIATE_TEST_SUITE_P(Transforms, TransformTest, testing::ValuesIn(TRANSFORM_CASES),
                         CaseName<TransformTest::ParamType>);

// Typing 5 leaves an open entry, so NOT logs the operand with its label first and then the result
// with "=". At 8 bits, NOT of 0x05 is 0xFA.
TEST(UnaryTest, TypedOperandAndResultAreBothLogged) {
    CCalculator calc;
    calc.m_nBits = 8;
    CKeyPad pad(calc);
    pad.PressAll({"5", "NOT"});
    EXPECT_EQ(TapeOf(calc), (std::vector<std::string>{"0xFA =", "0x05 NOT"}));
    pad.Press("INC");
    // After NOT the value is a result, not typed input, so INC adds one line only, with the new
    // value 0xFB and its own label.
    EXPECT_EQ(TapeOf(calc), (std::vector<std::string>{"0xFB INC", "0xFA =", "0x05 NOT"}));
    EXPECT_EQ(calc.m_nValue, 0xFBU);
}

TEST(UnaryTest, LabelsOnTape) {
    const std::vector<std::pair<EUnaryOp, const char*>> labels = {
        {UOP_BCD, "BCD"},       {UOP_NEGATE, "+/-"},    {UOP_NOT, "NOT"},
        {UOP_ROL, "ROL"},       {UOP_SHL, "SHL"},       {UOP_ROR, "ROR"},
        {UOP_SHR, "SHR"},       {UOP_NSWP, "nSWP"},     {UOP_BSWP, "bSWP"},
        {UOP_WSWP, "wSWP"},     {UOP_DEC, "DEC"},       {UOP_INC, "INC"},
        {UOP_TO_LOWER, "A->a"}, {UOP_TO_UPPER, "a->A"}, {UOP_TOGGLE_CASE, "a<->A"},
        {UOP_LOG2, "Log2"},     {UOP_POW2, "2^n"},
    };
    // Comparing with UOP_COUNT makes a newly added operation fail here until it gets a row in the
    // list.
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(UOP_COUNT));
    for (const auto& [op, pszLabel] : labels) {
        CCalculator calc;
        calc.m_nBits = 16;
        // A typed digit on a fresh calculator gives exactly two entries per operation: the operand
        // at index 1 and the result at index 0.
        calc.EnterDigit(3);
        calc.ApplyUnaryOp(op);
        ASSERT_EQ(calc.m_tape.size(), 2U) << pszLabel;
        EXPECT_EQ(calc.m_tape[1], std::string("0x0003 ") + pszLabel);
        // At 16 bits an entry begins with "0x", four digits and a space. That is 7 characters, so
        // the rest is the label alone, whatever the result was.
        EXPECT_EQ(calc.m_tape[0].substr(7), "=") << pszLabel;
        EXPECT_EQ(UnaryOpLabel(op), pszLabel);
    }
}

// Zero has no logarithm, so the operation is refused as a whole: nothing is logged and the typed
// entry stays open for more digits.
TEST(UnaryTest, LogOfZeroChangesNothing) {
    CCalculator calc;
    calc.m_nBits = 8;
    calc.EnterDigit(0);
    // A completed operation sets this label to a blank, as the table test checks. Starting from
    // "+" therefore shows that the refusal leaves it alone.
    calc.m_strOpLabel = "+";
    calc.ApplyUnaryOp(UOP_LOG2);
    EXPECT_TRUE(calc.m_tape.empty());
    EXPECT_FALSE(calc.m_bNewEntry);
    EXPECT_EQ(calc.m_strOpLabel, "+");
    EXPECT_EQ(calc.m_nValue, 0U);
}

// A unary key acts on the operand being typed and must not finish the addition. NOT turns 3 into
// 0xFC, and "=" then gives 5 + 0xFC = 0x101, cut to 0x01 at 8 bits.
TEST(UnaryTest, PendingOperationSurvivesAndTakesTransformedOperand) {
    CCalculator calc;
    calc.m_nBits = 8;
    CKeyPad pad(calc);
    pad.PressAll({"5", "+", "3", "NOT"});
    EXPECT_EQ(calc.m_nPendingOp, OP_ADD);
    pad.Press("=");
    EXPECT_EQ(calc.m_nValue, (5U + 0xFCU) & 0xFFU);
}

TEST(UnaryTest, UnknownOperationDoesNothing) {
    CCalculator calc;
    calc.EnterDigit(9);
    // The values lie just below the range, just past its end and far outside it. The checks after
    // the loop would catch a change made by any of the three calls.
    for (int nOp : {-1, UOP_COUNT, 1000}) {
        calc.ApplyUnaryOp(static_cast<EUnaryOp>(nOp));
        EXPECT_EQ(UnaryOpLabel(static_cast<EUnaryOp>(nOp)), "");
    }
    EXPECT_EQ(calc.m_nValue, 9U);
    EXPECT_FALSE(calc.m_bNewEntry);
    EXPECT_TRUE(calc.m_tape.empty());
}

// The swaps act on all eight bytes whatever the width.
TEST(UnaryTest, SwapsUseAllEightBytes) {
    // Working on the full 64 bits is why the narrow rows in the table can come out as 0: the swap
    // moves the byte or word out of the width, and the cut to the width happens elsewhere.
    EXPECT_EQ(CCalculator::SwapNybbles(0x0123456789ABCDEF), 0x1032547698BADCFEU);
    EXPECT_EQ(CCalculator::SwapBytes(0x0123456789ABCDEF), 0x23016745AB89EFCDU);
    EXPECT_EQ(CCalculator::SwapWords(0x0123456789ABCDEF), 0x45670123CDEF89ABU);
}

}  // namespace
