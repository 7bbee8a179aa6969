// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources.h"

namespace {

// Builds the 128 fixed-width texts of the character pick list at compile time and hands them out
// by character code. MakeItem lays out one item, MakeItems fills the table, the assertions pin
// four sample rows, and PickListItem returns a view into that table, so nothing is allocated and
// the view stays valid for the whole run.
constexpr std::array<std::string_view, 32> CONTROL_NAMES{
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};

using CItemText = std::array<char, PICK_LIST_ITEM_LENGTH>;

// Three columns: the character (or its control name) padded to 3, the code in two hex
// digits, the code in decimal right-aligned in 3.
constexpr CItemText MakeItem(std::size_t nCode) {
    CItemText item{};
    // Blanks, not NULs: View covers the full array, so unwritten positions show up in the text.
    for (char& ch : item) ch = ' ';
    if (nCode < CONTROL_NAMES.size()) {
        const std::string_view name = CONTROL_NAMES[nCode];
        for (std::size_t i = 0; i < name.size(); ++i) item[i] = name[i];
    } else if (nCode != 0x20 && nCode != 0x7F) {
        // Space and DEL get here with no name and leave the column blank.
        item[0] = static_cast<char>(nCode);
    }
    constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
    item[4] = HEX_DIGITS[nCode >> 4];
    item[5] = HEX_DIGITS[nCode & 0xF];
    std::size_t nRest = nCode;
    // Right to left: 100 writes 0, 0, 1 at positions 9, 8, 7; code 0 still writes one digit before
    // the break.
    for (std::size_t nPos = 9; nPos >= 7; --nPos) {
        item[nPos] = static_cast<char>('0' + nRest % 10);
        nRest /= 10;
        if (nRest == 0) break;
    }
    return item;
}

constexpr std::array<CItemText, PICK_LIST_ITEM_COUNT> MakeItems() {
    std::array<CItemText, PICK_LIST_ITEM_COUNT> items{};
    for (std::size_t nCode = 0; nCode < items.size(); ++nCode) items[nCode] = MakeItem(nCode);
    return items;
}

constexpr std::array<CItemText, PICK_LIST_ITEM_COUNT> PICK_LIST_ITEMS = MakeItems();

constexpr std::string_view View(const CItemText& item) {
    return {item.data(), item.size()};
}
static_assert(View(PICK_LIST_ITEMS[0]) == "NUL 00   0");
static_assert(View(PICK_LIST_ITEMS[10]) == "LF  0A  10");
static_assert(View(PICK_LIST_ITEMS[100]) == "d   64 100");
static_assert(View(PICK_LIST_ITEMS[127]) == "    7F 127");

}  // namespace

std::string_view PickListItem(std::size_t nCode) {
    if (nCode >= PICK_LIST_ITEMS.size()) return {};
    return View(PICK_LIST_ITEMS[nCode]);
}
