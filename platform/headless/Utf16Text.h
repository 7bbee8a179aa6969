// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 from outside (script lines, test texts) to the 16-bit units the window layer uses.
// Nothing when the bytes are not valid UTF-8 (overlong forms and encoded surrogates included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view strText);
// Bytes that must give text whatever they are (command-line arguments): each byte that starts
// no valid sequence becomes U+FFFD and a leading byte-order mark is dropped, as Qt decodes them.
std::u16string Utf8ToUtf16Lossy(std::string_view strText);
// Lone surrogates become U+FFFD, so any unit sequence gives valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view strText);
