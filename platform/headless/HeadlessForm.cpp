// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessForm.h"

#include <algorithm>
#include <utility>

#include "HeadlessFrame.h"
#include "HeadlessPlatform.h"
#include "Utf16Text.h"

// Plays the calculator form as records in one vector, found by id through a table of pointers into
// it. The form's owner reads and changes the records without any notification; the driver's calls
// check that the form, and where needed the control, can still send, then pass the event to the
// sink. ShowPanel appends a second template's records to the same vector and must rebuild the
// table, as growth can move the records. Destroy ends the notifications but keeps the records.
CHeadlessForm::CHeadlessForm(CHeadlessPlatform& platform, CHeadlessFrame& frame, IFormSink& sink,
                             const SDialogTemplate& tmpl)
    : m_platform(platform), m_frame(frame), m_sink(sink), m_nTemplateId(tmpl.nId) {
    AddControls(tmpl, true);
    IndexControls();
}

// Appends records and leaves m_controlIndex as it was. The reserve can move the existing records
// and leave the table's pointers dangling, so IndexControls has to run before the next lookup.
void CHeadlessForm::AddControls(const SDialogTemplate& tmpl, bool bVisible) {
    m_controls.reserve(m_controls.size() + tmpl.controls.size());
    for (const SControlTemplate& control : tmpl.controls) {
        // Built in place: a record moved in and its husk destroyed cost as much as the rest.
        SHeadlessControl& record = m_controls.emplace_back();
        record.nId = control.nId;
        record.eKind = control.eKind;
        // A view, kept beside the changing strText so that the caption from creation can still be
        // read later.
        record.strCreatedCaption = ControlCaption(control);
        record.strText = record.strCreatedCaption;
        record.bVisible = bVisible;
        // Items go in by ascending code, so an item's index, and with it nComboSel, is the code
        // itself.
        if (control.eKind == EControlKind::ComboBox && control.nId == IDC_ASCII_LIST) {
            record.items.reserve(PICK_LIST_ITEM_COUNT);
            for (std::size_t nCode = 0; nCode < PICK_LIST_ITEM_COUNT; ++nCode)
                record.items.push_back(PickListItem(nCode));
        }
    }
}

// Takes two passes: the first finds the lowest and highest id, the second fills one slot for each
// id between them. Ids 1001, 1005 and 1003 give m_nFirstId 1001 and five slots, with those of 1002
// and 1004 left null.
void CHeadlessForm::IndexControls() {
    // Every refresh looks up some twenty controls by id: index them directly.
    bool bAny = false;
    int nLastId = 0;
    for (const SHeadlessControl& control : m_controls) {
        if (control.nId == IDC_STATIC) continue;
        m_nFirstId = bAny ? std::min(m_nFirstId, control.nId) : control.nId;
        nLastId = bAny ? std::max(nLastId, control.nId) : control.nId;
        bAny = true;
    }
    // The assign also clears slots from an earlier run, which may point to records that have
    // moved. Without any usable id the table is empty and each lookup misses.
    m_controlIndex.assign(bAny ? static_cast<std::size_t>(nLastId - m_nFirstId) + 1 : 0, nullptr);
    // m_controls changes size only before this runs, so the pointers stay valid.
    for (SHeadlessControl& control : m_controls) {
        if (control.nId == IDC_STATIC) continue;
        SHeadlessControl*& pSlot =
            m_controlIndex[static_cast<std::size_t>(control.nId - m_nFirstId)];
        if (pSlot == nullptr) pSlot = &control;  // the first of a duplicate id wins
    }
}

// Builds the panel on the first request to show it; later calls only switch its visibility. Texts
// and states set while it is hidden are kept.
bool CHeadlessForm::ShowPanel(const SDialogTemplate& tmpl, bool bShow) {
    if (m_bDestroyed) return false;
    if (m_nPanelTemplateId == 0) {
        if (!bShow) return true;  // nothing built, nothing to hide
        if (m_bPanelFails) return false;
        // Taken before the append: from this index to the end of the vector the records are the
        // panel's, which the loop below relies on.
        m_nFirstPanelControl = m_controls.size();
        AddControls(tmpl, false);
        IndexControls();
        // Set only after the build, since a nonzero id marks the panel as built. After a failed
        // build it is still 0, and the next call tries again.
        m_nPanelTemplateId = tmpl.nId;
        ++m_nPanelBuilds;
    } else if (tmpl.nId != m_nPanelTemplateId) {
        return false;  // one panel a form
    }
    m_bPanelShown = bShow;
    for (std::size_t i = m_nFirstPanelControl; i < m_controls.size(); ++i)
        m_controls[i].bVisible = bShow;
    return true;
}

SHeadlessControl* CHeadlessForm::Find(int nId) {
    // The subtraction is done in 64 bits so it cannot overflow an int. An id below the first gives
    // a negative number that turns into a huge unsigned one, so the single comparison below
    // rejects both ends: with first id 1001, id 1000 gives -1 and misses.
    const auto nSlot = static_cast<std::size_t>(static_cast<std::int64_t>(nId) - m_nFirstId);
    return nSlot < m_controlIndex.size() ? m_controlIndex[nSlot] : nullptr;
}

const SHeadlessControl* CHeadlessForm::Control(int nId) const {
    // The cast lets both variants share one lookup; Find changes nothing, and the caller gets a
    // pointer to const.
    return const_cast<CHeadlessForm*>(this)->Find(nId);
}

bool CHeadlessForm::HasControl(int nId) const {
    return Control(nId) != nullptr;
}

// strText must not point into the control's own text, as the equal-length copy needs ranges that
// do not overlap.
void CHeadlessForm::SetControlText(int nId, std::string_view strText) {
    if (SHeadlessControl* p = Find(nId)) {
        // Most display texts keep their length from one refresh to the next; a plain copy
        // then skips the general replace. Either way the capacity is kept.
        if (p->strText.size() == strText.size())
            std::char_traits<char>::copy(p->strText.data(), strText.data(), strText.size());
        else
            p->strText.assign(strText);
        // A new text drops the selection, as an edit control does.
        p->nSelStart = p->nSelEnd = -1;
    }
}

// Has the same effect as SetControlText on each entry in turn: unknown ids are skipped, and the
// last entry for an id wins.
void CHeadlessForm::SetControlTexts(std::span<const SControlText> texts) {
    for (const SControlText& text : texts) {
        SHeadlessControl* p = Find(text.nId);
        if (p == nullptr) continue;
        // The panel's cells hold one character: stored, not copied through memmove.
        if (p->strText.size() == 1 && text.strText.size() == 1)
            p->strText[0] = text.strText[0];
        else if (p->strText.size() == text.strText.size())
            std::char_traits<char>::copy(p->strText.data(), text.strText.data(),
                                         text.strText.size());
        else
            p->strText.assign(text.strText);
        p->nSelStart = p->nSelEnd = -1;
    }
}

std::string CHeadlessForm::GetControlText(int nId) const {
    const SHeadlessControl* p = Control(nId);
    return p == nullptr ? std::string() : p->strText;
}

void CHeadlessForm::EnableControl(int nId, bool bEnable) {
    if (SHeadlessControl* p = Find(nId)) p->bEnabled = bEnable;
}

void CHeadlessForm::EnableControls(std::span<const SControlState> states) {
    for (const SControlState& state : states) {
        if (SHeadlessControl* p = Find(state.nId)) p->bEnabled = state.bEnabled;
    }
}

void CHeadlessForm::SetControlMarks(std::span<const SControlMark> marks) {
    for (const SControlMark& mark : marks) {
        if (SHeadlessControl* p = Find(mark.nId)) {
            // Mark and description are replaced together, so no description outlives the mark it
            // came with.
            p->eMark = mark.eMark;
            p->strMarkDescription.assign(mark.strDescription);
        }
    }
}

bool CHeadlessForm::IsControlEnabled(int nId) const {
    const SHeadlessControl* p = Control(nId);
    return p != nullptr && p->bEnabled;
}

void CHeadlessForm::SetControlFont(int nId, const SFontSpec& font) {
    if (SHeadlessControl* p = Find(nId)) {
        p->strFontFace = std::string(font.strFace);
        p->nFontPointSize10 = font.nPointSize10;
        // Counts calls, not differences: setting the same font again raises it too.
        ++p->nFontChanges;
    }
}

// Stores an ordered range clamped to the text. For ten units, (0, -1) selects 0 to 10, (8, 3)
// becomes 3 to 8, and (20, 4) becomes 4 to 10. A negative start removes the selection.
void CHeadlessForm::SetEditSelection(int nId, int nStart, int nEnd) {
    SHeadlessControl* p = Find(nId);
    if (p == nullptr || p->eKind != EControlKind::Edit) return;
    if (nStart < 0) {
        p->nSelStart = p->nSelEnd = -1;
        return;
    }
    // The length is in 16-bit units, not in the bytes of strText: an e with an acute accent is two
    // bytes but one unit. Text that does not convert counts as empty.
    const auto nLength = static_cast<int>(Utf8ToUtf16(p->strText).value_or(u"").size());
    if (nEnd < 0 || nEnd > nLength) nEnd = nLength;
    nStart = std::min(nStart, nLength);
    p->nSelStart = std::min(nStart, nEnd);
    p->nSelEnd = std::max(nStart, nEnd);
}

void CHeadlessForm::ScrollEditCaret(int nId) {
    if (SHeadlessControl* p = Find(nId)) ++p->nCaretScrolls;
}

void CHeadlessForm::CopyEditSelection(int nId) {
    const SHeadlessControl* p = Find(nId);
    if (p == nullptr || p->eKind != EControlKind::Edit || p->nSelStart < 0 ||
        p->nSelStart == p->nSelEnd)
        return;
    // The stored offsets are 16-bit units, so the text is converted before it is cut. They still
    // fit, because each text setter drops the selection; a start past the end would make substr
    // throw.
    const std::u16string strText = Utf8ToUtf16(p->strText).value_or(u"");
    const auto nStart = static_cast<std::size_t>(p->nSelStart);
    const auto nCount = static_cast<std::size_t>(p->nSelEnd - p->nSelStart);
    CHeadlessClipboard& clipboard = m_platform.HeadlessClipboard();
    // If the clipboard does not open, it keeps what it held.
    if (!clipboard.Open()) return;
    clipboard.SetUnicodeText(std::u16string_view(strText).substr(nStart, nCount));
    clipboard.Close();
}

int CHeadlessForm::GetComboSelection(int nId) const {
    const SHeadlessControl* p = Control(nId);
    return p == nullptr ? -1 : p->nComboSel;
}

void CHeadlessForm::FocusMainWindow() {
    m_frame.SetFocusToSelf();
}

void CHeadlessForm::ShowErrorBox(std::string_view strText, std::string_view strCaption) {
    m_platform.RecordMessage(
        {EMessageOwner::Form, std::string(strCaption), std::string(strText), true, 0});
}

// Click, Focus, SelectComboItem and DropDown all pass through here, so a control of a hidden panel
// stays silent like a disabled one.
SHeadlessControl* CHeadlessForm::Notifying(int nId, EControlKind eKind) {
    SHeadlessControl* p = Find(nId);
    return m_bDestroyed || p == nullptr || p->eKind != eKind || !p->bEnabled || !p->bVisible
               ? nullptr
               : p;
}

bool CHeadlessForm::Click(int nId) {
    if (Notifying(nId, EControlKind::PushButton) == nullptr) return false;
    m_sink.OnButtonClicked(nId);
    return true;
}

bool CHeadlessForm::Focus(int nId) {
    if (Notifying(nId, EControlKind::Edit) == nullptr) return false;
    // The focus moves before the sink hears of it, so a handler that moves it elsewhere has the
    // last word.
    m_frame.SetFocus(EFocus::Control, nId);
    m_sink.OnEditSetFocus(nId);
    return true;
}

bool CHeadlessForm::SelectComboItem(int nIndex, int nId) {
    SHeadlessControl* p = Notifying(nId, EControlKind::ComboBox);
    if (p == nullptr) return false;
    if (nIndex < -1 || nIndex >= static_cast<int>(p->items.size())) return false;
    // Stored first, so a handler that calls GetComboSelection gets the new index. Choosing the
    // current item again notifies as well.
    p->nComboSel = nIndex;
    m_sink.OnComboSelChange(nId);
    return true;
}

bool CHeadlessForm::DropDown(int nId) {
    if (Notifying(nId, EControlKind::ComboBox) == nullptr) return false;
    m_sink.OnComboDropDown(nId);
    return true;
}

bool CHeadlessForm::SendChar(char16_t ch) {
    if (m_bDestroyed) return false;
    return m_sink.OnChar(ch);
}

void CHeadlessForm::ReplayPaste(IFormSink& sink) {
    if (m_bHoldPastes) {
        // Only the fact that a paste is waiting is kept here; ContinuePaste later asks m_sink for
        // the slices.
        m_bPasteHeld = true;
        return;
    }
    IFormWindow::ReplayPaste(sink);
}

bool CHeadlessForm::ContinuePaste(std::size_t nMaxChars) {
    if (!m_bPasteHeld || m_bDestroyed) return false;
    // The sink's answer says whether more is left. It becomes both the held state and the result,
    // so a driver can loop until this returns false.
    m_bPasteHeld = m_sink.OnPasteSlice(nMaxChars);
    return m_bPasteHeld;
}

bool CHeadlessForm::PasteProgress() {
    if (!m_bPasteHeld || m_bDestroyed) return false;
    m_sink.OnPasteProgress();
    return true;
}

void CHeadlessForm::SendChars(std::u16string text) {
    if (m_bDestroyed) return;
    m_sink.OnTypedText(std::move(text));
}

void CHeadlessForm::Paint() {
    if (m_bDestroyed) return;
    ++m_nPaints;
    m_sink.OnPaint();
}

SCtlColor CHeadlessForm::Colors(int nId) {
    const SHeadlessControl* p = Find(nId);
    if (m_bDestroyed || p == nullptr) return {};
    return m_sink.OnCtlColor(nId, p->eKind);
}

void CHeadlessForm::Destroy() {
    if (m_bDestroyed) return;
    // Set before the sink is told, so a handler that calls Destroy again returns at once and
    // OnDestroyed arrives once.
    m_bDestroyed = true;
    m_sink.OnDestroyed();
}
