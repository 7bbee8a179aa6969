// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessClipboard.h"

// Keeps the clipboard text in memory; SetUnicodeText needs a successful Open first, while
// GetUnicodeText works either way.
bool CHeadlessClipboard::Open() {
    if (m_bOpenFails || m_bOpen) return false;
    m_bOpen = true;
    ++m_nOpenCount;
    return true;
}

void CHeadlessClipboard::Close() {
    m_bOpen = false;
}

std::optional<std::u16string> CHeadlessClipboard::GetUnicodeText() const {
    if (!m_text) return std::nullopt;
    // Without a zero unit find returns npos, and substr then gives the whole text.
    const std::size_t nEnd = m_text->find(u'\0');
    return m_text->substr(0, nEnd);
}

bool CHeadlessClipboard::SetUnicodeText(std::u16string_view text) {
    if (!m_bOpen) return false;
    m_text = std::u16string(text);
    return true;
}
