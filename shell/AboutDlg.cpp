// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDlg.h"

#include "HelpLauncher.h"
#include "platform/DialogWindow.h"
#include "platform/Platform.h"
#include "res/Resources.h"

// Runs the About box as a modal dialog. DoModal hands this object to the platform as the sink,
// OnInitDialog keeps the window, and OnOK and OnCancel end the dialog through it.
CAboutDlg::CAboutDlg(IPlatform& platform) : m_platform(platform) {}

int CAboutDlg::DoModal() {
    const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_ABOUTBOX);
    if (pTemplate == nullptr) return -1;
    const int nResult = m_platform.RunModalDialog(*this, *pTemplate);
    // Cleared after the modal run, so a later OnOK or OnCancel does nothing.
    m_pWindow = nullptr;
    return nResult;
}

bool CAboutDlg::OnInitDialog(IDialogWindow& window) {
    m_pWindow = &window;
    window.CenterWindow();
    return true;
}

void CAboutDlg::OnOK() {
    if (m_pWindow != nullptr) m_pWindow->EndDialog(IDOK);
}

void CAboutDlg::OnCancel() {
    if (m_pWindow != nullptr) m_pWindow->EndDialog(IDCANCEL);
}

void CAboutDlg::OnHelpInfo() {
    StartHelp(m_platform, HELP_ANCHOR_ABOUT);
}
