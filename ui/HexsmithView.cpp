// SPDX-License-Identifier: GPL-3.0-or-later
#include "HexsmithView.h"

#include <string>
#include <utility>

#include "CommandTable.h"
#include "KeyMap.h"
#include "SpokenValue.h"
#include "engine/FloatFormat.h"
#include "engine/Radix.h"
#include "engine/Width.h"
#include "platform/Clipboard.h"
#include "res/Resources.h"

namespace {

constexpr COLORREF RGB_DIGIT = RGB(0, 0, 255);
constexpr COLORREF RGB_CORRECTION = RGB(255, 0, 0);
constexpr COLORREF RGB_CURRENT_DISPLAY_BK = RGB(255, 255, 255);
constexpr COLORREF RGB_SET_BIT_TEXT = RGB(255, 255, 255);
constexpr std::uint64_t ASCII_RADIX = 256;
constexpr char16_t FIRST_NON_ASCII = 128;
constexpr char16_t ESCAPE = 0x1B;

// A radix the refresh repairs keeps the hexadecimal display enabled.
constexpr std::uint64_t HEX_RADIX = 16;

}  // namespace

CHexsmithView::CHexsmithView(CCalculator& calc, IPlatform& platform)
    : m_calc(calc),
      m_platform(platform),
      m_replay(platform, [this](char16_t ch) { static_cast<void>(EnterChar(ch)); }) {
    for (std::size_t nDigit = 0; nDigit < m_anDigitIds.size(); ++nDigit)
        m_anDigitIds[nDigit] = DigitButtonId(nDigit);
}

bool CHexsmithView::Create(IFrameWindow& frame) {
    m_pFrame = &frame;
    m_replay.SetFrame(&frame);
    const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_HEXSMITH_FORM);
    if (pTemplate == nullptr) return false;
    IFormWindow* pWindow = frame.CreateForm(*this, *pTemplate);
    if (pWindow == nullptr) return false;
    m_pForm = pWindow;
    return true;
}

void CHexsmithView::SetMemoryCommand(std::function<void()> fnRunMemoryDialog) {
    m_fnRunMemoryDialog = std::move(fnRunMemoryDialog);
}

void CHexsmithView::SetEnterFloatCommand(std::function<bool()> fnRunEnterFloatDialog) {
    m_fnRunEnterFloatDialog = std::move(fnRunEnterFloatDialog);
}

void CHexsmithView::OnCreated(IFormWindow& window) {
    m_pForm = &window;
}

void CHexsmithView::OnDestroyed() {
    // Closing the window stops a paste; the settings keep what the replayed part made.
    if (m_replay.IsActive()) m_replay.Stop();
    m_pForm = nullptr;
}

void CHexsmithView::ShowHint(std::string_view strText) {
    m_replay.ShowHint(strText);
}

void CHexsmithView::UpdateDisplay() {
    const DisplayState state = m_calc.RenderDisplay();
    if (m_pForm == nullptr) return;
    IFormWindow& form = *m_pForm;
    const bool bPanel = m_bitPanel.IsShown();
    // A display of the panel is written only while the panel shows, so the form of a hidden
    // panel does what it did before the panel had displays.
    for (std::size_t i = 0; i < RADICES.size(); ++i)
        if (bPanel || !RADIX_RESOURCES[i].bInPanel)
            form.SetControlText(RADIX_RESOURCES[i].nDisplayId, m_calc.*RADICES[i].pstrText);
    m_bDisplaysForced = m_bDisplaysForced || state.bRadixForced;
    if (state.bRadixForced || (bPanel && m_bDisplaysForced && !m_bPanelDisplaysForced)) {
        // Nothing enables the others again for the rest of the run, the panel's included
        // when it is first shown later. They go first, so the focus never passes to one of
        // them on its way.
        for (const SRadixResource& radix : RADIX_RESOURCES)
            if (radix.nRadix != HEX_RADIX && (bPanel || !radix.bInPanel))
                form.EnableControl(radix.nDisplayId, false);
        form.EnableControl(FindRadixResource(HEX_RADIX)->nDisplayId, true);
        m_bPanelDisplaysForced = bPanel;
    }
    std::array<IFormWindow::SControlState, 17> states;
    states[0] = {IDC_ASCII_LIST, state.bPickListEnabled};
    for (std::size_t nDigit = 0; nDigit < state.bDigitEnabled.size(); ++nDigit)
        states[nDigit + 1] = {m_anDigitIds[nDigit], state.bDigitEnabled[nDigit]};
    form.EnableControls(states);
    form.SetControlText(IDC_BTN_SHR,
                        LoadResString(state.bShiftArithmetic ? IDS_BTN_ASR : IDS_BTN_LSR));
    if (bPanel) m_bitPanel.Refresh(form, m_calc);
    if (!m_replay.IsActive()) AnnounceValue();
    form.FocusMainWindow();
}

void CHexsmithView::AnnounceValue() {
    // A screen reader hears the number after each press or key that changed it, and not at
    // the first refresh, which only shows the window.
    const SSpokenFrom from{m_calc.m_nValue, m_calc.m_nRadix, m_calc.m_nBits, m_calc.m_bSigned,
                           m_calc.m_bAsciiBit7};
    if (m_spokenFrom == from) return;
    const bool bFirst = !m_spokenFrom.has_value();
    m_spokenFrom = from;
    std::string strSpoken = SpokenValue(m_calc);
    if (strSpoken == m_strSpoken) return;
    m_strSpoken = std::move(strSpoken);
    if (!bFirst && m_pFrame != nullptr) m_pFrame->Announce(m_strSpoken);
}

bool CHexsmithView::ShowBitPanel(bool bShow) {
    return m_pForm != nullptr && m_bitPanel.Show(*m_pForm, bShow);
}

void CHexsmithView::OnPaint() {
    if (m_pForm != nullptr) m_pForm->SetControlFont(IDC_ASCII_LIST, m_fontPickList);
    UpdateDisplay();
}

void CHexsmithView::ShowDivideByZero() {
    if (!m_replay.MayShowErrorBox()) return;
    // The line shows the operation's hint behind the box, as it does for a key.
    m_replay.FlushSliceHint();
    if (m_pForm != nullptr)
        m_pForm->ShowErrorBox(LoadResString(IDS_DIVIDE_BY_ZERO),
                              LoadResString(IDS_DIVIDE_BY_ZERO_CAPTION));
}

void CHexsmithView::RunCommand(const SCommand& command) {
    using K = ECommandKind;
    if (command.eKind == K::Digit || command.eKind == K::BitCell) {
        // A disabled digit leaves no trace: no hint, no digit, no refresh. Nor does a cell
        // at or above the width.
        if (m_pForm == nullptr || !m_pForm->IsControlEnabled(command.nId)) return;
    }
    // Nor does any control of a hidden panel.
    if (!m_bitPanel.IsShown() && IsPanelControl(command.nId)) return;
    if (command.eKind == K::Display) m_calc.m_nRadix = command.nArg;
    if (command.nHint != 0) ShowHint(CommandHint(command, m_calc.m_bSigned, m_strHintRoom));

    switch (command.eKind) {
        case K::Digit:
            m_calc.EnterDigit(command.nArg);
            break;
        case K::BinaryOp:
            if (m_calc.EnterOperation(static_cast<std::uint32_t>(command.nArg))) ShowDivideByZero();
            break;
        case K::Equals:
            if (m_calc.Evaluate()) ShowDivideByZero();
            break;
        case K::UnaryOpEvaluate:
            if (m_calc.m_nPendingOp != OP_NONE && m_calc.Evaluate()) ShowDivideByZero();
            m_calc.ApplyUnaryOp(command.eUnaryOp);
            break;
        case K::UnaryOp:
            m_calc.ApplyUnaryOp(command.eUnaryOp);
            break;
        case K::Clear:
            m_calc.ClearCalculation();
            break;
        case K::Erase:
            m_calc.EraseNumber();
            break;
        case K::Back:
            m_calc.Backspace();
            break;
        case K::Display:
            break;
        case K::BitCell:
            // Like a recall from the tape: only the value changes.
            static_cast<void>(m_calc.ToggleBit(static_cast<std::uint32_t>(command.nArg)));
            break;
        case K::PickList:
            return;  // not reached through here; no refresh
    }
    UpdateDisplay();
}

void CHexsmithView::OnButtonClicked(int nId) {
    const SCommand* pCommand = FindCommand(nId);
    if (pCommand != nullptr && pCommand->IsButton()) RunCommand(*pCommand);
}

void CHexsmithView::OnEditSetFocus(int nId) {
    const SCommand* pCommand = FindCommand(nId);
    if (pCommand != nullptr && pCommand->eKind == ECommandKind::Display) RunCommand(*pCommand);
}

void CHexsmithView::OnComboSelChange(int nId) {
    if (nId != IDC_ASCII_LIST || m_pForm == nullptr) return;
    const int nIndex = m_pForm->GetComboSelection(nId);
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= PICK_LIST_ITEM_COUNT) return;
    std::uint64_t nCode = static_cast<std::uint64_t>(nIndex);
    if (m_calc.m_bAsciiBit7) nCode += 128;
    // The code goes in as two hexadecimal digits, whatever the entry radix.
    const std::uint64_t nSavedRadix = m_calc.m_nRadix;
    m_calc.m_nRadix = 16;
    m_calc.EnterDigit(nCode >> 4);
    m_calc.EnterDigit(nCode & 0xF);
    m_calc.m_nRadix = nSavedRadix;
    UpdateDisplay();
}

void CHexsmithView::OnComboDropDown(int nId) {
    const SCommand* pCommand = FindCommand(nId);
    if (pCommand != nullptr && pCommand->eKind == ECommandKind::PickList)
        ShowHint(LoadResString(pCommand->nHint));
}

bool CHexsmithView::EnterChar(char16_t ch) {
    if (m_calc.m_nRadix == ASCII_RADIX) {
        if (ch >= FIRST_NON_ASCII) return false;
        m_calc.EnterDigit(m_calc.m_bAsciiBit7 ? ch + 128u : ch);
        UpdateDisplay();
        return true;
    }
    const int nId = KeyToCommand(ch);
    if (nId == 0) return false;
    if (const SCommand* pCommand = FindCommand(nId)) RunCommand(*pCommand);
    return true;
}

bool CHexsmithView::OnChar(char16_t ch) {
    // Escape stops a paste (the replayed part stays); otherwise it is a character as any.
    if (ch == ESCAPE && m_replay.StopByKey()) {
        AnnounceValue();
        return true;
    }
    return EnterChar(ch);
}

bool CHexsmithView::OnKey(EFormKey eKey) {
    // Escape stops a paste before it is Clear.
    if (eKey == EFormKey::Escape && m_replay.StopByKey()) {
        AnnounceValue();
        return true;
    }
    const SDesktopKey key = DesktopKey(eKey);
    // In ASCII radix the key is the character it types, like any other.
    if (m_calc.m_nRadix == ASCII_RADIX) return EnterChar(key.ch);
    const SCommand* pCommand = FindCommand(key.nCommand);
    if (pCommand == nullptr) return false;
    RunCommand(*pCommand);
    return true;
}

bool CHexsmithView::PasteChar(char16_t ch) {
    return EnterChar(ch);
}

std::string_view CHexsmithView::HintOf(int nId) {
    const SCommand* pCommand = FindCommand(nId);
    return pCommand == nullptr ? std::string_view{}
                               : CommandHint(*pCommand, m_calc.m_bSigned, m_strToolTipRoom);
}

SCtlColor CHexsmithView::OnCtlColor(int nId, EControlKind /*eKind*/) {
    SCtlColor color;
    const SCommand* pCommand = FindCommand(nId);
    if (pCommand == nullptr) return color;
    switch (pCommand->eKind) {
        case ECommandKind::Digit:
            color.bSetTextColor = true;
            color.rgbText = RGB_DIGIT;
            color.bTransparent = true;
            break;
        case ECommandKind::Clear:
        case ECommandKind::Erase:
        case ECommandKind::Back:
            color.bSetTextColor = true;
            color.rgbText = RGB_CORRECTION;
            color.bTransparent = true;
            break;
        case ECommandKind::BitCell: {
            // A set bit is filled in the digits' blue; a cell outside the width stays plain.
            const auto nBit = static_cast<std::uint32_t>(pCommand->nArg);
            if (nBit < hexsmith::width::Effective(m_calc.m_nBits) &&
                ((m_calc.m_nValue >> nBit) & 1U) != 0) {
                color.bSetTextColor = true;
                color.rgbText = RGB_SET_BIT_TEXT;
                color.bSetTextBkColor = true;
                color.rgbTextBk = RGB_DIGIT;
            }
            break;
        }
        case ECommandKind::Display:
            // The display of the entry radix stands out with a white text background.
            if (pCommand->nArg == m_calc.m_nRadix) {
                color.bSetTextBkColor = true;
                color.rgbTextBk = RGB_CURRENT_DISPLAY_BK;
            }
            break;
        default:
            break;
    }
    return color;
}

void CHexsmithView::Copy() {
    const SRadixResource* pRadix = FindRadixResource(m_calc.m_nRadix);
    if (pRadix == nullptr || m_pForm == nullptr) return;
    if (pRadix->bInPanel && !m_bitPanel.IsShown()) {
        // The display is in the hidden panel: its text as the engine renders it.
        CopyText(m_calc.*FindRadix(m_calc.m_nRadix)->pstrText);
        return;
    }
    const int nId = pRadix->nDisplayId;
    IFormWindow& form = *m_pForm;
    form.SetEditSelection(nId, 0, -1);
    form.ScrollEditCaret(nId);
    form.CopyEditSelection(nId);
    form.SetEditSelection(nId, -1, 0);
    form.ScrollEditCaret(nId);
}

void CHexsmithView::CopyLiteral() {
    // The number as the displays show it: after a refresh, so reduced to the width.
    CopyText(m_calc.LiteralText());
}

void CHexsmithView::CopyText(std::string_view strText) {
    IClipboard& clipboard = m_platform.Clipboard();
    if (!clipboard.Open()) return;
    // The texts are plain ASCII: one 16-bit unit a character.
    std::u16string text(strText.begin(), strText.end());
    static_cast<void>(clipboard.SetUnicodeText(text));
    clipboard.Close();
}

void CHexsmithView::OnTypedText(std::u16string text) {
    m_replay.StartFromText(std::move(text), m_pForm, *this);
}

bool CHexsmithView::OnPasteSlice(std::size_t nMaxChars) {
    if (m_replay.Slice(nMaxChars)) return true;
    AnnounceValue();  // a paste is heard once, at its end
    return false;
}

void CHexsmithView::OnPasteProgress() {
    m_replay.ShowProgress();
}

std::span<const SCommandEntry<CHexsmithView>> CHexsmithView::CommandMap() {
    using C = CHexsmithView;
    static constexpr std::array<SCommandEntry<C>, 5> ENTRIES{{
        {ID_EDIT_COPY, &C::OnEditCopy, &C::OnUpdateEditCopy},
        {ID_EDIT_PASTE, &C::OnEditPaste, &C::OnUpdateEditPaste},
        {ID_EDIT_COPY_LITERAL, &C::OnEditCopyLiteral, &C::OnUpdateEditCopy},
        {ID_TOOLS_MEMORY, &C::OnToolsMemory, nullptr},
        {ID_EDIT_ENTER_FLOAT, &C::OnEditEnterFloat, &C::OnUpdateEditEnterFloat},
    }};
    return ENTRIES;
}

bool CHexsmithView::OnCommand(int nId) {
    return DispatchCommand(*this, CommandMap(), nId);
}

bool CHexsmithView::OnUpdateCommandUI(ICmdUI& cmdUI) {
    return DispatchUpdate(*this, CommandMap(), cmdUI);
}

void CHexsmithView::OnEditCopy(std::uint64_t /*nArg*/) {
    Copy();
}

void CHexsmithView::OnEditPaste(std::uint64_t /*nArg*/) {
    m_replay.StartFromClipboard(m_pForm, *this);
}

void CHexsmithView::OnEditCopyLiteral(std::uint64_t /*nArg*/) {
    CopyLiteral();
}

void CHexsmithView::OnToolsMemory(std::uint64_t /*nArg*/) {
    if (m_fnRunMemoryDialog) m_fnRunMemoryDialog();
    UpdateDisplay();
}

void CHexsmithView::OnEditEnterFloat(std::uint64_t /*nArg*/) {
    // Like a recall: only the number changes, and only when OK set it.
    if (hexsmith::floats::FormatsOfWidth(m_calc.m_nBits).empty() || !m_fnRunEnterFloatDialog)
        return;
    if (!m_fnRunEnterFloatDialog()) return;
    ShowHint(LoadResString(IDS_HINT_ENTER_FLOAT));
    UpdateDisplay();
}

void CHexsmithView::OnUpdateEditEnterFloat(ICmdUI& cmdUI, std::uint64_t /*nArg*/) {
    cmdUI.Enable(!hexsmith::floats::FormatsOfWidth(m_calc.m_nBits).empty());
}

void CHexsmithView::OnUpdateEditCopy(ICmdUI& cmdUI, std::uint64_t /*nArg*/) {
    cmdUI.Enable(true);
}

void CHexsmithView::OnUpdateEditPaste(ICmdUI& cmdUI, std::uint64_t /*nArg*/) {
    IClipboard& clipboard = m_platform.Clipboard();
    bool bAvailable = false;
    if (m_replay.IsActive()) {
        // A second paste waits until the first has ended or been stopped.
    } else if (clipboard.Open()) {
        bAvailable = clipboard.IsUnicodeTextAvailable();
        clipboard.Close();
    }
    cmdUI.Enable(bAvailable);
}
