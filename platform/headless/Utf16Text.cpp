// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf16Text.h"

#include <cstdint>
#include <utility>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Writes one to four bytes, the shortest form for the value. U+20AC takes three: 0xE0 | 2, 0x80 |
// 2 and 0x80 | 0x2C, which is E2 82 AC. Surrogates are not checked here, so callers must replace
// them first.
void AppendUtf8(std::string& str, char32_t cp) {
    auto put = [&str](std::uint32_t n) { str.push_back(static_cast<char>(n)); };
    const auto n = static_cast<std::uint32_t>(cp);
    if (n < 0x80) {
        put(n);
    } else if (n < 0x800) {
        put(0xC0 | (n >> 6));
        put(0x80 | (n & 0x3F));
    } else if (n < 0x10000) {
        put(0xE0 | (n >> 12));
        put(0x80 | ((n >> 6) & 0x3F));
        put(0x80 | (n & 0x3F));
    } else {
        put(0xF0 | (n >> 18));
        put(0x80 | ((n >> 12) & 0x3F));
        put(0x80 | ((n >> 6) & 0x3F));
        put(0x80 | (n & 0x3F));
    }
}

// The code point of the sequence starting at strText[i] and its length in bytes; nothing
// when no valid sequence starts there (overlong forms and encoded surrogates included).
std::optional<std::pair<char32_t, std::size_t>> DecodeAt(std::string_view strText, std::size_t i) {
    // Made unsigned because a plain char can be negative from 0x80 up, which would upset the range
    // test below. The caller must pass an i inside the text.
    const auto b0 = static_cast<std::uint8_t>(strText[i]);
    std::size_t nLength = 0;
    std::uint32_t cp = 0;
    // The smallest value that needs this many bytes; a lower result means an overlong form.
    std::uint32_t nMin = 0;
    if (b0 < 0x80) return std::pair{static_cast<char32_t>(b0), std::size_t{1}};
    if ((b0 & 0xE0) == 0xC0) {
        nLength = 2;
        cp = b0 & 0x1Fu;
        nMin = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        nLength = 3;
        cp = b0 & 0x0Fu;
        nMin = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        nLength = 4;
        cp = b0 & 0x07u;
        nMin = 0x10000;
    } else {
        // Bytes 80 to BF only continue a sequence, and F8 to FF start none.
        return std::nullopt;
    }
    // Checked before the loop so that it cannot read past the end of the text.
    if (strText.size() - i < nLength) return std::nullopt;
    for (std::size_t k = 1; k < nLength; ++k) {
        const auto b = static_cast<std::uint8_t>(strText[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Well-formed bytes can still give a forbidden value: C0 80 gives 0, below the minimum 0x80;
    // ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000, past the last code point.
    if (cp < nMin || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return std::pair{static_cast<char32_t>(cp), nLength};
}

void AppendUtf16(std::u16string& str, char32_t cp) {
    if (cp >= 0x10000) {
        // The 20 bits left after the subtraction are split in two halves. U+1F600 leaves 0xF600,
        // so the units are D800 + 3D = D83D and DC00 + 200 = DE00.
        const char32_t v = cp - 0x10000;
        str.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
        str.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
        str.push_back(static_cast<char16_t>(cp));
    }
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view strText) {
    std::u16string strOut;
    // Enough for any input, as no sequence gives more units than it has bytes: four bytes give two
    // units, shorter ones give one.
    strOut.reserve(strText.size());
    for (std::size_t i = 0; i < strText.size();) {
        const auto decoded = DecodeAt(strText, i);
        if (!decoded) return std::nullopt;
        AppendUtf16(strOut, decoded->first);
        i += decoded->second;
    }
    return strOut;
}

std::u16string Utf8ToUtf16Lossy(std::string_view strText) {
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (strText.substr(0, BOM.size()) == BOM) strText.remove_prefix(BOM.size());
    std::u16string strOut;
    strOut.reserve(strText.size());
    for (std::size_t i = 0; i < strText.size();) {
        const auto decoded = DecodeAt(strText, i);
        AppendUtf16(strOut, decoded ? decoded->first : REPLACEMENT);
        // Skips a single bad byte, so that a valid character right behind it is still found: E2 41
        // gives U+FFFD and then A.
        i += decoded ? decoded->second : 1;
    }
    return strOut;
}

std::string Utf16ToUtf8(std::u16string_view strText) {
    std::string strOut;
    strOut.reserve(strText.size());
    for (std::size_t i = 0; i < strText.size(); ++i) {
        const char16_t u = strText[i];
        // A high surrogate counts as half of a pair only if a low one follows. Otherwise it falls
        // to the next branch alone, and the unit after it is looked at separately.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < strText.size() && strText[i + 1] >= 0xDC00 &&
            strText[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(strText[i + 1]) - 0xDC00);
            AppendUtf8(strOut, cp);
            // Steps over the low half as well, which would otherwise come out again as a U+FFFD.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(strOut, REPLACEMENT);
        } else {
            AppendUtf8(strOut, u);
        }
    }
    return strOut;
}
