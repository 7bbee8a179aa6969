// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "res/Resources.h"
#include "tests/common/CaseName.h"

namespace {

using Lines = std::vector<std::string>;

// Opens the memory dialog and the About box from the running program and plays the user's part
// inside them. A modal driver is installed first, the command then opens the dialog and runs that
// driver, and control comes back once the dialog has closed. Closed dialogs stay in the platform's
// list, so their results can be checked after Run. The tape is copied into plain lines here so
// that it can be compared directly with the list on screen.
Lines TapeOf(const CCalculator& calc) {
    return {calc.m_tape.begin(), calc.m_tape.end()};
}

// Puts numbers on the tape, the last one newest.
void LogNumbers(CCalculator& calc, std::initializer_list<std::uint64_t> values) {
    // LogToTape records m_nValue, so the calculator's number is borrowed for each entry and put
    // back at the end. With {3, 0xFF} the tape begins with 0xFF, followed by 3.
    const std::uint64_t nKeep = calc.m_nValue;
    for (const std::uint64_t n : values) {
        calc.m_nValue = n;
        calc.LogToTape();
    }
    calc.m_nValue = nKeep;
}

// The full expected record, so one comparison covers the owner, the texts and the dialog the
// message belongs to.
const SMessageRecord RECALL_MESSAGE{
    EMessageOwner::Dialog, std::string(LoadResString(IDS_NO_SELECTION_CAPTION)),
    std::string(LoadResString(IDS_RECALL_NO_SELECTION)), true, IDD_MEMORY};
const SMessageRecord ERASE_MESSAGE{
    EMessageOwner::Dialog, std::string(LoadResString(IDS_NO_SELECTION_CAPTION)),
    std::string(LoadResString(IDS_ERASE_NO_SELECTION)), true, IDD_MEMORY};

}  // namespace

class MemoryDialogTest : public ShellTest {
  protected:
    // The Memory command with the given user actions; no paint of its own follows.
    void OpenMemory(CHeadlessPlatform& platform, std::function<void(CHeadlessDialog&)> fnUser) {
        // The driver must be in place before the command, which does not return until the dialog
        // has closed.
        platform.SetModalDriver(std::move(fnUser));
        platform.MainFrame()->Command(ID_TOOLS_MEMORY);
        // The actions often capture locals of the test by reference, so they must not stay
        // installed for a later dialog.
        platform.SetModalDriver({});
    }
    // Dialogs are counted from 0 in the order they were opened. at() throws if the dialog was
    // never opened, which fails the test instead of reading past the list.
    CHeadlessDialog& Dialog(std::size_t n = 0) { return *m_platform.Dialogs().at(n); }
};

TEST_F(MemoryDialogTest, EmptyTapeAnswersRecallAndEraseWithMessagesAndStaysOpen) {
    bool bOpenAfterMessages = false;
    Run([&](CHeadlessPlatform& platform) {
        OpenMemory(platform, [&](CHeadlessDialog& dialog) {
            EXPECT_TRUE(dialog.Lines(IDC_MEMORY_LIST).empty());
            dialog.Click(IDC_MEMORY_RECALL);
            dialog.Click(IDC_MEMORY_ERASE);
            bOpenAfterMessages = dialog.IsOpen();
            // Clear closes the dialog even when there is nothing to clear, with the result 0 and
            // not IDOK or IDCANCEL.
            dialog.Click(IDC_MEMORY_CLEAR);
        });
    });
    EXPECT_TRUE(bOpenAfterMessages);
    EXPECT_EQ(m_platform.Messages(), (std::vector<SMessageRecord>{RECALL_MESSAGE, ERASE_MESSAGE}));
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_EQ(Dialog().Result(), 0);
    EXPECT_TRUE(m_calc.m_tape.empty());
}

TEST_F(MemoryDialogTest, ListShowsNewestFirstWithNothingSelected) {
    Lines lines;
    // Starts at a valid line number, so the -1 expected below has to come from the list.
    int nSel = 0;
    Run([&](CHeadlessPlatform& platform) {
        LogNumbers(m_calc, {3, 0xFF});
        OpenMemory(platform, [&](CHeadlessDialog& dialog) {
            lines = dialog.Lines(IDC_MEMORY_LIST);
            nSel = dialog.ListGetCurSel(IDC_MEMORY_LIST);
        });
    });
    EXPECT_EQ(lines, TapeOf(m_calc));
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tests for a prefix; whatever follows the number on the line is not
    // compared.
    EXPECT_EQ(lines[0].rfind("0x00000000000000FF", 0), 0u);
    EXPECT_EQ(nSel, -1);
}

TEST_F(MemoryDialogTest, RecallKeepsThePendingOperation) {
    Run([&](CHeadlessPlatform& platform) {
        for (const char16_t ch : std::u16string_view(u"7+")) platform.MainForm()->SendChar(ch);
        // Removes whatever the keys above logged, so that the line numbers used below are certain.
        m_calc.ClearTape();
        LogNumbers(m_calc, {3, 0xFF});
        OpenMemory(platform, [](CHeadlessDialog& dialog) {
            dialog.SelectLine(IDC_MEMORY_LIST, 1);
            dialog.Click(IDC_MEMORY_RECALL);
        });
        EXPECT_EQ(m_calc.m_nValue, 3u);
        EXPECT_EQ(m_calc.m_nPendingOp, OP_ADD);
        // Completes 7 + 3 with the recalled number as the second operand, which gives the 10
        // checked below.
        platform.MainForm()->SendChar(u'=');
    });
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_EQ(Dialog().Result(), 0);
    EXPECT_EQ(m_calc.m_nValue, 10u);
}

TEST_F(MemoryDialogTest, RecalledNumberIsCutToTheWidthByTheRefresh) {
    Run([&](CHeadlessPlatform& platform) {
        platform.MainFrame()->ChooseMenuItem(ID_VIEW_8BIT);
        // The entry is wider than the 8 bits now chosen. Recall brings the number back, and the
        // refresh after the dialog cuts it to 0xFF.
        LogNumbers(m_calc, {~0ULL});
        OpenMemory(platform, [](CHeadlessDialog& dialog) {
            dialog.SelectLine(IDC_MEMORY_LIST, 0);
            dialog.Click(IDC_MEMORY_RECALL);
        });
    });
    EXPECT_EQ(m_calc.m_nValue, 0xFFu);
    EXPECT_EQ(Form().GetControlText(IDC_HEX), m_calc.m_strHex);
}

TEST_F(MemoryDialogTest, EraseKeepsListAndTapeInStepAndStaysOpen) {
    Lines afterFirst, afterSecond;
    int nSelAfterErase = 0;
    bool bOpen = false;
    Run([&](CHeadlessPlatform& platform) {
        LogNumbers(m_calc, {1, 2, 3});
        OpenMemory(platform, [&](CHeadlessDialog& dialog) {
            dialog.SelectLine(IDC_MEMORY_LIST, 0);
            dialog.Click(IDC_MEMORY_ERASE);
            afterFirst = dialog.Lines(IDC_MEMORY_LIST);
            nSelAfterErase = dialog.ListGetCurSel(IDC_MEMORY_LIST);
            // Compared while the dialog is still open, so the tape must change with each erase and
            // not when the dialog closes.
            EXPECT_EQ(afterFirst, TapeOf(m_calc));
            // Erasing clears the selection, so a line has to be chosen again; otherwise the click
            // would bring up the no-selection message.
            dialog.SelectLine(IDC_MEMORY_LIST, 1);
            dialog.Click(IDC_MEMORY_ERASE);
            afterSecond = dialog.Lines(IDC_MEMORY_LIST);
            bOpen = dialog.IsOpen();
        });
    });
    ASSERT_EQ(afterFirst.size(), 2u);
    EXPECT_EQ(afterFirst[0].rfind("0x0000000000000002", 0), 0u);
    EXPECT_EQ(afterFirst[1].rfind("0x0000000000000001", 0), 0u);
    EXPECT_EQ(nSelAfterErase, -1);
    EXPECT_EQ(afterSecond, Lines{afterFirst[0]});
    EXPECT_EQ(TapeOf(m_calc), afterSecond);
    EXPECT_TRUE(bOpen);
    EXPECT_TRUE(m_platform.Messages().empty());
}

TEST_F(MemoryDialogTest, ClearEmptiesTheTapeAndClosesWithoutAsking) {
    // A filler line, so an empty list can only mean that the second dialog was opened and read.
    Lines reopened{"not read"};
    Run([&](CHeadlessPlatform& platform) {
        LogNumbers(m_calc, {1, 2});
        OpenMemory(platform, [](CHeadlessDialog& dialog) { dialog.Click(IDC_MEMORY_CLEAR); });
        OpenMemory(platform,
                   [&](CHeadlessDialog& dialog) { reopened = dialog.Lines(IDC_MEMORY_LIST); });
    });
    EXPECT_EQ(Dialog(0).Result(), 0);
    EXPECT_TRUE(reopened.empty());
    EXPECT_TRUE(m_calc.m_tape.empty());
    EXPECT_TRUE(m_platform.Messages().empty());
}

namespace {

struct SCloseCase {
    const char* pszName;
    // A member pointer lets one test body run each way of closing the dialog.
    void (CHeadlessDialog::*pfnClose)();
    int nResult;
};

}  // namespace

class MemoryDialogCloseTest : public MemoryDialogTest,
                              public ::testing::WithParamInterface<SCloseCase> {};

TEST_P(MemoryDialogCloseTest, ChangesNothingButRefreshesTheForm) {
    Lines tapeBefore;
    Run([&](CHeadlessPlatform& platform) {
        for (const char16_t ch : std::u16string_view(u"1+1234")) platform.MainForm()->SendChar(ch);
        tapeBefore = TapeOf(m_calc);
        m_calc.m_nBits = 8;  // unseen until the next refresh
        OpenMemory(platform, [](CHeadlessDialog& dialog) { (dialog.*GetParam().pfnClose)(); });
    });
    EXPECT_EQ(Dialog().Result(), GetParam().nResult);
    EXPECT_EQ(TapeOf(m_calc), tapeBefore);
    // 0x1234 cut to 8 bits is 0x34, which shows that the form was refreshed although the dialog
    // changed nothing.
    EXPECT_EQ(m_calc.m_nValue, 0x34u);
    EXPECT_EQ(Form().GetControlText(IDC_HEX), m_calc.m_strHex);
}

// These two close with the standard button results, while Recall and Clear close with 0.
INSTANTIATE_TEST_SUITE_P(Ways, MemoryDialogCloseTest,
                         ::testing::Values(SCloseCase{"Done", &CHeadlessDialog::Done, IDOK},
                                           SCloseCase{"Escape", &CHeadlessDialog::Escape,
                                                      IDCANCEL}),
                         CaseName<SCloseCase>);

TEST_F(ShellTest, AboutCentresItselfAndRefreshesNothing) {
    Run([&](CHeadlessPlatform& platform) {
        for (const char16_t ch : std::u16string_view(u"1234")) platform.MainForm()->SendChar(ch);
        // The width is changed without the form knowing. A refresh after the About box would cut
        // 0x1234 to 0x34, so the full number below shows that none took place.
        m_calc.m_nBits = 8;
        EXPECT_TRUE(platform.MainFrame()->Command(ID_APP_ABOUT));
    });
    ASSERT_EQ(m_platform.Dialogs().size(), 1u);
    const CHeadlessDialog& about = *m_platform.Dialogs()[0];
    EXPECT_EQ(about.TemplateId(), IDD_ABOUTBOX);
    EXPECT_EQ(about.CenterCount(), 1);
    EXPECT_EQ(about.Result(), IDOK);
    EXPECT_EQ(m_calc.m_nValue, 0x1234u);
}
