// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "res/Resources.h"
#include "ui/CommandTable.h"
#include "ui/HexsmithView.h"

namespace {

// A form window that writes down every call, so that the order of a refresh or a copy shows.
class CRecordingForm final : public IFormWindow {
  public:
    // The queries give fixed answers and are not logged, so the list holds only what the view does
    // to the form. Answering true lets the view treat every control as present.
    bool HasControl(int) const override { return true; }
    void SetControlText(int nId, std::string_view strText) override {
        Log("text " + std::to_string(nId) + " " + std::string(strText));
    }
    std::string GetControlText(int) const override { return {}; }
    void EnableControl(int nId, bool bEnable) override { Log(EnableEntry(nId, bEnable)); }
    bool IsControlEnabled(int) const override { return true; }
    // One entry for the whole call, with a plus or minus after each id. A refresh that enabled the
    // same controls one by one would leave "enable" entries instead and fail the comparison.
    void EnableControls(std::span<const SControlState> states) override {
        std::string strEntry = "batch";
        for (const SControlState& state : states)
            strEntry += " " + std::to_string(state.nId) + (state.bEnabled ? "+" : "-");
        Log(strEntry);
    }
    void SetControlFont(int nId, const SFontSpec& font) override {
        Log("font " + std::to_string(nId) + " " + std::string(font.strFace) + " " +
            std::to_string(font.nPointSize10));
    }
    bool ShowPanel(const SDialogTemplate& tmpl, bool bShow) override {
        Log("panel " + std::to_string(tmpl.nId) + (bShow ? "+" : "-"));
        return true;
    }
    void SetEditSelection(int nId, int nStart, int nEnd) override {
        Log("select " + std::to_string(nId) + " " + std::to_string(nStart) + " " +
            std::to_string(nEnd));
    }
    void ScrollEditCaret(int nId) override { Log("scroll " + std::to_string(nId)); }
    void CopyEditSelection(int nId) override { Log("copy " + std::to_string(nId)); }
    int GetComboSelection(int) const override { return -1; }
    void FocusMainWindow() override { Log("focus"); }
    void ShowErrorBox(std::string_view strText, std::string_view) override {
        Log("box " + std::string(strText));
    }

    // Grows in the order of the calls until a test clears it, which it must do to look at a second
    // refresh alone.
    std::vector<std::string> calls;

  private:
    static std::string EnableEntry(int nId, bool bEnable) {
        return "enable " + std::to_string(nId) + (bEnable ? "+" : "-");
    }
    void Log(std::string strEntry) { calls.push_back(std::move(strEntry)); }
};

class CSequenceTest : public ::testing::Test {
  protected:
    // Hands the recording form straight to the view, without a frame window. Nothing is painted,
    // so each test starts with whatever its first call writes.
    void SetUp() override { m_view.OnCreated(m_form); }

    // The enable batch a refresh hands over for these digit flags ("1" enabled) and list.
    static std::string Batch(std::string_view strDigits, bool bPickList) {
        // The pick list comes first in the batch, then the digit buttons from 0 to F. The flags
        // must be 16 characters long, as each is read by its index: "1111111111000000" enables 0
        // to 9 and disables A to F.
        std::string strEntry = "batch " + std::to_string(IDC_ASCII_LIST) + (bPickList ? "+" : "-");
        for (std::size_t nDigit = 0; nDigit < 16; ++nDigit) {
            strEntry += " " + std::to_string(DigitButtonId(nDigit)) +
                        (strDigits[nDigit] == '1' ? "+" : "-");
        }
        return strEntry;
    }

    CCalculator m_calc;
    CHeadlessPlatform m_platform;
    // Built from the calculator and the platform, so it has to stand after both. It sees what a
    // test writes to m_calc later on.
    CHexsmithView m_view{m_calc, m_platform};
    CRecordingForm m_form;
};

TEST_F(CSequenceTest, RefreshWritesTextsThenEnableStatesThenCaptionThenFocus) {
    m_calc.m_nBits = 8;
    m_calc.m_nRadix = 10;
    // Wider than the 8 bits set above, so the displays must cut it: 0x141 leaves 0x41, which is 65
    // in decimal, 0100 0001 in binary and the letter A.
    m_calc.m_nValue = 0x141;
    m_calc.m_bSigned = true;
    m_view.UpdateDisplay();
    // The displays in the order of the radix table.
    const std::vector<std::string> expected{
        "text 1000 0100 0001",
        "text 1004 65",
        "text 1005 0x 41",
        "text 1006 A",
        Batch("1111111111000000", false),
        "text 1029 ASR",
        "focus",
    };
    // Compares the whole list, so an extra, missing or moved call fails as well as a wrong text.
    EXPECT_EQ(m_form.calls, expected);
}

TEST_F(CSequenceTest, ForcedRadixDisablesThreeDisplaysBeforeTheDigitRow) {
    m_calc.m_nBits = 8;
    // A radix without a display of its own. The first refresh then turns off the binary, decimal
    // and ASCII displays and keeps the hex one, id 1005, enabled.
    m_calc.m_nRadix = 3;
    m_view.UpdateDisplay();
    const std::vector<std::string> expected{
        "text 1000 0000 0000", "text 1004 0",  "text 1005 0x 00",
        "text 1006 .",         "enable 1000-", "enable 1004-",
        "enable 1006-",        "enable 1005+", Batch("1111111111111111", true),
        "text 1029 LSR",       "focus",
    };
    EXPECT_EQ(m_form.calls, expected);

    // Only the second refresh counts from here: four texts, the batch, the caption and the focus
    // make 7 calls. The batch is therefore at index 4, and this time no digit button is enabled.
    m_form.calls.clear();
    m_view.UpdateDisplay();
    ASSERT_EQ(m_form.calls.size(), 7u) << "the displays are left alone from now on";
    EXPECT_EQ(m_form.calls[4], Batch("0000000000000000", true));
}

// Checks the two ends of the list only, so a change to the middle of a refresh does not touch this
// test.
TEST_F(CSequenceTest, PaintGivesTheListItsFontBeforeTheRefresh) {
    m_calc.m_nBits = 8;
    m_view.OnPaint();
    // Stops the test here if the list is too short, since front, back and index 1 below need the
    // entries to exist.
    ASSERT_GE(m_form.calls.size(), 2u);
    EXPECT_EQ(m_form.calls.front(), "font 1007 Courier New 80");
    EXPECT_EQ(m_form.calls[1], "text 1000 0000 0000");
    EXPECT_EQ(m_form.calls.back(), "focus");
}

class CopySequenceTest : public CSequenceTest,
                         public ::testing::WithParamInterface<std::uint64_t> {};

// In an edit control 0 to -1 selects the whole text and a start of -1 removes the selection. The
// copy needs the selection, which is taken away afterwards so that the display looks as before.
TEST_P(CopySequenceTest, SelectsScrollsCopiesDeselectsScrolls) {
    m_calc.m_nRadix = GetParam();
    const std::string strId = std::to_string(DisplayIdForRadix(GetParam()));
    ASSERT_TRUE(m_view.OnCommand(ID_EDIT_COPY));
    const std::vector<std::string> expected{
        "select " + strId + " 0 -1", "scroll " + strId, "copy " + strId,
        "select " + strId + " -1 0", "scroll " + strId,
    };
    EXPECT_EQ(m_form.calls, expected) << "no hint, no refresh";
}

// The four radices with a display on the form itself. Octal belongs to the panel, and its copy is
// tested with the panel's rows.
INSTANTIATE_TEST_SUITE_P(EachRadix, CopySequenceTest, ::testing::Values(2u, 10u, 16u, 256u));

}  // namespace
