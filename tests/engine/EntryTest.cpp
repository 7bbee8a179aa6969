// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KeyPad.h"
#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

// Drives the calculator with scripts of key presses and compares the value, the tape, the error
// reports and the pending operation they leave behind. Each case sets width, radix and sign, then
// a key pad presses the keys on that calculator and the results are read from the calculator's own
// fields. The key pad path includes the refresh, which cuts the value to the width, while the tape
// and a chained operand keep all 64 bits. The later tests call the engine directly, without a key
// pad, to show the starting state and what entry, evaluation and backspace do on their own.
struct SKeyCase {
    const char* pszName;
    std::uint32_t nBits;
    // Decides which digit keys count: A and F are ignored in radix 10, 2 and 9 in radix 2, and
    // every digit in radix 256.
    std::uint64_t nRadix;
    // Has no effect on the arithmetic: 0xFA / 2 is 0x7D at width 8 even when signed, not the half
    // of -6.
    bool bSigned;
    // Key labels in the order pressed. "@0" recalls the newest tape line, "@1" the one before it,
    // counted at the moment of the press.
    std::vector<std::string> keys;
    std::uint64_t nValue;           // after the last refresh
    std::vector<std::string> tape;  // newest first
    int nErrors;                    // division-by-zero reports
    std::uint32_t nPendingOp;
    std::uint64_t nOperand;  // checked only while an operation is pending
};

class KeyScriptTest : public testing::TestWithParam<SKeyCase> {};

TEST_P(KeyScriptTest, ValueTapeAndPendingState) {
    const SKeyCase& c = GetParam();
    CCalculator calc;
    // The settings have to be in place before the first key, because they govern which digits are
    // accepted and how the value is cut after a press.
    calc.m_nBits = c.nBits;
    calc.m_nRadix = c.nRadix;
    calc.m_bSigned = c.bSigned;
    CKeyPad pad(calc);
    // A recall leaves the entry state alone. In A X 1 = 1 @0 5 a number is being entered, so the
    // recalled 0x0A is extended to 0xA5; in A X 1 = @1 5 the result has closed the entry, so the 5
    // replaces the recalled number.
    pad.PressAll(c.keys);

    // The value is cut but a chained operand is not. For 3 - 5 / 2 = the division takes
    // 0xFFFFFFFFFFFFFFFE whole and gives 0x7FFFFFFFFFFFFFFF, shown as 0xFF. With "=" pressed
    // before "/", the refresh has already cut the value to 0xFE, and the result is 0x7F.
    EXPECT_EQ(calc.m_nValue, c.nValue);
    // Tape lines are written before the cut, so F F + 1 = logs "0x100 =" while the value ends as
    // 0. A first operand has a blank label, which is why its line ends in two blanks.
    EXPECT_EQ(TapeOf(calc), c.tape);
    // A division by zero still logs its line and leaves 0 as the value, so only this count tells
    // it from a real result of 0.
    EXPECT_EQ(pad.Errors(), c.nErrors);
    // An operator completes the operation before it and then becomes pending itself. In 5 + + =
    // the second "+" computes 5 + 5 = 10 and "=" then computes 10 + 10 = 20. NOT keeps the
    // addition pending: 5 + 3 NOT = adds 0xFC to 5, logs 0x101 and leaves 1.
    EXPECT_EQ(calc.m_nPendingOp, c.nPendingOp);
    // Once nothing is pending the operand is left unspecified, and the 0 in such rows is only a
    // filler.
    if (c.nPendingOp != OP_NONE) {
        EXPECT_EQ(calc.m_nOperand, c.nOperand);
    }
}

// clang-format off
const SKeyCase KEY_CASES[] = {
    {"AddAt8", 8, 16, false, {"5", "+", "3", "="}, 8, {"0x08 =", "0x03 +", "0x05  "}, 0, OP_NONE, 0},
    {"AddAt16", 16, 16, false, {"5", "+", "3", "="}, 8, {"0x0008 =", "0x0003 +", "0x0005  "}, 0, OP_NONE, 0},
    {"AddAt64", 64, 16, false, {"5", "+", "3", "="}, 8, {"0x0000000000000008 =", "0x0000000000000003 +", "0x0000000000000005  "}, 0, OP_NONE, 0},
    {"CarryLoggedPastWidth", 8, 16, false, {"F", "F", "+", "1", "="}, 0, {"0x100 =", "0x01 +", "0xFF  "}, 0, OP_NONE, 0},
    {"BorrowLoggedAs64Bits", 8, 16, false, {"3", "-", "5", "="}, 0xFE, {"0xFFFFFFFFFFFFFFFE =", "0x05 -", "0x03  "}, 0, OP_NONE, 0},
    {"ChainedDivideTakesFullIntermediate", 8, 16, false, {"3", "-", "5", "/", "2", "="}, 0xFF, {"0x7FFFFFFFFFFFFFFF =", "0x02 /", "0xFFFFFFFFFFFFFFFE =", "0x05 -", "0x03  "}, 0, OP_NONE, 0},
    {"DivideAfterEqualsTakesReducedResult", 8, 16, false, {"3", "-", "5", "=", "/", "2", "="}, 0x7F, {"0x7F =", "0x02 /", "0xFFFFFFFFFFFFFFFE =", "0x05 -", "0x03  "}, 0, OP_NONE, 0},
    {"DivideByZero", 8, 16, false, {"7", "/", "0", "="}, 0, {"0x00 =", "0x00 /", "0x07  "}, 1, OP_NONE, 0},
    {"RemainderByZero", 8, 16, false, {"7", "MOD", "0", "="}, 0, {"0x00 =", "0x00 MOD", "0x07  "}, 1, OP_NONE, 0},
    {"DivideByZeroThenOperationStaysPending", 8, 16, false, {"7", "/", "0", "+"}, 0, {"0x00 =", "0x00 /", "0x07  "}, 1, OP_ADD, 0},
    {"Remainder", 8, 16, false, {"7", "MOD", "3", "="}, 1, {"0x01 =", "0x03 MOD", "0x07  "}, 0, OP_NONE, 0},
    {"MultiplyPastWidth", 8, 16, false, {"1", "0", "X", "1", "0", "="}, 0, {"0x100 =", "0x10 X", "0x10  "}, 0, OP_NONE, 0},
    {"MultiplyByZero", 8, 16, false, {"5", "X", "0", "="}, 0, {"0x00 =", "0x00 X", "0x05  "}, 0, OP_NONE, 0},
    {"And", 8, 16, false, {"F", "0", "AND", "3", "C", "="}, 0x30, {"0x30 =", "0x3C AND", "0xF0  "}, 0, OP_NONE, 0},
    {"Or", 8, 16, false, {"F", "0", "OR", "3", "C", "="}, 0xFC, {"0xFC =", "0x3C OR", "0xF0  "}, 0, OP_NONE, 0},
    {"Xor", 8, 16, false, {"F", "0", "XOR", "3", "C", "="}, 0xCC, {"0xCC =", "0x3C XOR", "0xF0  "}, 0, OP_NONE, 0},
    {"AddZero", 8, 16, false, {"F", "F", "+", "0", "="}, 0xFF, {"0xFF =", "0x00 +", "0xFF  "}, 0, OP_NONE, 0},
    {"SubtractZero", 8, 16, false, {"8", "0", "-", "0", "="}, 0x80, {"0x80 =", "0x00 -", "0x80  "}, 0, OP_NONE, 0},
    {"AndZero", 8, 16, false, {"F", "F", "AND", "0", "="}, 0, {"0x00 =", "0x00 AND", "0xFF  "}, 0, OP_NONE, 0},
    {"OrZero", 8, 16, false, {"8", "1", "OR", "0", "="}, 0x81, {"0x81 =", "0x00 OR", "0x81  "}, 0, OP_NONE, 0},
    {"XorZero", 8, 16, false, {"8", "1", "XOR", "0", "="}, 0x81, {"0x81 =", "0x00 XOR", "0x81  "}, 0, OP_NONE, 0},
    {"XorAcrossWholeWidth16", 16, 16, false, {"F", "0", "F", "0", "XOR", "F", "F", "F", "F", "="}, 0x0F0F, {"0x0F0F =", "0xFFFF XOR", "0xF0F0  "}, 0, OP_NONE, 0},
    {"DivideTopOfWidth32", 32, 16, false, {"8", "0", "0", "0", "0", "0", "0", "0", "/", "2", "="}, 0x40000000, {"0x40000000 =", "0x00000002 /", "0x80000000  "}, 0, OP_NONE, 0},
    {"RemainderTopOfWidth64", 64, 10, false, {"1", "8", "4", "4", "6", "7", "4", "4", "0", "7", "3", "7", "0", "9", "5", "5", "1", "6", "1", "5", "MOD", "1", "0", "="}, 5, {"0x0000000000000005 =", "0x000000000000000A MOD", "0xFFFFFFFFFFFFFFFF  "}, 0, OP_NONE, 0},
    {"SecondOperatorCompletesFirst", 8, 16, false, {"5", "+", "+", "="}, 20, {"0x14 =", "0x0A +", "0x0A =", "0x05 +", "0x05  "}, 0, OP_NONE, 0},
    {"EqualsAloneStartsNewNumber", 8, 16, false, {"5", "=", "3"}, 3, {}, 0, OP_NONE, 0},
    {"ResultBecomesOperandUnlogged", 8, 16, false, {"5", "+", "3", "=", "X", "2", "="}, 16, {"0x10 =", "0x02 X", "0x08 =", "0x03 +", "0x05  "}, 0, OP_NONE, 0},
    {"SignedDivideIgnoresSign", 8, 16, true, {"F", "A", "/", "2", "="}, 0x7D, {"0x7D =", "0x02 /", "0xFA  "}, 0, OP_NONE, 0},
    {"OneStepOperationResetsLabel", 8, 16, false, {"5", "+", "3", "NOT", "="}, 0x01, {"0x101 =", "0xFC  ", "0xFC =", "0x03 NOT", "0x05  "}, 0, OP_NONE, 0},
    {"OneStepOperationKeepsPending", 8, 16, false, {"5", "+", "3", "NOT"}, 0xFC, {"0xFC =", "0x03 NOT", "0x05  "}, 0, OP_ADD, 5},
    {"EraseKeepsPending", 8, 16, false, {"5", "+", "3", "Erase", "4", "="}, 9, {"0x09 =", "0x04 +", "0x05  "}, 0, OP_NONE, 0},
    {"ClearKeepsLabel", 8, 16, false, {"5", "+", "Clear", "3", "+"}, 3, {"0x03 +", "0x05  "}, 0, OP_ADD, 3},
    {"BackDropsDigit", 8, 10, false, {"1", "2", "3", "Back"}, 12, {}, 0, OP_NONE, 0},
    {"BackAfterEqualsDoesNothing", 8, 10, false, {"1", "2", "=", "Back"}, 12, {}, 0, OP_NONE, 0},
    {"BackToZeroThenDigitStartsAgain", 8, 10, false, {"1", "Back", "Back", "7"}, 7, {}, 0, OP_NONE, 0},
    {"BackDropsBinaryDigit", 64, 2, false, {"1", "1", "0", "Back"}, 3, {}, 0, OP_NONE, 0},
    {"HexEntryKeepsLowBits", 8, 16, false, {"1", "2", "3"}, 0x23, {}, 0, OP_NONE, 0},
    {"DecimalEntryKeepsLowBits", 8, 10, false, {"2", "5", "6"}, 0, {}, 0, OP_NONE, 0},
    {"DecimalEntryWrapsAt64Bits", 64, 10, false, {"1", "8", "4", "4", "6", "7", "4", "4", "0", "7", "3", "7", "0", "9", "5", "5", "1", "6", "1", "5", "0"}, 0xFFFFFFFFFFFFFFF6, {}, 0, OP_NONE, 0},
    {"DisabledDigitsIgnoredInDecimal", 16, 10, false, {"1", "A", "F", "2"}, 12, {}, 0, OP_NONE, 0},
    {"DisabledDigitsIgnoredInBinary", 16, 2, false, {"1", "2", "9", "1"}, 3, {}, 0, OP_NONE, 0},
    {"AllDigitsIgnoredInAsciiRadix", 16, 256, false, {"1", "A"}, 0, {}, 0, OP_NONE, 0},
    {"PowerAfterDivideByZeroContinues", 8, 16, false, {"5", "/", "0", "2^n"}, 1, {"0x01 2^n", "0x00 =", "0x00 /", "0x05  "}, 1, OP_NONE, 0},
    // The sum 0x100 has no set bit in 8 bits: no logarithm, nothing logged, and the
    // refresh then cuts the value to 0.
    {"LogOfResultPastWidthDoesNothing", 8, 16, false, {"8", "0", "+", "8", "0", "Log2"}, 0, {"0x100 =", "0x80 +", "0x80  "}, 0, OP_NONE, 0},
    {"LogCompletesPending", 8, 16, false, {"7", "+", "1", "Log2"}, 3, {"0x03 Log2", "0x08 =", "0x01 +", "0x07  "}, 0, OP_NONE, 0},
    {"RecallWhileEnteringExtends", 8, 16, false, {"A", "X", "1", "=", "1", "@0", "5"}, 0xA5, {"0x0A =", "0x01 X", "0x0A  "}, 0, OP_NONE, 0},
    {"RecallAfterResultReplaces", 8, 16, false, {"A", "X", "1", "=", "@1", "5"}, 5, {"0x0A =", "0x01 X", "0x0A  "}, 0, OP_NONE, 0},
    {"RecallKeepsPending", 8, 16, false, {"3", "+", "4", "=", "5", "+", "@2", "="}, 9, {"0x09 =", "0x04 +", "0x05  ", "0x07 =", "0x04 +", "0x03  "}, 0, OP_NONE, 0},
    {"RecalledWideValueIsCutByRefresh", 8, 16, false, {"F", "F", "+", "1", "=", "@0"}, 0, {"0x100 =", "0x01 +", "0xFF  "}, 0, OP_NONE, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Keys, KeyScriptTest, testing::ValuesIn(KEY_CASES),
                         CaseName<KeyScriptTest::ParamType>);

// Checks the object right after construction, with no refresh called, so the display strings must
// already match a zero value at 64 bits: 16 hex digits, 8 character places and 64 binary digits.
TEST(EntryTest, FreshCalculatorState) {
    CCalculator calc;
    EXPECT_EQ(calc.m_nValue, 0U);
    EXPECT_EQ(calc.m_nOperand, 0U);
    EXPECT_EQ(calc.m_nRadix, 16U);
    EXPECT_EQ(calc.m_nBits, 64U);
    // Makes the first digit replace the initial 0 instead of being appended to it.
    EXPECT_TRUE(calc.m_bNewEntry);
    EXPECT_FALSE(calc.m_bSigned);
    EXPECT_FALSE(calc.m_bAsciiBit7);
    EXPECT_EQ(calc.m_nPendingOp, OP_NONE);
    // One blank, not an empty string. Together with the blank after the number it makes the two
    // blanks that end a first operand's tape line.
    EXPECT_EQ(calc.m_strOpLabel, " ");
    EXPECT_TRUE(calc.m_tape.empty());
    EXPECT_EQ(calc.m_strHex, "0x 0000 0000 0000 0000");
    EXPECT_EQ(calc.m_strDec, "0");
    EXPECT_EQ(calc.m_strAscii, ".. .. .. ..");
    EXPECT_EQ(calc.m_strBin,
              "0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000");
}

// Entry itself never looks at the width or the radix rules: the refresh does.
TEST(EntryTest, DigitsComputeOnAll64Bits) {
    CCalculator calc;
    calc.m_nBits = 8;
    calc.m_nRadix = 16;
    for (std::uint64_t d : {1U, 2U, 3U}) {
        // Called without the key pad, so nothing cuts the value between digits: 1, 0x12, 0x123.
        // The same digits through the key pad at width 8 end as 0x23.
        calc.EnterDigit(d);
    }
    EXPECT_EQ(calc.m_nValue, 0x123U);
    // The first digit has to clear this flag, or the second would replace it instead of extending
    // it.
    EXPECT_FALSE(calc.m_bNewEntry);
}

TEST(EntryTest, UnknownPendingCodeIsDroppedWithoutLogging) {
    CCalculator calc;
    // Set directly to a code that stands for no operation, so that Evaluate meets one it cannot
    // carry out.
    calc.m_nPendingOp = 99;
    calc.m_nValue = 5;
    EXPECT_FALSE(calc.Evaluate());
    // The code is cleared even though nothing was computed, so a later evaluation does not meet it
    // again. The value stays as it was, the tape stays empty and the next digit starts a new
    // number.
    EXPECT_EQ(calc.m_nPendingOp, OP_NONE);
    EXPECT_EQ(calc.m_nValue, 5U);
    EXPECT_TRUE(calc.m_tape.empty());
    EXPECT_TRUE(calc.m_bNewEntry);
}

TEST(EntryTest, BackWithZeroRadixLeavesValue) {
    CCalculator calc;
    // Opens an entry first. Backspace does nothing while a new entry is due, so without this digit
    // the test would pass without reaching the radix.
    calc.EnterDigit(7);
    // Cleared only after the digit is in, since the radix is part of entering it. Backspace drops
    // a digit by the radix, as 123 becomes 12 in radix 10, and an integer division by zero would
    // be undefined.
    calc.m_nRadix = 0;
    calc.Backspace();
    EXPECT_EQ(calc.m_nValue, 7U);
}

}  // namespace
