// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clipboard.h"

// The system clipboard as Unicode text.
class CQtClipboard final : public IClipboard {
  public:
    bool Open() override;
    void Close() override;
    bool IsUnicodeTextAvailable() const override;
    std::optional<std::u16string> GetUnicodeText() const override;
    bool SetUnicodeText(std::u16string_view text) override;
};
