// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasteReplay.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Clipboard.h"
#include "platform/FormWindow.h"
#include "platform/FrameWindow.h"
#include "platform/Platform.h"
#include "res/Resources.h"

CPasteReplay::CPasteReplay(IPlatform& platform, std::function<void(char16_t)> fnType)
    : m_platform(platform), m_fnType(std::move(fnType)) {}

void CPasteReplay::StartFromClipboard(IFormWindow* pForm, IFormSink& sink) {
    // One paste at a time: the command is disabled while one runs.
    if (m_paste.IsActive()) return;
    IClipboard& clipboard = m_platform.Clipboard();
    // Only a clipboard we opened is ours to close.
    if (!clipboard.Open()) return;
    std::optional<std::u16string> text = clipboard.GetUnicodeText();
    if (!text) {
        clipboard.Close();
        return;
    }
    // Held open for the whole replay, also while an error box is up.
    m_bHoldsClipboard = true;
    Start(std::move(*text), pForm, sink);
}

void CPasteReplay::StartFromText(std::u16string text, IFormWindow* pForm, IFormSink& sink) {
    if (m_paste.IsActive()) return;
    Start(std::move(text), pForm, sink);
}

void CPasteReplay::Start(std::u16string text, IFormWindow* pForm, IFormSink& sink) {
    m_paste.Start(std::move(text));
    m_bProgressShown = false;
    if (pForm != nullptr)
        pForm->ReplayPaste(sink);
    else
        Stop();
}

bool CPasteReplay::Slice(std::size_t nMaxChars) {
    if (!m_paste.IsActive()) return false;
    // Reached again from inside an error box's own loop: the slice under way goes on after.
    if (m_bInSlice) return true;
    m_bInSlice = true;
    for (std::size_t n = 0; n < nMaxChars; ++n) {
        const std::optional<char16_t> ch = m_paste.Next();
        if (!ch) break;
        m_fnType(*ch);
        // The window may have closed while an error box was up.
        if (!m_paste.IsActive()) break;
    }
    m_bInSlice = false;
    FlushSliceHint();
    if (m_paste.IsActive() && m_paste.AtEnd()) Stop();
    return m_paste.IsActive();
}

void CPasteReplay::ShowProgress() {
    if (!m_paste.IsActive() || m_pFrame == nullptr) return;
    if (!m_bProgressShown) {
        m_strHintUnderProgress = m_pFrame->GetPaneText(0);
        m_bProgressShown = true;
    }
    const std::size_t nPercent =
        m_paste.Replayed() * 100 / std::max<std::size_t>(m_paste.Length(), 1);
    m_pFrame->SetPaneText(0, FormatResString(IDS_PASTE_PROGRESS, {std::to_string(nPercent)}));
}

void CPasteReplay::Stop() {
    m_paste.Stop();
    if (std::exchange(m_bHoldsClipboard, false)) m_platform.Clipboard().Close();
    if (std::exchange(m_bProgressShown, false) && m_pFrame != nullptr)
        m_pFrame->SetPaneText(0, m_strHintUnderProgress);
}

bool CPasteReplay::StopByKey() {
    if (!m_paste.IsActive() || m_bInSlice) return false;
    const std::size_t nDone = m_paste.Replayed();
    const std::size_t nLength = m_paste.Length();
    Stop();
    // Otherwise the line would show the last hint, as if the whole text had gone in.
    if (m_pFrame != nullptr) {
        m_pFrame->SetPaneText(0, FormatResString(IDS_PASTE_STOPPED,
                                                 {std::to_string(nDone), std::to_string(nLength)}));
    }
    return true;
}

void CPasteReplay::ShowHint(std::string_view strText) {
    // Within a slice of a paste only the last hint can ever be seen: nothing repaints in
    // between. Setting each one would cost more than the character itself.
    if (m_bInSlice) {
        m_strSliceHint.assign(strText);
        m_bSliceHint = true;
        return;
    }
    SetHint(strText);
}

void CPasteReplay::SetHint(std::string_view strText) {
    // The progress of a paste keeps the line; the hint comes back when the paste ends.
    if (m_bProgressShown) {
        m_strHintUnderProgress.assign(strText);
        return;
    }
    if (m_pFrame != nullptr) m_pFrame->SetPaneText(0, strText);
}

void CPasteReplay::FlushSliceHint() {
    if (std::exchange(m_bSliceHint, false)) SetHint(m_strSliceHint);
}

bool CPasteReplay::MayShowErrorBox() {
    // One box per paste: a long text of divisions would otherwise ask for OK hundreds of
    // times. The replay goes on as it does after OK.
    return !m_bInSlice || m_paste.TakeErrorBox();
}
