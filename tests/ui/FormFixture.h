// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FormOnlyFrame.h"
#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/common/CaseName.h"
#include "ui/HexsmithView.h"

// A form on the in-memory window layer, with its own calculator.
class CFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_platform.CreateFrameWindow(m_frameSink), nullptr);
        ASSERT_NE(m_platform.MainForm(), nullptr);
    }

    CHeadlessFrame& Frame() { return *m_platform.MainFrame(); }
    CHeadlessForm& Form() { return *m_platform.MainForm(); }
    CHeadlessClipboard& Clipboard() { return m_platform.HeadlessClipboard(); }

    // Notifications as the window layer delivers them: a disabled control sends none.
    void Paint() { Form().Paint(); }
    bool Click(int nId) { return Form().Click(nId); }
    bool Focus(int nId) { return Form().Focus(nId); }
    bool Char(char16_t ch) { return Form().SendChar(ch); }
    void Type(std::u16string_view text) {
        for (char16_t ch : text) Char(ch);
    }
    bool Pick(int nIndex) { return Form().SelectComboItem(nIndex); }
    bool DropDown() { return Form().DropDown(); }
    bool Command(int nId) { return Frame().Command(nId); }
    void Paste(std::u16string_view text) {
        Clipboard().SetText(text);
        Command(ID_EDIT_PASTE);
    }

    std::string Text(int nId) { return Form().GetControlText(nId); }
    bool Enabled(int nId) { return Form().IsControlEnabled(nId); }
    const std::string& Hint() { return Frame().PaneText(); }
    const std::vector<SMessageRecord>& Boxes() const { return m_platform.Messages(); }

    // Starts at the given width and radix, painted once as at start-up.
    void Start(std::uint32_t nBits, std::uint64_t nRadix) {
        m_calc.m_nBits = nBits;
        m_calc.m_nRadix = nRadix;
        Paint();
    }
    // Starts like the program and shows the panel as the View command does: the next paint
    // fills it in.
    void StartShown(std::uint32_t nBits, std::uint64_t nRadix) {
        Start(nBits, nRadix);
        ASSERT_TRUE(m_view.ShowBitPanel(true));
        Paint();
    }

    CCalculator m_calc;
    CHeadlessPlatform m_platform;
    CHexsmithView m_view{m_calc, m_platform};
    CFormOnlyFrame m_frameSink{m_view};
};

inline const SMessageRecord DIVIDE_BY_ZERO_BOX{
    EMessageOwner::Form, std::string(LoadResString(IDS_DIVIDE_BY_ZERO_CAPTION)),
    std::string(LoadResString(IDS_DIVIDE_BY_ZERO)), true, 0};
