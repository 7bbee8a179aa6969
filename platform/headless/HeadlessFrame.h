// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessForm.h"
#include "platform/FrameSink.h"
#include "platform/FrameWindow.h"

class CHeadlessPlatform;

enum class EFocus { None, Frame, Form, Control };
enum class EMenuMark { None, Check, Radio };

struct SHeadlessMenuItem {
    int nId;                   // 0: separator
    std::string_view strText;  // the resource table's, which never changes
    bool bEnabled = true;
    EMenuMark eMark = EMenuMark::None;
};

struct SHeadlessPopup {
    std::string_view strName;  // the resource table's
    std::string strToolTip;
    std::vector<SHeadlessMenuItem> items;
};

// Steps of the frame's creation that a test can make fail.
struct SFrameFailures {
    bool bCreateForm = false;
    bool bCreateMenuBar = false;
    bool bLoadAccelerators = false;
    bool bCreateStatusLine = false;
};

// The main frame as records: menu bar with marks and enable states, accelerators, the
// status pane, the title, the focus, and the form. After Close the records stay readable and
// the driver side does nothing more.
class CHeadlessFrame final : public IFrameWindow {
  public:
    CHeadlessFrame(CHeadlessPlatform& platform, IFrameSink& sink, const SFrameFailures& failures);
    ~CHeadlessFrame() override;

    // IFrameWindow
    IFormWindow* CreateForm(IFormSink& sink, const SDialogTemplate& tmpl) override;
    bool CreateMenuBar(const SMenuResource& menu,
                       const std::array<std::string_view, 3>& toolTips) override;
    bool LoadAccelerators(std::span<const SAccelerator> table) override;
    bool CreateStatusLine(int nPaneId, std::string_view strWidthText) override;
    void SetPaneText(int nPane, std::string_view strText) override;
    std::string GetPaneText(int nPane) const override {
        return nPane == 0 ? m_strPaneText : std::string();
    }
    void SetTitle(std::string_view strTitle) override { m_strTitle = std::string(strTitle); }
    void Announce(std::string_view strText) override { m_announced.emplace_back(strText); }
    void CheckMenuItem(int nId, bool bCheck) override;
    void CheckMenuRadioItem(std::span<const int> group, int nChecked) override;
    void EnableMenuItem(int nId, bool bEnable) override;
    bool BringForward(std::string_view /*strToken*/) override { return false; }  // never shown
    void SetFocusToSelf() override;
    void Close() override;
    void SaveEmptyDocument() override { ++m_nSaveRequests; }

    // Driver side.
    // The menu is about to open: every item's update rule runs through the sink.
    bool OpenMenu(std::size_t nPopup);
    // A command as the menu bar or an accelerator sends it; false when nothing answered.
    bool Command(int nId);
    // A pick from the menu as a user makes it: the popup opens (update rules), an enabled
    // item sends its command, and the closing menu uncovers the form, which repaints.
    // False when the id is no item of the menu bar or the item is disabled.
    bool ChooseMenuItem(int nId);
    // Ctrl + key, or Ctrl + Shift + key; false when the loaded table has no such key
    // (nothing is sent then).
    bool PressAccelerator(char chKey, bool bShift = false);
    void SendCharToFrame(char16_t ch);
    // A typed character goes wherever the focus is: the frame, the form, or a read-only
    // display (which ignores it).
    void TypeChar(char16_t ch);
    void HelpRequest();
    void SetFocus(EFocus eFocus, int nControlId = 0);

    // Records.
    CHeadlessForm* Form() const { return m_pForm.get(); }
    bool HasMenuBar() const { return m_bMenuBar; }
    const std::vector<SHeadlessPopup>& Popups() const { return m_popups; }
    const SHeadlessMenuItem* MenuItem(int nId) const;  // null when no item has the id
    EMenuMark Mark(int nId) const;
    bool IsMenuItemEnabled(int nId) const;
    std::span<const SAccelerator> Accelerators() const { return m_accelerators; }
    bool HasStatusLine() const { return m_bStatusLine; }
    int StatusPaneId() const { return m_nPaneId; }
    const std::string& StatusWidthText() const { return m_strWidthText; }
    const std::string& PaneText() const { return m_strPaneText; }
    int PaneTextChanges() const { return m_nPaneTextChanges; }
    const std::vector<std::string>& Announced() const { return m_announced; }
    const std::string& Title() const { return m_strTitle; }
    EFocus Focus() const { return m_eFocus; }
    int FocusControl() const { return m_nFocusControl; }
    int SaveRequests() const { return m_nSaveRequests; }
    bool IsClosed() const { return m_bClosed; }

  private:
    SHeadlessMenuItem* FindItem(int nId);

    CHeadlessPlatform& m_platform;
    IFrameSink& m_sink;
    SFrameFailures m_failures;
    std::unique_ptr<CHeadlessForm> m_pForm;
    bool m_bMenuBar = false;
    std::vector<SHeadlessPopup> m_popups;
    std::vector<SAccelerator> m_accelerators;
    bool m_bStatusLine = false;
    int m_nPaneId = 0;
    std::string m_strWidthText;
    std::string m_strPaneText;
    int m_nPaneTextChanges = 0;
    std::vector<std::string> m_announced;  // for a screen reader, in order
    std::string m_strTitle;
    EFocus m_eFocus = EFocus::None;
    int m_nFocusControl = 0;
    int m_nSaveRequests = 0;
    bool m_bClosed = false;
};
