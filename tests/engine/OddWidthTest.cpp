// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

// Runs the calculator at word widths from 0 to 0xFFFFFFFF by writing its fields directly. A table
// fixes exact results of one-operand operations at chosen widths. Two sweeps then combine widths,
// operations and sample values; rather than listing results, they render the display and have
// ExpectTextsShow parse the texts back and compute their lengths from the width. Each case builds
// a fresh calculator, so nothing carries over between cases.
struct SOddCase {
    const char* pszName;
    EUnaryOp op;
    std::uint32_t nBits;
    bool bSigned;
    // May have bits above the width. LogWidth63 passes 0x8000000000000001, where bit 63 lies
    // outside the 63 bits, so the highest bit that counts is bit 0 and the result is 0.
    std::uint64_t nIn;
    // The full 64-bit value, including what spills past the width. At width 7, rotating 0x40 left
    // gives 0x80 from the shift plus 1 from the wrapped bit 6, so 0x81 is expected.
    std::uint64_t nOut;
};

class OddWidthOpTest : public testing::TestWithParam<SOddCase> {};

// Reads the stored value without a refresh, so display formatting plays no part. For AsrWidth12,
// 0x800 has the sign bit 11 set: shifting gives 0x400, and copying the sign back in gives 0xC00.
TEST_P(OddWidthOpTest, RuleAppliedAtWidth) {
    const SOddCase& c = GetParam();
    CCalculator calc;
    calc.m_nBits = c.nBits;
    calc.m_bSigned = c.bSigned;
    calc.m_nValue = c.nIn;
    calc.ApplyUnaryOp(c.op);
    EXPECT_EQ(calc.m_nValue, c.nOut) << std::hex << "0x" << calc.m_nValue;
}

// Widths 1..64 follow the rules with W as given, and only 8, 16 and 32 cut the result;
// 0 and anything above 64 work as 64.
const SOddCase ODD_CASES[] = {
    {"RolWidth1", UOP_ROL, 1, false, 1, 3},
    {"RorWidth1", UOP_ROR, 1, false, 1, 1},
    {"AsrWidth1", UOP_SHR, 1, true, 1, 1},
    {"LogWidth1", UOP_LOG2, 1, false, 3, 0},
    {"BcdWidth1", UOP_BCD, 1, false, 17, 7},
    {"RolWidth7", UOP_ROL, 7, false, 0x40, 0x81},
    {"RorWidth7", UOP_ROR, 7, false, 0x01, 0x40},
    {"AsrWidth7", UOP_SHR, 7, true, 0x40, 0x60},
    {"LowerWidth7", UOP_TO_LOWER, 7, false, 0x41, 0x61},
    {"BcdWidth7", UOP_BCD, 7, false, 99, 0x99},
    {"RolWidth12", UOP_ROL, 12, false, 0x800, 0x1001},
    {"RorWidth12", UOP_ROR, 12, false, 0x001, 0x800},
    {"AsrWidth12", UOP_SHR, 12, true, 0x800, 0xC00},
    {"LogWidth12", UOP_LOG2, 12, false, 0xFFF, 11},
    {"LogWidth12NoBitInWidth", UOP_LOG2, 12, false, 0x1000, 0x1000},
    {"BcdWidth12", UOP_BCD, 12, false, 1234, 0x234},
    {"UpperWidth12TouchesSecondByte", UOP_TO_UPPER, 12, false, 0x616161, 0x614141},
    {"Pow2Width12NotCut", UOP_POW2, 12, false, 12, 0x1000},
    {"UpperWidth24", UOP_TO_UPPER, 24, false, 0x61616263, 0x61414243},
    {"RolWidth24", UOP_ROL, 24, false, 0x800000, 0x1000001},
    {"LogWidth24", UOP_LOG2, 24, false, 0xFF000000, 0xFF000000},
    {"BcdWidth24", UOP_BCD, 24, false, 1234567, 0x234567},
    {"RorWidth63", UOP_ROR, 63, false, 1, 0x4000000000000000},
    {"AsrWidth63", UOP_SHR, 63, true, 0x4000000000000000, 0x6000000000000000},
    {"LogWidth63", UOP_LOG2, 63, false, 0x8000000000000001, 0},
    {"RolWidth0As64", UOP_ROL, 0, false, 0x8000000000000000, 1},
    {"RorWidth65As64", UOP_ROR, 65, false, 1, 0x8000000000000000},
    {"AsrWidth200As64", UOP_SHR, 200, true, 0x8000000000000000, 0xC000000000000000},
    {"LogWidthMaxAs64", UOP_LOG2, 0xFFFFFFFF, false, 0x8000000000000000, 63},
    {"BcdWidthMaxAs64", UOP_BCD, 0xFFFFFFFF, false, 0xFFFFFFFFFFFFFFFF, 0x6744073709551615},
    {"LowerWidth0As64", UOP_TO_LOWER, 0, false, 0x4142434445464748, 0x6162636465666768},
};

INSTANTIATE_TEST_SUITE_P(Widths, OddWidthOpTest, testing::ValuesIn(ODD_CASES),
                         CaseName<OddWidthOpTest::ParamType>);

// Shifting a 64-bit value by 64 is undefined in C++, so width 64 bypasses the mask, as do 0 and
// anything larger. At width 12 the mask is 0xFFF, which turns 0x1000 into 0.
std::uint64_t LowBits(std::uint64_t v, std::uint32_t nBits) {
    return nBits >= 1 && nBits < 64 ? v & ((std::uint64_t{1} << nBits) - 1) : v;
}

// Skips the blanks and line breaks that group the digits, so "1010 0110" in base 2 gives 0xA6.
// Other characters are not checked, and letters must be uppercase.
std::uint64_t ParseDigits(const std::string& text, int nBase) {
    std::uint64_t v = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n') {
            continue;
        }
        const int d = c <= '9' ? c - '0' : c - 'A' + 10;
        v = v * static_cast<std::uint64_t>(nBase) + static_cast<std::uint64_t>(d);
    }
    return v;
}

// Needs a RenderDisplay call after the last change of value, since it compares the stored texts
// with the current fields.
void ExpectTextsShow(const CCalculator& calc) {
    const std::uint32_t nBits = calc.m_nBits >= 1 && calc.m_nBits <= 64 ? calc.m_nBits : 64;
    const std::uint64_t nShown = LowBits(calc.m_nValue, nBits);
    for (const std::string* pText :
         {&calc.m_strDec, &calc.m_strHex, &calc.m_strBin, &calc.m_strAscii}) {
        for (const char c : *pText) {
            EXPECT_TRUE((c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n') << int{c};
        }
    }
    // Searching backwards from position 0 tests for a prefix. This has to be an ASSERT because
    // substr(3) below throws on a string shorter than three characters.
    ASSERT_EQ(calc.m_strHex.rfind("0x ", 0), 0U) << calc.m_strHex;
    EXPECT_EQ(ParseDigits(calc.m_strHex.substr(3), 16), nShown) << calc.m_strHex;
    EXPECT_EQ(ParseDigits(calc.m_strBin, 2), nShown) << calc.m_strBin;
    // One separator between groups of four bits, plus one more character above 32 bits: width 12
    // gives 12 + 2 = 14 and width 64 gives 64 + 15 + 1 = 80.
    EXPECT_EQ(calc.m_strBin.size(), nBits + (nBits - 1) / 4 + (nBits > 32 ? 1 : 0));
    // Three characters of prefix, the width rounded up to whole hex digits, and a separator
    // between groups of four: width 63 gives 3 + 16 + 3 = 22.
    EXPECT_EQ(calc.m_strHex.size(), 3 + (nBits + 3) / 4 + ((nBits + 3) / 4 - 1) / 4);
    if (!calc.m_bSigned) {
        // Unsigned decimal shows the whole stored value, not just the bits within the width:
        // 0x1000 at width 12 reads 4096 here while the hex digits are all zero.
        EXPECT_EQ(calc.m_strDec, std::to_string(calc.m_nValue));
    }
}

class AnyWidthTest : public testing::TestWithParam<std::uint32_t> {};

const std::uint64_t SAMPLE_VALUES[] = {
    0,
    1,
    0x26,
    0x41,
    0x80,
    0xFF,
    0x1000,
    0x8000000000000000,
    0x7FFFFFFFFFFFFFFF,
    0x4142434461626364,
    0xFFFFFFFFFFFFFFFF,
};

// Every one-step operation in every mode, then the refresh: the sanitizer build turns any
// out-of-range shift into a failure here.
TEST_P(AnyWidthTest, EveryOneStepOperationAndRefresh) {
    const std::uint32_t nBits = GetParam();
    for (int nOp = 0; nOp < UOP_COUNT; ++nOp) {
        for (const std::uint64_t v : SAMPLE_VALUES) {
            // The two low bits of the mode number are independent switches, so 0 to 3 covers each
            // pairing of signedness and m_bAsciiBit7.
            for (int nMode = 0; nMode < 4; ++nMode) {
                CCalculator calc;
                calc.m_nBits = nBits;
                calc.m_bSigned = (nMode & 1) != 0;
                calc.m_bAsciiBit7 = (nMode & 2) != 0;
                calc.m_nValue = v;
                calc.m_bNewEntry = false;
                calc.ApplyUnaryOp(static_cast<EUnaryOp>(nOp));
                EXPECT_LE(calc.m_tape.size(), 2U);
                calc.RenderDisplay();
                // Adds the loop values to failures reported inside ExpectTextsShow, which doesn't
                // know them.
                SCOPED_TRACE(testing::Message()
                             << "op " << nOp << " value " << v << " mode " << nMode);
                ExpectTextsShow(calc);
            }
        }
    }
}

TEST_P(AnyWidthTest, BinaryOperationsAndTape) {
    const std::uint32_t nBits = GetParam();
    // Tape entries have text only at these four widths; elsewhere they are still added, but empty.
    const bool bHasFormat = nBits == 8 || nBits == 16 || nBits == 32 || nBits == 64;
    for (std::uint32_t nOp = OP_ADD; nOp <= OP_XOR; ++nOp) {
        for (const std::uint64_t a : SAMPLE_VALUES) {
            for (const std::uint64_t b :
                 {std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{0xFFFFFFFFFFFFFFFF}}) {
                CCalculator calc;
                calc.m_nBits = nBits;
                calc.m_nValue = a;
                calc.m_bNewEntry = false;
                // The same label serves all operations because only the emptiness of the entries
                // is checked.
                calc.EnterOperation(nOp, "+");
                calc.m_nValue = b;
                calc.m_bNewEntry = false;
                const bool bFailed = calc.Evaluate();
                // Dividing by zero, or taking the remainder, is the only failure allowed.
                EXPECT_EQ(bFailed, b == 0 && (nOp == OP_DIV || nOp == OP_MOD));
                // Holds after a failed division too.
                ASSERT_EQ(calc.m_tape.size(), 3U);
                for (const std::string& entry : calc.m_tape) {
                    EXPECT_EQ(entry.empty(), !bHasFormat) << entry;
                }
                calc.RecallTapeEntry(0);
                if (!bHasFormat) {
                    // Recalling an empty entry must yield zero, not keep the previous value.
                    EXPECT_EQ(calc.m_nValue, 0U);
                }
                calc.RenderDisplay();
                ExpectTextsShow(calc);
            }
        }
    }
}

// Mixes the four usual widths with odd ones, both neighbours of 64 and the extremes of the type.
INSTANTIATE_TEST_SUITE_P(Widths, AnyWidthTest,
                         testing::Values(0U, 1U, 7U, 8U, 12U, 16U, 24U, 32U, 63U, 64U, 65U, 200U,
                                         0xFFFFFFFFU),
                         [](const testing::TestParamInfo<std::uint32_t>& param) {
                             return "W" + std::to_string(param.param);
                         });

}  // namespace
