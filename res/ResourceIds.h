// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Identifiers shared by the resources and the handlers.

// Resources.
inline constexpr int IDR_MAINFRAME = 128;  // menu, accelerators, icon, document string
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_HEXSMITH_FORM = 101;
inline constexpr int IDD_MEMORY = 134;
// Shares the value 102 with IDS_EDIT_TOOLTIP; dialogs and strings are looked up in separate
// tables, so the two do not collide.
inline constexpr int IDD_BITPANEL = 102;

// Form 101: displays and pick list.
inline constexpr int IDC_BINARY = 1000;
inline constexpr int IDC_DECIMAL = 1004;
inline constexpr int IDC_HEX = 1005;
inline constexpr int IDC_ASCII = 1006;
inline constexpr int IDC_ASCII_LIST = 1007;

// Form 101: push buttons.
inline constexpr int IDC_BTN_0 = 1008;
// Within the form each of these ids must stay unique, because FindControl returns the first
// control that matches.
inline constexpr int IDC_BTN_EQUALS = 1009;
inline constexpr int IDC_BTN_NEGATE = 1010;
inline constexpr int IDC_BTN_NOT = 1011;
inline constexpr int IDC_BTN_BCD = 1012;
inline constexpr int IDC_BTN_POW2 = 1013;
inline constexpr int IDC_BTN_LOG2 = 1014;
// The digit ids do not run on from IDC_BTN_0 (1008): 1 to 3 are 1017 to 1019, 4 to 6 start at
// 1024, 7 to 9 at 1031, A to C at 1038 and D to F at 1045. A digit's value therefore can't be had
// by subtracting one base from its id.
inline constexpr int IDC_BTN_1 = 1017;
inline constexpr int IDC_BTN_2 = 1018;
inline constexpr int IDC_BTN_3 = 1019;
inline constexpr int IDC_BTN_ADD = 1020;
inline constexpr int IDC_BTN_ROL = 1021;
inline constexpr int IDC_BTN_ROR = 1022;
inline constexpr int IDC_BTN_DEC = 1023;
inline constexpr int IDC_BTN_4 = 1024;
inline constexpr int IDC_BTN_5 = 1025;
inline constexpr int IDC_BTN_6 = 1026;
inline constexpr int IDC_BTN_SUB = 1027;
inline constexpr int IDC_BTN_SHL = 1028;
inline constexpr int IDC_BTN_SHR = 1029;
inline constexpr int IDC_BTN_INC = 1030;
inline constexpr int IDC_BTN_7 = 1031;
inline constexpr int IDC_BTN_8 = 1032;
inline constexpr int IDC_BTN_9 = 1033;
inline constexpr int IDC_BTN_MUL = 1034;
inline constexpr int IDC_BTN_AND = 1035;
inline constexpr int IDC_BTN_NSWP = 1036;
inline constexpr int IDC_BTN_TO_LOWER = 1037;
inline constexpr int IDC_BTN_A = 1038;
inline constexpr int IDC_BTN_B = 1039;
inline constexpr int IDC_BTN_C = 1040;
inline constexpr int IDC_BTN_DIV = 1041;
inline constexpr int IDC_BTN_OR = 1042;
inline constexpr int IDC_BTN_BSWP = 1043;
inline constexpr int IDC_BTN_TO_UPPER = 1044;
inline constexpr int IDC_BTN_D = 1045;
inline constexpr int IDC_BTN_E = 1046;
inline constexpr int IDC_BTN_F = 1047;
inline constexpr int IDC_BTN_MOD = 1048;
inline constexpr int IDC_BTN_XOR = 1049;
inline constexpr int IDC_BTN_WSWP = 1050;
inline constexpr int IDC_BTN_TOGGLE_CASE = 1051;
inline constexpr int IDC_BTN_ERASE = 1052;
inline constexpr int IDC_BTN_CLEAR = 1053;
inline constexpr int IDC_BTN_BACK = 1055;

// Bit panel 102: the cell of bit N is IDC_BIT_0 + N, then the information line.
inline constexpr int IDC_BIT_0 = 2000;
// Cells take 2000 to 2063, so IDC_BIT_INFO at 2064 is the first id past them. Raising the count
// would run the cells into it.
inline constexpr int BIT_CELL_COUNT = 64;
inline constexpr int IDC_BIT_INFO = 2064;
// Does no range check: nBit must be 0 to 63, and 64 would give the id of the information line.
// BitOfCell is the inverse.
constexpr int BitCellId(int nBit) {
    return IDC_BIT_0 + nBit;
}

// Memory dialog 134.
inline constexpr int IDC_MEMORY_LIST = 1020;
// The ids 1020 to 1023 of this dialog are also those of form buttons (1021 is IDC_BTN_ROL too). An
// id names a control only together with its dialog, which is why FindControl takes the template.
inline constexpr int IDC_MEMORY_RECALL = 1021;
inline constexpr int IDC_MEMORY_ERASE = 1022;
inline constexpr int IDC_MEMORY_CLEAR = 1023;

// Dialog results and the OK/Cancel commands of every dialog.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Menu and accelerator commands.
inline constexpr int ID_HELP_CONTENTS = 9;  // Tools "Help..."
inline constexpr int ID_VIEW_SIGNED = 32773;
inline constexpr int ID_VIEW_ASCII = 32774;
inline constexpr int ID_VIEW_HEX = 32775;
inline constexpr int ID_VIEW_DECIMAL = 32779;
inline constexpr int ID_VIEW_BINARY = 32780;
inline constexpr int ID_VIEW_64BIT = 32781;
inline constexpr int ID_VIEW_32BIT = 32782;
inline constexpr int ID_VIEW_16BIT = 32783;
inline constexpr int ID_VIEW_8BIT = 32784;
inline constexpr int ID_VIEW_BIT7 = 32789;
inline constexpr int ID_TOOLS_MEMORY = 32794;
inline constexpr int ID_VIEW_BITPANEL = 32800;
// Has an Edit menu item and an accelerator on the same letter as ID_EDIT_COPY.
inline constexpr int ID_EDIT_COPY_LITERAL = 32801;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP = 57670;  // the generic Help command; nothing answers it

// Strings.
inline constexpr int IDS_VIEW_TOOLTIP = 32771;   // "Hexsmith display"
// The string ids share one table with IDR_MAINFRAME and ID_INDICATOR_HINT, so they must differ
// from those and from each other; LoadResString stops at the first match.
inline constexpr int IDS_EDIT_TOOLTIP = 102;     // "Edit"
inline constexpr int IDS_TOOLS_TOOLTIP = 32791;  // "Hexsmith Tools"
inline constexpr int ID_INDICATOR_HINT = 65008;  // status pane: its id and its width text

// Child window ids of the frame.
inline constexpr int AFX_IDW_TOOLBAR = 59392;
inline constexpr int AFX_IDW_STATUS_BAR = 59393;
