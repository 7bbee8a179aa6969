// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Clipboard.h"

// An in-memory clipboard. It starts holding no text, which is not the same as holding an
// empty text: only the latter makes Unicode text available.
class CHeadlessClipboard final : public IClipboard {
  public:
    bool Open() override;
    void Close() override;
    bool IsUnicodeTextAvailable() const override { return m_text.has_value(); }
    std::optional<std::u16string> GetUnicodeText() const override;
    // Only while open, as the real clipboard wants; false otherwise.
    bool SetUnicodeText(std::u16string_view text) override;

    // Test and driver side: no need to open first.
    void SetText(std::u16string_view text) { m_text = std::u16string(text); }
    void Clear() { m_text.reset(); }
    // The whole stored text, zero units included; nothing when it holds no text.
    const std::optional<std::u16string>& Text() const { return m_text; }

    // While set, Open fails.
    void SetOpenFails(bool bFails) { m_bOpenFails = bFails; }
    bool IsOpen() const { return m_bOpen; }
    int OpenCount() const { return m_nOpenCount; }  // successful opens so far

  private:
    std::optional<std::u16string> m_text;
    bool m_bOpen = false;
    bool m_bOpenFails = false;
    int m_nOpenCount = 0;
};
