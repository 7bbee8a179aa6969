// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogSink.h"
#include "platform/DialogWindow.h"
#include "res/Resources.h"

class CHeadlessPlatform;

// A modal dialog as records: its list boxes with their lines and selection, whether it is
// open, its result, whether it centred itself.
class CHeadlessDialog final : public IDialogWindow {
  public:
    CHeadlessDialog(CHeadlessPlatform& platform, IDialogSink& sink, const SDialogTemplate& tmpl);

    // IDialogWindow
    void ListAddString(int nId, std::string_view strText) override;
    void ListDeleteString(int nId, int nIndex) override;
    void ListResetContent(int nId) override;
    int ListGetCurSel(int nId) const override;
    int ListGetCount(int nId) const override;
    void ListSetCurSel(int nId, int nIndex) override { static_cast<void>(SelectLine(nId, nIndex)); }
    void SetControlText(int nId, std::string_view strText) override;
    std::string GetControlText(int nId) const override;
    void EnableControl(int nId, bool bEnable) override;
    void CenterWindow() override { ++m_nCenterings; }
    void EndDialog(int nResult) override;
    void ShowErrorBox(std::string_view strText, std::string_view strCaption) override;

    // Driver side; nothing reaches the sink once the dialog has ended.
    // Selects line nIndex of a list box (-1: none); false when there is no such line.
    bool SelectLine(int nId, int nIndex);
    // Types a text into an edit of the template, whole; false when there is none.
    bool TypeText(int nId, std::string_view strText);
    bool IsControlEnabled(int nId) const;
    // A push button of the template, or IDOK / IDCANCEL; false when there is none.
    bool Click(int nId);
    void Done();    // the Done (OK) button in the caption
    void Escape();  // Esc: the Cancel handling
    void HelpRequest();

    // Records.
    int TemplateId() const { return m_nTemplateId; }
    bool IsOpen() const { return m_bOpen; }
    int Result() const { return m_nResult; }
    int CenterCount() const { return m_nCenterings; }
    const std::vector<std::string>& Lines(int nId) const;

  private:
    struct SList {
        std::vector<std::string> lines;
        int nSel = -1;
    };
    SList* FindList(int nId);
    const SList* FindList(int nId) const;

    CHeadlessPlatform& m_platform;
    IDialogSink& m_sink;
    const SDialogTemplate& m_tmpl;
    int m_nTemplateId;
    std::map<int, SList> m_lists;
    std::map<int, std::string> m_texts;  // of the edits and labels that have an id
    std::map<int, bool> m_disabled;
    bool m_bOpen = true;
    int m_nResult = 0;
    int m_nCenterings = 0;
};
