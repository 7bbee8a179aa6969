// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources.h"

#include <algorithm>

namespace {

using EK = EControlKind;

constexpr std::uint32_t BUTTON = CS_TABSTOP;
constexpr std::uint32_t DISPLAY = CS_READONLY | CS_MULTILINE | CS_BORDER;
constexpr std::uint32_t LABEL = CS_GROUP;

constexpr std::array<SControlTemplate, 55> FORM_CONTROLS{{
    {IDC_BTN_EQUALS, EK::PushButton, "=", 5, 131, 18, 11, BUTTON},
    {IDC_BTN_0, EK::PushButton, "0", 25, 131, 18, 11, BUTTON},
    {IDC_BTN_1, EK::PushButton, "1", 45, 131, 18, 11, BUTTON},
    {IDC_BTN_2, EK::PushButton, "2", 45, 119, 18, 11, BUTTON},
    {IDC_BTN_3, EK::PushButton, "3", 45, 107, 18, 11, BUTTON},
    {IDC_BTN_4, EK::PushButton, "4", 65, 131, 18, 11, BUTTON},
    {IDC_BTN_5, EK::PushButton, "5", 65, 119, 18, 11, BUTTON},
    {IDC_BTN_6, EK::PushButton, "6", 65, 107, 18, 11, BUTTON},
    {IDC_BTN_7, EK::PushButton, "7", 85, 131, 18, 11, BUTTON},
    {IDC_BTN_8, EK::PushButton, "8", 85, 119, 18, 11, BUTTON},
    {IDC_BTN_9, EK::PushButton, "9", 85, 107, 18, 11, BUTTON},
    {IDC_BTN_A, EK::PushButton, "A", 105, 131, 22, 11, BUTTON},
    {IDC_BTN_B, EK::PushButton, "B", 105, 119, 22, 11, BUTTON},
    {IDC_BTN_C, EK::PushButton, "C", 105, 107, 22, 11, BUTTON},
    {IDC_BTN_D, EK::PushButton, "D", 129, 131, 22, 11, BUTTON},
    {IDC_BTN_E, EK::PushButton, "E", 129, 119, 22, 11, BUTTON},
    {IDC_BTN_F, EK::PushButton, "F", 129, 107, 22, 11, BUTTON},
    {IDC_BTN_NEGATE, EK::PushButton, "+/-", 5, 95, 18, 11, BUTTON},
    {IDC_BTN_NOT, EK::PushButton, "NOT", 25, 95, 18, 11, BUTTON},
    {IDC_BTN_ADD, EK::PushButton, "+", 5, 119, 18, 11, BUTTON},
    {IDC_BTN_SUB, EK::PushButton, "-", 25, 119, 18, 11, BUTTON},
    {IDC_BTN_MUL, EK::PushButton, "X", 5, 107, 18, 11, BUTTON},
    {IDC_BTN_DIV, EK::PushButton, "/", 25, 107, 18, 11, BUTTON},
    {IDC_BTN_MOD, EK::PushButton, "MOD", 5, 83, 18, 11, BUTTON},
    {IDC_BTN_BCD, EK::PushButton, "BCD", 5, 71, 18, 11, BUTTON},
    {IDC_BTN_ROL, EK::PushButton, "ROL", 25, 83, 18, 11, BUTTON},
    {IDC_BTN_SHL, EK::PushButton, "SHL", 25, 71, 18, 11, BUTTON},
    {IDC_BTN_AND, EK::PushButton, "AND", 45, 95, 18, 11, BUTTON},
    {IDC_BTN_OR, EK::PushButton, "OR", 65, 95, 19, 11, BUTTON},
    {IDC_BTN_XOR, EK::PushButton, "XOR", 85, 95, 18, 11, BUTTON},
    {IDC_BTN_LOG2, EK::PushButton, "Log2", 85, 83, 18, 11, BUTTON},
    {IDC_BTN_ROR, EK::PushButton, "ROR", 45, 83, 18, 11, BUTTON},
    {IDC_BTN_SHR, EK::PushButton, "SHR", 45, 71, 18, 11, BUTTON},
    {IDC_BTN_NSWP, EK::PushButton, "nSwp", 105, 95, 22, 11, BUTTON},
    {IDC_BTN_BSWP, EK::PushButton, "bSwp", 105, 83, 22, 11, BUTTON},
    {IDC_BTN_WSWP, EK::PushButton, "wSwp", 105, 71, 22, 11, BUTTON},
    {IDC_BTN_POW2, EK::PushButton, "2^n", 85, 71, 18, 11, BUTTON},
    {IDC_BTN_DEC, EK::PushButton, "DEC", 65, 83, 18, 11, BUTTON},
    {IDC_BTN_INC, EK::PushButton, "INC", 65, 71, 18, 11, BUTTON},
    {IDC_BTN_TO_LOWER, EK::PushButton, "A->a", 129, 95, 22, 11, BUTTON},
    {IDC_BTN_TO_UPPER, EK::PushButton, "a->A", 129, 83, 22, 11, BUTTON},
    {IDC_BTN_TOGGLE_CASE, EK::PushButton, "a<>A", 129, 71, 22, 11, BUTTON},
    {IDC_BTN_BACK, EK::PushButton, "Back", 129, 57, 22, 11, BUTTON},
    // The displays and the pick list are named after the labels beside them.
    {IDC_BINARY, EK::Edit, "", 1, 1, 150, 22, DISPLAY | CS_CENTER, "Binary"},
    {IDC_DECIMAL, EK::Edit, "", 27, 44, 99, 12, DISPLAY | CS_RIGHT, "Decimal"},
    {IDC_HEX, EK::Edit, "", 27, 57, 99, 12, DISPLAY | CS_RIGHT, "Hex"},
    {IDC_ASCII, EK::Edit, "", 27, 31, 45, 12, DISPLAY | CS_CENTER, "ASCII"},
    // 145 is the height of the dropped list. Its items are PickListItem(0..127).
    {IDC_ASCII_LIST, EK::ComboBox, "", 73, 31, 53, 145, CS_DROPDOWNLIST | CS_VSCROLL,
     "ASCII Hex Dec"},
    {IDC_BTN_ERASE, EK::PushButton, "Erase", 129, 44, 22, 11, BUTTON},
    {IDC_BTN_CLEAR, EK::PushButton, "Clear", 129, 31, 22, 11, BUTTON},
    {IDC_STATIC, EK::Label, "Binary", 2, 23, 23, 8, LABEL | CS_RIGHT},
    {IDC_STATIC, EK::Label, "Decimal", 0, 46, 27, 8, LABEL | CS_LEFT},
    {IDC_STATIC, EK::Label, "Hex", 12, 58, 14, 8, LABEL | CS_LEFT},
    {IDC_STATIC, EK::Label, "ASCII", 6, 33, 20, 8, LABEL | CS_LEFT},
    {IDC_STATIC, EK::Label, "ASCII Hex Dec", 73, 23, 50, 8, LABEL | CS_LEFT},
}};

constexpr std::array<SControlTemplate, 5> MEMORY_CONTROLS{{
    {IDC_MEMORY_RECALL, EK::PushButton, "Recall", 6, 133, 24, 14, CS_TABSTOP},
    {IDC_MEMORY_ERASE, EK::PushButton, "Erase", 78, 133, 24, 14, CS_TABSTOP},
    {IDC_MEMORY_CLEAR, EK::PushButton, "Clear", 106, 133, 24, 14, CS_TABSTOP},
    {IDC_MEMORY_LIST, EK::ListBox, "", 6, 9, 123, 115,
     CS_BORDER | CS_VSCROLL | CS_TABSTOP | CS_NOTIFY | CS_SINGLESEL},
    {IDC_STATIC, EK::GroupBox, "Memory - Hex", 2, 0, 133, 127, 0},
}};

constexpr std::array<SControlTemplate, 6> ABOUT_CONTROLS{{
    // An icon control shows the program icon (IDR_MAINFRAME).
    {IDC_STATIC, EK::Icon, "", 12, 15, 20, 20, 0},
    {IDC_STATIC, EK::Label, "Hexsmith", 46, 23, 52, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, "Hex, Decimal && Binary Integer Calculator", 8, 39, 131, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, "Version 1.0.0.2", 8, 55, 50, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, "Qorv Software", 8, 71, 100, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, "Copyright (C) 2026 The Hexsmith developers", 8, 87, 106, 8, CS_LEFT},
}};

// Panel 102: four rows of sixteen cells, bit 63 at the top left, the nybbles set apart, each
// nybble's lowest bit number under it; the information line below.
constexpr int BIT_ROW_PITCH = 18;
constexpr int BIT_CELL_CX = 8;
constexpr int BIT_CELL_CY = 9;
// The cells span the buttons' columns above them, from 5 to 151.
constexpr int BIT_NYBBLE_PITCH = 38;
constexpr int BIT_LEFT = 5;
constexpr int BIT_TOP = 2;
constexpr int BIT_INFO_Y = BIT_TOP + 4 * BIT_ROW_PITCH + 1;
constexpr int BIT_INFO_CY = 24;  // three lines of text
constexpr int BIT_PANEL_CY = BIT_INFO_Y + BIT_INFO_CY + 2;

constexpr std::string_view BIT_NUMBERS[16] = {"0",  "4",  "8",  "12", "16", "20", "24", "28",
                                              "32", "36", "40", "44", "48", "52", "56", "60"};

// "Bit 0" to "Bit 63", the cells' names for a screen reader.
constexpr auto BIT_NAMES = [] {
    std::array<std::array<char, 6>, BIT_CELL_COUNT> names{};
    for (std::size_t nBit = 0; nBit < names.size(); ++nBit) {
        std::size_t i = 0;
        for (const char c : std::string_view("Bit ")) names[nBit][i++] = c;
        if (nBit >= 10) names[nBit][i++] = static_cast<char>('0' + nBit / 10);
        names[nBit][i++] = static_cast<char>('0' + nBit % 10);
    }
    return names;
}();

constexpr std::string_view BitName(int nBit) {
    return std::string_view(BIT_NAMES[static_cast<std::size_t>(nBit)].data(), nBit >= 10 ? 6 : 5);
}

constexpr std::array<SControlTemplate, 64 + 16 + 1> PANEL_CONTROLS = [] {
    std::array<SControlTemplate, 64 + 16 + 1> controls{};
    std::size_t i = 0;
    // Cells in reading order, which is also the order of the arrow keys.
    for (int nRow = 0; nRow < 4; ++nRow) {
        for (int nColumn = 0; nColumn < 16; ++nColumn) {
            const int nBit = 63 - (nRow * 16 + nColumn);
            const int x = BIT_LEFT + (nColumn / 4) * BIT_NYBBLE_PITCH + (nColumn % 4) * BIT_CELL_CX;
            controls[i++] = {BitCellId(nBit),
                             EK::PushButton,
                             "0",
                             x,
                             BIT_TOP + nRow * BIT_ROW_PITCH,
                             BIT_CELL_CX,
                             BIT_CELL_CY,
                             nBit == 63 ? CS_TABSTOP | CS_GROUP : 0,
                             BitName(nBit)};
        }
    }
    for (int nRow = 0; nRow < 4; ++nRow) {
        for (int nNybble = 0; nNybble < 4; ++nNybble) {
            const int nLowBit = 60 - nRow * 16 - nNybble * 4;
            const int x = BIT_LEFT + nNybble * BIT_NYBBLE_PITCH;
            controls[i++] = {IDC_STATIC,
                             EK::Label,
                             BIT_NUMBERS[nLowBit / 4],
                             x,
                             BIT_TOP + nRow * BIT_ROW_PITCH + BIT_CELL_CY,
                             4 * BIT_CELL_CX,
                             8,
                             CS_RIGHT};
        }
    }
    // A group of its own: the arrow keys stay among the cells.
    controls[i++] = {IDC_BIT_INFO, EK::Label,          "",
                     BIT_LEFT,     BIT_INFO_Y,         140,
                     BIT_INFO_CY,  CS_LEFT | CS_GROUP, "Bit information"};
    return controls;
}();

constexpr std::array<SDialogTemplate, 4> DIALOGS{{
    {IDD_HEXSMITH_FORM, "", "Tahoma", 8, 151, 145, DS_CHILD, FORM_CONTROLS},
    {IDD_MEMORY, "Memory", "System", 8, 163, 166,
     DS_POPUP | DS_CAPTION | DS_SYSMENU | DS_MODALFRAME, MEMORY_CONTROLS},
    {IDD_ABOUTBOX, "About Hexsmith", "System", 8, 139, 95, DS_POPUP | DS_CAPTION | DS_CAPTION_OK,
     ABOUT_CONTROLS},
    {IDD_BITPANEL, "", "Tahoma", 8, 151, BIT_PANEL_CY, DS_CHILD, PANEL_CONTROLS},
}};

constexpr std::array<SMenuItem, 15> VIEW_MENU{{
    {ID_VIEW_BIT7, "Set ASCII Bit &7"},
    {0, ""},
    {ID_VIEW_SIGNED, "&Signed numbers"},
    {0, ""},
    {ID_VIEW_ASCII, "&ASCII Radix"},
    {ID_VIEW_HEX, "&Hex Radix"},
    {ID_VIEW_DECIMAL, "&Decimal Radix"},
    {ID_VIEW_BINARY, "&Binary Radix"},
    {0, ""},
    {ID_VIEW_64BIT, "&64 Bit calculations"},
    {ID_VIEW_32BIT, "&32 Bit calculations"},
    {ID_VIEW_16BIT, "&16 Bit calculations"},
    {ID_VIEW_8BIT, "&8 Bit calculations"},
    {0, ""},
    {ID_VIEW_BITPANEL, "Bit &Panel"},
}};

constexpr std::array<SMenuItem, 3> EDIT_MENU{{
    {ID_EDIT_COPY, "Copy"},
    {ID_EDIT_PASTE, "Paste"},
    {ID_EDIT_COPY_LITERAL, "Copy as Literal"},
}};

constexpr std::array<SMenuItem, 4> TOOLS_MENU{{
    {ID_APP_ABOUT, "&About Hexsmith..."},
    {ID_HELP_CONTENTS, "Help..."},
    {0, ""},
    {ID_TOOLS_MEMORY, "Hexsmith &Memory..."},
}};

constexpr std::array<SMenuPopup, 3> MAIN_POPUPS{{
    {"View", IDS_VIEW_TOOLTIP, VIEW_MENU},
    {"Edit", IDS_EDIT_TOOLTIP, EDIT_MENU},
    {"Tools", IDS_TOOLS_TOOLTIP, TOOLS_MENU},
}};

constexpr SMenuResource MAIN_MENU{IDR_MAINFRAME, MAIN_POPUPS};

constexpr std::array<SAccelerator, 10> MAIN_ACCELERATORS{{
    {'N', ID_FILE_NEW},
    {'O', ID_FILE_OPEN},
    {'S', ID_FILE_SAVE},
    {'Q', ID_APP_EXIT},
    {'Z', ID_EDIT_UNDO},
    {'X', ID_EDIT_CUT},
    {'C', ID_EDIT_COPY},
    {'V', ID_EDIT_PASTE},
    {'B', ID_VIEW_BITPANEL},
    {'C', ID_EDIT_COPY_LITERAL, true},
}};

struct SStringEntry {
    int nId;
    std::string_view strText;
};

constexpr std::array<SStringEntry, 5> STRINGS{{
    {IDR_MAINFRAME, "Hexsmith\n\nHexsmith\n\n\nHexsmith.Document\nHexsmith Document"},
    {IDS_EDIT_TOOLTIP, "Edit"},
    {IDS_VIEW_TOOLTIP, "Hexsmith display"},
    {IDS_TOOLS_TOOLTIP, "Hexsmith Tools"},
    // Sets the width of the status pane.
    {ID_INDICATOR_HINT, "                                                          !"},
}};
static_assert(STRINGS[4].strText.size() == 59);

}  // namespace

const SDialogTemplate* FindDialogTemplate(int nId) {
    const auto it = std::ranges::find(DIALOGS, nId, &SDialogTemplate::nId);
    return it == DIALOGS.end() ? nullptr : &*it;
}

const SMenuResource* FindMenu(int nId) {
    return nId == MAIN_MENU.nId ? &MAIN_MENU : nullptr;
}

std::span<const SAccelerator> FindAcceleratorTable(int nId) {
    if (nId != IDR_MAINFRAME) return {};
    return MAIN_ACCELERATORS;
}

std::string_view LoadResString(int nId) {
    const auto it = std::ranges::find(STRINGS, nId, &SStringEntry::nId);
    return it == STRINGS.end() ? std::string_view{} : it->strText;
}

const SControlTemplate* FindControl(const SDialogTemplate& tmpl, int nId) {
    if (nId == IDC_STATIC) return nullptr;
    const auto it = std::ranges::find(tmpl.controls, nId, &SControlTemplate::nId);
    return it == tmpl.controls.end() ? nullptr : &*it;
}

bool IsFormPushButton(int nId) {
    const SControlTemplate* pControl = FindControl(DIALOGS[0], nId);
    return pControl != nullptr && pControl->eKind == EControlKind::PushButton;
}

bool IsPushButton(int nId) {
    for (const int nTemplate : {IDD_HEXSMITH_FORM, IDD_BITPANEL}) {
        const SControlTemplate* pControl = FindControl(*FindDialogTemplate(nTemplate), nId);
        if (pControl != nullptr) return pControl->eKind == EControlKind::PushButton;
    }
    return false;
}

int BitOfCell(int nId) {
    return nId >= IDC_BIT_0 && nId < IDC_BIT_0 + BIT_CELL_COUNT ? nId - IDC_BIT_0 : -1;
}

bool IsFormDisplay(int nId) {
    return std::ranges::find(RADIX_RESOURCES, nId, &SRadixResource::nDisplayId) !=
           RADIX_RESOURCES.end();
}
