// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

#include "platform/Clipboard.h"

// The system clipboard as Unicode text.
class CQtClipboard final : public IClipboard {
  public:
    bool Open() override;
    void Close() override;
    bool IsUnicodeTextAvailable() const override;
    std::optional<std::u16string> GetUnicodeText() const override;
    bool SetUnicodeText(std::u16string_view text) override;

    // Told whenever a text is taken from the clipboard.
    void OnTextTaken(std::function<void()> fn) { m_fnTextTaken = std::move(fn); }

  private:
    std::function<void()> m_fnTextTaken;
};
