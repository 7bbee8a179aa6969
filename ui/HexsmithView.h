// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "BitPanel.h"
#include "PasteReplay.h"
#include "engine/Calculator.h"
#include "platform/CmdUI.h"
#include "platform/CommandMap.h"
#include "platform/FormSink.h"
#include "platform/FormWindow.h"
#include "platform/FrameWindow.h"
#include "platform/Platform.h"

struct SCommand;

// The calculator form: every control, key, paste and pick-list event ends here, runs its
// engine operation and refreshes the whole form.
class CHexsmithView final : public IFormSink {
  public:
    CHexsmithView(CCalculator& calc, IPlatform& platform);

    CHexsmithView(const CHexsmithView&) = delete;
    CHexsmithView& operator=(const CHexsmithView&) = delete;

    bool Create(IFrameWindow& frame);  // template 101 as the frame's client; false on failure
    IFormWindow* GetFormWindow() const { return m_pForm; }

    bool OnCommand(int nId);                // the Edit menu and Memory; false if not ours
    bool OnUpdateCommandUI(ICmdUI& cmdUI);  // the Edit menu's enable rules; false if not ours
    void SetMemoryCommand(std::function<void()> fnRunMemoryDialog);
    // Runs the Enter Float dialog; true when its OK set the number.
    void SetEnterFloatCommand(std::function<bool()> fnRunEnterFloatDialog);

    // The bit panel below the form, built when first shown; false when it cannot be.
    bool ShowBitPanel(bool bShow);
    bool IsBitPanelShown() const { return m_bitPanel.IsShown(); }

    void ShowHint(std::string_view strText);  // pane 0 of the frame's status line
    void UpdateDisplay();
    bool PasteChar(char16_t ch);  // true when the character was used
    bool IsPasting() const { return m_replay.IsActive(); }

    // IFormSink
    void OnCreated(IFormWindow& window) override;
    void OnDestroyed() override;
    void OnPaint() override;
    void OnButtonClicked(int nId) override;
    void OnEditSetFocus(int nId) override;
    void OnComboSelChange(int nId) override;
    void OnComboDropDown(int nId) override;
    bool OnChar(char16_t ch) override;
    bool OnKey(EFormKey eKey) override;
    SCtlColor OnCtlColor(int nId, EControlKind eKind) override;
    std::string_view HintOf(int nId) override;
    void OnTypedText(std::u16string text) override;
    bool OnPasteSlice(std::size_t nMaxChars) override;
    void OnPasteProgress() override;

  private:
    static std::span<const SCommandEntry<CHexsmithView>> CommandMap();
    void OnEditCopy(std::uint64_t nArg);
    void OnEditPaste(std::uint64_t nArg);
    void OnEditCopyLiteral(std::uint64_t nArg);
    void OnToolsMemory(std::uint64_t nArg);
    void OnEditEnterFloat(std::uint64_t nArg);
    void OnUpdateEditEnterFloat(ICmdUI& cmdUI, std::uint64_t nArg);
    void OnUpdateEditCopy(ICmdUI& cmdUI, std::uint64_t nArg);  // Copy and Copy as Literal
    void OnUpdateEditPaste(ICmdUI& cmdUI, std::uint64_t nArg);

    void RunCommand(const SCommand& command);
    bool EnterChar(char16_t ch);
    void Copy();
    void CopyLiteral();
    void CopyText(std::string_view strText);  // plain ASCII, onto the clipboard
    void ShowDivideByZero();
    void AnnounceValue();

    CCalculator& m_calc;
    IPlatform& m_platform;
    IFrameWindow* m_pFrame = nullptr;
    IFormWindow* m_pForm = nullptr;
    std::function<void()> m_fnRunMemoryDialog;
    std::function<bool()> m_fnRunEnterFloatDialog;
    const SFontSpec m_fontPickList{"Courier New", 80};
    std::array<int, 16> m_anDigitIds{};  // digit button of each digit value, from the table
    CBitPanel m_bitPanel;
    bool m_bDisplaysForced = false;       // a refresh repaired the radix: displays stay off
    bool m_bPanelDisplaysForced = false;  // and the panel's display has been turned off too
    CPasteReplay m_replay;
    std::string m_strHintRoom;     // a formatted hint, while the status line takes it
    std::string m_strToolTipRoom;  // a formatted hint, while a tool tip takes it
    // What the number's spoken text was made from, and that text, as last announced.
    struct SSpokenFrom {
        std::uint64_t nValue;
        std::uint64_t nRadix;
        std::uint32_t nBits;
        bool bSigned;
        bool bAsciiBit7;
        bool operator==(const SSpokenFrom&) const = default;
    };
    std::optional<SSpokenFrom> m_spokenFrom;
    std::string m_strSpoken;
};
