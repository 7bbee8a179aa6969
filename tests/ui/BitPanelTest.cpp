// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "ui/BitPanel.h"
#include "ui/CommandTable.h"

namespace {

// Tests the bit panel, which shows the calculator's value as 64 clickable cells with an
// information line, and the copying of that value as a source literal. Tests start the form at a
// given width and radix, type keys, then read the cells back as strings that run from bit 63 down
// to bit 0, so the character at index i belongs to bit 63 - i. Where a test sets a mode directly
// in the calculator, it has to call Paint before the controls follow. This text is put into the
// status pane beforehand, so that a click or command that should leave the hint alone can be seen
// to do so.
constexpr std::string_view GREETING = "before";

// Turns the panel into strings, so one comparison covers all 64 cells and a failure shows the
// whole pattern.
class BitPanelTest : public CFormTest {
  protected:
    // The cells' texts from bit 63 down to bit 0, one character a cell, "." for a blank one.
    std::string Cells() {
        // The position in the string stands for the bit, which holds as long as a cell shows at
        // most one character. A blank cell needs the "." to keep its place.
        std::string strCells;
        for (int nBit = 63; nBit >= 0; --nBit) {
            const std::string strText = Text(BitCellId(nBit));
            strCells += strText.empty() ? "." : strText;
        }
        return strCells;
    }
    // Same order as Cells, so the two strings can be compared position by position.
    std::string EnabledCells() {
        std::string strCells;
        for (int nBit = 63; nBit >= 0; --nBit) strCells += Enabled(BitCellId(nBit)) ? "+" : "-";
        return strCells;
    }
};

TEST_F(BitPanelTest, HiddenAtStartAndNotBuiltUntilFirstShown) {
    Start(64, 16);
    EXPECT_FALSE(m_view.IsBitPanelShown());
    EXPECT_EQ(Form().PanelTemplateId(), 0);
    // The cells do not exist before the first showing, so the click below finds no control and
    // returns false.
    EXPECT_FALSE(Form().HasControl(BitCellId(0)));
    Type(u"5");
    Frame().SetPaneText(0, GREETING);
    EXPECT_FALSE(Click(BitCellId(0)));
    EXPECT_EQ(m_calc.m_nValue, 5u);
    EXPECT_EQ(Hint(), GREETING);

    // The first showing is what builds the panel from its template.
    ASSERT_TRUE(m_view.ShowBitPanel(true));
    EXPECT_EQ(Form().PanelTemplateId(), IDD_BITPANEL);
    EXPECT_TRUE(Form().HasControl(IDC_BIT_INFO));
    ASSERT_TRUE(m_view.ShowBitPanel(false));
    ASSERT_TRUE(m_view.ShowBitPanel(true));
    // Hiding keeps the controls: two showings, but one build.
    EXPECT_EQ(Form().PanelBuilds(), 1);
}

TEST_F(BitPanelTest, AHiddenPanelsCellsDoNothing) {
    StartShown(64, 16);
    Type(u"5");
    ASSERT_TRUE(m_view.ShowBitPanel(false));
    // A paint while the panel is hidden must not bring the cells back to life.
    Paint();
    Frame().SetPaneText(0, GREETING);
    // Here the cells have been built, unlike before the first showing, and still must not react.
    // Bit 0 is set in 5, while bits 1 and 63 are clear.
    for (int nBit : {0, 1, 63}) EXPECT_FALSE(Click(BitCellId(nBit))) << nBit;
    EXPECT_EQ(m_calc.m_nValue, 5u);
    EXPECT_EQ(Hint(), GREETING);
}

TEST_F(BitPanelTest, APanelThatCannotBeBuiltStaysHidden) {
    Start(64, 16);
    // Set before the first showing, since that is when the panel gets built.
    Form().SetPanelFails(true);
    EXPECT_FALSE(m_view.ShowBitPanel(true));
    // The state has to follow the outcome and not the request, or the program would take a missing
    // panel for a shown one.
    EXPECT_FALSE(m_view.IsBitPanelShown());
    EXPECT_FALSE(Click(BitCellId(0)));
}

// A width, the typed keys and the resulting picture of the cells.
struct SCellCase {
    const char* pszName;
    std::uint32_t nBits;
    std::u16string_view keys;  // typed in radix 16
    std::string_view strCells;
};

class CellTest : public BitPanelTest, public ::testing::WithParamInterface<SCellCase> {};

// Each cell shows its bit; cells at or above the width are blank and disabled.
TEST_P(CellTest, ShowBitsWithinTheWidth) {
    const SCellCase& c = GetParam();
    StartShown(c.nBits, 16);
    Type(c.keys);
    // For example, A5 at width 8 gives 56 dots and then 10100101. Typing 1FF at the same width
    // leaves FF, because the ninth bit does not fit.
    EXPECT_EQ(Cells(), c.strCells);
    // Derived from the expected texts: a cell is enabled exactly where it is not blank.
    std::string strEnabled;
    for (const char ch : c.strCells) strEnabled += ch == '.' ? '-' : '+';
    EXPECT_EQ(EnabledCells(), strEnabled);
}

// clang-format off
const SCellCase CELL_CASES[] = {
    {"Zero64", 64, u"", std::string_view("0000000000000000000000000000000000000000000000000000000000000000")},
    {"Pattern64", 64, u"8000000000000A51", "1000000000000000000000000000000000000000000000000000101001010001"},
    {"Byte8", 8, u"A5", "........................................................10100101"},
    {"Byte8CutsWhatWasTyped", 8, u"1FF", "........................................................11111111"},
    {"Word16", 16, u"8001", "................................................1000000000000001"},
    {"Double32", 32, u"F000000F", "................................11110000000000000000000000001111"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Widths, CellTest, ::testing::ValuesIn(CELL_CASES),
                         CaseName<CellTest::ParamType>);

// 12 is not among the menu's widths, but a stored setting can bring it in. The panel has to go by
// the number and not by a fixed set of layouts.
TEST_F(BitPanelTest, AnOddStoredWidthShowsItsCells) {
    StartShown(12, 16);
    Type(u"FFF");
    // 64 - 12 = 52 blank cells come first, then the twelve set bits.
    EXPECT_EQ(Cells().substr(52), "111111111111");
    EXPECT_EQ(Cells().substr(0, 52), std::string(52, '.'));
    // Bit 11 is the highest within the width and bit 12 the first outside it.
    EXPECT_TRUE(Enabled(BitCellId(11)));
    EXPECT_FALSE(Enabled(BitCellId(12)));
}

// The cells' float fields from bit 63 down: S sign, E exponent, F fraction, "." none.
struct SFieldCase {
    const char* pszName;
    std::uint32_t nBits;
    // Empty when the width has no float format. All cells are then without a mark.
    std::string_view strFormat;
    // Owns its text, because the table builds it from temporary strings that a view would outlive.
    std::string strFields;
};
// clang-format off
const SFieldCase FIELD_CASES[] = {
    {"Binary64", 64, "binary64", "S" + std::string(11, 'E') + std::string(52, 'F')},
    {"Binary32", 32, "binary32", std::string(32, '.') + "S" + std::string(8, 'E') + std::string(23, 'F')},
    {"Binary16", 16, "binary16", std::string(48, '.') + "S" + std::string(5, 'E') + std::string(10, 'F')},
    {"E4M3", 8, "e4m3", std::string(56, '.') + "SEEEEFFF"},
    {"NoFormat", 12, "", std::string(64, '.')},
};
// clang-format on

class FieldTest : public BitPanelTest, public ::testing::WithParamInterface<SFieldCase> {
  protected:
    std::string Fields() {
        // Indexed by the numeric value of the mark, so the letters have to stand in the order of
        // the enumeration, with "no mark" at 0.
        static constexpr std::string_view LETTERS = ".SEF";
        std::string strFields;
        for (int nBit = 63; nBit >= 0; --nBit)
            strFields += LETTERS[static_cast<std::size_t>(Form().Control(BitCellId(nBit))->eMark)];
        return strFields;
    }
};

// Each cell marks the field of the width's first format, and says which; a width change
// marks the new width's fields.
TEST_P(FieldTest, CellsMarkTheFieldsOfTheFirstFormat) {
    const SFieldCase& c = GetParam();
    // Starts at a width other than the one tested, so the marks checked are the result of a change
    // and not of the first build.
    StartShown(c.nBits == 64 ? 8 : 64, 16);
    m_calc.m_nBits = c.nBits;
    Paint();
    EXPECT_EQ(Fields(), c.strFields);
    for (int nBit = 63; nBit >= 0; --nBit) {
        const SHeadlessControl& cell = *Form().Control(BitCellId(nBit));
        // The string begins with bit 63, hence the reversed index.
        const char chField = c.strFields[static_cast<std::size_t>(63 - nBit)];
        // A "." also ends up with the fraction text here, but the comparison below does not use it
        // for such a cell.
        const int nText = chField == 'S'   ? IDS_FIELD_SIGN
                          : chField == 'E' ? IDS_FIELD_EXPONENT
                                           : IDS_FIELD_FRACTION;
        EXPECT_EQ(cell.strMarkDescription,
                  chField == '.' ? std::string() : FormatResString(nText, {c.strFormat}))
            << nBit;
    }
}
INSTANTIATE_TEST_SUITE_P(Widths, FieldTest, ::testing::ValuesIn(FIELD_CASES),
                         CaseName<FieldTest::ParamType>);

TEST_F(BitPanelTest, AWidthChangeFollowsAtTheNextRefresh) {
    StartShown(64, 16);
    Type(u"1234");
    // Cuts 0x1234 to 0x34, which is 00110100.
    m_calc.m_nBits = 8;
    Paint();
    EXPECT_EQ(Cells(), std::string(56, '.') + "00110100");
    // Widening does not bring the lost byte back: the value is still 0x34, now with eight more
    // zeros in front.
    m_calc.m_nBits = 16;
    Paint();
    EXPECT_EQ(Cells(), std::string(48, '.') + "0000000000110100");
}

// After every step the cells and the information line show the calculator as it is now,
// however it got there: typed, one-step operations, width and radix changes, a pending
// operation coming and going, the panel hidden and shown again in between.
TEST_F(BitPanelTest, FollowsEveryChangeWhateverItsPath) {
    StartShown(64, 16);
    // Works out the expected panel afresh from the calculator at each step, so no step needs
    // numbers of its own.
    const auto expectShown = [this](const char* pszStep) {
        // Names the step in a failure, since all steps fail at the same lines.
        SCOPED_TRACE(pszStep);
        const std::uint32_t nWidth = m_calc.m_nBits;
        std::string strCells;
        for (int nBit = 63; nBit >= 0; --nBit) {
            // The width is tested first, so bits outside it are blank whatever the value holds
            // there.
            strCells += static_cast<std::uint32_t>(nBit) >= nWidth ? '.'
                        : ((m_calc.m_nValue >> nBit) & 1) != 0     ? '1'
                                                                   : '0';
        }
        EXPECT_EQ(Cells(), strCells);
        std::string strEnabled;
        for (const char ch : strCells) strEnabled += ch == '.' ? '-' : '+';
        EXPECT_EQ(EnabledCells(), strEnabled);
        std::string strInfo;
        // Uses the panel's own formatting, so what is tested here is that the line is up to date.
        // Its wording is checked by InfoTest.
        CBitPanel::FormatInfo(m_calc, m_calc.PendingText(), strInfo);
        EXPECT_EQ(Text(IDC_BIT_INFO), strInfo);
    };
    Type(u"F0F0");
    expectShown("typed");
    Type(u"~");
    expectShown("NOT flips every bit");
    Type(u"+");
    expectShown("pending");
    Type(u"3");
    expectShown("second operand");
    // The upper 56 cells have to go blank and then come back when the width returns to 64.
    m_calc.m_nBits = 8;
    Paint();
    expectShown("narrower");
    m_calc.m_nBits = 64;
    Paint();
    expectShown("wider again");
    // Two modes change before a single paint, and the information line has to take up both.
    m_calc.m_nRadix = 2;
    m_calc.m_bSigned = true;
    Paint();
    expectShown("modes");
    ASSERT_TRUE(m_view.ShowBitPanel(false));
    // Finishes the pending addition while the panel is hidden. A panel that merely reappeared
    // would still show the old value and operation. The digit 1 is valid in radix 2, which is in
    // force by now.
    Type(u"1=");
    Paint();
    ASSERT_TRUE(m_view.ShowBitPanel(true));
    Paint();
    expectShown("shown again after changes while hidden");
    Click(BitCellId(15));
    expectShown("toggled");
    m_calc.m_nBits = 16;
    Paint();
    expectShown("narrower again");
    Type(u"X");
    Click(IDC_BTN_CLEAR);
    expectShown("cleared");
}

// Keys typed before the click, the bit that is clicked, and keys typed after it, with the value
// and tape at the end.
struct SToggleCase {
    const char* pszName;
    std::uint32_t nBits;
    std::u16string_view before;  // typed in radix 16
    int nBit;
    std::u16string_view after;
    std::uint64_t nValue;
    std::vector<std::string> tape;
};

class ToggleTest : public BitPanelTest, public ::testing::WithParamInterface<SToggleCase> {};

TEST_P(ToggleTest, ClickTogglesTheBitAndRefreshes) {
    const SToggleCase& c = GetParam();
    StartShown(c.nBits, 16);
    Type(c.before);
    // Has to succeed, since everything after it depends on the toggle.
    ASSERT_TRUE(Click(BitCellId(c.nBit)));
    // Checked before the remaining keys are typed, as they may set hints of their own.
    EXPECT_EQ(Hint(), FormatResString(IDS_HINT_TOGGLE_BIT, {std::to_string(c.nBit)}));
    Type(c.after);
    EXPECT_EQ(m_calc.m_nValue, c.nValue);
    EXPECT_EQ(std::vector<std::string>(m_calc.m_tape.begin(), m_calc.m_tape.end()), c.tape);
    // The cell has to agree with the final value, not with the state just after the click.
    EXPECT_EQ(Text(BitCellId(c.nBit)), ((m_calc.m_nValue >> c.nBit) & 1) != 0 ? "1" : "0");
}

// In the first case 5 is 0101, toggling bit 1 gives 7, and "=" adds it to the operand: 5 + 7 = 12.
// The tape lists the newest line first. A toggle does not end an entry, so 1 becomes 3 and the
// next 5 makes it 0x35, but after a result the next digit starts afresh. In ReducedFirst, FF + 1
// is 0x100 on the tape and 0 at width 8, so toggling bit 0 gives 1.
const SToggleCase TOGGLE_CASES[] = {
    {"PendingStaysPending", 8, u"5+", 1, u"=", 12, {"0x0C =", "0x07 +", "0x05  "}},
    {"SetsTopBit", 64, u"", 63, u"", 0x8000000000000000, {}},
    {"ClearsABit", 16, u"FF", 3, u"", 0xF7, {}},
    {"EntryGoesOnFromTheToggledNumber", 16, u"1", 1, u"5", 0x35, {}},
    {"ResultIsReplacedByTheNextDigit", 8, u"2+3=", 0, u"7", 7, {"0x05 =", "0x03 +", "0x02  "}},
    {"SecondOperand", 8, u"5+3", 2, u"=", 12, {"0x0C =", "0x07 +", "0x05  "}},
    {"ReducedFirst", 8, u"FF+1=", 0, u"", 1, {"0x100 =", "0x01 +", "0xFF  "}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToggleTest, ::testing::ValuesIn(TOGGLE_CASES),
                         CaseName<ToggleTest::ParamType>);

// Like a recall from the tape: nothing but the value changes.
TEST_F(BitPanelTest, AToggleChangesOnlyTheValue) {
    StartShown(8, 16);
    Type(u"5+3~");  // a one-step operation while "+" is pending resets the label
    // Everything is copied before the click, because the toggle works on the same calculator.
    const bool bNewEntry = m_calc.m_bNewEntry;
    const std::uint64_t nOperand = m_calc.m_nOperand;
    const std::string strLabel = m_calc.m_strOpLabel;
    const std::vector<std::string> tape(m_calc.m_tape.begin(), m_calc.m_tape.end());
    const std::uint64_t nValue = m_calc.m_nValue;
    ASSERT_TRUE(Click(BitCellId(7)));
    // The exclusive or expresses a toggle without saying whether the bit was set: 3 inverted is
    // 0xFC at width 8, which becomes 0x7C.
    EXPECT_EQ(m_calc.m_nValue, nValue ^ 0x80);
    EXPECT_EQ(m_calc.m_bNewEntry, bNewEntry);
    EXPECT_EQ(m_calc.m_nPendingOp, OP_ADD);
    EXPECT_EQ(m_calc.m_nOperand, nOperand);
    EXPECT_EQ(m_calc.m_strOpLabel, strLabel);
    EXPECT_EQ(std::vector<std::string>(m_calc.m_tape.begin(), m_calc.m_tape.end()), tape);
    EXPECT_EQ(m_calc.m_nRadix, 16u);
    EXPECT_FALSE(m_calc.m_bSigned);
    // No message box may interrupt a toggle.
    EXPECT_TRUE(Boxes().empty());
    // The whole form refreshed.
    EXPECT_EQ(Text(IDC_HEX), m_calc.m_strHex);
    EXPECT_EQ(Text(IDC_BINARY), m_calc.m_strBin);
}

TEST_F(BitPanelTest, CellsAtOrAboveTheWidthSendNothing) {
    StartShown(8, 16);
    Type(u"5");
    Frame().SetPaneText(0, GREETING);
    // 8 is the first bit outside the width, 63 the last cell of the panel.
    for (int nBit : {8, 15, 63}) EXPECT_FALSE(Click(BitCellId(nBit))) << nBit;
    EXPECT_EQ(m_calc.m_nValue, 5u);
    EXPECT_EQ(Hint(), GREETING);
}

// The calculator's state and the parts of the information line expected for it.
struct SInfoCase {
    const char* pszName;
    std::uint32_t nBits;
    std::uint64_t nRadix;
    bool bSigned;
    std::u16string_view keys;
    std::array<std::string_view, 5> fields;  // the numbers as the line writes them
    int nRadixWord;
};

class InfoTest : public BitPanelTest, public ::testing::WithParamInterface<SInfoCase> {};

// The counts refer to the width and not to 64 bits. In SecondOperand the value 3 at width 16 has 2
// set bits, 14 leading zeros and no trailing ones. In OddWidth, 0x800 at width 12 has 0 leading
// and 11 trailing zeros. For zero both counts equal the width.
TEST_P(InfoTest, PendingOperationCountsAndModes) {
    const SInfoCase& c = GetParam();
    m_calc.m_bSigned = c.bSigned;
    StartShown(c.nBits, 16);
    Type(c.keys);
    // Changed after typing, so the keys could be written in hex for all cases.
    m_calc.m_nRadix = c.nRadix;
    Paint();
    // The pending operation, the set bits, the leading and trailing zeros, the width.
    const auto& f = c.fields;
    std::string strExpected = FormatResString(
        IDS_BIT_INFO, {f[0], f[1], f[2], f[3], f[4], LoadResString(c.nRadixWord),
                       LoadResString(c.bSigned ? IDS_SIGN_WORD_SIGNED : IDS_SIGN_WORD_UNSIGNED)});
    // Nothing pending: no blank first line, the counts come first.
    if (f[0].empty()) strExpected.erase(0, strExpected.find('\n') + 1);
    EXPECT_EQ(Text(IDC_BIT_INFO), strExpected);
    // Two line breaks with a pending operation and one without, which shows that the empty first
    // line is really gone.
    EXPECT_EQ(std::count(strExpected.begin(), strExpected.end(), '\n'), f[0].empty() ? 1 : 2);
}

// clang-format off
const SInfoCase INFO_CASES[] = {
    {"Start", 64, 16, false, u"", {"", "0", "64", "64", "64"}, IDS_RADIX_WORD_HEX},
    {"AddPending", 8, 16, false, u"5+", {"0x05 +", "2", "5", "0", "8"}, IDS_RADIX_WORD_HEX},
    {"SecondOperand", 16, 10, true, u"5*3", {"0x0005 X", "2", "14", "0", "16"}, IDS_RADIX_WORD_DECIMAL},
    {"AllOnes", 32, 2, false, u"FFFFFFFF|", {"0xFFFFFFFF OR", "32", "0", "0", "32"}, IDS_RADIX_WORD_BINARY},
    {"Result", 64, 256, false, u"8+8=", {"", "1", "59", "4", "64"}, IDS_RADIX_WORD_ASCII},
    {"OddWidth", 12, 16, false, u"800+", {"", "1", "0", "11", "12"}, IDS_RADIX_WORD_HEX},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, InfoTest, ::testing::ValuesIn(INFO_CASES),
                         CaseName<InfoTest::ParamType>);

TEST_F(BitPanelTest, SetCellsAreFilledInTheDigitsBlue) {
    StartShown(8, 16);
    // 0x81 sets the lowest and the highest bit of the width, with clear bits in between.
    Type(u"81");
    for (const int nBit : {0, 7}) {
        const SCtlColor colour = Form().Colors(BitCellId(nBit));
        EXPECT_TRUE(colour.bSetTextBkColor) << nBit;
        EXPECT_EQ(colour.rgbTextBk, RGB(0, 0, 255)) << nBit;
        EXPECT_TRUE(colour.bSetTextColor) << nBit;
        EXPECT_EQ(colour.rgbText, RGB(255, 255, 255)) << nBit;
    }
    // Covers both kinds of unfilled cell: 1 and 6 hold a zero, 8 and 63 lie outside the width.
    // Neither colour may be set, so they keep the control's normal look.
    for (const int nBit : {1, 6, 8, 63}) {
        const SCtlColor colour = Form().Colors(BitCellId(nBit));
        EXPECT_FALSE(colour.bSetTextBkColor) << nBit;
        EXPECT_FALSE(colour.bSetTextColor) << nBit;
    }
}

// Modes and typed keys, with the exact text that has to land on the clipboard.
struct SLiteralCase {
    const char* pszName;
    std::uint32_t nBits;
    std::uint64_t nRadix;
    bool bSigned;
    std::u16string_view keys;  // typed in radix 16
    std::u16string_view literal;
};

// Built on the plain form fixture, because copying a literal does not need the panel.
class CopyLiteralTest : public CFormTest, public ::testing::WithParamInterface<SLiteralCase> {};

TEST_P(CopyLiteralTest, PutsTheNumberAsSourceTextOnTheClipboard) {
    const SLiteralCase& c = GetParam();
    m_calc.m_bSigned = c.bSigned;
    Start(c.nBits, 16);
    Type(c.keys);
    // Typing is finished, so the switch affects how the number is written and not how the keys
    // were read.
    m_calc.m_nRadix = c.nRadix;
    Paint();
    Frame().SetPaneText(0, GREETING);
    // Taken before the command, to show that copying leaves the display as it is.
    const std::string strHex = Text(IDC_HEX);
    ASSERT_TRUE(Command(ID_EDIT_COPY_LITERAL));
    // Guards the dereference that follows.
    ASSERT_TRUE(Clipboard().Text().has_value());
    EXPECT_EQ(*Clipboard().Text(), c.literal);
    EXPECT_FALSE(Clipboard().IsOpen());
    EXPECT_EQ(Hint(), GREETING);
    EXPECT_EQ(Text(IDC_HEX), strHex);
}

// Leading zeros are dropped, so 1F in binary is 0b11111 even at width 8. FF at width 8 is -1 when
// signed and 255 when not. In radix 256 the width decides the number of characters: at 32 bits
// 0x4142 has two zero bytes in front, written as three-digit octal escapes, while at 8 bits just
// 0x42, the B, remains.
const SLiteralCase LITERAL_CASES[] = {
    {"Hex", 64, 16, false, u"1F", u"0x1F"},
    {"Binary", 8, 2, false, u"1F", u"0b11111"},
    {"Decimal", 32, 10, false, u"1F", u"31"},
    {"DecimalSigned", 8, 10, true, u"FF", u"-1"},
    {"DecimalUnsignedAllOnes", 8, 10, false, u"FF", u"255"},
    {"AsciiOctalEscapes", 32, 256, false, u"4142", u"\"\\000\\000AB\""},
    {"AsciiCutToTheWidth", 8, 256, false, u"4142", u"\"B\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CopyLiteralTest, ::testing::ValuesIn(LITERAL_CASES),
                         CaseName<CopyLiteralTest::ParamType>);

// The plain copy takes the display text with its grouping and padding, where the literal for the
// same number would be 0x1F.
TEST_F(CFormTest, CopyKeepsCopyingTheDisplayAsShown) {
    Start(32, 16);
    Type(u"1F");
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    EXPECT_EQ(*Clipboard().Text(), u"0x 0000 001F");
}

// The command still counts as answered when the clipboard cannot be opened, and the text placed
// there before has to survive.
TEST_F(CFormTest, CopyAsLiteralLeavesAClipboardThatCannotBeOpened) {
    Start(64, 16);
    Clipboard().SetText(u"kept");
    Clipboard().SetOpenFails(true);
    EXPECT_TRUE(Command(ID_EDIT_COPY_LITERAL));
    EXPECT_EQ(*Clipboard().Text(), u"kept");
}

}  // namespace
