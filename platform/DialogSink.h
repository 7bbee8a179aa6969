// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class IDialogWindow;

// What a modal dialog's window reports to its dialog class.
class IDialogSink {
  public:
    virtual ~IDialogSink() = default;

    virtual bool OnInitDialog(IDialogWindow& window) = 0;
    virtual void OnButtonClicked(int nId) = 0;
    virtual void OnOK() = 0;      // Done / OK: EndDialog(IDOK) unless overridden
    virtual void OnCancel() = 0;  // Esc: EndDialog(IDCANCEL)
    virtual void OnHelpInfo() = 0;
};
