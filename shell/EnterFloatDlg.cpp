// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnterFloatDlg.h"

#include <string>

#include "HelpLauncher.h"
#include "platform/DialogWindow.h"
#include "platform/Platform.h"
#include "res/Resources.h"

// Turns typed text into the bits of a floating-point number in one of the formats of the
// calculator's current width. DoModal collects the formats, OnInitDialog lists them, and OnOK
// encodes the text, then either stores the bits and ends the dialog or shows ErrorText's message
// and leaves it open. Row i of the list stands for m_formats[i], so the two must keep the same
// order.
CEnterFloatDlg::CEnterFloatDlg(CCalculator& calc, IPlatform& platform)
    : m_calc(calc), m_platform(platform) {}

bool CEnterFloatDlg::DoModal() {
    m_formats = hexsmith::floats::FormatsOfWidth(m_calc.m_nBits);
    const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_ENTER_FLOAT);
    if (pTemplate == nullptr || m_formats.empty()) return false;
    // Cleared for each run, so a cancelled run does not return the success of an earlier one on
    // the same object.
    m_bSet = false;
    static_cast<void>(m_platform.RunModalDialog(*this, *pTemplate));
    // OnOK and OnCancel test this pointer, so they do nothing once the dialog has ended.
    m_pWindow = nullptr;
    return m_bSet;
}

bool CEnterFloatDlg::OnInitDialog(IDialogWindow& window) {
    m_pWindow = &window;
    for (const SFloatFormatDecl& format : m_formats)
        window.ListAddString(IDC_FLOAT_FORMAT, format.strName);
    window.ListSetCurSel(IDC_FLOAT_FORMAT, 0);
    // A width with one format has nothing to choose.
    window.EnableControl(IDC_FLOAT_FORMAT, m_formats.size() > 1);
    return true;
}

void CEnterFloatDlg::OnButtonClicked(int nId) {
    if (nId == IDOK) OnOK();
}

std::string CEnterFloatDlg::ErrorText(const SFloatParse& result, std::string_view strText) {
    // nPosition counts from 0 and the message from 1: an error at index 0 is reported as place 1.
    const std::string strWhere = std::to_string(result.nPosition + 1);
    // The position may lie at the end of the text, where there is no character to read; a space
    // stands in.
    const char ch = result.nPosition < strText.size() ? strText[result.nPosition] : ' ';
    switch (result.eError) {
        case FLOAT_ERROR_NONE:
            return {};
        case FLOAT_ERROR_EMPTY:
            return std::string(LoadResString(IDS_FLOAT_ERROR_EMPTY));
        case FLOAT_ERROR_NO_DIGITS:
            return std::string(LoadResString(IDS_FLOAT_ERROR_NO_DIGITS));
        case FLOAT_ERROR_NO_EXPONENT:
            return FormatResString(IDS_FLOAT_ERROR_NO_EXPONENT,
                                   {strWhere, std::string_view(&ch, 1)});
        case FLOAT_ERROR_UNEXPECTED: {
            // A character of its own only when it is one: a byte of a longer UTF-8 sequence
            // or a control code is named by its place alone.
            if (ch > 0x20 && ch < 0x7F)
                return FormatResString(IDS_FLOAT_ERROR_UNEXPECTED,
                                       {strWhere, std::string_view(&ch, 1)});
            return FormatResString(IDS_FLOAT_ERROR_UNEXPECTED_CODE, {strWhere});
        }
    }
    return {};
}

void CEnterFloatDlg::OnOK() {
    if (m_pWindow == nullptr) return;
    const int nSel = m_pWindow->ListGetCurSel(IDC_FLOAT_FORMAT);
    // A negative or out-of-range selection falls back to the first format, which exists because
    // DoModal refuses an empty list.
    const std::size_t nFormat = nSel > 0 && static_cast<std::size_t>(nSel) < m_formats.size()
                                    ? static_cast<std::size_t>(nSel)
                                    : 0;
    const std::string strText = m_pWindow->GetControlText(IDC_FLOAT_TEXT);
    const SFloatParse result = hexsmith::floats::Encode(m_formats[nFormat].eFormat, strText);
    if (result.eError != FLOAT_ERROR_NONE) {
        m_pWindow->SetControlText(IDC_FLOAT_ERROR, ErrorText(result, strText));
        return;
    }
    m_calc.m_nValue = result.nBits;
    m_bSet = true;
    m_pWindow->EndDialog(IDOK);
}

void CEnterFloatDlg::OnCancel() {
    if (m_pWindow != nullptr) m_pWindow->EndDialog(IDCANCEL);
}

void CEnterFloatDlg::OnHelpInfo() {
    StartHelp(m_platform, HELP_ANCHOR_FLOAT);
}
