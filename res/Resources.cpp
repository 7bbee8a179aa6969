// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources.h"

#include <algorithm>
#include <string>

namespace {

using EK = EControlKind;

// Nothing but a tab stop: the form's buttons carry no CS_GROUP, so CS_GROUP can be added where a
// row of buttons has to start a group, as the first shift button of the panel does.
constexpr std::uint32_t BUTTON = CS_TABSTOP;
// Leaves out CS_TABSTOP, which keeps the displays out of the tab order, and leaves out the
// alignment, which each display adds for itself: centred for binary and ASCII, right for decimal,
// hex and octal.
constexpr std::uint32_t DISPLAY = CS_READONLY | CS_MULTILINE | CS_BORDER;
// CS_GROUP on a label ends the group of the controls listed before it. The alignment is added at
// each use.
constexpr std::uint32_t LABEL = CS_GROUP;

// The values of a row are id, kind, caption string id, x, y, width, height, style and, for a
// control that has no caption of its own, the string id of its name. The digit captions are
// reached by adding to IDS_BTN_DIGIT_0, so those sixteen ids must stay consecutive: button A takes
// IDS_BTN_DIGIT_0 + 10, whose text is "A". The size is written out, so raise it with each new row;
// a size too large would leave zeroed rows at the end.
constexpr std::array<SControlTemplate, 55> FORM_CONTROLS{{
    {IDC_BTN_EQUALS, EK::PushButton, IDS_BTN_EQUALS, 5, 131, 18, 11, BUTTON},
    {IDC_BTN_0, EK::PushButton, IDS_BTN_DIGIT_0, 25, 131, 18, 11, BUTTON},
    {IDC_BTN_1, EK::PushButton, IDS_BTN_DIGIT_0 + 1, 45, 131, 18, 11, BUTTON},
    {IDC_BTN_2, EK::PushButton, IDS_BTN_DIGIT_0 + 2, 45, 119, 18, 11, BUTTON},
    {IDC_BTN_3, EK::PushButton, IDS_BTN_DIGIT_0 + 3, 45, 107, 18, 11, BUTTON},
    {IDC_BTN_4, EK::PushButton, IDS_BTN_DIGIT_0 + 4, 65, 131, 18, 11, BUTTON},
    {IDC_BTN_5, EK::PushButton, IDS_BTN_DIGIT_0 + 5, 65, 119, 18, 11, BUTTON},
    {IDC_BTN_6, EK::PushButton, IDS_BTN_DIGIT_0 + 6, 65, 107, 18, 11, BUTTON},
    {IDC_BTN_7, EK::PushButton, IDS_BTN_DIGIT_0 + 7, 85, 131, 18, 11, BUTTON},
    {IDC_BTN_8, EK::PushButton, IDS_BTN_DIGIT_0 + 8, 85, 119, 18, 11, BUTTON},
    {IDC_BTN_9, EK::PushButton, IDS_BTN_DIGIT_0 + 9, 85, 107, 18, 11, BUTTON},
    {IDC_BTN_A, EK::PushButton, IDS_BTN_DIGIT_0 + 10, 105, 131, 22, 11, BUTTON},
    {IDC_BTN_B, EK::PushButton, IDS_BTN_DIGIT_0 + 11, 105, 119, 22, 11, BUTTON},
    {IDC_BTN_C, EK::PushButton, IDS_BTN_DIGIT_0 + 12, 105, 107, 22, 11, BUTTON},
    {IDC_BTN_D, EK::PushButton, IDS_BTN_DIGIT_0 + 13, 129, 131, 22, 11, BUTTON},
    {IDC_BTN_E, EK::PushButton, IDS_BTN_DIGIT_0 + 14, 129, 119, 22, 11, BUTTON},
    {IDC_BTN_F, EK::PushButton, IDS_BTN_DIGIT_0 + 15, 129, 107, 22, 11, BUTTON},
    {IDC_BTN_NEGATE, EK::PushButton, IDS_BTN_NEGATE, 5, 95, 18, 11, BUTTON},
    {IDC_BTN_NOT, EK::PushButton, IDS_BTN_NOT, 25, 95, 18, 11, BUTTON},
    {IDC_BTN_ADD, EK::PushButton, IDS_BTN_ADD, 5, 119, 18, 11, BUTTON},
    {IDC_BTN_SUB, EK::PushButton, IDS_BTN_SUB, 25, 119, 18, 11, BUTTON},
    {IDC_BTN_MUL, EK::PushButton, IDS_BTN_MUL, 5, 107, 18, 11, BUTTON},
    {IDC_BTN_DIV, EK::PushButton, IDS_BTN_DIV, 25, 107, 18, 11, BUTTON},
    {IDC_BTN_MOD, EK::PushButton, IDS_BTN_MOD, 5, 83, 18, 11, BUTTON},
    {IDC_BTN_BCD, EK::PushButton, IDS_BTN_BCD, 5, 71, 18, 11, BUTTON},
    {IDC_BTN_ROL, EK::PushButton, IDS_BTN_ROL, 25, 83, 18, 11, BUTTON},
    {IDC_BTN_SHL, EK::PushButton, IDS_BTN_SHL, 25, 71, 18, 11, BUTTON},
    {IDC_BTN_AND, EK::PushButton, IDS_BTN_AND, 45, 95, 18, 11, BUTTON},
    {IDC_BTN_OR, EK::PushButton, IDS_BTN_OR, 65, 95, 19, 11, BUTTON},
    {IDC_BTN_XOR, EK::PushButton, IDS_BTN_XOR, 85, 95, 18, 11, BUTTON},
    {IDC_BTN_LOG2, EK::PushButton, IDS_BTN_LOG2, 85, 83, 18, 11, BUTTON},
    {IDC_BTN_ROR, EK::PushButton, IDS_BTN_ROR, 45, 83, 18, 11, BUTTON},
    {IDC_BTN_SHR, EK::PushButton, IDS_BTN_SHR, 45, 71, 18, 11, BUTTON},
    {IDC_BTN_NSWP, EK::PushButton, IDS_BTN_NSWP, 105, 95, 22, 11, BUTTON},
    {IDC_BTN_BSWP, EK::PushButton, IDS_BTN_BSWP, 105, 83, 22, 11, BUTTON},
    {IDC_BTN_WSWP, EK::PushButton, IDS_BTN_WSWP, 105, 71, 22, 11, BUTTON},
    {IDC_BTN_POW2, EK::PushButton, IDS_BTN_POW2, 85, 71, 18, 11, BUTTON},
    {IDC_BTN_DEC, EK::PushButton, IDS_BTN_DEC, 65, 83, 18, 11, BUTTON},
    {IDC_BTN_INC, EK::PushButton, IDS_BTN_INC, 65, 71, 18, 11, BUTTON},
    {IDC_BTN_TO_LOWER, EK::PushButton, IDS_BTN_TO_LOWER, 129, 95, 22, 11, BUTTON},
    {IDC_BTN_TO_UPPER, EK::PushButton, IDS_BTN_TO_UPPER, 129, 83, 22, 11, BUTTON},
    {IDC_BTN_TOGGLE_CASE, EK::PushButton, IDS_BTN_TOGGLE_CASE, 129, 71, 22, 11, BUTTON},
    {IDC_BTN_BACK, EK::PushButton, IDS_BTN_BACK, 129, 57, 22, 11, BUTTON},
    // The displays and the pick list are named after the labels beside them.
    {IDC_BINARY, EK::Edit, 0, 1, 1, 150, 22, DISPLAY | CS_CENTER, IDS_LABEL_BINARY},
    {IDC_DECIMAL, EK::Edit, 0, 27, 44, 99, 12, DISPLAY | CS_RIGHT, IDS_LABEL_DECIMAL},
    {IDC_HEX, EK::Edit, 0, 27, 57, 99, 12, DISPLAY | CS_RIGHT, IDS_LABEL_HEX},
    {IDC_ASCII, EK::Edit, 0, 27, 31, 45, 12, DISPLAY | CS_CENTER, IDS_LABEL_ASCII},
    // 145 is the height of the dropped list. Its items are PickListItem(0..127).
    {IDC_ASCII_LIST, EK::ComboBox, 0, 73, 31, 53, 145, CS_DROPDOWNLIST | CS_VSCROLL,
     IDS_LABEL_PICK_LIST},
    {IDC_BTN_ERASE, EK::PushButton, IDS_BTN_ERASE, 129, 44, 22, 11, BUTTON},
    {IDC_BTN_CLEAR, EK::PushButton, IDS_BTN_CLEAR, 129, 31, 22, 11, BUTTON},
    {IDC_STATIC, EK::Label, IDS_LABEL_BINARY, 2, 23, 23, 8, LABEL | CS_RIGHT},
    {IDC_STATIC, EK::Label, IDS_LABEL_DECIMAL, 0, 46, 27, 8, LABEL | CS_LEFT},
    {IDC_STATIC, EK::Label, IDS_LABEL_HEX, 12, 58, 14, 8, LABEL | CS_LEFT},
    {IDC_STATIC, EK::Label, IDS_LABEL_ASCII, 6, 33, 20, 8, LABEL | CS_LEFT},
    {IDC_STATIC, EK::Label, IDS_LABEL_PICK_LIST, 73, 23, 50, 8, LABEL | CS_LEFT},
}};

// The group box frames the list: it spans 2 to 135 across and 0 to 127 down, while the list spans
// 6 to 129 and 9 to 124. The buttons start at 133, below the frame. Moving or resizing the list
// means adjusting the box as well.
constexpr std::array<SControlTemplate, 5> MEMORY_CONTROLS{{
    {IDC_MEMORY_RECALL, EK::PushButton, IDS_MEMORY_RECALL, 6, 133, 24, 14, CS_TABSTOP},
    {IDC_MEMORY_ERASE, EK::PushButton, IDS_MEMORY_ERASE, 78, 133, 24, 14, CS_TABSTOP},
    {IDC_MEMORY_CLEAR, EK::PushButton, IDS_MEMORY_CLEAR, 106, 133, 24, 14, CS_TABSTOP},
    {IDC_MEMORY_LIST, EK::ListBox, 0, 6, 9, 123, 115,
     CS_BORDER | CS_VSCROLL | CS_TABSTOP | CS_NOTIFY | CS_SINGLESEL},
    {IDC_STATIC, EK::GroupBox, IDS_MEMORY_GROUP, 2, 0, 133, 127, 0},
}};

// These rows all share IDC_STATIC, so FindControl cannot return them; code that needs one of them
// has to walk the template's controls.
constexpr std::array<SControlTemplate, 6> ABOUT_CONTROLS{{
    // An icon control shows the program icon (IDR_MAINFRAME).
    {IDC_STATIC, EK::Icon, 0, 12, 15, 20, 20, 0},
    {IDC_STATIC, EK::Label, IDS_ABOUT_NAME, 46, 23, 52, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, IDS_ABOUT_DESCRIPTION, 8, 39, 131, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, IDS_ABOUT_VERSION, 8, 55, 50, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, IDS_ABOUT_COMPANY, 8, 71, 100, 8, CS_LEFT},
    {IDC_STATIC, EK::Label, IDS_ABOUT_COPYRIGHT, 8, 87, 106, 8, CS_LEFT},
}};

// Panel 102: four rows of sixteen cells, bit 63 at the top left, the nybbles set apart, each
// nybble's lowest bit number under it; the information line below.
constexpr int BIT_ROW_PITCH = 18;
// Four cells take 32 of the 38 units of BIT_NYBBLE_PITCH, which leaves a gap of 6 between nybbles.
constexpr int BIT_CELL_CX = 8;
// A cell of 9 and the bit number of 8 under it fill 17 of the 18 units of BIT_ROW_PITCH, so a
// taller cell needs a larger pitch too.
constexpr int BIT_CELL_CY = 9;
// The cells span the buttons' columns above them, from 5 to 151.
constexpr int BIT_NYBBLE_PITCH = 38;
// Left edge shared by the cells, the information lines, the octal label and the first shift
// button.
constexpr int BIT_LEFT = 5;
constexpr int BIT_TOP = 2;
// 5 + 3 * 38 + 4 * 8 = 151. Only three pitches are counted because the last nybble has no gap
// after it. The octal display takes its width from this value.
constexpr int BIT_RIGHT = BIT_LEFT + 3 * BIT_NYBBLE_PITCH + 4 * BIT_CELL_CX;
// 2 + 4 * 18 + 1 = 75, one unit below the fourth row of cells. The vertical positions that follow
// are derived from this one, so a change of row pitch moves everything below the cells.
constexpr int BIT_INFO_Y = BIT_TOP + 4 * BIT_ROW_PITCH + 1;
// IDS_BIT_INFO holds two line breaks; a fourth line in that text would need more height here.
constexpr int BIT_INFO_CY = 24;  // three lines of text
// Under the line: the octal display, the four shifts by a count, the float line.
constexpr int OCTAL_Y = BIT_INFO_Y + BIT_INFO_CY + 1;
// The octal display is 12 high, and one unit is left under it: 100 + 13 = 113.
constexpr int SHIFT_Y = OCTAL_Y + 13;
// As wide as the form's buttons in the columns at 105 and 129.
constexpr int SHIFT_CX = 22;
// Leaves 2 units between buttons, so the four stand at 5, 29, 53 and 77.
constexpr int SHIFT_PITCH = 24;
// The shift buttons are 11 high, and one unit is left under them: 113 + 12 = 125.
constexpr int FLOAT_Y = SHIFT_Y + 12;
// This height decides whether the panel still fits: 125 + 16 + 1 = 142 against the form's 145, so
// there are 3 units to spare.
constexpr int FLOAT_CY = 16;  // two lines: the panel is no taller than the form beside it
// No taller than the form, which it may stand beside.
constexpr int BIT_PANEL_CY = FLOAT_Y + FLOAT_CY + 1;
// The octal label, the octal display, the four shift buttons and the float line. The bit
// information label is the separate 1 in the array size. Adding a control to the panel means
// raising this number.
constexpr std::size_t PANEL_EXTRA_CONTROLS = 7;

// Built while compiling: 64 cells, 16 bit numbers, the information label and the extras, 88 rows
// in all. The size and the rows written below must agree. One row too many indexes past the array,
// which a constant expression does not allow, so it fails to compile; one too few goes unnoticed
// and leaves a zeroed control at the end.
constexpr std::array<SControlTemplate, 64 + 16 + 1 + PANEL_EXTRA_CONTROLS> PANEL_CONTROLS = [] {
    // The braces zero every row, so the fields that a row below does not list keep their defaults.
    std::array<SControlTemplate, 64 + 16 + 1 + PANEL_EXTRA_CONTROLS> controls{};
    // Next free row, carried through all the blocks below. The order of these blocks is therefore
    // the order of the controls in the panel.
    std::size_t i = 0;
    // Cells in reading order, which is also the order of the arrow keys.
    for (int nRow = 0; nRow < 4; ++nRow) {
        // Sixteen cells to a row, so a row covers two bytes: bits 63 to 48, 47 to 32, 31 to 16 and
        // 15 to 0.
        for (int nColumn = 0; nColumn < 16; ++nColumn) {
            // Counts down from the top left: row 0, column 0 gives 63; row 1, column 0 gives 47;
            // row 3, column 15 gives 0.
            const int nBit = 63 - (nRow * 16 + nColumn);
            // Whole nybbles move by the wider pitch, cells within one by the cell width. Column 5
            // is at 5 + 1 * 38 + 1 * 8 = 51; column 15 is at 5 + 114 + 24 = 143 and ends at 151,
            // which is BIT_RIGHT.
            const int x = BIT_LEFT + (nColumn / 4) * BIT_NYBBLE_PITCH + (nColumn % 4) * BIT_CELL_CX;
            // The id has to lead back to nBit through BitOfCell, because ControlName takes the
            // number in "Bit %1" from it. The cells share one caption and one name string. Only
            // bit 63, the first cell, is a tab stop and opens the group, so Tab enters the cells
            // once and the arrow keys do the rest.
            controls[i++] = {BitCellId(nBit),
                             EK::PushButton,
                             IDS_BIT_CELL,
                             x,
                             BIT_TOP + nRow * BIT_ROW_PITCH,
                             BIT_CELL_CX,
                             BIT_CELL_CY,
                             nBit == 63 ? CS_TABSTOP | CS_GROUP : 0,
                             IDS_BIT_CELL_NAME};
        }
    }
    // The numbers under the cells come after all 64 cells, so that no label stands between two
    // cells in the control order.
    for (int nRow = 0; nRow < 4; ++nRow) {
        for (int nNybble = 0; nNybble < 4; ++nNybble) {
            // Row 0, nybble 0 gives 60; row 2, nybble 1 gives 60 - 32 - 4 = 24. Divided by 4, that
            // is the offset of the caption: 24 / 4 = 6, and IDS_BIT_GROUP_0 + 6 is "24". Those
            // sixteen string ids must stay consecutive.
            const int nLowBit = 60 - nRow * 16 - nNybble * 4;
            const int x = BIT_LEFT + nNybble * BIT_NYBBLE_PITCH;
            // The label is as wide as the four cells and aligned right, which puts the number
            // under the rightmost cell, the nybble's lowest bit.
            controls[i++] = {IDC_STATIC,
                             EK::Label,
                             IDS_BIT_GROUP_0 + nLowBit / 4,
                             x,
                             BIT_TOP + nRow * BIT_ROW_PITCH + BIT_CELL_CY,
                             4 * BIT_CELL_CX,
                             8,
                             CS_RIGHT};
        }
    }
    // A group of its own: the arrow keys stay among the cells.
    controls[i++] = {IDC_BIT_INFO, EK::Label,          0,
                     BIT_LEFT,     BIT_INFO_Y,         140,
                     BIT_INFO_CY,  CS_LEFT | CS_GROUP, IDS_BIT_INFO_NAME};
    // Like the form's displays: out of the tab order, a click chooses its radix.
    controls[i++] = {IDC_STATIC, EK::Label, IDS_LABEL_OCTAL, BIT_LEFT, OCTAL_Y + 2,
                     20,         8,         LABEL | CS_LEFT};
    // Its right edge is the cells'.
    controls[i++] = {IDC_OCTAL,          EK::Edit,       0, 27, OCTAL_Y, BIT_RIGHT - 27, 12,
                     DISPLAY | CS_RIGHT, IDS_LABEL_OCTAL};
    // The order here is the order on the screen from left to right and also the order in the
    // template.
    constexpr struct {
        int nId;
        int nCaption;
    } SHIFTS[] = {{IDC_BTN_LSH, IDS_BTN_LSH},
                  {IDC_BTN_RSH, IDS_BTN_RSH},
                  {IDC_BTN_ROL_N, IDS_BTN_ROL_N},
                  {IDC_BTN_ROR_N, IDS_BTN_ROR_N}};
    // The loop follows the size of SHIFTS, but PANEL_EXTRA_CONTROLS does not: a fifth shift needs
    // a change there as well.
    for (std::size_t n = 0; n < std::size(SHIFTS); ++n) {
        // The first button opens a new group, which separates the shifts from the controls before
        // them. Each of the four is still a tab stop, unlike the cells.
        controls[i++] = {SHIFTS[n].nId,
                         EK::PushButton,
                         SHIFTS[n].nCaption,
                         BIT_LEFT + static_cast<int>(n) * SHIFT_PITCH,
                         SHIFT_Y,
                         SHIFT_CX,
                         11,
                         n == 0 ? BUTTON | CS_GROUP : BUTTON};
    }
    // CS_GROUP ends the group of the shift buttons. The width of 146 runs from BIT_LEFT to
    // BIT_RIGHT.
    controls[i++] = {IDC_FLOAT_INFO,     EK::Label,          0, BIT_LEFT, FLOAT_Y, 146, FLOAT_CY,
                     CS_LEFT | CS_GROUP, IDS_FLOAT_INFO_NAME};
    // At this point i has to equal the size of the array; nothing checks that it is not smaller.
    return controls;
}();

// The Enter Float dialog: the text, the choice of format where the width has two, what is
// wrong with the text. The dialog's own OK button closes it; Escape cancels.
constexpr std::array<SControlTemplate, 5> ENTER_FLOAT_CONTROLS{{
    {IDC_STATIC, EK::Label, IDS_FLOAT_TEXT_LABEL, 6, 6, 60, 8, CS_LEFT},
    {IDC_FLOAT_TEXT, EK::Edit, 0, 6, 16, 148, 12, CS_BORDER | CS_TABSTOP | CS_LEFT,
     IDS_FLOAT_TEXT_NAME},
    {IDC_STATIC, EK::Label, IDS_FLOAT_FORMAT_LABEL, 6, 32, 60, 8, CS_LEFT},
    {IDC_FLOAT_FORMAT, EK::ListBox, 0, 6, 42, 70, 22,
     CS_BORDER | CS_VSCROLL | CS_TABSTOP | CS_NOTIFY | CS_SINGLESEL, IDS_FLOAT_FORMAT_NAME},
    {IDC_FLOAT_ERROR, EK::Label, 0, 82, 42, 72, 26, CS_LEFT, IDS_FLOAT_ERROR_NAME},
}};

// The form must stay the first entry, because IsFormPushButton reads DIALOGS[0] without a search.
// IDD_HEXSMITH_FORM and IDD_BITPANEL must both stay in the table, since IsPushButton and
// IsPanelControl use the result of their lookup without testing it for null. The two child
// templates have no caption and share the width 151, so the panel lines up with the form.
constexpr std::array<SDialogTemplate, 5> DIALOGS{{
    {IDD_HEXSMITH_FORM, 0, "Tahoma", 8, 151, 145, DS_CHILD, FORM_CONTROLS},
    {IDD_MEMORY, IDS_MEMORY_CAPTION, "System", 8, 163, 166,
     DS_POPUP | DS_CAPTION | DS_SYSMENU | DS_MODALFRAME, MEMORY_CONTROLS},
    {IDD_ABOUTBOX, IDS_ABOUT_CAPTION, "System", 8, 139, 95, DS_POPUP | DS_CAPTION | DS_CAPTION_OK,
     ABOUT_CONTROLS},
    {IDD_BITPANEL, 0, "Tahoma", 8, 151, BIT_PANEL_CY, DS_CHILD, PANEL_CONTROLS},
    {IDD_ENTER_FLOAT, IDS_FLOAT_CAPTION, "System", 8, 160, 70,
     DS_POPUP | DS_CAPTION | DS_SYSMENU | DS_MODALFRAME | DS_CANCEL, ENTER_FLOAT_CONTROLS},
}};

// A {0, 0} row has neither command nor text; it divides the menu into the bit 7 setting, the sign,
// the radix, the word size and the panel. Code that walks the items has to expect the id 0.
constexpr std::array<SMenuItem, 16> VIEW_MENU{{
    {ID_VIEW_BIT7, IDS_MENU_BIT7},
    {0, 0},
    {ID_VIEW_SIGNED, IDS_MENU_SIGNED},
    {0, 0},
    {ID_VIEW_ASCII, IDS_MENU_ASCII},
    {ID_VIEW_HEX, IDS_MENU_HEX},
    {ID_VIEW_DECIMAL, IDS_MENU_DECIMAL},
    {ID_VIEW_BINARY, IDS_MENU_BINARY},
    {ID_VIEW_OCTAL, IDS_MENU_OCTAL},
    {0, 0},
    {ID_VIEW_64BIT, IDS_MENU_64BIT},
    {ID_VIEW_32BIT, IDS_MENU_32BIT},
    {ID_VIEW_16BIT, IDS_MENU_16BIT},
    {ID_VIEW_8BIT, IDS_MENU_8BIT},
    {0, 0},
    {ID_VIEW_BITPANEL, IDS_MENU_BITPANEL},
}};

// Each of these four commands also has a key in MAIN_ACCELERATORS, so a changed id has to be
// changed in both tables.
constexpr std::array<SMenuItem, 4> EDIT_MENU{{
    {ID_EDIT_COPY, IDS_MENU_COPY},
    {ID_EDIT_PASTE, IDS_MENU_PASTE},
    {ID_EDIT_COPY_LITERAL, IDS_MENU_COPY_LITERAL},
    {ID_EDIT_ENTER_FLOAT, IDS_MENU_ENTER_FLOAT},
}};

// The {0, 0} row sets the memory command apart from the about and help items.
constexpr std::array<SMenuItem, 4> TOOLS_MENU{{
    {ID_APP_ABOUT, IDS_MENU_ABOUT},
    {ID_HELP_CONTENTS, IDS_MENU_HELP},
    {0, 0},
    {ID_TOOLS_MEMORY, IDS_MENU_MEMORY},
}};

// Each popup has two texts, its title and its tooltip, followed by its items. The order is that of
// the menu from left to right.
constexpr std::array<SMenuPopup, 3> MAIN_POPUPS{{
    {IDS_MENU_VIEW, IDS_VIEW_TOOLTIP, VIEW_MENU},
    {IDS_MENU_EDIT, IDS_EDIT_TOOLTIP, EDIT_MENU},
    {IDS_MENU_TOOLS, IDS_TOOLS_TOOLTIP, TOOLS_MENU},
}};

// The same id, IDR_MAINFRAME, also selects the accelerator table and a string. They do not clash,
// as each kind of resource has its own lookup.
constexpr SMenuResource MAIN_MENU{IDR_MAINFRAME, MAIN_POPUPS};

// 'C' appears twice, for copy and for copy as literal, and only the third value tells the two
// apart. Code that matches a key must compare that value as well as the letter. Several commands
// here, such as ID_FILE_NEW and ID_EDIT_UNDO, are in none of the menus above, so this table is not
// a copy of them.
constexpr std::array<SAccelerator, 11> MAIN_ACCELERATORS{{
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
    {'F', ID_EDIT_ENTER_FLOAT, true},
}};

// Every text the user sees. A translation replaces the texts and keeps the ids.
constexpr std::array STRING_ENTRIES{
    SStringEntry{IDR_MAINFRAME, "Hexsmith\n\nHexsmith\n\n\nHexsmith.Document\nHexsmith Document"},
    SStringEntry{IDS_EDIT_TOOLTIP, "Edit"},
    SStringEntry{IDS_VIEW_TOOLTIP, "Hexsmith display"},
    SStringEntry{IDS_TOOLS_TOOLTIP, "Hexsmith Tools"},
    // Sets the width of the status pane.
    SStringEntry{ID_INDICATOR_HINT, "                                                          !"},

    SStringEntry{IDS_BTN_EQUALS, "="},
    SStringEntry{IDS_BTN_DIGIT_0, "0"},
    SStringEntry{IDS_BTN_DIGIT_0 + 1, "1"},
    SStringEntry{IDS_BTN_DIGIT_0 + 2, "2"},
    SStringEntry{IDS_BTN_DIGIT_0 + 3, "3"},
    SStringEntry{IDS_BTN_DIGIT_0 + 4, "4"},
    SStringEntry{IDS_BTN_DIGIT_0 + 5, "5"},
    SStringEntry{IDS_BTN_DIGIT_0 + 6, "6"},
    SStringEntry{IDS_BTN_DIGIT_0 + 7, "7"},
    SStringEntry{IDS_BTN_DIGIT_0 + 8, "8"},
    SStringEntry{IDS_BTN_DIGIT_0 + 9, "9"},
    SStringEntry{IDS_BTN_DIGIT_0 + 10, "A"},
    SStringEntry{IDS_BTN_DIGIT_0 + 11, "B"},
    SStringEntry{IDS_BTN_DIGIT_0 + 12, "C"},
    SStringEntry{IDS_BTN_DIGIT_0 + 13, "D"},
    SStringEntry{IDS_BTN_DIGIT_0 + 14, "E"},
    SStringEntry{IDS_BTN_DIGIT_0 + 15, "F"},
    SStringEntry{IDS_BTN_NEGATE, "+/-"},
    SStringEntry{IDS_BTN_NOT, "NOT"},
    SStringEntry{IDS_BTN_ADD, "+"},
    SStringEntry{IDS_BTN_SUB, "-"},
    SStringEntry{IDS_BTN_MUL, "X"},
    SStringEntry{IDS_BTN_DIV, "/"},
    SStringEntry{IDS_BTN_MOD, "MOD"},
    SStringEntry{IDS_BTN_BCD, "BCD"},
    SStringEntry{IDS_BTN_ROL, "ROL"},
    SStringEntry{IDS_BTN_SHL, "SHL"},
    SStringEntry{IDS_BTN_AND, "AND"},
    SStringEntry{IDS_BTN_OR, "OR"},
    SStringEntry{IDS_BTN_XOR, "XOR"},
    SStringEntry{IDS_BTN_LOG2, "Log2"},
    SStringEntry{IDS_BTN_ROR, "ROR"},
    SStringEntry{IDS_BTN_SHR, "SHR"},
    SStringEntry{IDS_BTN_NSWP, "nSwp"},
    SStringEntry{IDS_BTN_BSWP, "bSwp"},
    SStringEntry{IDS_BTN_WSWP, "wSwp"},
    SStringEntry{IDS_BTN_POW2, "2^n"},
    SStringEntry{IDS_BTN_DEC, "DEC"},
    SStringEntry{IDS_BTN_INC, "INC"},
    SStringEntry{IDS_BTN_TO_LOWER, "A->a"},
    SStringEntry{IDS_BTN_TO_UPPER, "a->A"},
    SStringEntry{IDS_BTN_TOGGLE_CASE, "a<>A"},
    SStringEntry{IDS_BTN_BACK, "Back"},
    SStringEntry{IDS_BTN_ERASE, "Erase"},
    SStringEntry{IDS_BTN_CLEAR, "Clear"},
    SStringEntry{IDS_BTN_LSR, "LSR"},
    SStringEntry{IDS_BTN_ASR, "ASR"},
    SStringEntry{IDS_LABEL_BINARY, "Binary"},
    SStringEntry{IDS_LABEL_DECIMAL, "Decimal"},
    SStringEntry{IDS_LABEL_HEX, "Hex"},
    SStringEntry{IDS_LABEL_ASCII, "ASCII"},
    SStringEntry{IDS_LABEL_PICK_LIST, "ASCII Hex Dec"},

    SStringEntry{IDS_MEMORY_CAPTION, "Memory"},
    SStringEntry{IDS_MEMORY_RECALL, "Recall"},
    SStringEntry{IDS_MEMORY_ERASE, "Erase"},
    SStringEntry{IDS_MEMORY_CLEAR, "Clear"},
    SStringEntry{IDS_MEMORY_GROUP, "Memory - Hex"},
    SStringEntry{IDS_ABOUT_CAPTION, "About Hexsmith"},
    SStringEntry{IDS_ABOUT_NAME, "Hexsmith"},
    SStringEntry{IDS_ABOUT_DESCRIPTION, "Hex, Decimal && Binary Integer Calculator"},
    SStringEntry{IDS_ABOUT_VERSION, "Version 1.0.0.2"},
    SStringEntry{IDS_ABOUT_COMPANY, "Qorv Software"},
    SStringEntry{IDS_ABOUT_COPYRIGHT, "Copyright (C) 2026 The Hexsmith developers"},
    SStringEntry{IDS_OK, "OK"},

    SStringEntry{IDS_BIT_CELL, "0"},
    SStringEntry{IDS_BIT_CELL_NAME, "Bit %1"},
    SStringEntry{IDS_BIT_INFO_NAME, "Bit information"},
    SStringEntry{IDS_BIT_INFO,
                 "%1\r\n%2 set, %3 leading zeros, %4 trailing zeros\r\n%5-bit, %6, %7"},
    SStringEntry{IDS_BIT_GROUP_0, "0"},
    SStringEntry{IDS_BIT_GROUP_0 + 1, "4"},
    SStringEntry{IDS_BIT_GROUP_0 + 2, "8"},
    SStringEntry{IDS_BIT_GROUP_0 + 3, "12"},
    SStringEntry{IDS_BIT_GROUP_0 + 4, "16"},
    SStringEntry{IDS_BIT_GROUP_0 + 5, "20"},
    SStringEntry{IDS_BIT_GROUP_0 + 6, "24"},
    SStringEntry{IDS_BIT_GROUP_0 + 7, "28"},
    SStringEntry{IDS_BIT_GROUP_0 + 8, "32"},
    SStringEntry{IDS_BIT_GROUP_0 + 9, "36"},
    SStringEntry{IDS_BIT_GROUP_0 + 10, "40"},
    SStringEntry{IDS_BIT_GROUP_0 + 11, "44"},
    SStringEntry{IDS_BIT_GROUP_0 + 12, "48"},
    SStringEntry{IDS_BIT_GROUP_0 + 13, "52"},
    SStringEntry{IDS_BIT_GROUP_0 + 14, "56"},
    SStringEntry{IDS_BIT_GROUP_0 + 15, "60"},
    SStringEntry{IDS_RADIX_WORD_BINARY, "Binary"},
    SStringEntry{IDS_RADIX_WORD_DECIMAL, "Decimal"},
    SStringEntry{IDS_RADIX_WORD_HEX, "Hex"},
    SStringEntry{IDS_RADIX_WORD_ASCII, "ASCII"},
    SStringEntry{IDS_SIGN_WORD_SIGNED, "Signed"},
    SStringEntry{IDS_SIGN_WORD_UNSIGNED, "Unsigned"},

    SStringEntry{IDS_MENU_VIEW, "View"},
    SStringEntry{IDS_MENU_EDIT, "Edit"},
    SStringEntry{IDS_MENU_TOOLS, "Tools"},
    SStringEntry{IDS_MENU_BIT7, "Set ASCII Bit &7"},
    SStringEntry{IDS_MENU_SIGNED, "&Signed numbers"},
    SStringEntry{IDS_MENU_ASCII, "&ASCII Radix"},
    SStringEntry{IDS_MENU_HEX, "&Hex Radix"},
    SStringEntry{IDS_MENU_DECIMAL, "&Decimal Radix"},
    SStringEntry{IDS_MENU_BINARY, "&Binary Radix"},
    SStringEntry{IDS_MENU_64BIT, "&64 Bit calculations"},
    SStringEntry{IDS_MENU_32BIT, "&32 Bit calculations"},
    SStringEntry{IDS_MENU_16BIT, "&16 Bit calculations"},
    SStringEntry{IDS_MENU_8BIT, "&8 Bit calculations"},
    SStringEntry{IDS_MENU_BITPANEL, "Bit &Panel"},
    SStringEntry{IDS_MENU_COPY, "Copy"},
    SStringEntry{IDS_MENU_PASTE, "Paste"},
    SStringEntry{IDS_MENU_COPY_LITERAL, "Copy as Literal"},
    SStringEntry{IDS_MENU_ABOUT, "&About Hexsmith..."},
    SStringEntry{IDS_MENU_HELP, "Help..."},
    SStringEntry{IDS_MENU_MEMORY, "Hexsmith &Memory..."},

    SStringEntry{IDS_HINT_DIGIT, "Enter numbers"},
    SStringEntry{IDS_HINT_EQUALS, "Equals - Evaluate current calculation"},
    SStringEntry{IDS_HINT_ADD, "Add"},
    SStringEntry{IDS_HINT_SUB, "Subtract"},
    SStringEntry{IDS_HINT_MUL, "Multiply"},
    SStringEntry{IDS_HINT_DIV, "Divide"},
    SStringEntry{IDS_HINT_MOD, "Modulo"},
    SStringEntry{IDS_HINT_AND, "Bitwise AND"},
    SStringEntry{IDS_HINT_OR, "Bitwise OR"},
    SStringEntry{IDS_HINT_XOR, "Bitwise Exclusive OR"},
    SStringEntry{IDS_HINT_NEGATE, "Change Sign - Two's complement"},
    SStringEntry{IDS_HINT_NOT, "Bitwise Invert - One's complement"},
    SStringEntry{IDS_HINT_BCD, "Adjust to Binary Coded Decimal"},
    SStringEntry{IDS_HINT_ROL, "Rotate left one bit"},
    SStringEntry{IDS_HINT_ROR, "Rotate right one bit"},
    SStringEntry{IDS_HINT_SHL, "Shift left one bit"},
    SStringEntry{IDS_HINT_LSR, "Logical shift right one bit"},
    SStringEntry{IDS_HINT_ASR, "Arithmetic shift right one bit"},
    SStringEntry{IDS_HINT_NSWP, "Swap nybbles AB->BA"},
    SStringEntry{IDS_HINT_BSWP, "Swap bytes AABB->BBAA"},
    SStringEntry{IDS_HINT_WSWP, "Swap words AAAABBBB->BBBBAAAA"},
    SStringEntry{IDS_HINT_DEC, "Decrement by one"},
    SStringEntry{IDS_HINT_INC, "Increment by one"},
    SStringEntry{IDS_HINT_TO_LOWER, "Convert ASCII characters to lower case"},
    SStringEntry{IDS_HINT_TO_UPPER, "Convert ASCII characters to upper case"},
    SStringEntry{IDS_HINT_TOGGLE_CASE, "Toggle case of ASCII characters"},
    SStringEntry{IDS_HINT_LOG2, "Logarithm base 2"},
    SStringEntry{IDS_HINT_POW2, "2 to the power of current number"},
    SStringEntry{IDS_HINT_CLEAR, "Clear the current calculation"},
    SStringEntry{IDS_HINT_ERASE, "Erase the current number"},
    SStringEntry{IDS_HINT_BACK, "Backspace over current digit"},
    SStringEntry{IDS_HINT_BINARY, "Binary Radix"},
    SStringEntry{IDS_HINT_DECIMAL, "Decimal Radix"},
    SStringEntry{IDS_HINT_HEX, "Hex Radix"},
    SStringEntry{IDS_HINT_ASCII, "ASCII Radix"},
    SStringEntry{IDS_HINT_PICK_LIST, "Pick ASCII character from list"},
    SStringEntry{IDS_HINT_TOGGLE_BIT, "Toggle bit %1"},

    SStringEntry{IDS_STATUS_GREETING, "Hexsmith - Hex, Decimal & Binary Calculator"},
    SStringEntry{IDS_PASTE_PROGRESS, "Pasting: %1% (Esc stops)"},
    SStringEntry{IDS_DIVIDE_BY_ZERO, "Can't divide by zero!"},
    SStringEntry{IDS_DIVIDE_BY_ZERO_CAPTION, "Error: Illegal Operation"},
    SStringEntry{IDS_NO_SELECTION_CAPTION, "Error: No number selected"},
    SStringEntry{IDS_RECALL_NO_SELECTION, "Please select a number to recall."},
    SStringEntry{IDS_ERASE_NO_SELECTION, "Please select a number to erase."},
    SStringEntry{IDS_OPEN_FAILED,
                 "The document \"%1\" cannot be opened. Check that the file exists and can be "
                 "read."},
    SStringEntry{IDS_OPEN_FAILED_CAPTION, "Error: Cannot open document"},
    SStringEntry{IDS_SAVE_AS_CAPTION, "Save As"},
    SStringEntry{IDS_SAVE_AS_FILE_NAME, "Hexsmith"},
    SStringEntry{IDS_SAVE_FAILED, "Could not save the document to %1: %2"},
    SStringEntry{IDS_SAVE_FAILED_CAPTION, "Error: Document not saved"},
    SStringEntry{IDS_HELP_CAPTION, "Hexsmith Help"},
    SStringEntry{IDS_TITLE_WITH_DOCUMENT, "%1 - %2"},
    SStringEntry{IDS_PASTE_STOPPED, "Paste stopped after %1 of %2 characters"},
    SStringEntry{IDS_FORM_NAME, "Calculator"},
    SStringEntry{IDS_BIT_PANEL_NAME, "Bit panel"},
    SStringEntry{IDS_TIP_WITH_KEY, "%1 (%2)"},
    SStringEntry{IDS_LABEL_OCTAL, "Octal"},
    SStringEntry{IDS_BTN_LSH, "Lsh"},
    SStringEntry{IDS_BTN_RSH, "Rsh"},
    SStringEntry{IDS_BTN_ROL_N, "RoL n"},
    SStringEntry{IDS_BTN_ROR_N, "RoR n"},
    SStringEntry{IDS_FLOAT_INFO_NAME, "Floating point"},
    SStringEntry{IDS_MENU_OCTAL, "&Octal Radix"},
    SStringEntry{IDS_MENU_ENTER_FLOAT, "Enter &Float..."},
    SStringEntry{IDS_HINT_OCTAL, "Octal Radix"},
    SStringEntry{IDS_RADIX_WORD_OCTAL, "Oct"},
    SStringEntry{IDS_HINT_LSH, "Shift left by n bits"},
    SStringEntry{IDS_HINT_RSH_LOGICAL, "Logical shift right by n bits"},
    SStringEntry{IDS_HINT_RSH_ARITHMETIC, "Arithmetic shift right by n bits"},
    SStringEntry{IDS_HINT_ROL_N, "Rotate left by n bits"},
    SStringEntry{IDS_HINT_ROR_N, "Rotate right by n bits"},
    SStringEntry{IDS_HINT_ENTER_FLOAT, "Number set to the bits of a floating-point number"},
    SStringEntry{IDS_FLOAT_CAPTION, "Enter Float"},
    SStringEntry{IDS_FLOAT_TEXT_LABEL, "&Number:"},
    SStringEntry{IDS_FLOAT_TEXT_NAME, "Floating-point number"},
    SStringEntry{IDS_FLOAT_FORMAT_LABEL, "&Format:"},
    SStringEntry{IDS_FLOAT_FORMAT_NAME, "Format"},
    SStringEntry{IDS_FLOAT_ERROR_NAME, "Problem"},
    SStringEntry{IDS_FLOAT_ERROR_EMPTY, "Type a number, such as -1.5e-3, 0x1.8p3, inf or nan."},
    SStringEntry{IDS_FLOAT_ERROR_NO_DIGITS, "The number has no digits."},
    SStringEntry{IDS_FLOAT_ERROR_NO_EXPONENT, "The exponent at character %1 (%2) has no digits."},
    SStringEntry{IDS_FLOAT_ERROR_UNEXPECTED, "Character %1 (%2) is not part of a number."},
    SStringEntry{IDS_FLOAT_ERROR_UNEXPECTED_CODE, "Character %1 is not part of a number."},
    SStringEntry{IDS_FLOAT_PLUS_ZERO, "+0"},
    SStringEntry{IDS_FLOAT_MINUS_ZERO, "-0"},
    SStringEntry{IDS_FLOAT_NORMAL, "normal"},
    SStringEntry{IDS_FLOAT_SUBNORMAL, "subnormal"},
    SStringEntry{IDS_FLOAT_PLUS_INFINITY, "+inf"},
    SStringEntry{IDS_FLOAT_MINUS_INFINITY, "-inf"},
    SStringEntry{IDS_FLOAT_QUIET_NAN, "quiet NaN 0x%1"},
    SStringEntry{IDS_FLOAT_SIGNALLING_NAN, "signalling NaN 0x%1"},
    SStringEntry{IDS_FLOAT_NAN, "NaN"},
    SStringEntry{IDS_FLOAT_LINE, "%1: %2 %3"},
    SStringEntry{IDS_FLOAT_LINE_TWO, "%1: %2\r\n%3"},
    SStringEntry{IDS_FIELD_SIGN, "sign of %1"},
    SStringEntry{IDS_FIELD_EXPONENT, "exponent of %1"},
    SStringEntry{IDS_FIELD_FRACTION, "fraction of %1"},
    SStringEntry{IDS_CELL_WITH_FIELD, "%1, %2"},
    SStringEntry{IDS_CANCEL, "Cancel"},
};

// Sorted by id once, for the lookups by halving.
constexpr auto STRINGS = [] {
    // Works on a copy, so STRING_ENTRIES may stay in whatever order is easiest to edit;
    // IDS_CANCEL, for one, stands at its end.
    auto entries = STRING_ENTRIES;
    // Both the halving search in LoadResString and the check for shared ids depend on this order.
    std::ranges::sort(entries, {}, &SStringEntry::nId);
    return entries;
}();
// Comparing neighbours is enough only because the entries are sorted: equal ids then stand side by
// side. With a duplicate, a lookup would return one of the two texts and the other could not be
// reached.
static_assert(std::ranges::adjacent_find(STRINGS, {}, &SStringEntry::nId) == STRINGS.end(),
              "two strings share an id");

// Hints are looked up at every key and every pasted character: the ids below this, which
// are nearly all of them, are found in one step, the few others by halving.
constexpr int DIRECT_IDS = 1024;
// Marks an id without a text. It cannot be 0, since 0 is the position of the first string.
constexpr std::uint16_t NO_STRING = 0xFFFF;
// Turns an id into a position in STRINGS. An id of 1024 or more, or a negative one, is left out
// here and found by the search in LoadResString.
constexpr auto DIRECT_INDEX = [] {
    std::array<std::uint16_t, DIRECT_IDS> index{};
    // Needed before the loop: a fresh array holds zeros, and each unused id would then return the
    // first string.
    index.fill(NO_STRING);
    // The positions are those in the sorted STRINGS, not in STRING_ENTRIES, so this table has to
    // be built after the sort and from its result.
    for (std::size_t i = 0; i < STRINGS.size(); ++i)
        if (STRINGS[i].nId >= 0 && STRINGS[i].nId < DIRECT_IDS)
            index[static_cast<std::size_t>(STRINGS[i].nId)] = static_cast<std::uint16_t>(i);
    return index;
}();
// Keeps every stored position below the marker and within 16 bits, so the cast above loses
// nothing.
static_assert(STRINGS.size() < NO_STRING);

}  // namespace

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// for an unknown id. A plain search from the front does for five entries.
const SDialogTemplate* FindDialogTemplate(int nId) {
    const auto it = std::ranges::find(DIALOGS, nId, &SDialogTemplate::nId);
    return it == DIALOGS.end() ? nullptr : &*it;
}

// There is a single menu, so one comparison replaces a search. Null for any other id.
const SMenuResource* FindMenu(int nId) {
    return nId == MAIN_MENU.nId ? &MAIN_MENU : nullptr;
}

// An unknown id gives an empty span, not an error, so a caller can loop over the result without a
// test. The span views the constant table and owns nothing.
std::span<const SAccelerator> FindAcceleratorTable(int nId) {
    if (nId != IDR_MAINFRAME) return {};
    return MAIN_ACCELERATORS;
}

// Hands out the sorted entries, so a caller sees them in rising order of id and not in the order
// they are written above.
std::span<const SStringEntry> StringTable() {
    return STRINGS;
}

// Returns a view of constant text, with nothing to free and no allocation. An unknown id gives an
// empty view, which a caller cannot tell from an entry whose text is empty.
std::string_view LoadResString(int nId) {
    // The lower bound matters as much as the upper: a negative id cast to size_t would index far
    // outside the table. Such an id goes on to the search below, which handles any int.
    if (nId >= 0 && nId < DIRECT_IDS) {
        const std::uint16_t nIndex = DIRECT_INDEX[static_cast<std::size_t>(nId)];
        return nIndex == NO_STRING ? std::string_view{} : STRINGS[nIndex].strText;
    }
    // Finds the first entry whose id is not less than nId, which may be the next higher id or the
    // end.
    const auto it = std::ranges::lower_bound(STRINGS, nId, {}, &SStringEntry::nId);
    // The test for the end must come first, since the end must not be dereferenced; the second
    // test rejects a neighbour found in place of a missing id.
    return it == STRINGS.end() || it->nId != nId ? std::string_view{} : it->strText;
}

// Adds to strOut without clearing it, so a caller can build up a line or reuse a buffer.
// Placeholders are %1 to %9, one digit each: "%10" is the first argument followed by "0". Only the
// format is scanned, so a "%1" inside an argument, such as a file name, comes out unchanged. The
// arguments must not be views into strOut, because appending may move its storage.
void AppendResString(std::string& strOut, int nId, std::span<const std::string_view> args) {
    const std::string_view strFormat = LoadResString(nId);
    // Start of the part of the format not yet copied. It moves only when a placeholder is
    // replaced.
    std::size_t nDone = 0;
    // "Pasting: %1% (Esc stops)" with "40": the % at 9 is followed by a digit, so "Pasting: " and
    // "40" are appended and nDone becomes 11. The % at 11 is followed by a space and skipped. The
    // tail from 11 then gives "Pasting: 40% (Esc stops)".
    for (std::size_t nPos = strFormat.find('%'); nPos != std::string_view::npos;
         nPos = strFormat.find('%', nPos + 1)) {
        // A % as the last character has nothing after it to read; it is copied with the tail.
        if (nPos + 1 >= strFormat.size()) break;
        const char chDigit = strFormat[nPos + 1];
        // Leaves nDone where it is, so this % is copied later as plain text. There is no escape
        // for a percent sign: "%%1" gives a % followed by the first argument.
        if (chDigit < '1' || chDigit > '9') continue;
        strOut.append(strFormat.substr(nDone, nPos - nDone));
        // %1 is args[0]. A placeholder with no matching argument disappears from the output, as
        // nDone moves past it either way.
        if (const auto nArg = static_cast<std::size_t>(chDigit - '1'); nArg < args.size())
            strOut.append(args[nArg]);
        // Past the % and its digit. Two characters are known to be there, so nDone is at most the
        // length of the format and the substr calls stay in range.
        nDone = nPos + 2;
        // Steps onto the digit, so that with the loop's own + 1 the next search starts exactly at
        // nDone.
        ++nPos;
    }
    // Copies what follows the last placeholder, or the whole text if there was none. For an
    // unknown id the format is empty and nothing is appended.
    strOut.append(strFormat.substr(nDone));
}

// The variant for a single text: it starts from an empty string and returns one the caller owns.
// The arguments are copied during the call, so temporaries are fine in the list.
std::string FormatResString(int nId, std::initializer_list<std::string_view> args) {
    std::string strOut;
    AppendResString(strOut, nId, std::span(args.begin(), args.size()));
    return strOut;
}

// The view stays valid after ctl is gone, as it refers to the string table and not to the control.
std::string_view ControlCaption(const SControlTemplate& ctl) {
    return LoadResString(ctl.nCaption);
}

// Cells share the name string "Bit %1", so their number has to come from the control id: the cell
// with id IDC_BIT_0 + 12 is named "Bit 12". Other names are copied as they stand, and a
// placeholder in one of them would be shown literally. The result is an owned string because the
// cell names are put together at each call.
std::string ControlName(const SControlTemplate& ctl) {
    if (const int nBit = BitOfCell(ctl.nId); nBit >= 0) {
        // The temporary from std::to_string lives until the end of this statement, by which time
        // its text has been copied into the result.
        return FormatResString(ctl.nName, {std::to_string(nBit)});
    }
    return std::string(LoadResString(ctl.nName));
}

// Searches one template only. The pointer refers to that template's own controls; null means that
// the id is not among them.
const SControlTemplate* FindControl(const SDialogTemplate& tmpl, int nId) {
    // IDC_STATIC is shared by many labels, so a search would return merely the first of them.
    if (nId == IDC_STATIC) return nullptr;
    const auto it = std::ranges::find(tmpl.controls, nId, &SControlTemplate::nId);
    return it == tmpl.controls.end() ? nullptr : &*it;
}

// Looks at the form alone: the panel's cells and shift buttons give false here and true in
// IsPushButton. DIALOGS[0] has to be the form for this to hold.
bool IsFormPushButton(int nId) {
    const SControlTemplate* pControl = FindControl(DIALOGS[0], nId);
    return pControl != nullptr && pControl->eKind == EControlKind::PushButton;
}

// Covers the form and the panel, in that order, and the first template that has the id decides.
// The bit cells count as push buttons. IDC_STATIC and the ids of the other dialogs' controls give
// false, unless one of them shares its value with a control here.
bool IsPushButton(int nId) {
    for (const int nTemplate : {IDD_HEXSMITH_FORM, IDD_BITPANEL}) {
        // Dereferenced without a test, so both ids in the list above must have an entry in
        // DIALOGS.
        const SControlTemplate* pControl = FindControl(*FindDialogTemplate(nTemplate), nId);
        if (pControl != nullptr) return pControl->eKind == EControlKind::PushButton;
    }
    return false;
}

// The inverse of numbering the cells from IDC_BIT_0: IDC_BIT_0 + 5 gives 5. The cell ids must be
// consecutive for the subtraction to work. Failure is -1 because 0 is a valid bit, so callers test
// for >= 0.
int BitOfCell(int nId) {
    return nId >= IDC_BIT_0 && nId < IDC_BIT_0 + BIT_CELL_COUNT ? nId - IDC_BIT_0 : -1;
}

// True for the cells, the octal display, the shift buttons and the two information lines. The
// panel's plain labels give false, since FindControl refuses IDC_STATIC.
bool IsPanelControl(int nId) {
    return FindControl(*FindDialogTemplate(IDD_BITPANEL), nId) != nullptr;
}

// Goes by RADIX_RESOURCES and not by the form's template, so a new display is recognised only once
// it has a row in that table; being listed in FORM_CONTROLS is not enough.
bool IsFormDisplay(int nId) {
    return std::ranges::find(RADIX_RESOURCES, nId, &SRadixResource::nDisplayId) !=
           RADIX_RESOURCES.end();
}
