// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "FormFixture.h"
#include "ui/BitPanel.h"
#include "ui/CommandTable.h"

namespace {

// Put into the status line beforehand, so that a hint written by mistake is noticed.
constexpr std::string_view GREETING = "before";

// The panel's octal display, its four shifts by a count and its float line.
class PanelRowsTest : public CFormTest {
  protected:
    // One sign for each button from 0 to F, so a failed comparison shows at once which digit is
    // wrong.
    std::string EnabledDigits() {
        std::string str;
        for (std::size_t nDigit = 0; nDigit < 16; ++nDigit)
            str += Enabled(DigitButtonId(nDigit)) ? "+" : "-";
        return str;
    }
    // Calls the formatter directly, so neither a window nor typed keys are needed. It overwrites
    // the width and value of the fixture's calculator.
    std::string FloatLine(std::uint32_t nBits, std::uint64_t nValue) {
        m_calc.m_nBits = nBits;
        m_calc.m_nValue = nValue;
        std::string str;
        CBitPanel::FormatFloat(m_calc, str);
        return str;
    }
};

// Giving the display the focus is what changes the radix; the number stays. F reads as octal 17,
// padded to the 22 digits that 64 bits need.
TEST_F(PanelRowsTest, OctalDisplayChoosesOctalEntryWithDigitsToSeven) {
    StartShown(64, 16);
    Type(u"F");
    EXPECT_EQ(Text(IDC_OCTAL), "0 000 000 000 000 000 000 017");
    EXPECT_TRUE(Focus(IDC_OCTAL));
    EXPECT_EQ(m_calc.m_nRadix, 8u);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_OCTAL));
    EXPECT_EQ(EnabledDigits(), "++++++++--------");
    EXPECT_TRUE(Enabled(IDC_ASCII_LIST));
    Type(u"789");  // 8 and 9 have no digit in octal
    // The 7 joins the number already there: 15 * 8 + 7 = 127. Back then takes off one octal digit,
    // 127 / 8 = 15.
    EXPECT_EQ(m_calc.m_nValue, 0xF * 8 + 7u);
    Click(IDC_BTN_BACK);
    EXPECT_EQ(m_calc.m_nValue, 0xFu);
    EXPECT_NE(Text(IDC_BIT_INFO).find(LoadResString(IDS_RADIX_WORD_OCTAL)), std::string::npos);
}

// Octal 7777 is 0xFFF, of which 8 bits keep 0xFF, or 377. The wider second step shows that the
// upper bits are really gone: 377 followed by 1 is 3771, while a number cut only for display would
// give 77771.
TEST_F(PanelRowsTest, OctalEntryKeepsTheNumberToTheWidth) {
    StartShown(8, 8);
    Type(u"7777");
    EXPECT_EQ(m_calc.m_nValue, 0xFFu);
    EXPECT_EQ(Text(IDC_OCTAL), "377");
    m_calc.m_nBits = 16;
    Type(u"1");
    EXPECT_EQ(Text(IDC_OCTAL), "003 771");
}

// Octal entry without the panel (a stored radix of 8): Copy still copies the octal text.
TEST_F(PanelRowsTest, CopyInOctalWithThePanelHidden) {
    Start(16, 8);
    Type(u"17");
    Command(ID_EDIT_COPY);
    ASSERT_TRUE(Clipboard().Text().has_value());
    EXPECT_EQ(*Clipboard().Text(), u"000 017");
    ASSERT_TRUE(m_view.ShowBitPanel(true));
    Paint();
    // Without this the text of the first copy would satisfy the checks on the second.
    Clipboard().Clear();
    Command(ID_EDIT_COPY);
    ASSERT_TRUE(Clipboard().Text().has_value());
    EXPECT_EQ(*Clipboard().Text(), u"000 017");
}

TEST_F(PanelRowsTest, HiddenPanelsDisplayAndButtonsDoNothing) {
    Start(64, 16);
    ASSERT_TRUE(m_view.ShowBitPanel(true));
    Paint();
    ASSERT_TRUE(m_view.ShowBitPanel(false));
    Type(u"5");
    // Has to come after the 5 is typed, because a digit writes its own hint.
    Frame().SetPaneText(0, GREETING);
    const std::string strOctal = Text(IDC_OCTAL);
    Focus(IDC_OCTAL);
    Click(IDC_BTN_LSH);
    EXPECT_EQ(m_calc.m_nRadix, 16u);
    EXPECT_EQ(m_calc.m_nPendingOp, OP_NONE);
    EXPECT_EQ(Hint(), GREETING);
    // Nor is the hidden display written by the refresh.
    Type(u"6");
    EXPECT_EQ(Text(IDC_OCTAL), strOctal);
}

// The steps build on each other, each shift starting from the result before it. At 8 bits 5 << 2
// is 0x14, and 0x14 >> 2 is 5 again.
TEST_F(PanelRowsTest, ShiftButtonsWaitForTheCountWithTheirHints) {
    StartShown(8, 16);
    Type(u"5");
    Click(IDC_BTN_LSH);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_LSH));
    EXPECT_EQ(Text(IDC_BIT_INFO).substr(0, 7), "0x05 <<");
    Type(u"2=");
    EXPECT_EQ(m_calc.m_nValue, 0x14u);
    // The sign bit of 0x14 is clear, so both kinds of right shift give the same number here. Only
    // the hint tells them apart.
    m_calc.m_bSigned = true;
    Click(IDC_BTN_RSH);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_RSH_ARITHMETIC));
    Type(u"2=");
    EXPECT_EQ(m_calc.m_nValue, 0x05u);
    m_calc.m_bSigned = false;
    Click(IDC_BTN_RSH);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_RSH_LOGICAL));
    Type(u"0=");
    EXPECT_EQ(m_calc.m_nValue, 0x05u);
    Click(IDC_BTN_ROL_N);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_ROL_N));
    // Rotating left by 7 in 8 bits equals rotating right by 1: 0000 0101 becomes 1000 0010.
    Type(u"7=");
    EXPECT_EQ(m_calc.m_nValue, 0x82u);
    Click(IDC_BTN_ROR_N);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_ROR_N));
    // The count goes round the width: 9 acts as 1, and 0x82 becomes 0x41. The tape still shows the
    // 9 as entered, with the newest line at the front.
    Type(u"9=");
    EXPECT_EQ(m_calc.m_nValue, 0x41u);
    EXPECT_EQ(m_calc.m_tape.front(), "0x41 =");
    EXPECT_EQ(m_calc.m_tape[1], "0x09 ROR");
}

TEST_F(PanelRowsTest, FloatLineFollowsTheNumber) {
    StartShown(16, 16);
    Type(u"3C00");
    EXPECT_EQ(Text(IDC_FLOAT_INFO), FloatLine(16, 0x3C00));
    // The same 16 bits read two ways: binary16 has exponent 15 less a bias of 15, so 1, while
    // bfloat16 has 120 less 127, so 2 to the power -7.
    EXPECT_EQ(Text(IDC_FLOAT_INFO), "binary16: 1 normal\r\nbfloat16: 0.0078 normal");
}

TEST_F(PanelRowsTest, FloatLineTexts) {
    EXPECT_EQ(FloatLine(64, 0xFFF8000000000001),
              "binary64: -nan\r\n" + FormatResString(IDS_FLOAT_QUIET_NAN, {"1"}));
    EXPECT_EQ(FloatLine(32, 0x80000000), "binary32: -0\r\n-0");
    EXPECT_EQ(FloatLine(32, 0x00000001), "binary32: 1e-45\r\nsubnormal");
    // All exponent bits are set for binary16, hence infinity. The longer exponent of bfloat16 is
    // 248, an ordinary number of -2 to the power 121.
    EXPECT_EQ(FloatLine(16, 0xFC00), "binary16: -inf -inf\r\nbfloat16: -2.66e+36 normal");
    EXPECT_EQ(FloatLine(8, 0x7F), "e4m3: nan NaN\r\ne5m2: nan quiet NaN 0x1");
    // In e4m3 only the pattern with all mantissa bits set is NaN, so this one is a number: 1.625 *
    // 256 = 416.
    EXPECT_EQ(FloatLine(8, 0x7D), "e4m3: 416 normal\r\ne5m2: nan signalling NaN 0x1");
    EXPECT_EQ(FloatLine(12, 0x3C0), "");
    EXPECT_EQ(FloatLine(0, 0x3FF0000000000000), "") << "a stored width of 0 has no format";
}

// A radix the refresh repaired turned the other displays off for the rest of the run: the
// panel's too, when it is shown later.
TEST_F(PanelRowsTest, RepairedRadixKeepsTheOctalDisplayOff) {
    Start(64, 3);
    EXPECT_FALSE(Enabled(IDC_BINARY));
    ASSERT_TRUE(m_view.ShowBitPanel(true));
    Paint();
    EXPECT_FALSE(Enabled(IDC_OCTAL));
    EXPECT_TRUE(Enabled(IDC_HEX));
    Paint();
    EXPECT_FALSE(Enabled(IDC_OCTAL));
}

}  // namespace
