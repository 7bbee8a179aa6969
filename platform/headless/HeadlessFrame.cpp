// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessFrame.h"

#include <algorithm>
#include <cctype>

#include "HeadlessPlatform.h"
#include "platform/CmdUI.h"

namespace {

// The update object of one menu item while its menu is about to open.
class CHeadlessCmdUI final : public ICmdUI {
  public:
    // Holds the menu record by reference, so a handler's Enable or SetCheck changes the menu at
    // once. OpenMenu makes one for each item and drops it after the update call.
    explicit CHeadlessCmdUI(SHeadlessMenuItem& item) : m_item(item) {}
    int GetId() const override { return m_item.nId; }
    void Enable(bool bEnable) override { m_item.bEnabled = bEnable; }
    void SetCheck(bool bCheck) override {
        // Unchecking removes a radio mark too, since an item has a single mark.
        m_item.eMark = bCheck ? EMenuMark::Check : EMenuMark::None;
    }

  private:
    SHeadlessMenuItem& m_item;
};

}  // namespace

// Builds nothing yet: form, menu bar, accelerators and status line come from separate calls, and
// m_failures can make each of them fail.
CHeadlessFrame::CHeadlessFrame(CHeadlessPlatform& platform, IFrameSink& sink,
                               const SFrameFailures& failures)
    : m_platform(platform), m_sink(sink), m_failures(failures) {}

CHeadlessFrame::~CHeadlessFrame() = default;

IFormWindow* CHeadlessFrame::CreateForm(IFormSink& sink, const SDialogTemplate& tmpl) {
    // A frame has one form; a second request gets null and leaves the first in place.
    if (m_failures.bCreateForm || m_pForm) return nullptr;
    m_pForm = std::make_unique<CHeadlessForm>(m_platform, *this, sink, tmpl);
    // m_pForm is already set here, so a handler that asks for the focus during OnCreated finds the
    // form and not just the bare frame.
    sink.OnCreated(*m_pForm);
    return m_pForm.get();
}

bool CHeadlessFrame::CreateMenuBar(const SMenuResource& menu,
                                   const std::array<std::string_view, 3>& toolTips) {
    if (m_failures.bCreateMenuBar || m_bMenuBar) return false;
    m_popups.clear();
    m_popups.reserve(menu.popups.size());
    std::size_t nIndex = 0;
    for (const SMenuPopup& popup : menu.popups) {
        SHeadlessPopup record;
        record.strName = LoadResString(popup.nName);
        // Tool tips belong to popups by position; a popup past the third keeps an empty one.
        if (nIndex < toolTips.size()) record.strToolTip = std::string(toolTips[nIndex]);
        record.items.reserve(popup.items.size());
        for (const SMenuItem& item : popup.items)
            record.items.push_back({item.nId, LoadResString(item.nText), true, EMenuMark::None});
        m_popups.push_back(std::move(record));
        ++nIndex;
    }
    // From now on a further CreateMenuBar fails, so the item records stay where they are while
    // handlers hold references to them.
    m_bMenuBar = true;
    return true;
}

bool CHeadlessFrame::LoadAccelerators(std::span<const SAccelerator> table) {
    // An empty table counts as a failure, and the table loaded before stays in force.
    if (m_failures.bLoadAccelerators || table.empty()) return false;
    m_accelerators.assign(table.begin(), table.end());
    return true;
}

bool CHeadlessFrame::CreateStatusLine(int nPaneId, std::string_view strWidthText) {
    if (m_failures.bCreateStatusLine) return false;
    m_bStatusLine = true;
    m_nPaneId = nPaneId;
    m_strWidthText = std::string(strWidthText);
    return true;
}

void CHeadlessFrame::SetPaneText(int nPane, std::string_view strText) {
    // Without a status line, or for a pane that does not exist, a hint has no effect.
    if (!m_bStatusLine || nPane != 0) return;
    m_strPaneText.assign(strText);
    // Counts each accepted call, even when the text is the same as before.
    ++m_nPaneTextChanges;
}

SHeadlessMenuItem* CHeadlessFrame::FindItem(int nId) {
    // Items with id 0 carry no command and may occur several times, so that id finds none of them.
    if (nId == 0) return nullptr;
    for (SHeadlessPopup& popup : m_popups)
        for (SHeadlessMenuItem& item : popup.items)
            if (item.nId == nId) return &item;
    return nullptr;
}

const SHeadlessMenuItem* CHeadlessFrame::MenuItem(int nId) const {
    return const_cast<CHeadlessFrame*>(this)->FindItem(nId);
}

EMenuMark CHeadlessFrame::Mark(int nId) const {
    const SHeadlessMenuItem* p = MenuItem(nId);
    return p == nullptr ? EMenuMark::None : p->eMark;
}

bool CHeadlessFrame::IsMenuItemEnabled(int nId) const {
    const SHeadlessMenuItem* p = MenuItem(nId);
    return p != nullptr && p->bEnabled;
}

void CHeadlessFrame::CheckMenuItem(int nId, bool bCheck) {
    if (SHeadlessMenuItem* p = FindItem(nId))
        p->eMark = bCheck ? EMenuMark::Check : EMenuMark::None;
}

// Moves the radio mark within a group: with group 1, 2, 3 and nChecked 2, item 2 gets the mark and
// items 1 and 3 lose theirs, while items outside the group keep what they have. An nChecked that
// is missing from the group or the menu changes nothing, so the old mark is not lost.
void CHeadlessFrame::CheckMenuRadioItem(std::span<const int> group, int nChecked) {
    if (std::ranges::find(group, nChecked) == group.end() || FindItem(nChecked) == nullptr) return;
    for (SHeadlessPopup& popup : m_popups)
        for (SHeadlessMenuItem& item : popup.items)
            if (std::ranges::find(group, item.nId) != group.end())
                item.eMark = item.nId == nChecked ? EMenuMark::Radio : EMenuMark::None;
}

void CHeadlessFrame::EnableMenuItem(int nId, bool bEnable) {
    if (SHeadlessMenuItem* p = FindItem(nId)) p->bEnabled = bEnable;
}

void CHeadlessFrame::SetFocusToSelf() {
    if (m_bClosed) return;
    // The frame hands the focus on to its view.
    m_eFocus = m_pForm && !m_pForm->IsDestroyed() ? EFocus::Form : EFocus::Frame;
    m_nFocusControl = 0;
}

void CHeadlessFrame::SetFocus(EFocus eFocus, int nControlId) {
    m_eFocus = eFocus;
    // The control id has a meaning only while a control has the focus; otherwise it is reset to 0.
    m_nFocusControl = eFocus == EFocus::Control ? nControlId : 0;
}

// The closed flag comes first, so a handler that calls Close again returns at once. The form is
// told before the frame's own sink, and its object is kept so that its records can still be read.
void CHeadlessFrame::Close() {
    if (m_bClosed) return;
    m_bClosed = true;
    m_eFocus = EFocus::None;
    m_nFocusControl = 0;
    if (m_pForm) m_pForm->Destroy();
    m_sink.OnDestroyed();
}

// Asks the sink to update each item with an id, as happens just before a menu opens, so marks and
// enabled states are current afterwards.
bool CHeadlessFrame::OpenMenu(std::size_t nPopup) {
    if (m_bClosed || nPopup >= m_popups.size()) return false;
    for (std::size_t i = 0; i < m_popups[nPopup].items.size(); ++i) {
        SHeadlessMenuItem& item = m_popups[nPopup].items[i];
        if (item.nId == 0) continue;
        CHeadlessCmdUI cmdUI(item);
        m_sink.OnUpdateCommandUI(cmdUI);
        // An update handler may close the frame; the remaining items are then skipped, but the
        // menu did open, so the result is still true.
        if (m_bClosed) return true;
    }
    return true;
}

// Goes straight to the sink without looking at the menu, so a disabled item does not stop it;
// ChooseMenuItem makes that check.
bool CHeadlessFrame::Command(int nId) {
    if (m_bClosed) return false;
    return m_sink.OnCommand(nId);
}

bool CHeadlessFrame::ChooseMenuItem(int nId) {
    if (m_bClosed) return false;
    for (std::size_t nPopup = 0; nPopup < m_popups.size(); ++nPopup) {
        for (const SHeadlessMenuItem& item : m_popups[nPopup].items) {
            if (item.nId != nId || nId == 0) continue;
            // The update has to come before the enabled check, which would otherwise judge by the
            // state left from the last opening.
            OpenMenu(nPopup);
            if (!IsMenuItemEnabled(nId)) return false;
            Command(nId);
            // The command may have closed the frame, hence the second look at m_bClosed. The true
            // below means that the item was chosen, whatever the sink answered.
            if (!m_bClosed && m_pForm) m_pForm->Paint();
            return true;
        }
    }
    return false;
}

bool CHeadlessFrame::PressAccelerator(char chKey, bool bShift) {
    if (m_bClosed) return false;
    // Matching is by upper-case key, so 'a' and 'A' are the same and only bShift tells Shift. The
    // cast to unsigned char is needed because toupper is undefined for negative values other than
    // EOF.
    const char chUpper = static_cast<char>(std::toupper(static_cast<unsigned char>(chKey)));
    for (const SAccelerator& accel : m_accelerators) {
        if (accel.chKey == chUpper && accel.bShift == bShift) {
            m_sink.OnCommand(accel.nCommand);
            // The first matching entry ends the search; the key counts as used even when the sink
            // returns false.
            return true;
        }
    }
    return false;
}

// Reaches the frame's sink wherever the focus is, unlike TypeChar.
void CHeadlessFrame::SendCharToFrame(char16_t ch) {
    if (!m_bClosed) m_sink.OnChar(ch);
}

// Routes a typed character by focus: to the frame's sink or to the form. With a control focused,
// or nothing, it is dropped, and the driver fills an edit by other calls.
void CHeadlessFrame::TypeChar(char16_t ch) {
    if (m_bClosed) return;
    switch (m_eFocus) {
        case EFocus::Frame:
            m_sink.OnChar(ch);
            break;
        case EFocus::Form:
            if (m_pForm) m_pForm->SendChar(ch);
            break;
        case EFocus::Control:
        case EFocus::None:
            break;
    }
}

void CHeadlessFrame::HelpRequest() {
    if (!m_bClosed) m_sink.OnHelpInfo();
}
