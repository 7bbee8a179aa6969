// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasteCursor.h"

#include <utility>

void CPasteCursor::Start(std::u16string text) {
    // The replay ends at the first zero unit, as the clipboard's text does.
    if (const std::size_t nZero = text.find(u'\0'); nZero != std::u16string::npos)
        text.resize(nZero);
    m_text = std::move(text);
    m_nPos = 0;
    m_bActive = true;
    m_bErrorBoxShown = false;
}

void CPasteCursor::Stop() {
    m_bActive = false;
    // A 16 MiB paste should not stay in memory once it is over.
    std::u16string().swap(m_text);
    m_nPos = 0;
}

std::optional<char16_t> CPasteCursor::Next() {
    if (!m_bActive || AtEnd()) return std::nullopt;
    return m_text[m_nPos++];
}

bool CPasteCursor::TakeErrorBox() {
    if (!m_bActive) return true;
    return !std::exchange(m_bErrorBoxShown, true);
}
