// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FormSink.h"
#include "platform/FormWindow.h"

class CHeadlessFrame;
class CHeadlessPlatform;

// One child control of the form as a record.
struct SHeadlessControl {
    int nId = 0;
    EControlKind eKind = EControlKind::Label;
    std::string_view strCreatedCaption;  // as the template created it: the resource table's
    std::string strText;
    bool bEnabled = true;
    std::optional<std::string> strFontFace;  // set by SetControlFont
    int nFontPointSize10 = 0;
    int nFontChanges = 0;
    int nSelStart = -1;  // edits: selection in 16-bit units; -1: none
    int nSelEnd = -1;
    int nCaretScrolls = 0;
    // Combo box items: the pick list's texts, which live as long as the program. Copies of
    // them were most of what building the form cost hexsmith-cli at start.
    std::vector<std::string_view> items;
    int nComboSel = -1;
    bool bVisible = true;  // a hidden control sends no notifications
    EControlMark eMark = EControlMark::None;
    std::string strMarkDescription;
};

// The calculator form as in-memory control records. The driver side (Click, Focus, ...)
// delivers notifications the way the real controls do: a disabled control sends none.
class CHeadlessForm final : public IFormWindow {
  public:
    CHeadlessForm(CHeadlessPlatform& platform, CHeadlessFrame& frame, IFormSink& sink,
                  const SDialogTemplate& tmpl);

    // IFormWindow
    bool HasControl(int nId) const override;
    void SetControlText(int nId, std::string_view strText) override;
    void SetControlTexts(std::span<const SControlText> texts) override;
    std::string GetControlText(int nId) const override;
    void EnableControl(int nId, bool bEnable) override;
    void EnableControls(std::span<const SControlState> states) override;
    bool IsControlEnabled(int nId) const override;
    void SetControlFont(int nId, const SFontSpec& font) override;
    void SetControlMarks(std::span<const SControlMark> marks) override;
    bool ShowPanel(const SDialogTemplate& tmpl, bool bShow) override;
    void SetEditSelection(int nId, int nStart, int nEnd) override;
    void ScrollEditCaret(int nId) override;
    void CopyEditSelection(int nId) override;
    int GetComboSelection(int nId) const override;
    void FocusMainWindow() override;
    void ShowErrorBox(std::string_view strText, std::string_view strCaption) override;
    // At once, unless pastes are held: then the driver replays them with ContinuePaste.
    void ReplayPaste(IFormSink& sink) override;

    // Driver side. Each returns true when the notification reached the form.
    bool Click(int nId);                                         // push buttons
    bool Focus(int nId);                                         // edits: "got focus"
    bool SelectComboItem(int nIndex, int nId = IDC_ASCII_LIST);  // -1..count-1
    bool DropDown(int nId = IDC_ASCII_LIST);
    // A character message to the form; false when the form left it to default processing,
    // which does nothing here.
    bool SendChar(char16_t ch);
    // Several characters at once, replayed by the form as one paste of typed keys.
    void SendChars(std::u16string text);
    void Paint();
    SCtlColor Colors(int nId);
    // Holds a paste after it has started, so that the driver can play the event loop's slices.
    void HoldPastes(bool bHold) { m_bHoldPastes = bHold; }
    // One slice of a held paste; false once it is over.
    bool ContinuePaste(std::size_t nMaxChars);
    bool PasteProgress();  // the slice driver's progress notification; false without a paste

    const SHeadlessControl* Control(int nId) const;  // null for an unknown id
    const std::vector<SHeadlessControl>& Controls() const { return m_controls; }
    int TemplateId() const { return m_nTemplateId; }
    // The panel below the form: 0 until it was first shown, then its template.
    int PanelTemplateId() const { return m_nPanelTemplateId; }
    bool IsPanelShown() const { return m_bPanelShown; }
    int PanelBuilds() const { return m_nPanelBuilds; }
    int PaintCount() const { return m_nPaints; }
    bool IsDestroyed() const { return m_bDestroyed; }
    void Destroy();  // the frame's closing; the records stay readable

    // While set, building a panel fails.
    void SetPanelFails(bool bFails) { m_bPanelFails = bFails; }

  private:
    void AddControls(const SDialogTemplate& tmpl, bool bVisible);
    void IndexControls();
    SHeadlessControl* Find(int nId);
    // The control, when it is of that kind and can send a notification now; null otherwise.
    SHeadlessControl* Notifying(int nId, EControlKind eKind);

    CHeadlessPlatform& m_platform;
    CHeadlessFrame& m_frame;
    IFormSink& m_sink;
    int m_nTemplateId;
    std::vector<SHeadlessControl> m_controls;
    int m_nFirstId = 0;  // m_controlIndex[nId - m_nFirstId]: the record, or null
    std::vector<SHeadlessControl*> m_controlIndex;
    int m_nPaints = 0;
    bool m_bDestroyed = false;
    int m_nPanelTemplateId = 0;
    std::size_t m_nFirstPanelControl = 0;  // the panel's records follow the form's
    bool m_bPanelShown = false;
    bool m_bPanelFails = false;
    int m_nPanelBuilds = 0;
    bool m_bHoldPastes = false;
    bool m_bPasteHeld = false;
};
