// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A paste being replayed: the text, how far the replay has come, and whether this paste has
// already shown its division-by-zero box. The form advances it; the window layer decides
// how many characters go at a time.
class CPasteCursor {
  public:
    void Start(std::u16string text);
    void Stop();
    bool IsActive() const { return m_bActive; }

    // The next character to replay, or nothing at the end of the text.
    std::optional<char16_t> Next();
    bool AtEnd() const { return m_nPos >= m_text.size(); }
    std::size_t Replayed() const { return m_nPos; }
    std::size_t Length() const { return m_text.size(); }

    // True the first time it is asked during one paste: one paste shows one box.
    bool TakeErrorBox();

  private:
    std::u16string m_text;
    std::size_t m_nPos = 0;
    bool m_bActive = false;
    bool m_bErrorBoxShown = false;
};
