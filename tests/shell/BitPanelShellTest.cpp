// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/headless/Utf16Text.h"
#include "res/Resources.h"
#include "tests/common/CaseName.h"

namespace {

// Exercises the bit panel through the menu, the keyboard and its stored state. Characters go to
// the form one at a time, as if typed, and menu choices go through the frame; the tests then read
// the panel cells, the check mark and the clipboard while the program runs. What was read from and
// written to the store is compared after Run returns, because the panel state is saved when the
// program ends and not when the panel is toggled.
void TypeText(CHeadlessForm& form, std::u16string_view text) {
    for (const char16_t ch : text) form.SendChar(ch);
}

}  // namespace

TEST_F(ShellTest, BitPanelMenuItemShowsAndHidesItWithItsCheckMark) {
    Run([](CHeadlessPlatform& platform) {
        CHeadlessFrame& frame = *platform.MainFrame();
        CHeadlessForm& form = *platform.MainForm();
        frame.OpenMenu(0);
        EXPECT_EQ(frame.Mark(ID_VIEW_BITPANEL), EMenuMark::None);
        // The template id is still 0, since the panel is not built before it is first shown.
        EXPECT_EQ(form.PanelTemplateId(), 0);

        TypeText(form, u"5");
        ASSERT_TRUE(frame.ChooseMenuItem(ID_VIEW_BITPANEL));
        EXPECT_TRUE(form.IsPanelShown());
        // 5 is 101 in binary, so the cells for bits 0 and 2 show 1. Bit 0 is the lowest.
        EXPECT_EQ(form.GetControlText(BitCellId(0)), "1");
        EXPECT_EQ(form.GetControlText(BitCellId(2)), "1");
        // The menu is opened again before the mark is read, so the test sees the state a user
        // would see after the toggle.
        frame.OpenMenu(0);
        EXPECT_EQ(frame.Mark(ID_VIEW_BITPANEL), EMenuMark::Check);
        // Nothing else of the calculator changes.
        EXPECT_EQ(platform.MainForm()->GetControlText(IDC_HEX), "0x 0000 0000 0000 0005");

        ASSERT_TRUE(frame.ChooseMenuItem(ID_VIEW_BITPANEL));
        EXPECT_FALSE(form.IsPanelShown());
        frame.OpenMenu(0);
        EXPECT_EQ(frame.Mark(ID_VIEW_BITPANEL), EMenuMark::None);
    });
}

TEST_F(ShellTest, CtrlBTogglesThePanelAndCtrlShiftCCopiesTheLiteral) {
    Run([this](CHeadlessPlatform& platform) {
        CHeadlessFrame& frame = *platform.MainFrame();
        TypeText(*platform.MainForm(), u"1F");
        ASSERT_TRUE(frame.PressAccelerator('B'));
        EXPECT_TRUE(platform.MainForm()->IsPanelShown());
        // The second argument adds Shift and picks the short literal 0x1F. Without it, the same
        // key copies the grouped hex text. The letter is accepted in either case.
        ASSERT_TRUE(frame.PressAccelerator('c', true));
        EXPECT_EQ(platform.HeadlessClipboard().Text(), std::u16string(u"0x1F"));
        ASSERT_TRUE(frame.PressAccelerator('C'));
        EXPECT_EQ(platform.HeadlessClipboard().Text(), std::u16string(u"0x 0000 0000 0000 001F"));
        ASSERT_TRUE(frame.PressAccelerator('b'));
        EXPECT_FALSE(platform.MainForm()->IsPanelShown());
        // Neither copying nor toggling may change the number itself.
        EXPECT_EQ(m_calc.m_nValue, 0x1Fu);
    });
}

namespace {

struct SPanelStoredCase {
    const char* pszName;
    // An empty outer value means the key is absent. An outer value with an empty inner one means
    // the key exists but cannot be read.
    std::optional<std::optional<std::uint32_t>> stored;  // outer: present; inner: readable
    bool bShownAtStart;
    bool bToggle;                           // the user chooses the menu item once
    std::optional<std::uint32_t> nWritten;  // nothing: no write at all
};

}  // namespace

class PanelSettingTest : public ShellTest,
                         public ::testing::WithParamInterface<SPanelStoredCase> {};

// The state lives in a group of its own; the four settings are read and written exactly as
// before it, whatever it holds.
TEST_P(PanelSettingTest, ReadAtStartAndWrittenAfterTheFourSettings) {
    const SPanelStoredCase& c = GetParam();
    // The store has to be filled before Run, which reads the panel state at the start.
    if (c.stored) {
        if (*c.stored)
            m_platform.MemoryStore().Preset(PanelKey(), **c.stored);
        else
            m_platform.MemoryStore().PresetUnreadable(PanelKey());
    }
    // Starts as the opposite of the expected value, and the build count at -1, so both checks fail
    // if the driver does not run.
    bool bShown = !c.bShownAtStart;
    int nBuilds = -1;
    std::string strCell;
    Run([&](CHeadlessPlatform& platform) {
        bShown = platform.MainForm()->IsPanelShown();
        nBuilds = platform.MainForm()->PanelBuilds();
        strCell = platform.MainForm()->GetControlText(BitCellId(63));
        // The toggle comes after the readings above, which therefore describe the start and not
        // the user's choice.
        if (c.bToggle) platform.MainFrame()->ChooseMenuItem(ID_VIEW_BITPANEL);
    });
    EXPECT_EQ(bShown, c.bShownAtStart);
    EXPECT_EQ(nBuilds, c.bShownAtStart ? 1 : 0);
    // Filled in by the first paint.
    EXPECT_EQ(strCell, c.bShownAtStart ? "0" : "");

    // The order counts as well: the entries of SETTINGS in table order, then the panel key.
    std::vector<SProfileKey> reads;
    for (const SSettingDecl& decl : SETTINGS) reads.push_back(Key(decl.pszName));
    reads.push_back(PanelKey());
    EXPECT_EQ(m_platform.MemoryStore().Reads(), reads);
    const std::vector<SProfileWrite>& writes = m_platform.MemoryStore().Writes();
    // Stops here on a wrong count, because the loop and the back() calls below index into the
    // list.
    ASSERT_EQ(writes.size(), SETTINGS.size() + (c.nWritten ? 1 : 0));
    for (std::size_t i = 0; i < SETTINGS.size(); ++i)
        EXPECT_EQ(writes[i].key, Key(SETTINGS[i].pszName));
    if (c.nWritten) {
        EXPECT_EQ(writes.back().key, PanelKey());
        EXPECT_EQ(writes.back().nValue, *c.nWritten);
    }
}

// A stored 7 counts as shown and is written back as 1. A stored 0 is written back as 0, while an
// absent key stays absent if the panel is never used. An unreadable entry is left as it is and not
// overwritten with a guess.
INSTANTIATE_TEST_SUITE_P(
    Stored, PanelSettingTest,
    ::testing::Values(
        SPanelStoredCase{"NeverUsedLeavesNoTrace", std::nullopt, false, false, std::nullopt},
        SPanelStoredCase{"ShownThisRun", std::nullopt, false, true, 1},
        SPanelStoredCase{"StoredShown", std::optional<std::uint32_t>{1}, true, false, 1},
        SPanelStoredCase{"StoredSevenIsShown", std::optional<std::uint32_t>{7}, true, false, 1},
        SPanelStoredCase{"StoredShownThenHidden", std::optional<std::uint32_t>{1}, true, true, 0},
        SPanelStoredCase{"StoredHidden", std::optional<std::uint32_t>{0}, false, false, 0},
        SPanelStoredCase{"UnreadableIsHidden", std::optional<std::uint32_t>{}, false, false,
                         std::nullopt}),
    CaseName<SPanelStoredCase>);

TEST_F(ShellTest, PanelChoiceCarriesToTheNextRun) {
    Run([](CHeadlessPlatform& platform) {
        platform.MainFrame()->ChooseMenuItem(ID_VIEW_BITPANEL);
        // Toggling writes nothing yet; the state reaches the store when the run ends.
        EXPECT_TRUE(platform.MemoryStore().Writes().empty());
    });
    // A new calculator and a new application share just the platform with the first run, so the
    // panel state can have come from nowhere but the store.
    CCalculator nextCalc;
    CHexsmithApp nextApp(nextCalc);
    bool bShown = false;
    bool bChecked = false;
    // The driver is set by hand because nextApp is run directly and not through the fixture's Run.
    m_platform.SetEventDriver([&](CHeadlessPlatform& platform) {
        bShown = platform.MainForm()->IsPanelShown();
        platform.MainFrame()->OpenMenu(0);
        bChecked = platform.MainFrame()->Mark(ID_VIEW_BITPANEL) == EMenuMark::Check;
    });
    nextApp.Run(m_platform, {});
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(bChecked);
}

TEST_F(ShellTest, FailedStartWritesNoPanelState) {
    m_platform.MemoryStore().Preset(PanelKey(), 1);
    // The form fails, so the run ends before there is a panel state worth saving, and the stored 1
    // must stay untouched.
    m_platform.SetFrameFailures({true, false, false, false});
    EXPECT_NE(Run(), 0);
    EXPECT_TRUE(m_platform.MemoryStore().Writes().empty());
}
