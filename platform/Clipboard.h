// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The clipboard as Unicode text (16-bit units).
class IClipboard {
  public:
    virtual ~IClipboard() = default;

    virtual bool Open() = 0;  // may fail
    virtual void Close() = 0;
    virtual bool IsUnicodeTextAvailable() const = 0;
    // The text, up to (not including) its first zero unit; nothing when it holds no text.
    virtual std::optional<std::u16string> GetUnicodeText() const = 0;
    virtual bool SetUnicodeText(std::u16string_view text) = 0;
};
