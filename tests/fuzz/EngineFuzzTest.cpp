// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "engine/Calculator.h"

namespace {

// Random operation sequences at random widths, radices and modes, including values that
// only a damaged setting or a careless caller could bring. Every step ends with the refresh;
// the sanitizer build turns any undefined behaviour on the way into a failure, and the
// checks below catch texts that do not show the value.
class CEngineFuzzer {
  public:
    // The seed fixes every later draw, as m_random is the one source of chance here; a failing
    // seed can therefore be run again with the same build to get the same session.
    explicit CEngineFuzzer(std::uint64_t nSeed) : m_random(nSeed) {}

    // Draws one of 16 cases, applies it, then refreshes and checks. Digits take 0 to 2 (3 in 16)
    // and a new value takes what is left, 14 and 15 (2 in 16). m_calc is kept between steps, so
    // each step starts from whatever state the last one left.
    void Step() {
        switch (Pick(16)) {
            case 0:
            case 1:
            case 2:
                // One digit in four is a full 64-bit number; the others are 0 to 15, which can
                // still be too large for the radix, such as 9 in radix 2.
                m_calc.EnterDigit(Pick(4) == 0 ? m_random() : Pick(16));
                break;
            case 3:
                // Code (0 to 10) and label are drawn separately, so a label need not belong to its
                // operation.
                m_calc.EnterOperation(static_cast<std::uint32_t>(Pick(11)), LABELS[Pick(4)]);
                break;
            case 4:
                m_calc.Evaluate();
                break;
            // The cast covers -1 to UOP_COUNT, one step outside the range 0 to UOP_COUNT - 1 at
            // both ends.
            case 5:
                m_calc.ApplyUnaryOp(
                    static_cast<EUnaryOp>(static_cast<int>(Pick(UOP_COUNT + 2)) - 1));
                break;
            case 6:
                switch (Pick(3)) {
                    case 0:
                        m_calc.ClearCalculation();
                        break;
                    case 1:
                        m_calc.EraseNumber();
                        break;
                    default:
                        m_calc.Backspace();
                        break;
                }
                break;
            case 7:
                m_calc.RecallTapeEntry(Pick(60));
                break;
            case 8:
                // Gives -5 to 64, so negative positions are tried too.
                m_calc.RemoveTapeEntry(static_cast<std::ptrdiff_t>(Pick(70)) - 5);
                break;
            case 9:
                // Clearing is the rarer branch, one in eight, so that the tape has a chance to
                // grow towards its limit.
                if (Pick(8) == 0) {
                    m_calc.ClearTape();
                } else {
                    m_calc.LogToTape();
                }
                break;
            case 10:
                // Width, radix, flags and value are written straight into the fields; only the
                // refresh below stands between a bad setting and the checks.
                m_calc.m_nBits = RandomWidth();
                break;
            case 11:
                m_calc.m_nRadix = RandomRadix();
                break;
            case 12:
                m_calc.m_bSigned = !m_calc.m_bSigned;
                break;
            case 13:
                m_calc.m_bAsciiBit7 = !m_calc.m_bAsciiBit7;
                break;
            default:
                m_calc.m_nValue = m_random();
                break;
        }
        // Has to come before Check, which compares the texts with the value as it is now.
        m_calc.RenderDisplay();
        Check();
    }

  private:
    static constexpr std::array<const char*, 4> LABELS = {"+", "MOD", "", "a<->A"};

    std::uint64_t Pick(std::uint64_t nCount) { return m_random() % nCount; }

    // A third of the widths are 0 to 69, a third any 32-bit number, the rest one of the usual
    // four.
    std::uint32_t RandomWidth() {
        static constexpr std::array<std::uint32_t, 4> USUAL = {8, 16, 32, 64};
        switch (Pick(3)) {
            case 0:
                return static_cast<std::uint32_t>(Pick(70));
            case 1:
                return static_cast<std::uint32_t>(m_random());
            default:
                return USUAL[Pick(4)];
        }
    }

    std::uint64_t RandomRadix() {
        static constexpr std::array<std::uint64_t, 4> VALID = {2, 10, 16, 256};
        return Pick(3) == 0 ? m_random() : VALID[Pick(4)];
    }

    // Reads a displayed number back, skipping spaces and line breaks: "1F" in base 16 gives 1 * 16
    // + 15 = 31. Hex letters must be capitals, since 'a' would come out as 42 and fail the digit
    // check.
    static std::uint64_t Parse(const std::string& text, std::uint64_t nBase) {
        std::uint64_t v = 0;
        for (const char c : text) {
            if (c == ' ' || c == '\r' || c == '\n') {
                continue;
            }
            const auto d = static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'A' + 10);
            // EXPECT, not ASSERT: a fatal assertion can only be used in a function that returns
            // void.
            EXPECT_LT(d, nBase) << text;
            v = v * nBase + d;
        }
        return v;
    }

    void Check() {
        const std::uint32_t nBits = m_calc.m_nBits;
        // A width outside 1 to 64 is expected to be shown as 64 bits.
        const std::uint32_t nShown = nBits >= 1 && nBits <= 64 ? nBits : 64;
        // Width 8 gives 0xFF. 64 is handled apart because shifting a 64-bit number by 64 is
        // undefined.
        const std::uint64_t nMask =
            nShown == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << nShown) - 1;
        ASSERT_LE(m_calc.m_tape.size(), MAX_TAPE_ENTRIES);
        // Case 11 may have stored any number, so this demands that the refresh put a valid radix
        // in its place.
        ASSERT_TRUE(m_calc.m_nRadix == 2 || m_calc.m_nRadix == 10 || m_calc.m_nRadix == 16 ||
                    m_calc.m_nRadix == 256);
        // At these widths the stored value itself must be cut to size; at others, such as 12, only
        // the displays are compared under the mask.
        if (nBits == 8 || nBits == 16 || nBits == 32) {
            ASSERT_EQ(m_calc.m_nValue & ~nMask, 0U);
        }
        ASSERT_EQ(m_calc.m_strHex.substr(0, 3), "0x ");
        ASSERT_EQ(Parse(m_calc.m_strHex.substr(3), 16), m_calc.m_nValue & nMask);
        ASSERT_EQ(Parse(m_calc.m_strBin, 2), m_calc.m_nValue & nMask);
        if (!m_calc.m_bSigned) {
            ASSERT_EQ(m_calc.m_strDec, std::to_string(m_calc.m_nValue));
        }
        for (const std::string* pText :
             {&m_calc.m_strDec, &m_calc.m_strHex, &m_calc.m_strBin, &m_calc.m_strAscii}) {
            for (const char c : *pText) {
                ASSERT_TRUE((c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n');
            }
        }
        if (!m_calc.m_tape.empty() && !m_calc.m_tape.front().empty()) {
            ASSERT_EQ(m_calc.m_tape.front().substr(0, 2), "0x");
        }
    }

    std::mt19937_64 m_random;
    CCalculator m_calc;
};

class EngineFuzzTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(EngineFuzzTest, RandomSessionKeepsDisplaysTrue) {
    CEngineFuzzer fuzzer(GetParam());
    // A failed ASSERT only leaves Check, so the loop asks for it here and ends the session at the
    // first broken state.
    for (int i = 0; i < 5000 && !HasFatalFailure(); ++i) {
        fuzzer.Step();
    }
}

// The end of the range is not included: seeds 1 to 16, each with up to 5000 steps.
INSTANTIATE_TEST_SUITE_P(Seeds, EngineFuzzTest, testing::Range<std::uint64_t>(1, 17));

}  // namespace
