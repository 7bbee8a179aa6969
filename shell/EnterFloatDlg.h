// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "engine/Calculator.h"
#include "engine/FloatFormat.h"
#include "platform/DialogSink.h"

class IDialogWindow;
class IPlatform;

// A floating-point number typed in, in one of the width's formats; OK sets the current
// number to its bits, like a recall: nothing else changes. A text that is no number keeps
// the dialog open and says what is wrong with it.
class CEnterFloatDlg final : public IDialogSink {
  public:
    CEnterFloatDlg(CCalculator& calc, IPlatform& platform);

    // True when OK set the number.
    bool DoModal();

    bool OnInitDialog(IDialogWindow& window) override;
    void OnButtonClicked(int nId) override;
    void OnOK() override;
    void OnCancel() override;
    void OnHelpInfo() override;

    // What a text gives in a format, or why it gives nothing, in the dialog's words.
    static std::string ErrorText(const SFloatParse& result, std::string_view strText);

  private:
    CCalculator& m_calc;
    IPlatform& m_platform;
    IDialogWindow* m_pWindow = nullptr;
    std::span<const SFloatFormatDecl> m_formats;
    bool m_bSet = false;
};
