// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KeyPad.h"
#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

struct SShiftKeyCase {
    const char* pszName;
    std::uint32_t nBits;
    bool bSigned;
    std::vector<std::string> keys;  // in hexadecimal radix
    std::uint64_t nValue;           // after the last refresh
    std::vector<std::string> tape;  // newest first
    std::uint32_t nPendingOp;
};

class ShiftKeyTest : public testing::TestWithParam<SShiftKeyCase> {};

TEST_P(ShiftKeyTest, WaitsForTheCountLikeTheOtherOperations) {
    const SShiftKeyCase& c = GetParam();
    CCalculator calc;
    calc.m_nBits = c.nBits;
    calc.m_bSigned = c.bSigned;
    CKeyPad pad(calc);
    pad.PressAll(c.keys);
    EXPECT_EQ(calc.m_nValue, c.nValue);
    EXPECT_EQ(TapeOf(calc), c.tape);
    EXPECT_EQ(calc.m_nPendingOp, c.nPendingOp);
    EXPECT_EQ(pad.Errors(), 0) << "a count of 0 is no failure";
}

// The four log and chain as the eight do, under their own labels; a zero count and a count
// of the whole width are where a slip would show.
// clang-format off
const SShiftKeyCase SHIFT_KEY_CASES[] = {
    {"LshAt8", 8, false, {"3", "<<", "2", "="}, 0x0C, {"0x0C =", "0x02 <<", "0x03  "}, OP_NONE},
    {"LshByZero", 8, false, {"5", "<<", "0", "="}, 0x05, {"0x05 =", "0x00 <<", "0x05  "}, OP_NONE},
    {"LshByWidthAt8", 8, false, {"1", "<<", "8", "="}, 0, {"0x00 =", "0x08 <<", "0x01  "}, OP_NONE},
    {"LshAt64By63", 64, false, {"3", "<<", "3", "F", "="}, 0x8000000000000000, {"0x8000000000000000 =", "0x000000000000003F <<", "0x0000000000000003  "}, OP_NONE},
    {"RshLogical", 8, false, {"8", "0", ">>", "7", "="}, 0x01, {"0x01 =", "0x07 >>", "0x80  "}, OP_NONE},
    {"RshArithmeticInSignedMode", 8, true, {"8", "0", ">>", "7", "="}, 0xFF, {"0xFF =", "0x07 >>", "0x80  "}, OP_NONE},
    {"RshArithmeticByWidth", 16, true, {"8", "0", "0", "0", ">>", "1", "0", "="}, 0xFFFF, {"0xFFFF =", "0x0010 >>", "0x8000  "}, OP_NONE},
    {"RshByZero", 16, true, {"8", "0", "0", "0", ">>", "0", "="}, 0x8000, {"0x8000 =", "0x0000 >>", "0x8000  "}, OP_NONE},
    {"RolNModWidth", 8, false, {"8", "1", "ROLn", "9", "="}, 0x03, {"0x03 =", "0x09 ROL", "0x81  "}, OP_NONE},
    {"RolNByZero", 8, false, {"8", "1", "ROLn", "0", "="}, 0x81, {"0x81 =", "0x00 ROL", "0x81  "}, OP_NONE},
    {"RorNAt16", 16, false, {"1", "RORn", "1", "="}, 0x8000, {"0x8000 =", "0x0001 ROR", "0x0001  "}, OP_NONE},
    {"RorNByWidth", 32, false, {"1", "2", "RORn", "2", "0", "="}, 0x12, {"0x00000012 =", "0x00000020 ROR", "0x00000012  "}, OP_NONE},
    // "+" completes the shift and takes its result as the first operand, as after "X".
    {"ChainsIntoAdd", 8, false, {"1", "<<", "4", "+", "1", "="}, 0x11, {"0x11 =", "0x01 +", "0x10 =", "0x04 <<", "0x01  "}, OP_NONE},
    {"AddChainsIntoShift", 8, false, {"1", "+", "2", ">>", "1", "="}, 0x01, {"0x01 =", "0x01 >>", "0x03 =", "0x02 +", "0x01  "}, OP_NONE},
    {"StaysPending", 8, false, {"1", "<<"}, 0x01, {"0x01  "}, OP_LSH},
    // A chained result wider than the width is taken within it: 0xFF + 1 is 0 at 8 bits.
    {"WideFirstOperandTakenWithinWidth", 8, false, {"F", "F", "+", "1", "ROLn", "1", "="}, 0x00, {"0x00 =", "0x01 ROL", "0x100 =", "0x01 +", "0xFF  "}, OP_NONE},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Keys, ShiftKeyTest, testing::ValuesIn(SHIFT_KEY_CASES),
                         CaseName<ShiftKeyTest::ParamType>);

TEST(ShiftKeyTest, LabelsAreTheTapeLabels) {
    EXPECT_EQ(CCalculator::BinaryOpLabel(OP_LSH), "<<");
    EXPECT_EQ(CCalculator::BinaryOpLabel(OP_RSH), ">>");
    EXPECT_EQ(CCalculator::BinaryOpLabel(OP_ROL_N), "ROL");
    EXPECT_EQ(CCalculator::BinaryOpLabel(OP_ROR_N), "ROR");
}

TEST(ShiftKeyTest, PendingLineShowsTheLabel) {
    CCalculator calc;
    calc.m_nBits = 8;
    CKeyPad pad(calc);
    pad.PressAll({"5", "RORn"});
    EXPECT_EQ(calc.PendingText(), "0x05 ROR");
}

}  // namespace
