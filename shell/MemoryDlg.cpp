// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryDlg.h"

#include <string_view>

#include "HelpLauncher.h"
#include "platform/DialogWindow.h"
#include "platform/Platform.h"
#include "res/Resources.h"

namespace {

// Shows the calculator's tape in a modal list and lets the user recall, erase or clear entries.
// OnInitDialog copies the tape into the list row by row, and later a row number is used directly
// as a tape index, so both must stay in step. Recall and Clear end the dialog with this result,
// while Erase leaves it open.
constexpr int RESULT_CLOSED_BY_ACTION = 0;

}  // namespace

CMemoryDlg::CMemoryDlg(CCalculator& calc, IPlatform& platform)
    : m_calc(calc), m_platform(platform) {}

int CMemoryDlg::DoModal() {
    const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_MEMORY);
    // Without a template no dialog runs, and -1 is returned.
    if (pTemplate == nullptr) return -1;
    const int nResult = m_platform.RunModalDialog(*this, *pTemplate);
    m_pWindow = nullptr;
    return nResult;
}

bool CMemoryDlg::OnInitDialog(IDialogWindow& window) {
    m_pWindow = &window;
    for (const std::string& strEntry : m_calc.m_tape)
        window.ListAddString(IDC_MEMORY_LIST, strEntry);
    return true;
}

void CMemoryDlg::OnButtonClicked(int nId) {
    // OnRecall, OnErase and OnClear use the window without a test of their own and rely on this
    // one.
    if (m_pWindow == nullptr) return;
    if (nId == IDC_MEMORY_RECALL)
        OnRecall();
    else if (nId == IDC_MEMORY_ERASE)
        OnErase();
    else if (nId == IDC_MEMORY_CLEAR)
        OnClear();
}

void CMemoryDlg::OnRecall() {
    const int nSel = m_pWindow->ListGetCurSel(IDC_MEMORY_LIST);
    if (nSel < 0) {
        m_pWindow->ShowErrorBox(LoadResString(IDS_RECALL_NO_SELECTION),
                                LoadResString(IDS_NO_SELECTION_CAPTION));
        return;
    }
    m_calc.RecallTapeEntry(static_cast<std::size_t>(nSel));
    m_pWindow->EndDialog(RESULT_CLOSED_BY_ACTION);
}

void CMemoryDlg::OnErase() {
    const int nSel = m_pWindow->ListGetCurSel(IDC_MEMORY_LIST);
    if (nSel < 0) {
        m_pWindow->ShowErrorBox(LoadResString(IDS_ERASE_NO_SELECTION),
                                LoadResString(IDS_NO_SELECTION_CAPTION));
        return;
    }
    // The same index is removed from the list and the tape; dropping only one would make later
    // rows name the wrong entries.
    m_pWindow->ListDeleteString(IDC_MEMORY_LIST, nSel);
    m_calc.RemoveTapeEntry(nSel);
}

void CMemoryDlg::OnClear() {
    m_pWindow->ListResetContent(IDC_MEMORY_LIST);
    m_calc.ClearTape();
    m_pWindow->EndDialog(RESULT_CLOSED_BY_ACTION);
}

void CMemoryDlg::OnOK() {
    if (m_pWindow != nullptr) m_pWindow->EndDialog(IDOK);
}

void CMemoryDlg::OnCancel() {
    if (m_pWindow != nullptr) m_pWindow->EndDialog(IDCANCEL);
}

void CMemoryDlg::OnHelpInfo() {
    StartHelp(m_platform, HELP_ANCHOR_MEMORY);
}
