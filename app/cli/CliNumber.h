// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Decimal or 0x-hexadecimal, as options and script lines write numbers. Nothing when the text
// is not such a number or does not fit.
std::optional<std::uint32_t> ParseUnsigned32(std::string_view strText);
// The same with an optional leading "-", within the range of int.
std::optional<int> ParseInt(std::string_view strText);
// Whether the text is written as such a number, whatever its size: tells "too large" from
// "not a number".
bool IsNumberText(std::string_view strText);
