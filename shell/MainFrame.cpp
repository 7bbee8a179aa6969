// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include <cstdint>
#include <string_view>

#include "EnterFloatDlg.h"
#include "HelpLauncher.h"
#include "MemoryDlg.h"
#include "SettingsStore.h"
#include "platform/CmdUI.h"
#include "platform/FrameWindow.h"
#include "platform/Platform.h"
#include "res/Resources.h"
#include "ui/HexsmithView.h"

namespace {

// Builds the main window's contents and routes its commands. Create asks the platform for the
// window, and OnCreate then sets up the form, accelerators, menu bar and status line before
// loading the settings. Commands and menu updates go to the view first, then to the frame's own
// map, then along m_route. The View handlers write to the shared calculator, and the update
// handlers read it back to set the menu marks. This array's order is the order in which OnCreate
// passes the tool tips to the menu bar.
constexpr std::array<int, 3> TOOLTIP_STRINGS{IDS_VIEW_TOOLTIP, IDS_EDIT_TOOLTIP, IDS_TOOLS_TOOLTIP};

struct SWidthItem {
    int nId;
    std::uint32_t nBits;
};

// CommandMap and WIDTH_GROUP are both built from this table, so a width added here gets its
// command and its place in the radio group together.
constexpr std::array<SWidthItem, 4> WIDTH_ITEMS{{
    {ID_VIEW_64BIT, 64},
    {ID_VIEW_32BIT, 32},
    {ID_VIEW_16BIT, 16},
    {ID_VIEW_8BIT, 8},
}};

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

}  // namespace

CMainFrame::CMainFrame(CCalculator& calc, IPlatform& platform, CSettingsStore& settings)
    : m_calc(calc), m_platform(platform), m_settings(settings) {}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    // OnCreate has already set m_pWindow by the time this returns; the assignment matters on
    // failure, when a null result replaces that pointer.
    m_pWindow = m_platform.CreateFrameWindow(*this);
    return m_pWindow != nullptr;
}

int CMainFrame::OnCreate(IFrameWindow& window) {
    m_pWindow = &window;

    // The base frame: the form as the client, the accelerators under the frame's number.
    m_pView = std::make_unique<CHexsmithView>(m_calc, m_platform);
    // Both callbacks capture this frame, which owns the view and cannot be copied, so the pointer
    // they hold stays right.
    m_pView->SetMemoryCommand([this] { RunMemoryDialog(); });
    m_pView->SetEnterFloatCommand([this] { return CEnterFloatDlg(m_calc, m_platform).DoModal(); });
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
    window.SetPaneText(0, LoadResString(IDS_STATUS_GREETING));

    // Each failing return comes before this line, so a window that could not be built leaves the
    // calculator without loaded settings.
    m_settings.Load(m_calc);
    // Built now only when the last run ended with it shown; otherwise at its first showing.
    if (m_settings.LoadBitPanel() && !m_pView->ShowBitPanel(true)) m_settings.SetBitPanel(false);
    return 0;
}

void CMainFrame::OnDestroyed() {
    // GetWindow returns null from here on, and the handlers that use the window test for it.
    m_pWindow = nullptr;
}

void CMainFrame::RunMemoryDialog() {
    CMemoryDlg dlg(m_calc, m_platform);
    static_cast<void>(dlg.DoModal());
}

std::span<const SCommandEntry<CMainFrame>> CMainFrame::CommandMap() {
    using C = CMainFrame;
    // The 4 counts the entries outside the two tables: bit 7, signed, bit panel and help contents.
    // A further single entry must raise it, or the index runs past the array and the constant does
    // not compile. The last field of a radix or width entry reaches the handler as its argument,
    // which lets one handler serve the whole group.
    static constexpr auto ENTRIES = [] {
        std::array<SCommandEntry<C>, 4 + RADIX_RESOURCES.size() + WIDTH_ITEMS.size()> entries{};
        std::size_t i = 0;
        entries[i++] = {ID_VIEW_BIT7, &C::OnViewBit7, &C::OnUpdateViewBit7};
        entries[i++] = {ID_VIEW_SIGNED, &C::OnViewSigned, &C::OnUpdateViewSigned};
        for (const SRadixResource& radix : RADIX_RESOURCES)
            entries[i++] = {radix.nViewId, &C::OnViewRadix, &C::OnUpdateViewRadix, radix.nRadix};
        for (const SWidthItem& width : WIDTH_ITEMS)
            entries[i++] = {width.nId, &C::OnViewWidth, &C::OnUpdateViewWidth, width.nBits};
        entries[i++] = {ID_VIEW_BITPANEL, &C::OnViewBitPanel, &C::OnUpdateViewBitPanel};
        entries[i++] = {ID_HELP_CONTENTS, &C::OnHelpContents, nullptr};
        return entries;
    }();
    return ENTRIES;
}

// The first target that returns true ends the search, so the view can take a command before the
// frame or the route sees it.
bool CMainFrame::OnCommand(int nId) {
    if (m_pView && m_pView->OnCommand(nId)) return true;
    if (DispatchCommand(*this, CommandMap(), nId)) return true;
    for (ICommandTarget* pTarget : m_route)
        if (pTarget != nullptr && pTarget->OnCommand(nId)) return true;
    return false;
}

bool CMainFrame::OnUpdateCommandUI(ICmdUI& cmdUI) {
    if (m_pView && m_pView->OnUpdateCommandUI(cmdUI)) return true;
    if (DispatchUpdate(*this, CommandMap(), cmdUI)) return true;
    for (ICommandTarget* pTarget : m_route)
        if (pTarget != nullptr && pTarget->OnUpdateCommandUI(cmdUI)) return true;
    return false;
}

void CMainFrame::OnViewBit7(std::uint64_t /*nArg*/) {
    m_calc.m_bAsciiBit7 = !m_calc.m_bAsciiBit7;
}

void CMainFrame::OnViewSigned(std::uint64_t /*nArg*/) {
    m_calc.m_bSigned = !m_calc.m_bSigned;
}

void CMainFrame::OnViewRadix(std::uint64_t nRadix) {
    m_calc.m_nRadix = nRadix;
    // A radix whose display is in the bit panel brings the panel with it.
    const SRadixResource* pRadix = FindRadixResource(nRadix);
    // OnViewBitPanel toggles, so without the IsBitPanelShown test choosing such a radix would hide
    // a panel already on screen.
    if (pRadix != nullptr && pRadix->bInPanel && m_pView && !m_pView->IsBitPanelShown())
        OnViewBitPanel(0);
}

void CMainFrame::OnViewWidth(std::uint64_t nBits) {
    // The cast loses nothing for menu commands, as their argument comes from a 32-bit field of
    // WIDTH_ITEMS.
    m_calc.m_nBits = static_cast<std::uint32_t>(nBits);
}

// The setting changes only when ShowBitPanel succeeds, and it takes the state read back from the
// view.
void CMainFrame::OnViewBitPanel(std::uint64_t /*nArg*/) {
    if (m_pView && m_pView->ShowBitPanel(!m_pView->IsBitPanelShown()))
        m_settings.SetBitPanel(m_pView->IsBitPanelShown());
}

void CMainFrame::OnHelpContents(std::uint64_t /*nArg*/) {
    StartHelp(m_platform, HELP_ANCHOR_CONTENTS);
}

void CMainFrame::OnUpdateViewBit7(ICmdUI& cmdUI, std::uint64_t /*nArg*/) {
    cmdUI.SetCheck(m_calc.m_bAsciiBit7);
}

void CMainFrame::OnUpdateViewSigned(ICmdUI& cmdUI, std::uint64_t /*nArg*/) {
    cmdUI.SetCheck(m_calc.m_bSigned);
}

void CMainFrame::OnUpdateViewRadix(ICmdUI& cmdUI, std::uint64_t nRadix) {
    // A group whose value matches no item keeps the marks it had.
    if (m_pWindow != nullptr && m_calc.m_nRadix == nRadix)
        m_pWindow->CheckMenuRadioItem(RADIX_GROUP, cmdUI.GetId());
}

void CMainFrame::OnUpdateViewWidth(ICmdUI& cmdUI, std::uint64_t nBits) {
    // Only the item that matches the current width marks the group: at 16 bits, the updates for
    // 64, 32 and 8 do nothing, and the one for ID_VIEW_16BIT moves the mark to itself.
    if (m_pWindow != nullptr && m_calc.m_nBits == nBits)
        m_pWindow->CheckMenuRadioItem(WIDTH_GROUP, cmdUI.GetId());
}

void CMainFrame::OnUpdateViewBitPanel(ICmdUI& cmdUI, std::uint64_t /*nArg*/) {
    // Without a view the item is shown unchecked.
    cmdUI.SetCheck(m_pView && m_pView->IsBitPanelShown());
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
