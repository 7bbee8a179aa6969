// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ResourceIds.h"

// The form's side of each entry radix, row for row in the order of the engine's RADICES
// (the form's command table checks that they agree). The template holds the display
// control, the menu its View item.
struct SRadixResource {
    std::uint64_t nRadix;
    int nDisplayId;                   // the display that shows it; focusing it chooses it
    std::string_view strDisplayName;  // the display's id name: its name for GUI tests
    int nViewId;                      // its item in the View menu's radio group
    int nHint;                        // string id: shown when its display chooses it
    int nWord;                        // string id: its word in the bit panel's information line
    bool bInPanel = false;            // the display stands in the bit panel
};

inline constexpr std::array<SRadixResource, 5> RADIX_RESOURCES{{
    {2, IDC_BINARY, "IDC_BINARY", ID_VIEW_BINARY, IDS_HINT_BINARY, IDS_RADIX_WORD_BINARY},
    {10, IDC_DECIMAL, "IDC_DECIMAL", ID_VIEW_DECIMAL, IDS_HINT_DECIMAL, IDS_RADIX_WORD_DECIMAL},
    {16, IDC_HEX, "IDC_HEX", ID_VIEW_HEX, IDS_HINT_HEX, IDS_RADIX_WORD_HEX},
    {256, IDC_ASCII, "IDC_ASCII", ID_VIEW_ASCII, IDS_HINT_ASCII, IDS_RADIX_WORD_ASCII},
    {8, IDC_OCTAL, "IDC_OCTAL", ID_VIEW_OCTAL, IDS_HINT_OCTAL, IDS_RADIX_WORD_OCTAL, true},
}};

// Null for a value that is no entry radix.
constexpr const SRadixResource* FindRadixResource(std::uint64_t nRadix) {
    for (const SRadixResource& radix : RADIX_RESOURCES)
        if (radix.nRadix == nRadix) return &radix;
    return nullptr;
}
