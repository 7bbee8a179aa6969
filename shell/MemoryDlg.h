// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Calculator.h"
#include "platform/DialogSink.h"

class IDialogWindow;
class IPlatform;

// The tape as a list: recall one entry as the current number, erase one, or clear all.
// A line's position in the list is always the index of its tape entry.
class CMemoryDlg final : public IDialogSink {
  public:
    CMemoryDlg(CCalculator& calc, IPlatform& platform);

    int DoModal();

    bool OnInitDialog(IDialogWindow& window) override;
    void OnButtonClicked(int nId) override;
    void OnOK() override;
    void OnCancel() override;
    void OnHelpInfo() override;

  private:
    void OnRecall();
    void OnErase();
    void OnClear();

    CCalculator& m_calc;
    IPlatform& m_platform;
    IDialogWindow* m_pWindow = nullptr;
};
