// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/headless/Utf16Text.h"
#include "res/Resources.h"
#include "tests/common/CaseName.h"

namespace {

// Drives the whole program on the headless platform and checks what menu choices, accelerators,
// focus and help requests do to the calculator, the form and the frame. A test hands Run a lambda
// that plays the user while the window is up. Whatever a later step would overwrite is copied into
// locals inside that lambda; the rest is read from the calculator, form and frame after Run has
// returned. Menu marks are read after the View popup has been opened. Choosing a menu item ends in
// a paint, while a bare Command leaves the form as it was, and some tests depend on that
// difference.
constexpr std::size_t VIEW_POPUP = 0;
// Built from the radix table itself, so a radix added there is covered by the mark checks without
// a change here.
const std::vector<int> RADIX_ITEMS = [] {
    std::vector<int> ids;
    for (const SRadixResource& radix : RADIX_RESOURCES) ids.push_back(radix.nViewId);
    return ids;
}();
// Listed by hand, unlike the radix items: a new width item has to be added here, or a stray mark
// on it would go unseen.
const std::vector<int> WIDTH_ITEMS{ID_VIEW_64BIT, ID_VIEW_32BIT, ID_VIEW_16BIT, ID_VIEW_8BIT};

// The items of a group that carry a radio mark.
std::vector<int> RadioMarked(const CHeadlessFrame& frame, const std::vector<int>& group) {
    // Keeps the order of the group, so a result can be compared with a vector. Two marks in one
    // group, or none, both differ from a one-element list.
    std::vector<int> marked;
    for (const int nId : group)
        if (frame.Mark(nId) == EMenuMark::Radio) marked.push_back(nId);
    return marked;
}

// Sends one character at a time straight to the form, so the frame's focus handling is not
// involved.
void TypeText(CHeadlessForm& form, std::u16string_view text) {
    for (const char16_t ch : text) form.SendChar(ch);
}

}  // namespace

TEST_F(ShellTest, FreshStartMarksHexAnd64AndChecksNothing) {
    Run([](CHeadlessPlatform& platform) { platform.MainFrame()->OpenMenu(VIEW_POPUP); });
    // The one-element list demands that Hex is marked and that no other radix is.
    EXPECT_EQ(RadioMarked(Frame(), RADIX_ITEMS), std::vector<int>{ID_VIEW_HEX});
    EXPECT_EQ(RadioMarked(Frame(), WIDTH_ITEMS), std::vector<int>{ID_VIEW_64BIT});
    // These two are switches of their own, outside both radio groups, so they start with no mark
    // at all.
    EXPECT_EQ(Frame().Mark(ID_VIEW_BIT7), EMenuMark::None);
    EXPECT_EQ(Frame().Mark(ID_VIEW_SIGNED), EMenuMark::None);
}

TEST_F(ShellTest, StoredWidthOutsideTheGroupShowsNoWidthMark) {
    // Has to come before Run, which loads the settings at its start. A stored width of 12 is
    // accepted as it is, yet no width item stands for it.
    Preset("NumBits", 12);
    Run([](CHeadlessPlatform& platform) { platform.MainFrame()->OpenMenu(VIEW_POPUP); });
    EXPECT_TRUE(RadioMarked(Frame(), WIDTH_ITEMS).empty());
    // The missing width match must not disturb the other group, which still marks the default
    // radix.
    EXPECT_EQ(RadioMarked(Frame(), RADIX_ITEMS), std::vector<int>{ID_VIEW_HEX});
}

// Differs from the stored width of 12 above in that marks already exist when the value stops
// matching. The group is then left alone instead of being cleared.
TEST_F(ShellTest, GroupKeepsItsMarksWhenTheValueMatchesNoItem) {
    Run([this](CHeadlessPlatform& platform) {
        CHeadlessFrame& frame = *platform.MainFrame();
        frame.ChooseMenuItem(ID_VIEW_8BIT);
        // Places the marks on 8-bit and Hex, which the second opening must then leave in place.
        frame.OpenMenu(VIEW_POPUP);
        // Written straight into the calculator, because no menu item could produce a width of 12.
        m_calc.m_nBits = 12;
        m_calc.m_nRadix = 16 + (1ULL << 32);  // only the whole 64-bit radix counts
        frame.OpenMenu(VIEW_POPUP);
    });
    EXPECT_EQ(RadioMarked(Frame(), WIDTH_ITEMS), std::vector<int>{ID_VIEW_8BIT});
    EXPECT_EQ(RadioMarked(Frame(), RADIX_ITEMS), std::vector<int>{ID_VIEW_HEX});
}

TEST_F(ShellTest, ChoosingAnotherItemMovesTheRadioMarkWithinItsGroup) {
    // The frame holds just the latest marks, so the halfway state has to be copied out before the
    // second pair of choices replaces it.
    std::vector<int> radixBetween, widthBetween;
    Run([&](CHeadlessPlatform& platform) {
        CHeadlessFrame& frame = *platform.MainFrame();
        frame.ChooseMenuItem(ID_VIEW_ASCII);
        frame.ChooseMenuItem(ID_VIEW_8BIT);
        frame.OpenMenu(VIEW_POPUP);
        radixBetween = RadioMarked(frame, RADIX_ITEMS);
        widthBetween = RadioMarked(frame, WIDTH_ITEMS);
        // Moves both groups again, this time back towards the width the program started with, so a
        // mark that could move in one direction only would be caught.
        frame.ChooseMenuItem(ID_VIEW_BINARY);
        frame.ChooseMenuItem(ID_VIEW_64BIT);
        frame.OpenMenu(VIEW_POPUP);
    });
    EXPECT_EQ(radixBetween, std::vector<int>{ID_VIEW_ASCII});
    EXPECT_EQ(widthBetween, std::vector<int>{ID_VIEW_8BIT});
    EXPECT_EQ(RadioMarked(Frame(), RADIX_ITEMS), std::vector<int>{ID_VIEW_BINARY});
    EXPECT_EQ(RadioMarked(Frame(), WIDTH_ITEMS), std::vector<int>{ID_VIEW_64BIT});
}

namespace {

// One menu command with the complete set of modes expected afterwards. The modes that the command
// does not touch are listed too, with their start values, which is how a side effect shows up.
struct SViewCase {
    const char* pszName;
    int nId;
    std::uint64_t nRadix;
    std::uint32_t nBits;
    bool bSigned;
    bool bBit7;
    // The typed 0x1234 once the form has painted. A width of 8 keeps the low byte, 0x34; the wider
    // widths hold the number whole.
    std::uint64_t nValueAfterPaint;
    EMenuMark eMark;
};

}  // namespace

// Adds nothing but the parameter, so the cases run on the same fixture as the plain tests.
class ViewCommandTest : public ShellTest, public ::testing::WithParamInterface<SViewCase> {};

// Works in the middle of an addition, so that there is an operand, a pending operation and a tape
// for the command to damage. Each case begins with radix 16, width 64 and both switches off,
// because nothing is preset.
TEST_P(ViewCommandTest, ChangesOnlyItsSettingAndShowsAtTheNextPaint) {
    const SViewCase& c = GetParam();
    std::vector<std::string> tapeBefore;
    Run([&](CHeadlessPlatform& platform) {
        CHeadlessForm& form = *platform.MainForm();
        // Typed in radix 16: the operand becomes 0x12, addition is pending and the current value
        // is 0x1234.
        TypeText(form, u"12+1234");
        // A copy as a vector, since the command works on the same calculator and the tape itself
        // would change along with it.
        tapeBefore = {m_calc.m_tape.begin(), m_calc.m_tape.end()};
        platform.MainFrame()->ChooseMenuItem(c.nId);
        // The marks checked at the end are brought up to date by this opening, after the choice
        // has taken effect.
        platform.MainFrame()->OpenMenu(VIEW_POPUP);
    });
    EXPECT_EQ(m_calc.m_nRadix, c.nRadix);
    EXPECT_EQ(m_calc.m_nBits, c.nBits);
    EXPECT_EQ(m_calc.m_bSigned, c.bSigned);
    EXPECT_EQ(m_calc.m_bAsciiBit7, c.bBit7);
    EXPECT_EQ(m_calc.m_nValue, c.nValueAfterPaint);
    // 0x12 fits in 8 bits, so the same operand is expected at every width in the table.
    EXPECT_EQ(m_calc.m_nOperand, 0x12u);
    EXPECT_EQ(m_calc.m_nPendingOp, OP_ADD);
    EXPECT_EQ(std::vector<std::string>(m_calc.m_tape.begin(), m_calc.m_tape.end()), tapeBefore);
    // The paint after the menu closed shows the new state.
    EXPECT_EQ(Form().GetControlText(IDC_HEX), m_calc.m_strHex);
    // The shift-right button follows the signed mode: the arithmetic caption when signed, the
    // logical one when unsigned.
    EXPECT_EQ(Form().GetControlText(IDC_BTN_SHR),
              LoadResString(c.bSigned ? IDS_BTN_ASR : IDS_BTN_LSR));
    // 2 is a digit in decimal and hex. In binary and in radix 256 its button has to be disabled.
    EXPECT_EQ(Form().IsControlEnabled(IDC_BTN_2), c.nRadix == 10 || c.nRadix == 16);
    EXPECT_EQ(Frame().Mark(c.nId), c.eMark);
}

// After the name and the command come radix, width, signed, bit 7, value and mark. HexRadix and
// Width64 choose what is already set, so choosing the current item has to be harmless. The two
// switches start off and end on, with a check mark where the group items carry a radio mark.
INSTANTIATE_TEST_SUITE_P(
    Menu, ViewCommandTest,
    ::testing::Values(
        SViewCase{"AsciiBit7", ID_VIEW_BIT7, 16, 64, false, true, 0x1234, EMenuMark::Check},
        SViewCase{"Signed", ID_VIEW_SIGNED, 16, 64, true, false, 0x1234, EMenuMark::Check},
        SViewCase{"AsciiRadix", ID_VIEW_ASCII, 256, 64, false, false, 0x1234, EMenuMark::Radio},
        SViewCase{"HexRadix", ID_VIEW_HEX, 16, 64, false, false, 0x1234, EMenuMark::Radio},
        SViewCase{"DecimalRadix", ID_VIEW_DECIMAL, 10, 64, false, false, 0x1234, EMenuMark::Radio},
        SViewCase{"BinaryRadix", ID_VIEW_BINARY, 2, 64, false, false, 0x1234, EMenuMark::Radio},
        SViewCase{"Width64", ID_VIEW_64BIT, 16, 64, false, false, 0x1234, EMenuMark::Radio},
        SViewCase{"Width32", ID_VIEW_32BIT, 16, 32, false, false, 0x1234, EMenuMark::Radio},
        SViewCase{"Width16", ID_VIEW_16BIT, 16, 16, false, false, 0x1234, EMenuMark::Radio},
        SViewCase{"Width8", ID_VIEW_8BIT, 16, 8, false, false, 0x34, EMenuMark::Radio}),
    CaseName<SViewCase>);

// Separates the command from the paint that follows a menu choice: the calculator's mode may
// change at once, but the controls keep their old text until the form paints.
TEST_F(ShellTest, ViewCommandLeavesTheFormAsItWasUntilItPaints) {
    std::string strHexBefore, strHexAfterCommand;
    Run([&](CHeadlessPlatform& platform) {
        CHeadlessForm& form = *platform.MainForm();
        TypeText(form, u"1234");
        strHexBefore = form.GetControlText(IDC_HEX);
        // Command is used on purpose. ChooseMenuItem would paint as well, and the old text could
        // no longer be observed.
        EXPECT_TRUE(platform.MainFrame()->Command(ID_VIEW_8BIT));
        strHexAfterCommand = form.GetControlText(IDC_HEX);
        // The width change becomes visible here: 0x1234 shown at 64 bits turns into 0x34 at 8
        // bits.
        form.Paint();
    });
    EXPECT_EQ(strHexAfterCommand, strHexBefore);
    EXPECT_NE(Form().GetControlText(IDC_HEX), strHexBefore);
    EXPECT_EQ(m_calc.m_nValue, 0x34u);
}

// The signed item is a toggle, not a choice within a group: the first choice turns it on and the
// second turns it off again.
TEST_F(ShellTest, SignedChosenTwiceIsUnsignedAgain) {
    std::string strCaptionBetween;
    Run([&](CHeadlessPlatform& platform) {
        CHeadlessFrame& frame = *platform.MainFrame();
        frame.ChooseMenuItem(ID_VIEW_SIGNED);
        // Read between the two choices, because the second one puts the first caption back.
        strCaptionBetween = platform.MainForm()->GetControlText(IDC_BTN_SHR);
        frame.ChooseMenuItem(ID_VIEW_SIGNED);
    });
    EXPECT_EQ(strCaptionBetween, LoadResString(IDS_BTN_ASR));
    EXPECT_FALSE(m_calc.m_bSigned);
    EXPECT_EQ(Form().GetControlText(IDC_BTN_SHR), LoadResString(IDS_BTN_LSR));
}

// Everything a key could change that the user can see or that outlives the run.
struct SSnapshot {
    std::uint64_t nValue, nOperand, nRadix;
    std::uint32_t nBits, nPendingOp;
    std::vector<std::string> tape;
    std::string strPane, strHex;
    // Optional, so a clipboard without text differs from one that holds an empty text.
    std::optional<std::u16string> clipboard;
    int nSaves;
    bool bClosed;
    // Counts are enough for these, because a new message, start or dialog makes its list longer.
    std::size_t nMessages, nStarts, nDialogs;
    // Compares member by member, so a field added to the struct is compared at once, but it also
    // has to be filled in TakeSnapshot.
    bool operator==(const SSnapshot&) const = default;
};

SSnapshot TakeSnapshot(CHeadlessPlatform& platform, const CCalculator& calc) {
    // Filled by position, so the order has to be that of the fields. Swapping two of the same
    // type, such as the value and the operand, would still compile.
    return {calc.m_nValue,
            calc.m_nOperand,
            calc.m_nRadix,
            calc.m_nBits,
            calc.m_nPendingOp,
            {calc.m_tape.begin(), calc.m_tape.end()},
            platform.MainFrame()->PaneText(),
            platform.MainForm()->GetControlText(IDC_HEX),
            platform.HeadlessClipboard().Text(),
            platform.MainFrame()->SaveRequests(),
            platform.MainFrame()->IsClosed(),
            platform.Messages().size(),
            platform.HeadlessLauncher().Starts().size(),
            platform.Dialogs().size()};
}

// The parameter is the letter pressed together with Ctrl.
class DeadAcceleratorTest : public ShellTest, public ::testing::WithParamInterface<char> {};

TEST_P(DeadAcceleratorTest, DoesNothingAtAll) {
    Run([this](CHeadlessPlatform& platform) {
        // Gives the snapshot a value, an operand and a pending operation, so a key that cleared or
        // undid something could not pass unnoticed.
        TypeText(*platform.MainForm(), u"5+7");
        const SSnapshot before = TakeSnapshot(platform, m_calc);
        // The key press itself is reported as taken, although nothing changes. The true result is
        // therefore no sign that a command was carried out.
        EXPECT_TRUE(platform.MainFrame()->PressAccelerator(GetParam()));
        EXPECT_EQ(TakeSnapshot(platform, m_calc), before);
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, DeadAcceleratorTest, ::testing::Values('N', 'O', 'Z', 'X'),
                         [](const ::testing::TestParamInfo<char>& row) {
                             // Makes names such as CtrlN. A generated test name may hold letters
                             // and digits, so a plus sign between them is not possible.
                             return std::string("Ctrl") + row.param;
                         });

TEST_F(ShellTest, CtrlCCopiesTheDisplayOfTheCurrentRadix) {
    Run([](CHeadlessPlatform& platform) {
        // Radix 16 is the start radix, so the text to be copied is that of the hex display.
        TypeText(*platform.MainForm(), u"FF");
        platform.MainFrame()->PressAccelerator('C');
    });
    // Has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(m_platform.HeadlessClipboard().Text().has_value());
    EXPECT_EQ(*m_platform.HeadlessClipboard().Text(),
              Utf8ToUtf16(Form().GetControlText(IDC_HEX)).value());
    // A clipboard left open would keep other programs from using it, so the copy has to close it
    // again.
    EXPECT_FALSE(m_platform.HeadlessClipboard().IsOpen());
}

TEST_F(ShellTest, CtrlVPastesLikeTheEditMenu) {
    // Holds the result of the key paste, because the menu paste that follows leads to the same
    // number.
    std::uint64_t nByKey = 0;
    Run([&](CHeadlessPlatform& platform) {
        // Read as keys in radix 16: 0x12 + 3 = 0x15.
        platform.HeadlessClipboard().SetText(u"12+3=");
        // A small letter, where the other tests press capitals: both have to find the same
        // accelerator.
        platform.MainFrame()->PressAccelerator('v');
        nByKey = m_calc.m_nValue;
        // Pastes onto the finished result. The digits start a new number, so the sum is 0x15 again
        // and nothing is appended to the old one.
        platform.MainFrame()->ChooseMenuItem(ID_EDIT_PASTE);
    });
    EXPECT_EQ(nByKey, 0x15u);
    EXPECT_EQ(m_calc.m_nValue, 0x15u);
    // The pasted characters act like typed ones, down to the hint that the closing "=" leaves in
    // the status pane.
    EXPECT_EQ(Frame().PaneText(), LoadResString(IDS_HINT_EQUALS));
}

TEST_F(ShellTest, CtrlSAsksToSaveAnEmptyDocument) {
    // Nothing has been typed before, and the save request has to come all the same.
    Run([](CHeadlessPlatform& platform) { platform.MainFrame()->PressAccelerator('S'); });
    EXPECT_EQ(Frame().SaveRequests(), 1);
}

TEST_F(ShellTest, CtrlQClosesTheWindowAndEndsTheRun) {
    // Starts as true, so the false expected below can only come from the call made after closing.
    bool bAnsweredAfterClose = true;
    const int nStatus = Run([&](CHeadlessPlatform& platform) {
        platform.MainFrame()->PressAccelerator('Q');
        // The driver goes on running after the window has closed, which makes it possible to show
        // that a late command is refused and the width stays at 64.
        bAnsweredAfterClose = platform.MainFrame()->Command(ID_VIEW_8BIT);
    });
    EXPECT_EQ(nStatus, 0);
    EXPECT_TRUE(Frame().IsClosed());
    EXPECT_FALSE(bAnsweredAfterClose);
    EXPECT_EQ(m_calc.m_nBits, 64u);
    // Quitting has to end the run without asking to save.
    EXPECT_EQ(Frame().SaveRequests(), 0);
}

TEST_F(ShellTest, CommandsWithoutHandlerAreNotAnswered) {
    Run([](CHeadlessPlatform& platform) {
        // These ids exist as commands, but the frame returns false for them, which tells "not
        // handled" apart from "handled without effect".
        for (const int nId : {ID_FILE_NEW, ID_FILE_OPEN, ID_EDIT_UNDO, ID_EDIT_CUT, ID_HELP})
            EXPECT_FALSE(platform.MainFrame()->Command(nId)) << nId;
    });
}

// An item whose command nothing answers would sit in the menu doing nothing.
TEST_F(ShellTest, EveryMenuItemIsAnswered) {
    // All commands run one after another in a single run, so each has to be answered whatever
    // state the earlier ones have left.
    Run([](CHeadlessPlatform& platform) {
        // Walks the menu resource rather than a list of ids, so a new item is covered as soon as
        // it is in the menu. Entries with id 0 are passed over.
        for (const SMenuPopup& popup : FindMenu(IDR_MAINFRAME)->popups)
            for (const SMenuItem& item : popup.items)
                if (item.nId != 0) {
                    // The id is added to the failure text, because the loop would not otherwise
                    // tell which item went unanswered.
                    EXPECT_TRUE(platform.MainFrame()->Command(item.nId)) << item.nId;
                }
    });
}

TEST_F(ShellTest, FrameIsBuiltWithMenusToolTipsAndTheStatusPane) {
    // No driver is needed: building the frame is all that is tested, and it can still be read
    // after the run.
    Run();
    // Stops the test on a wrong count, because the loop below indexes the popups by the expected
    // list.
    ASSERT_EQ(Frame().Popups().size(), 3u);
    // The order matters: View comes first, which is what VIEW_POPUP relies on.
    const std::vector<std::pair<int, int>> expected{{IDS_MENU_VIEW, IDS_VIEW_TOOLTIP},
                                                    {IDS_MENU_EDIT, IDS_EDIT_TOOLTIP},
                                                    {IDS_MENU_TOOLS, IDS_TOOLS_TOOLTIP}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Frame().Popups()[i].strName, LoadResString(expected[i].first));
        EXPECT_EQ(Frame().Popups()[i].strToolTip, LoadResString(expected[i].second));
    }
    EXPECT_EQ(Frame().StatusPaneId(), ID_INDICATOR_HINT);
    EXPECT_EQ(Frame().StatusWidthText(), LoadResString(ID_INDICATOR_HINT));
    EXPECT_EQ(Frame().PaneText(), LoadResString(IDS_STATUS_GREETING));
    // The document string has several parts separated by line breaks, and the title is the first.
    // Without a line break, find returns npos and substr yields the whole string.
    const std::string_view strDoc = LoadResString(IDR_MAINFRAME);
    EXPECT_EQ(Frame().Title(), strDoc.substr(0, strDoc.find('\n')));
    EXPECT_EQ(Frame().Accelerators().size(), FindAcceleratorTable(IDR_MAINFRAME).size());
}

TEST_F(ShellTest, MenuChoicesLeaveTheStatusTextAlone) {
    Run([](CHeadlessPlatform& platform) {
        CHeadlessFrame& frame = *platform.MainFrame();
        // Opens every popup, so that merely showing a menu is covered along with choosing from it.
        for (std::size_t nPopup = 0; nPopup < frame.Popups().size(); ++nPopup)
            frame.OpenMenu(nPopup);
        frame.ChooseMenuItem(ID_VIEW_DECIMAL);
        // Even a command that leads to a dialog has to leave the greeting in the pane.
        frame.ChooseMenuItem(ID_APP_ABOUT);
    });
    EXPECT_EQ(Frame().PaneText(), LoadResString(IDS_STATUS_GREETING));
}

TEST_F(ShellTest, CharacterAtTheFrameOnlyMovesTheFocusToTheForm) {
    // 99 cannot result from the keys below, so the expected 0 proves that the value was read
    // during the run.
    std::uint64_t nAfterFirst = 99;
    EFocus eFocusAfterFirst = EFocus::None;
    Run([&](CHeadlessPlatform& platform) {
        CHeadlessFrame& frame = *platform.MainFrame();
        frame.SetFocus(EFocus::Frame);
        // This character is used up by moving the focus. It does not reach the calculator, whose
        // value stays 0.
        frame.TypeChar(u'5');
        nAfterFirst = m_calc.m_nValue;
        eFocusAfterFirst = frame.Focus();
        // The form has the focus now and takes the digit. Had the 5 been passed on as well, the
        // value would be 0x56 instead of 6.
        frame.TypeChar(u'6');
    });
    EXPECT_EQ(nAfterFirst, 0u);
    EXPECT_EQ(eFocusAfterFirst, EFocus::Form);
    EXPECT_EQ(m_calc.m_nValue, 6u);
}

namespace {

// One way to ask for help, together with the argument that the viewer has to receive.
struct SHelpCase {
    const char* pszName;
    // Serves as the complete driver of the run, so a case can open a dialog before it asks.
    std::function<void(CHeadlessPlatform&)> fnAsk;
    const char* pszArgument;
};

}  // namespace

class HelpTest : public ShellTest, public ::testing::WithParamInterface<SHelpCase> {};

TEST_P(HelpTest, StartsTheViewerAtItsAnchor) {
    Run(GetParam().fnAsk);
    // Demands exactly one start, and protects the index in the next lines.
    ASSERT_EQ(Starts().size(), 1u);
    EXPECT_EQ(Starts()[0].strProgram, "hexsmith-help");
    EXPECT_EQ(Starts()[0].strArgument, GetParam().pszArgument);
}

// A failed start still counts as an attempt in the list of starts, which shows that the viewer was
// tried once. The user gets no message about it.
TEST_P(HelpTest, ViewerThatCannotStartIsNotReported) {
    m_platform.HeadlessLauncher().SetStartFails(true);
    Run(GetParam().fnAsk);
    EXPECT_EQ(Starts().size(), 1u);
    EXPECT_TRUE(m_platform.Messages().empty());
}

// The modal driver is set before the choice that opens the dialog, so it is already in place when
// the dialog runs.
void OpenDialogAndAskHelp(CHeadlessPlatform& platform, int nCommand) {
    platform.SetModalDriver([](CHeadlessDialog& dialog) { dialog.HelpRequest(); });
    platform.MainFrame()->ChooseMenuItem(nCommand);
}

// The menu item and the frame's own help request share the main anchor, while each of the two
// dialogs leads to its own.
INSTANTIATE_TEST_SUITE_P(
    Anchors, HelpTest,
    ::testing::Values(
        SHelpCase{"ToolsHelp",
                  [](CHeadlessPlatform& p) { p.MainFrame()->ChooseMenuItem(ID_HELP_CONTENTS); },
                  "file:Hexsmith.htm#Main_Contents"},
        SHelpCase{"FrameHelpRequest", [](CHeadlessPlatform& p) { p.MainFrame()->HelpRequest(); },
                  "file:Hexsmith.htm#Main_Contents"},
        SHelpCase{"MemoryDialog",
                  [](CHeadlessPlatform& p) { OpenDialogAndAskHelp(p, ID_TOOLS_MEMORY); },
                  "file:Hexsmith.htm#tools_memory"},
        SHelpCase{"AboutDialog",
                  [](CHeadlessPlatform& p) { OpenDialogAndAskHelp(p, ID_APP_ABOUT); },
                  "file:Hexsmith.htm#about"}),
    CaseName<SHelpCase>);

// A viewer that is already running is not reused or looked for: two choices make two starts.
TEST_F(ShellTest, EveryHelpChoiceStartsANewViewer) {
    Run([](CHeadlessPlatform& platform) {
        platform.MainFrame()->ChooseMenuItem(ID_HELP_CONTENTS);
        platform.MainFrame()->ChooseMenuItem(ID_HELP_CONTENTS);
    });
    EXPECT_EQ(Starts().size(), 2u);
}
