// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

using COLORREF = std::uint32_t;
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}

struct SFontSpec {
    std::string_view strFace;
    int nPointSize10;  // tenths of a point
};

// What a colour request sets on a control about to draw. Unset fields keep the defaults.
struct SCtlColor {
    bool bSetTextColor = false;
    COLORREF rgbText = 0;
    bool bSetTextBkColor = false;
    COLORREF rgbTextBk = 0;
    bool bTransparent = false;
};

// A mark a control shows beside its text: the bit panel's cells mark the field of a
// floating-point number their bit is part of.
enum class EControlMark : std::uint8_t { None, Sign, Exponent, Fraction };
