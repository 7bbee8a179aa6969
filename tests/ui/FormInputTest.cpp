// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "FormFixture.h"
#include "ui/CommandTable.h"
#include "ui/KeyMap.h"

namespace {

// Checks how input other than button clicks reaches the form: typed characters, desktop keys,
// pasted text, the pick list and the menu commands. Outside radix 256 a character is mapped to a
// button command and runs that button's handler, while in radix 256 it is entered as a code. Paste
// replays the clipboard text through the same rules, one character at a time. The tests often
// plant a marker such as the hint "before" or the text "untouched", and its survival shows that a
// handler did not run or did not refresh. The calculator, view and in-memory window layer come
// from the fixture and are new for each test.
struct SKeyCase {
    char16_t ch;
    int nCommand;
};

// clang-format off
constexpr SKeyCase MAPPED_KEYS[] = {
    {u'0', IDC_BTN_0},
    {u'9', IDC_BTN_9},
    {u'A', IDC_BTN_A},
    {u'a', IDC_BTN_A},
    {u'f', IDC_BTN_F},
    {u'F', IDC_BTN_F},
    {u'+', IDC_BTN_ADD},
    {u'-', IDC_BTN_SUB},
    {u'*', IDC_BTN_MUL},
    {u'/', IDC_BTN_DIV},
    {u'%', IDC_BTN_MOD},
    {u'&', IDC_BTN_AND},
    {u'|', IDC_BTN_OR},
    {u'^', IDC_BTN_XOR},
    {u'~', IDC_BTN_NOT},
    {u'<', IDC_BTN_SHL},
    {u'>', IDC_BTN_SHR},
    {u'=', IDC_BTN_EQUALS},
};
// clang-format on

TEST(KeyMapTest, MapsTheTwentyEightCharactersAndLowerCaseDigits) {
    for (const SKeyCase& c : MAPPED_KEYS)
        EXPECT_EQ(KeyToCommand(c.ch), c.nCommand) << static_cast<int>(c.ch);
    int nMapped = 0;
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        if (KeyToCommand(static_cast<char16_t>(ch)) != 0) ++nMapped;
    }
    // The 28 are sixteen digits, 0 to 9 and A to F, and twelve operator characters.
    EXPECT_EQ(nMapped, 28 + 6) << "the 28 characters and lower-case a to f, nothing else";
}

TEST(KeyMapTest, LeavesOtherCharactersUnmapped) {
    // Some of these would match if the character were cut to 8 bits: 0x141 would become 0x41,
    // which is A, and 0x130 would become 0x30, which is 0. U+FF11 is a digit to Unicode but not to
    // the key map.
    for (char16_t ch : {u'x', u'X', u' ', u'g', u'G', u'z', u'\r', u'\b', u'\0', u'(', u'.',
                        u'\u00E1', u'\uFF11', u'\u0130', static_cast<char16_t>(0x141)}) {
        EXPECT_EQ(KeyToCommand(ch), 0) << static_cast<int>(ch);
    }
}

// Types a*3= in radix 16, which is 10 * 3 = 30, and checks after the keys that the hint and the
// pending operator are those of the matching button.
TEST_F(CFormTest, TypedKeysRunTheButtonHandlers) {
    Start(64, 16);
    EXPECT_TRUE(Char(u'a'));
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_DIGIT));
    EXPECT_EQ(m_calc.m_nValue, 10u);
    EXPECT_TRUE(Char(u'*'));
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_MUL));
    EXPECT_EQ(m_calc.m_nPendingOp, OP_MUL);
    EXPECT_TRUE(Char(u'3'));
    EXPECT_TRUE(Char(u'='));
    EXPECT_EQ(Text(IDC_DECIMAL), "30");

    m_view.ShowHint("before");
    // A result of false leaves the character to default processing, and neither the hint nor the
    // value may change on the way.
    for (char16_t ch : {u'x', u'X', u' ', u'\r'}) {
        EXPECT_FALSE(Char(ch)) << "default processing for " << static_cast<int>(ch);
    }
    EXPECT_EQ(Hint(), "before");
    EXPECT_EQ(m_calc.m_nValue, 30u);
}

// A mapped key whose button is disabled still counts as used, so it returns true, but the value
// stays 7 and no hint appears.
TEST_F(CFormTest, DisabledDigitKeyIsUsedButChangesNothing) {
    Start(64, 10);
    Char(u'7');
    m_view.ShowHint("before");
    EXPECT_TRUE(Char(u'A'));
    EXPECT_TRUE(Char(u'b'));
    EXPECT_EQ(Hint(), "before");
    EXPECT_EQ(m_calc.m_nValue, 7u);
}

struct SAsciiCase {
    const char* pszName;
    char16_t ch;
    // Setting of m_bAsciiBit7, which adds 0x80 to each entered code: 0x31 becomes 0xB1 and 0x2B
    // becomes 0xAB.
    bool bBit7;
    // Expected return value; false means that the character was not entered.
    bool bUsed;
    std::uint64_t nValue;  // after "1" was entered as a character first
};

// clang-format off
constexpr SAsciiCase ASCII_CASES[] = {
    {"Plus", u'+', false, true, 0x312B},
    {"PlusWithBit7", u'+', true, true, 0xB1AB},
    {"Backspace", u'\b', false, true, 0x3108},
    {"Enter", u'\r', false, true, 0x310D},
    {"Nul", u'\0', false, true, 0x3100},
    {"Delete", u'\x7F', false, true, 0x317F},
    {"Code128", u'\x80', false, false, 0x31},
    {"LatinSmallE", u'\u00E9', true, false, 0xB1},
    {"Smiley", u'\u263A', false, false, 0x31},
};
// clang-format on

class AsciiEntryTest : public CFormTest, public ::testing::WithParamInterface<SAsciiCase> {};

// Each character adds one byte at the low end: "1" is 0x31, and a following "+" gives 0x31 * 256 +
// 0x2B = 0x312B. Control codes such as 0x08 and 0x0D are entered the same way. Codes from 128 up
// are refused and leave the first byte alone, even with the bit 7 setting on.
TEST_P(AsciiEntryTest, EntersCodesBelow128WithoutHint) {
    const SAsciiCase& c = GetParam();
    m_calc.m_bAsciiBit7 = c.bBit7;
    Start(64, 256);
    m_view.ShowHint("before");
    EXPECT_TRUE(Char(u'1'));
    EXPECT_EQ(Char(c.ch), c.bUsed);
    EXPECT_EQ(m_calc.m_nValue, c.nValue);
    EXPECT_EQ(Hint(), "before");
    EXPECT_EQ(m_calc.m_nPendingOp, OP_NONE) << "operator characters are codes here";
    EXPECT_EQ(Text(IDC_HEX), m_calc.m_strHex);
}

// Runs the same rows through PasteChar, so typed and pasted characters can't drift apart in radix
// 256.
TEST_P(AsciiEntryTest, PastedCharacterFollowsTheSameRule) {
    const SAsciiCase& c = GetParam();
    m_calc.m_bAsciiBit7 = c.bBit7;
    Start(64, 256);
    EXPECT_TRUE(m_view.PasteChar(u'1'));
    EXPECT_EQ(m_view.PasteChar(c.ch), c.bUsed);
    EXPECT_EQ(m_calc.m_nValue, c.nValue);
}

INSTANTIATE_TEST_SUITE_P(Characters, AsciiEntryTest, ::testing::ValuesIn(ASCII_CASES),
                         CaseName<AsciiEntryTest::ParamType>);

// A desktop key after "12+3" was typed: its button outside ASCII radix, its code inside
// (3, then the code, in radix 256).
struct SDesktopKeyCase {
    const char* pszName;
    std::uint64_t nRadix;
    EFormKey eKey;
    std::uint64_t nValue;
    std::uint32_t nPendingOp;
    int nHint;  // 0: the hint before stays
};

// In radix 16 Return completes 0x12 + 3 = 0x15. Backspace and Delete clear the second operand but
// keep the addition pending, while Escape drops both. In radix 256 the key's code is appended to
// the 3 as a byte, so Return gives 3 * 256 + 0x0D = 0x30D.
constexpr SDesktopKeyCase DESKTOP_KEY_CASES[] = {
    {"ReturnEquals", 16, EFormKey::Return, 0x15, OP_NONE, IDS_HINT_EQUALS},
    {"BackspaceBack", 10, EFormKey::Backspace, 0, OP_ADD, IDS_HINT_BACK},
    {"DeleteErase", 2, EFormKey::Delete, 0, OP_ADD, IDS_HINT_ERASE},
    {"EscapeClear", 16, EFormKey::Escape, 0, OP_NONE, IDS_HINT_CLEAR},
    {"ReturnInAscii", 256, EFormKey::Return, 0x30D, OP_ADD, 0},
    {"BackspaceInAscii", 256, EFormKey::Backspace, 0x308, OP_ADD, 0},
    {"DeleteInAscii", 256, EFormKey::Delete, 0x37F, OP_ADD, 0},
    {"EscapeInAscii", 256, EFormKey::Escape, 0x31B, OP_ADD, 0},
};

class DesktopKeyTest : public CFormTest, public ::testing::WithParamInterface<SDesktopKeyCase> {};

TEST_P(DesktopKeyTest, RunsItsButtonOutsideAsciiAndTypesItsCodeInside) {
    const SDesktopKeyCase& c = GetParam();
    // The radix 256 rows type their keys in radix 16, because "12+3" would otherwise be entered as
    // four character codes and no addition would be pending. In radix 2 the digits 2 and 3 are
    // ignored, but the + still takes effect.
    Start(64, c.nRadix == 256 ? 16 : c.nRadix);
    Type(u"12+3");
    // Switches to the radix under test only after the typing; for the rows outside radix 256 it
    // changes nothing.
    m_calc.m_nRadix = c.nRadix;
    m_view.ShowHint("before");
    EXPECT_TRUE(m_view.OnKey(c.eKey));
    EXPECT_EQ(m_calc.m_nValue, c.nValue);
    EXPECT_EQ(m_calc.m_nPendingOp, c.nPendingOp);
    EXPECT_EQ(Hint(), c.nHint == 0 ? std::string_view("before") : LoadResString(c.nHint));
    EXPECT_EQ(Text(IDC_HEX), m_calc.m_strHex) << "refreshed as after a click";
}

INSTANTIATE_TEST_SUITE_P(Keys, DesktopKeyTest, ::testing::ValuesIn(DESKTOP_KEY_CASES),
                         CaseName<DesktopKeyTest::ParamType>);

// The keys are the desktop program's: the same codes typed or pasted keep the key map.
TEST_F(CFormTest, CharactersOfTheDesktopKeysStayUnmapped) {
    Start(64, 16);
    Type(u"1+1");
    m_view.ShowHint("before");
    // Sends the codes that belong to the four desktop keys as plain characters. In radix 16 they
    // must be refused by both routes, with the addition still waiting and its first operand still
    // 1.
    for (EFormKey eKey :
         {EFormKey::Return, EFormKey::Backspace, EFormKey::Delete, EFormKey::Escape}) {
        const SDesktopKey key = DesktopKey(eKey);
        EXPECT_FALSE(m_view.PasteChar(key.ch)) << static_cast<int>(key.ch);
        EXPECT_FALSE(Char(key.ch)) << static_cast<int>(key.ch);
    }
    EXPECT_EQ(m_calc.m_nValue, 1u);
    EXPECT_EQ(m_calc.m_nPendingOp, OP_ADD);
    EXPECT_EQ(Hint(), "before");
}

// One pasted character outside ASCII radix, after "1" was pasted.
struct SPasteCharCase {
    const char* pszName;
    std::uint64_t nRadix;
    char16_t ch;
    // Expected return value of PasteChar. It is true for a mapped character even if its button is
    // disabled.
    bool bUsed;
    std::uint64_t nValue;
    std::uint32_t nPendingOp;
    // For characters that do nothing this is still the digit hint left by the "1" pasted first.
    int nHint;
};

// The digit c is appended to 1 and gives 0x1C. Not inverts all 64 bits, although the radix is 2.
// The disabled and unmapped rows both keep the value 1 and differ only in whether the character
// counts as used.
constexpr SPasteCharCase PASTE_CHAR_CASES[] = {
    {"HexDigit", 16, u'c', true, 0x1C, OP_NONE, IDS_HINT_DIGIT},
    {"Operator", 10, u'|', true, 1, OP_OR, IDS_HINT_OR},
    {"Invert", 2, u'~', true, ~std::uint64_t{1}, OP_NONE, IDS_HINT_NOT},
    {"DisabledDigitCountsAsUsed", 2, u'7', true, 1, OP_NONE, IDS_HINT_DIGIT},
    {"DisabledLetterCountsAsUsed", 10, u'F', true, 1, OP_NONE, IDS_HINT_DIGIT},
    {"Unmapped", 16, u'x', false, 1, OP_NONE, IDS_HINT_DIGIT},
    {"ControlCode", 16, u'\r', false, 1, OP_NONE, IDS_HINT_DIGIT},
    {"HighSurrogate", 16, u'\xD83D', false, 1, OP_NONE, IDS_HINT_DIGIT},
    {"NonCharacter", 10, u'\xFFFF', false, 1, OP_NONE, IDS_HINT_DIGIT},
    {"FullwidthDigit", 16, u'\xFF11', false, 1, OP_NONE, IDS_HINT_DIGIT},
};

class PasteCharTest : public CFormTest, public ::testing::WithParamInterface<SPasteCharCase> {};

TEST_P(PasteCharTest, UsedWhenItRunsACommandSkippedWhenUnmapped) {
    const SPasteCharCase& c = GetParam();
    Start(64, c.nRadix);
    ASSERT_TRUE(m_view.PasteChar(u'1'));
    EXPECT_EQ(m_view.PasteChar(c.ch), c.bUsed);
    EXPECT_EQ(m_calc.m_nValue, c.nValue);
    EXPECT_EQ(m_calc.m_nPendingOp, c.nPendingOp);
    EXPECT_EQ(Hint(), LoadResString(c.nHint));
}

INSTANTIATE_TEST_SUITE_P(Characters, PasteCharTest, ::testing::ValuesIn(PASTE_CHAR_CASES),
                         CaseName<PasteCharTest::ParamType>);

struct SPasteCase {
    const char* pszName;
    std::uint64_t nRadix;
    std::u16string_view strText;
    // Text of the decimal display after the paste, whatever the radix in use.
    std::string_view strDec;
    int nHint;
};

// clang-format off
constexpr SPasteCase PASTE_CASES[] = {
    {"DecimalSum", 10, u"12+3=", "15", IDS_HINT_EQUALS},
    {"SkipsUnmapped", 16, u"x1 0\tz", "16", IDS_HINT_DIGIT},
    {"LowerCaseHex", 16, u"ff", "255", IDS_HINT_DIGIT},
    {"DisabledDigitsIgnored", 2, u"1021", "5", IDS_HINT_DIGIT},
    {"AsciiSkipsHighCodes", 256, u"A\u00E9\u20ACB", "16706", 0},
    {"StopsAtZeroUnit", 16, std::u16string_view(u"12\0" u"34", 5), "18", IDS_HINT_DIGIT},
    {"DivisionByZeroGoesOn", 16, u"7/0=5+1=", "6", IDS_HINT_EQUALS},
    {"Empty", 16, u"", "0", 0},
};
// clang-format on

class PasteTest : public CFormTest, public ::testing::WithParamInterface<SPasteCase> {};

// Characters that can't be entered are passed over and the rest still counts: "1021" in radix 2
// loses its 2 and gives binary 101 = 5, and in radix 256 just A and B remain, 0x4142 = 16706. A
// zero unit ends the text, so 0x12 = 18 is all that arrives from that row. After a division by
// zero the replay continues, and 5+1= gives 6.
TEST_P(PasteTest, ReplaysTheTextAsKeys) {
    const SPasteCase& c = GetParam();
    Start(64, c.nRadix);
    // Clears the hint so that the rows in which no hint is shown start from a known, empty text.
    m_view.ShowHint("");
    Paste(c.strText);
    EXPECT_EQ(Text(IDC_DECIMAL), c.strDec);
    EXPECT_EQ(Hint(), LoadResString(c.nHint));
    EXPECT_FALSE(Clipboard().IsOpen()) << "closed after the replay";
    // The clipboard is opened once for the whole text, not once for each character.
    EXPECT_EQ(Clipboard().OpenCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, PasteTest, ::testing::ValuesIn(PASTE_CASES),
                         CaseName<PasteTest::ParamType>);

// The text divides by zero twice, yet a single box is expected for the whole paste.
TEST_F(CFormTest, PasteShowsTheDivisionErrorOnceInTheMiddleOfTheReplay) {
    Start(64, 16);
    Paste(u"7/0=9%0=");
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(m_calc.m_nValue, 0u);
}

// The copied text holds more than digits: the x and the spaces are unmapped and skipped, and the
// leading zeros do not change the number.
TEST_F(CFormTest, PastingTheCopiedHexDisplayReentersTheNumber) {
    Start(64, 16);
    // The closing = ends the entry, so the first pasted digit starts a new number instead of being
    // appended to the old one.
    Type(u"123456789abcdef=");
    ASSERT_EQ(Text(IDC_HEX), "0x 0123 4567 89AB CDEF");
    Command(ID_EDIT_COPY);
    ASSERT_EQ(Clipboard().Text(), u"0x 0123 4567 89AB CDEF");
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(m_calc.m_nValue, 0x0123456789ABCDEFu);
    EXPECT_EQ(Text(IDC_HEX), "0x 0123 4567 89AB CDEF");
}

TEST_F(CFormTest, PastesTenThousandCharacters) {
    Start(64, 10);
    std::u16string text;
    // Builds 5000 ones joined by plus signs: 1 character, then 4999 times 2, then the = sign,
    // which makes 10000. The sum is therefore 5000.
    for (int i = 0; i < 5000; ++i) text += i == 0 ? u"1" : u"+1";
    text += u"=";
    ASSERT_EQ(text.size(), 10000u);
    Paste(text);
    EXPECT_EQ(Text(IDC_DECIMAL), "5000");
    // The paste runs thousands of additions, but the tape stops growing at its limit.
    EXPECT_EQ(m_calc.m_tape.size(), MAX_TAPE_ENTRIES);
}

TEST_F(CFormTest, PasteWithoutTextOrWithoutClipboardReplaysNothing) {
    Start(64, 16);
    Clipboard().Clear();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Text(IDC_DECIMAL), "0");
    EXPECT_FALSE(Clipboard().IsOpen());

    Clipboard().SetText(u"12");
    Clipboard().SetOpenFails(true);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Text(IDC_DECIMAL), "0");
    // Lets opening succeed again, which the next step needs in order to hold the clipboard itself.
    Clipboard().SetOpenFails(false);

    // Someone else holds it open: we can neither read it nor close it for them.
    ASSERT_TRUE(Clipboard().Open());
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Text(IDC_DECIMAL), "0");
    // A paste that could not open the clipboard must not close it either, since that would end the
    // other holder's access.
    EXPECT_TRUE(Clipboard().IsOpen());
    Clipboard().Close();
}

TEST_F(CFormTest, PasteIsEnabledExactlyWhenTheClipboardHoldsText) {
    struct SCase {
        // No value means that the clipboard is cleared. This differs from an empty string, which
        // still counts as text and keeps Paste enabled.
        std::optional<std::u16string> text;
        bool bOpenFails;
        bool bEnabled;
    };
    const SCase cases[] = {
        {u"12", false, true},
        {u"", false, true},
        {std::nullopt, false, false},
        {u"12", true, false},
    };
    for (const SCase& c : cases) {
        if (c.text) {
            Clipboard().SetText(*c.text);
        } else {
            Clipboard().Clear();
        }
        // Set on each round, so a failure chosen for one row does not carry over to the next.
        Clipboard().SetOpenFails(c.bOpenFails);
        // Item states are read after the menu is opened, when they have been brought up to date
        // for the current clipboard.
        ASSERT_TRUE(Frame().OpenMenu(1));  // Edit
        EXPECT_EQ(Frame().IsMenuItemEnabled(ID_EDIT_PASTE), c.bEnabled);
        EXPECT_TRUE(Frame().IsMenuItemEnabled(ID_EDIT_COPY));
        EXPECT_EQ(Frame().Mark(ID_EDIT_PASTE), EMenuMark::None);
        // Finding out whether there is text must not leave the clipboard open.
        EXPECT_FALSE(Clipboard().IsOpen());
    }
}

TEST_F(CFormTest, UpdateRulesOfOtherCommandsAreNotTheForms) {
    // Records any call that would change the menu item, so the test can tell a command that was
    // left alone from one that was updated and then reported as not handled.
    struct CCmdUI final : ICmdUI {
        int GetId() const override { return ID_VIEW_HEX; }
        void Enable(bool) override { bTouched = true; }
        void SetCheck(bool) override { bTouched = true; }
        bool bTouched = false;
    } cmdUI;
    EXPECT_FALSE(m_view.OnUpdateCommandUI(cmdUI));
    EXPECT_FALSE(cmdUI.bTouched);
}

struct SCopyCase {
    const char* pszName;
    std::uint64_t nRadix;
    std::u16string_view strClipboard;
};

// All rows show 0x41264243, whose bytes are the characters A, &, B and C. The ampersand is doubled
// in the display, and Copy takes the text as it is shown.
constexpr SCopyCase COPY_CASES[] = {
    {"Binary", 2, u"0100 0001 0010 0110 0100 0010 0100 0011"},
    {"Decimal", 10, u"1093026371"},
    {"Hex", 16, u"0x 4126 4243"},
    {"AsciiDoublesTheAmpersand", 256, u"A&& BC"},
};

class CopyTest : public CFormTest, public ::testing::WithParamInterface<SCopyCase> {};

TEST_P(CopyTest, CopiesTheDisplayOfTheRadixAsShown) {
    const SCopyCase& c = GetParam();
    // Set before Start, so that the first paint already formats this value into the displays.
    m_calc.m_nValue = 0x41264243;
    Start(32, c.nRadix);
    m_view.ShowHint("before");
    Clipboard().Clear();
    const int nDisplay = DisplayIdForRadix(c.nRadix);
    // Painting may already have scrolled the display, so the count is taken before the copy and
    // only the two scrolls made by Copy are checked.
    const int nScrolls = Form().Control(nDisplay)->nCaretScrolls;
    // A refresh rewrites this caption, so the marker would be lost if Copy caused one.
    Form().SetControlText(IDC_BTN_SHR, "untouched");
    EXPECT_TRUE(Command(ID_EDIT_COPY));
    EXPECT_EQ(Clipboard().Text(), c.strClipboard);
    EXPECT_EQ(Form().Control(nDisplay)->nSelStart, -1) << "no selection is left behind";
    EXPECT_EQ(Form().Control(nDisplay)->nCaretScrolls, nScrolls + 2);
    EXPECT_FALSE(Clipboard().IsOpen());
    EXPECT_EQ(Hint(), "before");
    EXPECT_EQ(Text(IDC_BTN_SHR), "untouched") << "Copy refreshes nothing";
}

INSTANTIATE_TEST_SUITE_P(EachDisplay, CopyTest, ::testing::ValuesIn(COPY_CASES),
                         CaseName<CopyTest::ParamType>);

// The 64 binary digits take two lines. The first holds 32 digits in eight groups of four with
// seven spaces between them, 32 + 7 = 39 characters, so the break is found at index 39.
TEST_F(CFormTest, CopiedBinaryDisplayKeepsItsLineBreak) {
    m_calc.m_nValue = 1;
    Start(64, 2);
    Command(ID_EDIT_COPY);
    ASSERT_TRUE(Clipboard().Text());
    EXPECT_EQ(Clipboard().Text()->find(u"\r\n"), 39u);
}

struct SPickCase {
    const char* pszName;
    std::uint64_t nRadix;
    bool bBit7;
    std::uint64_t nAfterOne;  // the item "A   41  65" chosen after "1" was typed
};

// clang-format off
constexpr SPickCase PICK_CASES[] = {
    {"Binary", 2, false, 0x141},
    {"BinaryBit7", 2, true, 0x1C1},
    {"Hex", 16, false, 0x141},
    {"HexBit7", 16, true, 0x1C1},
    {"Ascii", 256, false, 0x3141},
    {"AsciiBit7", 256, true, 0xB1C1},
};
// clang-format on

class PickListTest : public CFormTest, public ::testing::WithParamInterface<SPickCase> {};

// The picked code is appended as two hex digits in each radix, even in binary: 1 followed by 0x41
// gives 0x141, or 0x1C1 with bit 7 set. In radix 256 the typed "1" is itself the code 0x31, so the
// result is 0x3141.
TEST_P(PickListTest, EntersTheCodeAsTwoHexDigitsAndKeepsTheRadix) {
    const SPickCase& c = GetParam();
    m_calc.m_bAsciiBit7 = c.bBit7;
    Start(64, c.nRadix);
    ASSERT_TRUE(Enabled(IDC_ASCII_LIST));
    // The list index equals the character code, so item 65 is A with its code in hex and in
    // decimal.
    ASSERT_EQ(PickListItem(65), "A   41  65");
    Char(u'1');
    m_view.ShowHint("before");
    ASSERT_TRUE(Pick(65));
    EXPECT_EQ(m_calc.m_nValue, c.nAfterOne);
    EXPECT_EQ(m_calc.m_nRadix, c.nRadix);
    EXPECT_EQ(Hint(), "before");
    EXPECT_EQ(Text(IDC_HEX), m_calc.m_strHex);

    // Equals ends the entry, so the next pick replaces the value instead of adding two digits to
    // it.
    Click(IDC_BTN_EQUALS);
    Pick(65);
    EXPECT_EQ(m_calc.m_nValue, c.bBit7 ? 0xC1u : 0x41u) << "a new number starts as the code";
}

INSTANTIATE_TEST_SUITE_P(EachRadix, PickListTest, ::testing::ValuesIn(PICK_CASES),
                         CaseName<PickListTest::ParamType>);

TEST_F(CFormTest, PickListIsDisabledInDecimalRadix) {
    Start(64, 10);
    EXPECT_FALSE(Enabled(IDC_ASCII_LIST));
    // Both calls return false because a disabled list sends no notification to the form.
    EXPECT_FALSE(Pick(65));
    EXPECT_FALSE(DropDown());
}

TEST_F(CFormTest, PickListWithoutSelectionDoesNothing) {
    Start(64, 16);
    Char(u'5');
    Form().SetControlText(IDC_HEX, "untouched");
    // The notification does arrive, which is why the call returns true, but without a selected
    // item the value stays 5 and the displays are not refreshed.
    ASSERT_TRUE(Pick(-1));
    EXPECT_EQ(m_calc.m_nValue, 5u);
    EXPECT_EQ(Text(IDC_HEX), "untouched");
}

TEST_F(CFormTest, PickListDropDownShowsHintOnly) {
    Start(64, 16);
    Char(u'5');
    Form().SetControlText(IDC_HEX, "untouched");
    ASSERT_TRUE(DropDown());
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_PICK_LIST));
    EXPECT_EQ(Text(IDC_HEX), "untouched");
    m_view.ShowHint("before");
    // Calls the handler directly with the id of another control, which must not show the pick
    // list's hint.
    m_view.OnComboDropDown(IDC_HEX);
    EXPECT_EQ(Hint(), "before");
}

TEST_F(CFormTest, MemoryCommandRunsTheDialogThenRefreshes) {
    Start(8, 16);
    int nRuns = 0;
    // The callback stands in for the dialog and runs inside the command, so its check sees the
    // form before the refresh.
    m_view.SetMemoryCommand([&] {
        ++nRuns;
        EXPECT_EQ(Text(IDC_HEX), "0x 00") << "not refreshed before the dialog";
        // Wider than the 8 bits in use, so the refresh afterwards has to cut it to 0xFF, in the
        // calculator's value as well as in the display.
        m_calc.m_nValue = 0x1FF;
    });
    EXPECT_TRUE(Command(ID_TOOLS_MEMORY));
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(Text(IDC_HEX), "0x FF");
    EXPECT_EQ(m_calc.m_nValue, 0xFFu);
}

// The id of a push button is refused here too: buttons are not reached through the menu command
// route, and the pending operator shows that Add did not run.
TEST_F(CFormTest, CommandsThatAreNotTheFormsAreLeftToOthers) {
    Start(64, 16);
    for (int nId : {ID_VIEW_HEX, ID_APP_ABOUT, ID_FILE_NEW, ID_EDIT_CUT, IDC_BTN_ADD, 0})
        EXPECT_FALSE(Command(nId)) << nId;
    EXPECT_EQ(m_calc.m_nPendingOp, OP_NONE);
}

}  // namespace
