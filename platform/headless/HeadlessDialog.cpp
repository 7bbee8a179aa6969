// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessDialog.h"

#include "HeadlessPlatform.h"

// Plays a modal dialog without a window. The constructor builds records from the template, keyed
// by control id; the dialog's owner fills and reads them, while the driver's calls change them or
// go on to the sink as OK, Cancel, button or help events. An id without a record is ignored or
// answered with an empty value. m_bOpen gates the driver's calls: EndDialog clears it, and the
// records stay readable afterwards. The template is held by reference, so it must outlive the
// dialog.
CHeadlessDialog::CHeadlessDialog(CHeadlessPlatform& platform, IDialogSink& sink,
                                 const SDialogTemplate& tmpl)
    : m_platform(platform), m_sink(sink), m_tmpl(tmpl), m_nTemplateId(tmpl.nId) {
    for (const SControlTemplate& control : tmpl.controls)
        if (control.eKind == EControlKind::ListBox && control.nId != IDC_STATIC)
            m_lists[control.nId] = SList{};
        else if ((control.eKind == EControlKind::Edit || control.eKind == EControlKind::Label) &&
                 control.nId != IDC_STATIC)
            m_texts[control.nId] = std::string(ControlCaption(control));
}

// Only an id the constructor recorded takes a text; the lookup adds no entry for a push button or
// an unknown id.
void CHeadlessDialog::SetControlText(int nId, std::string_view strText) {
    const auto it = m_texts.find(nId);
    if (it != m_texts.end()) it->second = strText;
}

std::string CHeadlessDialog::GetControlText(int nId) const {
    const auto it = m_texts.find(nId);
    return it == m_texts.end() ? std::string() : it->second;
}

// Stored inverted, so a control without an entry counts as enabled.
void CHeadlessDialog::EnableControl(int nId, bool bEnable) {
    if (FindControl(m_tmpl, nId) != nullptr) m_disabled[nId] = !bEnable;
}

bool CHeadlessDialog::IsControlEnabled(int nId) const {
    const auto it = m_disabled.find(nId);
    return FindControl(m_tmpl, nId) != nullptr && (it == m_disabled.end() || !it->second);
}

// Replaces the whole text and tells the sink nothing; the owner sees it when it next calls
// GetControlText.
bool CHeadlessDialog::TypeText(int nId, std::string_view strText) {
    const SControlTemplate* pControl = FindControl(m_tmpl, nId);
    if (!m_bOpen || pControl == nullptr || pControl->eKind != EControlKind::Edit ||
        !IsControlEnabled(nId))
        return false;
    m_texts[nId] = strText;
    return true;
}

CHeadlessDialog::SList* CHeadlessDialog::FindList(int nId) {
    const auto it = m_lists.find(nId);
    return it == m_lists.end() ? nullptr : &it->second;
}

const CHeadlessDialog::SList* CHeadlessDialog::FindList(int nId) const {
    const auto it = m_lists.find(nId);
    return it == m_lists.end() ? nullptr : &it->second;
}

void CHeadlessDialog::ListAddString(int nId, std::string_view strText) {
    if (SList* p = FindList(nId)) p->lines.emplace_back(strText);
}

void CHeadlessDialog::ListDeleteString(int nId, int nIndex) {
    SList* p = FindList(nId);
    if (p == nullptr || nIndex < 0 || nIndex >= static_cast<int>(p->lines.size())) return;
    p->lines.erase(p->lines.begin() + nIndex);
    // As a single-selection list box does: the selected line gone means no selection, a
    // line above it gone moves the selection up with its line.
    if (p->nSel == nIndex)
        p->nSel = -1;
    else if (p->nSel > nIndex)
        --p->nSel;
}

void CHeadlessDialog::ListResetContent(int nId) {
    if (SList* p = FindList(nId)) {
        p->lines.clear();
        p->nSel = -1;
    }
}

int CHeadlessDialog::ListGetCurSel(int nId) const {
    const SList* p = FindList(nId);
    return p == nullptr ? -1 : p->nSel;
}

int CHeadlessDialog::ListGetCount(int nId) const {
    const SList* p = FindList(nId);
    return p == nullptr ? 0 : static_cast<int>(p->lines.size());
}

// The first result stands: a second call finds the dialog closed and changes nothing.
void CHeadlessDialog::EndDialog(int nResult) {
    if (!m_bOpen) return;
    m_bOpen = false;
    m_nResult = nResult;
}

void CHeadlessDialog::ShowErrorBox(std::string_view strText, std::string_view strCaption) {
    m_platform.RecordMessage({EMessageOwner::Dialog, std::string(strCaption), std::string(strText),
                              true, m_nTemplateId});
}

bool CHeadlessDialog::SelectLine(int nId, int nIndex) {
    SList* p = FindList(nId);
    // The lower bound is -1, not 0, because -1 clears the selection.
    if (!m_bOpen || p == nullptr || nIndex < -1 || nIndex >= static_cast<int>(p->lines.size()))
        return false;
    p->nSel = nIndex;
    return true;
}

bool CHeadlessDialog::Click(int nId) {
    if (!m_bOpen) return false;
    // OK and Cancel are handled before the template is searched, so they work even when it has no
    // such buttons.
    if (nId == IDOK) {
        m_sink.OnOK();
        return true;
    }
    if (nId == IDCANCEL) {
        m_sink.OnCancel();
        return true;
    }
    const SControlTemplate* pControl = FindControl(m_tmpl, nId);
    if (pControl == nullptr || pControl->eKind != EControlKind::PushButton) return false;
    m_sink.OnButtonClicked(nId);
    return true;
}

void CHeadlessDialog::Done() {
    if (m_bOpen) m_sink.OnOK();
}

void CHeadlessDialog::Escape() {
    if (m_bOpen) m_sink.OnCancel();
}

void CHeadlessDialog::HelpRequest() {
    if (m_bOpen) m_sink.OnHelpInfo();
}

const std::vector<std::string>& CHeadlessDialog::Lines(int nId) const {
    // Static, so the reference returned for an unknown id stays valid after the call.
    static const std::vector<std::string> NO_LINES;
    const SList* p = FindList(nId);
    return p == nullptr ? NO_LINES : p->lines;
}
