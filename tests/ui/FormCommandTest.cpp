// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "FormFixture.h"
#include "ui/CommandTable.h"

namespace {

// Each push button, pressed at width 8 in radix 16 right after "4" "A" was typed.
struct SButtonCase {
    // Names the row in the failure output of the tests that loop over a table directly.
    const char* pszName;
    int nId;
    int nHint;
    std::string_view strHex;  // the hex display after the refresh
    // Operator still waiting for its second operand after the press. The binary operators store
    // themselves here, while the one-operand buttons, Equals and the correction buttons leave
    // OP_NONE.
    std::uint32_t nPendingOp;
    std::string_view strTapeFront;  // newest entry, "" for an empty tape
};

// clang-format off
constexpr SButtonCase BUTTON_CASES[] = {
    {"Equals", IDC_BTN_EQUALS, IDS_HINT_EQUALS, "0x 4A", OP_NONE, ""},
    {"Add", IDC_BTN_ADD, IDS_HINT_ADD, "0x 4A", OP_ADD, "0x4A  "},
    {"Subtract", IDC_BTN_SUB, IDS_HINT_SUB, "0x 4A", OP_SUB, "0x4A  "},
    {"Multiply", IDC_BTN_MUL, IDS_HINT_MUL, "0x 4A", OP_MUL, "0x4A  "},
    {"Divide", IDC_BTN_DIV, IDS_HINT_DIV, "0x 4A", OP_DIV, "0x4A  "},
    {"Modulo", IDC_BTN_MOD, IDS_HINT_MOD, "0x 4A", OP_MOD, "0x4A  "},
    {"And", IDC_BTN_AND, IDS_HINT_AND, "0x 4A", OP_AND, "0x4A  "},
    {"Or", IDC_BTN_OR, IDS_HINT_OR, "0x 4A", OP_OR, "0x4A  "},
    {"Xor", IDC_BTN_XOR, IDS_HINT_XOR, "0x 4A", OP_XOR, "0x4A  "},
    {"Negate", IDC_BTN_NEGATE, IDS_HINT_NEGATE, "0x B6", OP_NONE, "0xB6 ="},
    {"Not", IDC_BTN_NOT, IDS_HINT_NOT, "0x B5", OP_NONE, "0xB5 ="},
    {"Bcd", IDC_BTN_BCD, IDS_HINT_BCD, "0x 74", OP_NONE, "0x74 ="},
    {"Rol", IDC_BTN_ROL, IDS_HINT_ROL, "0x 94", OP_NONE, "0x94 ="},
    {"Ror", IDC_BTN_ROR, IDS_HINT_ROR, "0x 25", OP_NONE, "0x25 ="},
    {"Shl", IDC_BTN_SHL, IDS_HINT_SHL, "0x 94", OP_NONE, "0x94 ="},
    {"Shr", IDC_BTN_SHR, IDS_HINT_LSR, "0x 25", OP_NONE, "0x25 ="},
    {"NybbleSwap", IDC_BTN_NSWP, IDS_HINT_NSWP, "0x A4", OP_NONE, "0xA4 ="},
    {"ByteSwap", IDC_BTN_BSWP, IDS_HINT_BSWP, "0x 00", OP_NONE, "0x00 ="},
    {"WordSwap", IDC_BTN_WSWP, IDS_HINT_WSWP, "0x 00", OP_NONE, "0x00 ="},
    {"Decrement", IDC_BTN_DEC, IDS_HINT_DEC, "0x 49", OP_NONE, "0x49 ="},
    {"Increment", IDC_BTN_INC, IDS_HINT_INC, "0x 4B", OP_NONE, "0x4B ="},
    {"ToLower", IDC_BTN_TO_LOWER, IDS_HINT_TO_LOWER, "0x 6A", OP_NONE, "0x6A ="},
    {"ToUpper", IDC_BTN_TO_UPPER, IDS_HINT_TO_UPPER, "0x 4A", OP_NONE, "0x4A ="},
    {"ToggleCase", IDC_BTN_TOGGLE_CASE, IDS_HINT_TOGGLE_CASE, "0x 6A", OP_NONE, "0x6A ="},
    {"Log2", IDC_BTN_LOG2, IDS_HINT_LOG2, "0x 06", OP_NONE, "0x06 ="},
    {"PowerOfTwo", IDC_BTN_POW2, IDS_HINT_POW2, "0x 00", OP_NONE, "0x00 ="},
    {"Clear", IDC_BTN_CLEAR, IDS_HINT_CLEAR, "0x 00", OP_NONE, ""},
    {"Erase", IDC_BTN_ERASE, IDS_HINT_ERASE, "0x 00", OP_NONE, ""},
    {"Back", IDC_BTN_BACK, IDS_HINT_BACK, "0x 04", OP_NONE, ""},
};
// clang-format on

class ButtonTest : public CFormTest, public ::testing::WithParamInterface<SButtonCase> {};

// Each result follows from 0x4A, which is 74 or 0100 1010. Negate gives 256 - 74 = 0xB6, and Not
// gives 0xB5. Bcd turns decimal 74 into 0x74, and rotating left gives 1001 0100 = 0x94. Log2
// rounds down to 6, because 64 <= 74 < 128. The power 2^74 has no bits within width 8, so it shows
// 00. Back drops the last digit and leaves 04.
TEST_P(ButtonTest, ShowsHintRunsOperationAndRefreshes) {
    const SButtonCase& c = GetParam();
    Start(8, 16);
    Click(IDC_BTN_4);
    Click(IDC_BTN_A);
    // Puts the focus on the button first, so the later check for EFocus::Form can only pass if the
    // click moved it back.
    Frame().SetFocus(EFocus::Control, c.nId);

    // A disabled control sends no notification, and then none of the checks below would mean
    // anything, so the test stops here.
    ASSERT_TRUE(Click(c.nId));

    EXPECT_EQ(Hint(), LoadResString(c.nHint));
    EXPECT_EQ(Text(IDC_HEX), c.strHex);
    // These three displays are compared with the calculator's own strings, which proves only that
    // the refresh copied them. The literal hex text above is what pins the value itself.
    EXPECT_EQ(Text(IDC_DECIMAL), m_calc.m_strDec);
    EXPECT_EQ(Text(IDC_BINARY), m_calc.m_strBin);
    EXPECT_EQ(Text(IDC_ASCII), m_calc.m_strAscii);
    EXPECT_EQ(m_calc.m_nPendingOp, c.nPendingOp);
    // Calling front() on an empty container is undefined, so an empty tape is mapped to the empty
    // string that the table uses for it.
    EXPECT_EQ(m_calc.m_tape.empty() ? std::string() : m_calc.m_tape.front(), c.strTapeFront);
    EXPECT_EQ(Frame().Focus(), EFocus::Form) << "the focus goes back through the main window";
    EXPECT_TRUE(Boxes().empty());
}

// Googletest needs the generated case names to be unique within a suite, so a new row needs a name
// of its own.
INSTANTIATE_TEST_SUITE_P(EveryOperationButton, ButtonTest, ::testing::ValuesIn(BUTTON_CASES),
                         CaseName<ButtonTest::ParamType>);

// Walks the form template instead of a separate list, so a push button added to the template
// without a command row or a hint text fails here.
TEST(CommandTableTest, EveryPushButtonOfTheFormHasOneRow) {
    const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
    for (const SControlTemplate& control : form.controls) {
        if (control.eKind != EControlKind::PushButton) continue;
        const SCommand* pCommand = FindCommand(control.nId);
        // Must be an ASSERT, because the next checks dereference the pointer.
        ASSERT_NE(pCommand, nullptr) << control.nId;
        EXPECT_TRUE(pCommand->IsButton()) << control.nId;
        EXPECT_FALSE(LoadResString(pCommand->nHint).empty()) << control.nId;
    }
    // Caption strings have to be numbered consecutively from IDS_BTN_DIGIT_0: digit 10, for
    // example, must use IDS_BTN_DIGIT_0 + 10. Inserting another string id inside that run breaks
    // the rule.
    for (std::size_t nDigit = 0; nDigit < 16; ++nDigit) {
        const SControlTemplate* pButton = FindControl(form, DigitButtonId(nDigit));
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->nCaption, IDS_BTN_DIGIT_0 + static_cast<int>(nDigit));
    }
}

// One button serves both right shifts. The digits 8 and 0 make 0x80; in signed mode the sign bit
// is copied in and 0x80 becomes 0xC0, and in unsigned mode a zero enters and 0xC0 becomes 0x60.
TEST_F(CFormTest, ShiftRightHintAndCaptionFollowSignedMode) {
    Start(8, 16);
    EXPECT_EQ(Text(IDC_BTN_SHR), LoadResString(IDS_BTN_LSR));
    m_calc.m_bSigned = true;
    // Setting the flag directly does not repaint anything. This click enters the first digit and
    // also triggers the refresh that changes the caption.
    Click(IDC_BTN_8);
    EXPECT_EQ(Text(IDC_BTN_SHR), LoadResString(IDS_BTN_ASR));
    Click(IDC_BTN_0);
    Click(IDC_BTN_SHR);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_ASR));
    EXPECT_EQ(Text(IDC_HEX), "0x C0");
    // The mode changes with no refresh in between, so the hint has to match the mode at the moment
    // of the click, while the caption catches up in the refresh that follows.
    m_calc.m_bSigned = false;
    Click(IDC_BTN_SHR);
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_LSR));
    EXPECT_EQ(Text(IDC_BTN_SHR), LoadResString(IDS_BTN_LSR));
    EXPECT_EQ(Text(IDC_HEX), "0x 60");
}

// Which digit buttons each radix allows, as a string of 16 flags for "0" to "F".
struct SRadixCase {
    const char* pszName;
    std::uint64_t nRadix;
    std::string_view strDigits;
    // Whether the character pick list is enabled in this radix; decimal is the one row where it is
    // not.
    bool bPickList;
};

// A digit is allowed when it is smaller than the radix, so radix 2 has two flags set and radix 10
// has ten. Radix 256 is the exception: all sixteen buttons are off, because characters are entered
// there as codes.
constexpr SRadixCase RADIX_CASES[] = {
    {"Binary", 2, "1100000000000000", true},
    {"Decimal", 10, "1111111111000000", false},
    {"Hex", 16, "1111111111111111", true},
    {"Ascii", 256, "0000000000000000", true},
};

class DigitRuleTest : public CFormTest, public ::testing::WithParamInterface<SRadixCase> {};

// Plants known values in the hint, the hex display and the calculator before each digit. An
// allowed digit must replace all three and a disabled one must leave all three alone.
TEST_P(DigitRuleTest, EnabledDigitsEnterAndDisabledOnesLeaveNoTrace) {
    const SRadixCase& c = GetParam();
    Start(64, c.nRadix);
    EXPECT_EQ(Enabled(IDC_ASCII_LIST), c.bPickList);
    for (std::size_t nDigit = 0; nDigit < 16; ++nDigit) {
        const int nId = DigitButtonId(nDigit);
        const bool bAllowed = c.strDigits[nDigit] == '1';
        ASSERT_EQ(Enabled(nId), bAllowed) << nDigit;

        m_view.ShowHint("before");
        Form().SetControlText(IDC_HEX, "untouched");
        // Makes the digit start a new number. Without it an allowed digit would be appended to the
        // 99, and 5 in radix 10 would give 995 instead of 5.
        m_calc.m_bNewEntry = true;
        // Lies outside 0 to 15, so it can't be mistaken for the value of an entered digit.
        m_calc.m_nValue = 99;
        // Straight to the handler, as a typed or pasted digit reaches it.
        m_view.OnButtonClicked(nId);
        if (bAllowed) {
            EXPECT_EQ(Hint(), LoadResString(IDS_HINT_DIGIT));
            EXPECT_EQ(m_calc.m_nValue, nDigit);
            EXPECT_NE(Text(IDC_HEX), "untouched");
        } else {
            EXPECT_EQ(Hint(), "before") << nDigit;
            EXPECT_EQ(m_calc.m_nValue, 99u) << nDigit;
            EXPECT_EQ(Text(IDC_HEX), "untouched") << "no refresh for a disabled digit";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachRadix, DigitRuleTest, ::testing::ValuesIn(RADIX_CASES),
                         CaseName<DigitRuleTest::ParamType>);

// Ties a display to the radix that focusing it selects. The colour test further down walks the
// same table.
struct SDisplayCase {
    const char* pszName;
    int nId;
    std::uint64_t nRadix;
    int nHint;
};

constexpr SDisplayCase DISPLAY_CASES[] = {
    {"Binary", IDC_BINARY, 2, IDS_HINT_BINARY},
    {"Decimal", IDC_DECIMAL, 10, IDS_HINT_DECIMAL},
    {"Hex", IDC_HEX, 16, IDS_HINT_HEX},
    {"Ascii", IDC_ASCII, 256, IDS_HINT_ASCII},
};

class DisplayFocusTest : public CFormTest, public ::testing::WithParamInterface<SDisplayCase> {};

TEST_P(DisplayFocusTest, SetsRadixShowsHintAndGivesFocusBack) {
    const SDisplayCase& c = GetParam();
    // Several start radices are used so that each display is focused at least twice from a radix
    // other than its own; a focus that changed nothing would then fail.
    for (const std::uint64_t nStart : {std::uint64_t{2}, std::uint64_t{10}, std::uint64_t{256}}) {
        Start(32, nStart);
        ASSERT_TRUE(Focus(c.nId));
        EXPECT_EQ(m_calc.m_nRadix, c.nRadix);
        EXPECT_EQ(Hint(), LoadResString(c.nHint));
        EXPECT_EQ(Frame().Focus(), EFocus::Form) << "the display does not keep the focus";
        // Digit 9 exists in radix 10 and 16 but not in 2 or 256, so its enabled state shows
        // whether the buttons were refreshed after the change.
        const bool bDigit9 = c.nRadix == 10 || c.nRadix == 16;
        EXPECT_EQ(Enabled(IDC_BTN_9), bDigit9) << "refreshed for the new radix";
    }
}

INSTANTIATE_TEST_SUITE_P(EachDisplay, DisplayFocusTest, ::testing::ValuesIn(DISPLAY_CASES),
                         CaseName<DisplayFocusTest::ParamType>);

// Start is not called, so the calculator's own defaults show. Sixteen hex digits and eight dots,
// one for each byte, both come from a width of 64 bits.
TEST_F(CFormTest, DisplaysStayEmptyUntilTheFirstPaint) {
    for (int nId : {IDC_BINARY, IDC_DECIMAL, IDC_HEX, IDC_ASCII}) EXPECT_EQ(Text(nId), "");
    Paint();
    EXPECT_EQ(Text(IDC_DECIMAL), "0");
    EXPECT_EQ(Text(IDC_HEX), "0x 0000 0000 0000 0000");
    EXPECT_EQ(Text(IDC_ASCII), ".. .. .. ..");
    const SHeadlessControl* pList = Form().Control(IDC_ASCII_LIST);
    EXPECT_EQ(pList->strFontFace, "Courier New");
    EXPECT_EQ(pList->nFontPointSize10, 80);
    Paint();
    // Two paints give two font changes, so the font is set again each time and not just once.
    EXPECT_EQ(pList->nFontChanges, 2) << "given on every paint";
}

class ForcedRadixTest : public CFormTest, public ::testing::WithParamInterface<std::uint64_t> {};

// A radix the form does not know is replaced by 256 on the first paint, and three displays are
// switched off. Only the radix recovers later; the displays stay disabled.
TEST_P(ForcedRadixTest, DisablesThreeDisplaysForTheRestOfTheRun) {
    Start(64, GetParam());
    EXPECT_EQ(m_calc.m_nRadix, 256u);
    EXPECT_FALSE(Enabled(IDC_ASCII));
    EXPECT_FALSE(Enabled(IDC_DECIMAL));
    EXPECT_FALSE(Enabled(IDC_BINARY));
    EXPECT_TRUE(Enabled(IDC_HEX));
    // The digit buttons lag one paint behind: the first paint forces the radix but leaves them
    // enabled, and the second one applies the rule for radix 256.
    for (std::size_t nDigit = 0; nDigit < 16; ++nDigit)
        EXPECT_TRUE(Enabled(DigitButtonId(nDigit))) << "until the next refresh";

    Paint();
    for (std::size_t nDigit = 0; nDigit < 16; ++nDigit)
        EXPECT_FALSE(Enabled(DigitButtonId(nDigit))) << "radix 256 from now on";

    // The hex display is the one still able to take the focus, and it brings the radix back to 16.
    EXPECT_TRUE(Focus(IDC_HEX));
    EXPECT_EQ(m_calc.m_nRadix, 16u);
    // A disabled display refuses the focus, so the radix must stay at 16 instead of becoming 10.
    EXPECT_FALSE(Focus(IDC_DECIMAL));
    EXPECT_EQ(m_calc.m_nRadix, 16u);
    EXPECT_FALSE(Enabled(IDC_ASCII));
    EXPECT_FALSE(Enabled(IDC_DECIMAL));
    EXPECT_FALSE(Enabled(IDC_BINARY));
}

// The low 32 bits of 0x100000010 are 16, so a comparison that cut the radix to 32 bits would
// wrongly accept it. Zero and the largest 64-bit value cover the two ends of the range.
INSTANTIATE_TEST_SUITE_P(DamagedStoredRadix, ForcedRadixTest,
                         ::testing::Values(3u, 7u, 0u, 0x100000010u, 0x100000008u,
                                           ~std::uint64_t{0}));

struct SErrorCase {
    const char* pszName;
    std::u16string_view strKeys;  // typed before the last button
    int nLastId;
    // Value after the last button has run on the result of the failed division.
    std::uint64_t nValue;
    std::uint32_t nPendingOp;
};

// A failed division or modulo leaves 0, and the last button then carries on from there. The power
// of two gives 2^0 = 1, Log2 gives 0, and Add keeps 0 and becomes the new pending operator.
constexpr SErrorCase ERROR_CASES[] = {
    {"EqualsAfterDivide", u"7/0", IDC_BTN_EQUALS, 0, OP_NONE},
    {"EqualsAfterModulo", u"7%0", IDC_BTN_EQUALS, 0, OP_NONE},
    {"AddAfterDivide", u"7/0", IDC_BTN_ADD, 0, OP_ADD},
    {"Log2AfterDivide", u"7/0", IDC_BTN_LOG2, 0, OP_NONE},
    {"PowerOfTwoAfterDivide", u"5/0", IDC_BTN_POW2, 1, OP_NONE},
};

class ErrorBoxTest : public CFormTest, public ::testing::WithParamInterface<SErrorCase> {};

TEST_P(ErrorBoxTest, ShowsTheBoxAfterTheHintAndGoesOn) {
    const SErrorCase& c = GetParam();
    Start(8, 16);
    Type(c.strKeys);
    // Typing the zero divisor raises nothing yet. The division runs when the next button completes
    // it.
    EXPECT_TRUE(Boxes().empty());
    Click(c.nLastId);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], DIVIDE_BY_ZERO_BOX);
    EXPECT_EQ(Hint(), LoadResString(FindCommand(c.nLastId)->nHint));
    EXPECT_EQ(m_calc.m_nValue, c.nValue);
    EXPECT_EQ(m_calc.m_nPendingOp, c.nPendingOp);
    EXPECT_EQ(Text(IDC_DECIMAL), std::to_string(c.nValue)) << "refreshed after the box";
}

INSTANTIATE_TEST_SUITE_P(DivisionByZero, ErrorBoxTest, ::testing::ValuesIn(ERROR_CASES),
                         CaseName<ErrorBoxTest::ParamType>);

// Both buttons finish the waiting addition before they work on its result. 3+5 is 8 and 2^8 = 256
// does not fit in 8 bits, leaving 00; 8+8 is 16, whose logarithm is 4.
TEST_F(CFormTest, Log2AndPowerOfTwoCompleteAPendingOperation) {
    Start(8, 16);
    Type(u"3+5");
    Click(IDC_BTN_POW2);
    EXPECT_EQ(m_calc.m_nPendingOp, OP_NONE);
    EXPECT_EQ(Text(IDC_HEX), "0x 00") << "2^8 at width 8";
    Type(u"8+8");
    Click(IDC_BTN_LOG2);
    EXPECT_EQ(Text(IDC_HEX), "0x 04");
    EXPECT_TRUE(Boxes().empty());
}

struct SColorCase {
    const char* pszName;
    int nId;
    EControlKind eKind;
    SCtlColor expected;
};

constexpr SCtlColor DEFAULT_COLOR{};
constexpr SCtlColor DIGIT_COLOR{true, RGB(0, 0, 255), false, 0, true};
constexpr SCtlColor CORRECTION_COLOR{true, RGB(255, 0, 0), false, 0, true};
// The display of the current radix is marked by a white text background and keeps its text colour.
constexpr SCtlColor CURRENT_DISPLAY{false, 0, true, RGB(255, 255, 255), false};

// The hex row expects the mark and the decimal row does not, because the test starts in radix 16.
const SColorCase COLOR_CASES[] = {
    {"DigitZero", IDC_BTN_0, EControlKind::PushButton, DIGIT_COLOR},
    {"DigitNine", IDC_BTN_9, EControlKind::PushButton, DIGIT_COLOR},
    {"DigitF", IDC_BTN_F, EControlKind::PushButton, DIGIT_COLOR},
    {"Erase", IDC_BTN_ERASE, EControlKind::PushButton, CORRECTION_COLOR},
    {"Clear", IDC_BTN_CLEAR, EControlKind::PushButton, CORRECTION_COLOR},
    {"Back", IDC_BTN_BACK, EControlKind::PushButton, CORRECTION_COLOR},
    {"Equals", IDC_BTN_EQUALS, EControlKind::PushButton, DEFAULT_COLOR},
    {"Add", IDC_BTN_ADD, EControlKind::PushButton, DEFAULT_COLOR},
    {"HexDisplayInHexRadix", IDC_HEX, EControlKind::Edit, CURRENT_DISPLAY},
    {"DecimalDisplay", IDC_DECIMAL, EControlKind::Edit, DEFAULT_COLOR},
    {"PickList", IDC_ASCII_LIST, EControlKind::ComboBox, DEFAULT_COLOR},
    {"Label", IDC_STATIC, EControlKind::Label, DEFAULT_COLOR},
};

class ColorTest : public CFormTest, public ::testing::WithParamInterface<SColorCase> {};

TEST_P(ColorTest, FollowsTheColourRule) {
    const SColorCase& c = GetParam();
    Start(64, 16);
    const SCtlColor color = m_view.OnCtlColor(c.nId, c.eKind);
    EXPECT_EQ(color.bSetTextColor, c.expected.bSetTextColor);
    EXPECT_EQ(color.rgbText, c.expected.rgbText);
    EXPECT_EQ(color.bSetTextBkColor, c.expected.bSetTextBkColor);
    EXPECT_EQ(color.rgbTextBk, c.expected.rgbTextBk);
    EXPECT_EQ(color.bTransparent, c.expected.bTransparent);
}

INSTANTIATE_TEST_SUITE_P(Controls, ColorTest, ::testing::ValuesIn(COLOR_CASES),
                         CaseName<ColorTest::ParamType>);

// Focuses each display in turn and asks for the colours of all four, so a mark that stays behind
// on the previous display fails as well as one that is missing.
TEST_F(CFormTest, CurrentDisplayMarkMovesWithTheRadix) {
    Start(64, 16);
    for (const SDisplayCase& c : DISPLAY_CASES) {
        Focus(c.nId);
        for (const SDisplayCase& other : DISPLAY_CASES) {
            EXPECT_EQ(m_view.OnCtlColor(other.nId, EControlKind::Edit).bSetTextBkColor,
                      other.nId == c.nId)
                << c.pszName << " / " << other.pszName;
        }
    }
}

// Builds its own objects, because the fixture's SetUp requires that the window can be created.
TEST(CreateTest, FailsWhenTheFrameCannotBuildTheForm) {
    CCalculator calc;
    CHeadlessPlatform platform;
    // Has to be set before CreateFrameWindow, which is the call that is meant to fail.
    platform.SetFrameFailures({.bCreateForm = true});
    CHexsmithView view{calc, platform};
    CFormOnlyFrame frameSink{view};
    EXPECT_EQ(platform.CreateFrameWindow(frameSink), nullptr);
    EXPECT_EQ(view.GetFormWindow(), nullptr);
    // Without a window nothing is touched and nothing fails.
    view.OnPaint();
    view.OnButtonClicked(IDC_BTN_ADD);
    // The edit commands still count as handled without a window, so they return true although
    // there is nothing to copy or paste into.
    EXPECT_TRUE(view.OnCommand(ID_EDIT_COPY));
    EXPECT_TRUE(view.OnCommand(ID_EDIT_PASTE));
}

}  // namespace
