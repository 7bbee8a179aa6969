// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "KeyPad.h"
#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

// Tests the tape, a list of text entries with the newest in front. LogToTape formats the current
// value, width and label into one entry, and RecallTapeEntry reads the number in an entry back
// into m_nValue. The two tables check each direction alone, and TapeRoundTrip checks that parsing
// undoes formatting. The TapeTest fixture fills a tape at width 8 with numbered entries to check
// the size limit, removal, bad indexes and clearing.
struct SFormatCase {
    const char* pszName;
    std::uint64_t nValue;
    std::uint32_t nBits;
    const char* pszLabel;
    // The number is padded to the digits of the width but not cut to it: 5 at width 16 would be
    // 0x0005, while 0x100 at width 8 stays 0x100. One blank and the label follow, so the label " "
    // leaves two blanks at the end. Widths 0, 12 and 0xFFFFFFFF expect an empty text.
    const char* pszEntry;
};

class TapeFormatTest : public testing::TestWithParam<SFormatCase> {};

TEST_P(TapeFormatTest, LoggedEntryText) {
    const SFormatCase& c = GetParam();
    CCalculator calc;
    calc.m_nValue = c.nValue;
    calc.m_nBits = c.nBits;
    calc.m_strOpLabel = c.pszLabel;
    calc.LogToTape();
    // Stops the test before m_tape[0] could be read from an empty tape. Rows with an empty text
    // also expect one entry.
    ASSERT_EQ(calc.m_tape.size(), 1U);
    EXPECT_EQ(calc.m_tape[0], c.pszEntry);
}

const SFormatCase FORMAT_CASES[] = {
    {"Width8", 0x5, 8, " ", "0x05  "},
    {"Width16", 0xAB, 16, "+", "0x00AB +"},
    {"Width32", 0xABCDEF, 32, "MOD", "0x00ABCDEF MOD"},
    {"Width64", 0x5, 64, " ", "0x0000000000000005  "},
    {"UpperCaseDigits", 0xDEADBEEF, 32, "=", "0xDEADBEEF ="},
    {"WiderThanWidth8", 0x100, 8, "=", "0x100 ="},
    {"FullValueAt8", 0xFFFFFFFFFFFFFFFE, 8, "=", "0xFFFFFFFFFFFFFFFE ="},
    {"WiderThanWidth32", 0x123456789, 32, "X", "0x123456789 X"},
    {"ZeroAt8", 0, 8, "=", "0x00 ="},
    {"LongLabel", 0x41, 8, "a<->A", "0x41 a<->A"},
    {"OddWidthIsEmpty", 0x5, 12, "=", ""},
    {"ZeroWidthIsEmpty", 0x5, 0, "=", ""},
    {"HugeWidthIsEmpty", 0x5, 0xFFFFFFFF, "=", ""},
};

INSTANTIATE_TEST_SUITE_P(Formats, TapeFormatTest, testing::ValuesIn(FORMAT_CASES),
                         CaseName<TapeFormatTest::ParamType>);

struct SRecallCase {
    const char* pszName;
    const char* pszEntry;
    // Reading stops at the first character that is no hex digit, so "0x12 2^n" gives 0x12 and a
    // text without digits gives 0. With 17 digits the leading one is lost and the low 64 bits
    // remain.
    std::uint64_t nValue;
};

class TapeRecallTest : public testing::TestWithParam<SRecallCase> {};

TEST_P(TapeRecallTest, ValueReadBackAndNothingElseChanges) {
    const SRecallCase& c = GetParam();
    CCalculator calc;
    calc.m_nBits = 8;
    // Put in directly, because the rows include texts that LogToTape would not write, such as
    // "Hello".
    calc.m_tape.push_front(c.pszEntry);
    calc.m_nPendingOp = OP_SUB;
    calc.m_nOperand = 7;
    calc.m_strOpLabel = "-";
    calc.m_bNewEntry = false;
    // Differs from each expected value, so the rows that expect 0 show that the recall really
    // stored it.
    calc.m_nValue = 0x42;

    calc.RecallTapeEntry(0);
    EXPECT_EQ(calc.m_nValue, c.nValue);  // not cut to the width here
    EXPECT_EQ(calc.m_nPendingOp, OP_SUB);
    EXPECT_EQ(calc.m_nOperand, 7U);
    EXPECT_EQ(calc.m_strOpLabel, "-");
    EXPECT_FALSE(calc.m_bNewEntry);
    EXPECT_EQ(TapeOf(calc), std::vector<std::string>{c.pszEntry});
}

const SRecallCase RECALL_CASES[] = {
    {"Padded", "0x0000000000000005  ", 5},
    {"WiderThanWidth", "0x100 =", 0x100},
    {"Full64Bits", "0xFFFFFFFFFFFFFFFE =", 0xFFFFFFFFFFFFFFFE},
    {"LowerCaseDigits", "0xabcdef X", 0xABCDEF},
    {"LabelWithDigits", "0x12 2^n", 0x12},
    {"EmptyEntry", "", 0},
    {"PrefixOnly", "0x", 0},
    {"PrefixThenBlank", "0x =", 0},
    {"NoNumber", "Hello", 0},
    {"NoPrefix", "1F =", 0x1F},
    {"MoreThan16DigitsKeepsLow64Bits", "0x123456789ABCDEF01 =", 0x23456789ABCDEF01},
};

INSTANTIATE_TEST_SUITE_P(Entries, TapeRecallTest, testing::ValuesIn(RECALL_CASES),
                         CaseName<TapeRecallTest::ParamType>);

class TapeTest : public testing::Test {
  protected:
    // Entries "0x01  " (oldest) to "0x<n>  " (newest) at width 8.
    void Log(int n) {
        // Counting from 1 makes entry i the i-th one written; after n entries it sits at index n -
        // i.
        for (int i = 1; i <= n; ++i) {
            m_calc.m_nValue = static_cast<std::uint64_t>(i);
            m_calc.LogToTape();
        }
    }
    static std::string Entry(int i) {
        // Uses the engine's own formatter, so these tests depend on order and count and leave the
        // exact text to TapeFormatTest.
        return CCalculator::FormatTapeEntry(static_cast<std::uint64_t>(i), 8, " ");
    }

    CCalculator m_calc;

    void SetUp() override { m_calc.m_nBits = 8; }
};

TEST_F(TapeTest, KeepsNewestFifty) {
    Log(50);
    ASSERT_EQ(m_calc.m_tape.size(), MAX_TAPE_ENTRIES);
    EXPECT_EQ(m_calc.m_tape.front(), Entry(50));
    EXPECT_EQ(m_calc.m_tape.back(), Entry(1));

    // The 51st entry pushes out the oldest, Entry(1), which leaves Entry(2) at the back.
    m_calc.m_nValue = 51;
    m_calc.LogToTape();
    ASSERT_EQ(m_calc.m_tape.size(), MAX_TAPE_ENTRIES);
    EXPECT_EQ(m_calc.m_tape.front(), Entry(51));
    EXPECT_EQ(m_calc.m_tape.back(), Entry(2));
}

// The fields are public; a tape that somehow grew past the limit is trimmed on the next entry.
TEST_F(TapeTest, OverfullTapeIsTrimmed) {
    // Sixty entries plus the logged one make 61, so a single call has to drop eleven; removing
    // just one per call would fail.
    for (int i = 0; i < 60; ++i) {
        m_calc.m_tape.push_back("x");
    }
    m_calc.LogToTape();
    EXPECT_EQ(m_calc.m_tape.size(), MAX_TAPE_ENTRIES);
    EXPECT_EQ(m_calc.m_tape.front(), "0x00  ");
}

TEST_F(TapeTest, RemoveKeepsOrderOfOthers) {
    Log(3);
    // Index 0 is the newest entry, so with three entries index 1 is 0x02.
    m_calc.RemoveTapeEntry(1);
    EXPECT_EQ(TapeOf(m_calc), (std::vector<std::string>{Entry(3), Entry(1)}));
}

TEST_F(TapeTest, RemoveWithBadIndexChangesNothing) {
    Log(3);
    const std::vector<std::string> before = TapeOf(m_calc);
    // The index is signed here, so -1 is tested as well as 3, the first position past the end.
    for (std::ptrdiff_t n :
         {std::ptrdiff_t{-1}, std::ptrdiff_t{3}, std::ptrdiff_t{50},
          std::numeric_limits<std::ptrdiff_t>::min(), std::numeric_limits<std::ptrdiff_t>::max()}) {
        m_calc.RemoveTapeEntry(n);
        EXPECT_EQ(TapeOf(m_calc), before) << n;
    }
}

TEST_F(TapeTest, RecallWithBadIndexChangesNothing) {
    Log(2);
    m_calc.m_nValue = 0x77;
    for (std::size_t n :
         {std::size_t{2}, std::size_t{1000}, std::numeric_limits<std::size_t>::max()}) {
        m_calc.RecallTapeEntry(n);
        EXPECT_EQ(m_calc.m_nValue, 0x77U) << n;
    }
    m_calc.ClearTape();
    // On an empty tape index 0 is out of range too, and the value must stay.
    m_calc.RecallTapeEntry(0);
    EXPECT_EQ(m_calc.m_nValue, 0x77U);
}

TEST_F(TapeTest, ClearThenNextEntryIsFirst) {
    Log(5);
    m_calc.ClearTape();
    EXPECT_TRUE(m_calc.m_tape.empty());
    m_calc.m_nValue = 9;
    m_calc.LogToTape();
    EXPECT_EQ(TapeOf(m_calc), std::vector<std::string>{Entry(9)});
}

TEST_F(TapeTest, WidthChangeLeavesOldEntries) {
    Log(1);
    // Entries are stored as finished text, so the new width affects only what is logged from now
    // on.
    m_calc.m_nBits = 32;
    m_calc.m_nValue = 2;
    m_calc.LogToTape();
    EXPECT_EQ(TapeOf(m_calc), (std::vector<std::string>{"0x00000002  ", "0x01  "}));
}

// Recalling an entry that the tape wrote gives back the very value, at every width.
TEST(TapeRoundTrip, FormatThenParse) {
    for (std::uint32_t nBits : {8U, 16U, 32U, 64U}) {
        // 0x100 and the larger values exceed width 8; they survive the trip because formatting
        // does not cut them.
        for (std::uint64_t v :
             {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0xFF}, std::uint64_t{0x100},
              std::uint64_t{0x8000000000000000}, ~std::uint64_t{0}}) {
            EXPECT_EQ(CCalculator::ParseTapeEntry(CCalculator::FormatTapeEntry(v, nBits, "=")), v)
                << nBits << " " << v;
        }
    }
}

}  // namespace
