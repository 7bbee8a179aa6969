// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A modal dialog's window, with its list box operations.
class IDialogWindow {
  public:
    virtual ~IDialogWindow() = default;

    virtual void ListAddString(int nId, std::string_view strText) = 0;
    virtual void ListDeleteString(int nId, int nIndex) = 0;
    virtual void ListResetContent(int nId) = 0;
    virtual int ListGetCurSel(int nId) const = 0;  // -1 when nothing is selected
    virtual int ListGetCount(int nId) const = 0;
    virtual void ListSetCurSel(int nId, int nIndex) = 0;  // -1: none
    // Edits and labels; a control the dialog does not have is left alone and reads as "".
    virtual void SetControlText(int nId, std::string_view strText) = 0;
    virtual std::string GetControlText(int nId) const = 0;
    virtual void EnableControl(int nId, bool bEnable) = 0;
    virtual void CenterWindow() = 0;
    virtual void EndDialog(int nResult) = 0;
    // Modal error box owned by the dialog.
    virtual void ShowErrorBox(std::string_view strText, std::string_view strCaption) = 0;
};
