// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include <cstdint>
#include <string_view>

#include "HelpLauncher.h"
#include "MemoryDlg.h"
#include "SettingsStore.h"
#include "platform/CmdUI.h"
#include "platform/FrameWindow.h"
#include "platform/Platform.h"
#include "res/Resources.h"
#include "ui/HexsmithView.h"

namespace {

constexpr std::string_view STATUS_GREETING = "Hexsmith - Hex, Decimal & Binary Calculator";
constexpr std::array<int, 3> TOOLTIP_STRINGS{IDS_VIEW_TOOLTIP, IDS_EDIT_TOOLTIP, IDS_TOOLS_TOOLTIP};

enum class EViewAction { ToggleBit7, ToggleSigned, SetRadix, SetWidth };

struct SViewCommand {
    int nId;
    EViewAction eAction;
    std::uint64_t nValue;  // the radix or the width
};

struct SWidthItem {
    int nId;
    std::uint32_t nBits;
};

constexpr std::array<SWidthItem, 4> WIDTH_ITEMS{{
    {ID_VIEW_64BIT, 64},
    {ID_VIEW_32BIT, 32},
    {ID_VIEW_16BIT, 16},
    {ID_VIEW_8BIT, 8},
}};

constexpr auto VIEW_COMMANDS = [] {
    std::array<SViewCommand, 2 + RADIX_RESOURCES.size() + WIDTH_ITEMS.size()> commands{};
    std::size_t i = 0;
    commands[i++] = {ID_VIEW_BIT7, EViewAction::ToggleBit7, 0};
    commands[i++] = {ID_VIEW_SIGNED, EViewAction::ToggleSigned, 0};
    for (const SRadixResource& radix : RADIX_RESOURCES)
        commands[i++] = {radix.nViewId, EViewAction::SetRadix, radix.nRadix};
    for (const SWidthItem& width : WIDTH_ITEMS)
        commands[i++] = {width.nId, EViewAction::SetWidth, width.nBits};
    return commands;
}();

// The two radio groups of the View menu.
constexpr auto RADIX_GROUP = [] {
    std::array<int, RADIX_RESOURCES.size()> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = RADIX_RESOURCES[i].nViewId;
    return ids;
}();
constexpr auto WIDTH_GROUP = [] {
    std::array<int, WIDTH_ITEMS.size()> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = WIDTH_ITEMS[i].nId;
    return ids;
}();

const SViewCommand* FindViewCommand(int nId) {
    for (const SViewCommand& command : VIEW_COMMANDS)
        if (command.nId == nId) return &command;
    return nullptr;
}

}  // namespace

CMainFrame::CMainFrame(CCalculator& calc, IPlatform& platform, CSettingsStore& settings)
    : m_calc(calc), m_platform(platform), m_settings(settings) {}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    m_pWindow = m_platform.CreateFrameWindow(*this);
    return m_pWindow != nullptr;
}

int CMainFrame::OnCreate(IFrameWindow& window) {
    m_pWindow = &window;

    // The base frame: the form as the client, the accelerators under the frame's number.
    m_pView = std::make_unique<CHexsmithView>(m_calc, m_platform);
    m_pView->SetMemoryCommand([this] { RunMemoryDialog(); });
    if (!m_pView->Create(window)) return -1;
    static_cast<void>(window.LoadAccelerators(FindAcceleratorTable(IDR_MAINFRAME)));

    for (std::size_t i = 0; i < TOOLTIP_STRINGS.size(); ++i)
        m_apszToolTips[i] = std::string(LoadResString(TOOLTIP_STRINGS[i]));

    const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME);
    if (pMenu == nullptr) return -1;
    if (!window.CreateMenuBar(*pMenu, {m_apszToolTips[0], m_apszToolTips[1], m_apszToolTips[2]}))
        return -1;

    // Without a status line the frame goes on; hints then have no effect.
    static_cast<void>(window.CreateStatusLine(ID_INDICATOR_HINT, LoadResString(ID_INDICATOR_HINT)));
    window.SetPaneText(0, STATUS_GREETING);

    m_settings.Load(m_calc);
    // Built now only when the last run ended with it shown; otherwise at its first showing.
    if (m_settings.LoadBitPanel() && !m_pView->ShowBitPanel(true)) m_settings.SetBitPanel(false);
    return 0;
}

void CMainFrame::OnDestroyed() {
    m_pWindow = nullptr;
}

void CMainFrame::RunMemoryDialog() {
    CMemoryDlg dlg(m_calc, m_platform);
    static_cast<void>(dlg.DoModal());
}

bool CMainFrame::OnCommand(int nId) {
    if (m_pView && m_pView->OnCommand(nId)) return true;

    if (const SViewCommand* pCommand = FindViewCommand(nId)) {
        switch (pCommand->eAction) {
            case EViewAction::ToggleBit7:
                m_calc.m_bAsciiBit7 = !m_calc.m_bAsciiBit7;
                break;
            case EViewAction::ToggleSigned:
                m_calc.m_bSigned = !m_calc.m_bSigned;
                break;
            case EViewAction::SetRadix:
                m_calc.m_nRadix = pCommand->nValue;
                break;
            case EViewAction::SetWidth:
                m_calc.m_nBits = static_cast<std::uint32_t>(pCommand->nValue);
                break;
        }
        return true;
    }
    if (nId == ID_VIEW_BITPANEL) {
        if (m_pView && m_pView->ShowBitPanel(!m_pView->IsBitPanelShown()))
            m_settings.SetBitPanel(m_pView->IsBitPanelShown());
        return true;
    }
    if (nId == ID_HELP_CONTENTS) {
        StartHelp(m_platform, HELP_ANCHOR_CONTENTS);
        return true;
    }
    for (ICommandTarget* pTarget : m_route)
        if (pTarget != nullptr && pTarget->OnCommand(nId)) return true;
    return false;
}

bool CMainFrame::OnUpdateCommandUI(ICmdUI& cmdUI) {
    if (m_pView && m_pView->OnUpdateCommandUI(cmdUI)) return true;
    if (cmdUI.GetId() == ID_VIEW_BITPANEL) {
        cmdUI.SetCheck(m_pView && m_pView->IsBitPanelShown());
        return true;
    }
    const SViewCommand* pCommand = FindViewCommand(cmdUI.GetId());
    if (pCommand == nullptr) return false;
    switch (pCommand->eAction) {
        case EViewAction::ToggleBit7:
            cmdUI.SetCheck(m_calc.m_bAsciiBit7);
            break;
        case EViewAction::ToggleSigned:
            cmdUI.SetCheck(m_calc.m_bSigned);
            break;
        case EViewAction::SetRadix:
            // A group whose value matches no item keeps the marks it had.
            if (m_pWindow != nullptr && m_calc.m_nRadix == pCommand->nValue)
                m_pWindow->CheckMenuRadioItem(RADIX_GROUP, pCommand->nId);
            break;
        case EViewAction::SetWidth:
            if (m_pWindow != nullptr && m_calc.m_nBits == pCommand->nValue)
                m_pWindow->CheckMenuRadioItem(WIDTH_GROUP, pCommand->nId);
            break;
    }
    return true;
}

void CMainFrame::OnChar(char16_t /*ch*/) {
    // The key is spent on moving the focus to the form; default processing does nothing.
    if (m_pWindow != nullptr) m_pWindow->SetFocusToSelf();
}

void CMainFrame::OnHelpInfo() {
    StartHelp(m_platform, HELP_ANCHOR_CONTENTS);
    // Default processing sends the generic Help command, which nothing answers.
    static_cast<void>(OnCommand(ID_HELP));
}
