// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DialogSink.h"

class IDialogWindow;
class IPlatform;

// Name, purpose and version of the program, centred over the main window.
class CAboutDlg final : public IDialogSink {
  public:
    explicit CAboutDlg(IPlatform& platform);

    int DoModal();

    bool OnInitDialog(IDialogWindow& window) override;
    void OnButtonClicked(int /*nId*/) override {}
    void OnOK() override;
    void OnCancel() override;
    void OnHelpInfo() override;

  private:
    IPlatform& m_platform;
    IDialogWindow* m_pWindow = nullptr;
};
