// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Identifiers shared by the resources and the handlers.

// Resources.
inline constexpr int IDR_MAINFRAME = 128;  // menu, accelerators, icon, document string
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_HEXSMITH_FORM = 101;
inline constexpr int IDD_MEMORY = 134;
inline constexpr int IDD_BITPANEL = 102;
inline constexpr int IDD_ENTER_FLOAT = 135;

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
inline constexpr int BIT_CELL_COUNT = 64;
inline constexpr int IDC_BIT_INFO = 2064;
inline constexpr int IDC_OCTAL = 2065;  // the octal display; focusing it chooses octal entry
inline constexpr int IDC_BTN_LSH = 2066;
inline constexpr int IDC_BTN_RSH = 2067;
inline constexpr int IDC_BTN_ROL_N = 2068;
inline constexpr int IDC_BTN_ROR_N = 2069;
inline constexpr int IDC_FLOAT_INFO = 2070;  // the bits read as the width's float formats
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

// Enter Float dialog 135.
inline constexpr int IDC_FLOAT_TEXT = 1000;
inline constexpr int IDC_FLOAT_FORMAT = 1001;  // a list of the width's formats, when it has two
inline constexpr int IDC_FLOAT_ERROR = 1002;   // what is wrong with the text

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
inline constexpr int ID_EDIT_COPY_LITERAL = 32801;
inline constexpr int ID_VIEW_OCTAL = 32802;
inline constexpr int ID_EDIT_ENTER_FLOAT = 32803;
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

// Strings: every text the user sees, looked up with LoadResString or FormatResString.
inline constexpr int IDS_VIEW_TOOLTIP = 32771;
inline constexpr int IDS_EDIT_TOOLTIP = 102;
inline constexpr int IDS_TOOLS_TOOLTIP = 32791;
inline constexpr int ID_INDICATOR_HINT = 65008;  // status pane: its id and its width text

// Form 101: button faces and labels. The displays and the pick list are named by their labels.
inline constexpr int IDS_BTN_EQUALS = 300;
inline constexpr int IDS_BTN_DIGIT_0 = 301;  // "0" to "F": IDS_BTN_DIGIT_0 + the digit's value
inline constexpr int IDS_BTN_NEGATE = 317;
inline constexpr int IDS_BTN_NOT = 318;
inline constexpr int IDS_BTN_ADD = 319;
inline constexpr int IDS_BTN_SUB = 320;
inline constexpr int IDS_BTN_MUL = 321;
inline constexpr int IDS_BTN_DIV = 322;
inline constexpr int IDS_BTN_MOD = 323;
inline constexpr int IDS_BTN_BCD = 324;
inline constexpr int IDS_BTN_ROL = 325;
inline constexpr int IDS_BTN_SHL = 326;
inline constexpr int IDS_BTN_AND = 327;
inline constexpr int IDS_BTN_OR = 328;
inline constexpr int IDS_BTN_XOR = 329;
inline constexpr int IDS_BTN_LOG2 = 330;
inline constexpr int IDS_BTN_ROR = 331;
inline constexpr int IDS_BTN_SHR = 332;  // the template's face; the refresh shows LSR or ASR
inline constexpr int IDS_BTN_NSWP = 333;
inline constexpr int IDS_BTN_BSWP = 334;
inline constexpr int IDS_BTN_WSWP = 335;
inline constexpr int IDS_BTN_POW2 = 336;
inline constexpr int IDS_BTN_DEC = 337;
inline constexpr int IDS_BTN_INC = 338;
inline constexpr int IDS_BTN_TO_LOWER = 339;
inline constexpr int IDS_BTN_TO_UPPER = 340;
inline constexpr int IDS_BTN_TOGGLE_CASE = 341;
inline constexpr int IDS_BTN_BACK = 342;
inline constexpr int IDS_BTN_ERASE = 343;
inline constexpr int IDS_BTN_CLEAR = 344;
inline constexpr int IDS_BTN_LSR = 345;
inline constexpr int IDS_BTN_ASR = 346;
inline constexpr int IDS_LABEL_BINARY = 350;
inline constexpr int IDS_LABEL_DECIMAL = 351;
inline constexpr int IDS_LABEL_HEX = 352;
inline constexpr int IDS_LABEL_ASCII = 353;
inline constexpr int IDS_LABEL_PICK_LIST = 354;

// Memory dialog 134 and About box 100.
inline constexpr int IDS_MEMORY_CAPTION = 360;
inline constexpr int IDS_MEMORY_RECALL = 361;
inline constexpr int IDS_MEMORY_ERASE = 362;
inline constexpr int IDS_MEMORY_CLEAR = 363;
inline constexpr int IDS_MEMORY_GROUP = 364;
inline constexpr int IDS_ABOUT_CAPTION = 370;
inline constexpr int IDS_ABOUT_NAME = 371;
inline constexpr int IDS_ABOUT_DESCRIPTION = 372;
inline constexpr int IDS_ABOUT_VERSION = 373;
inline constexpr int IDS_ABOUT_COMPANY = 374;
inline constexpr int IDS_ABOUT_COPYRIGHT = 375;
inline constexpr int IDS_OK = 376;      // the OK button every dialog gets
inline constexpr int IDS_CANCEL = 644;  // and the Cancel button of a dialog that asks for one

// Bit panel 102.
inline constexpr int IDS_BIT_CELL = 380;       // a cell's face before the first refresh
inline constexpr int IDS_BIT_CELL_NAME = 381;  // %1: the bit
inline constexpr int IDS_BIT_INFO_NAME = 382;
// %1 pending operation, %2 set bits, %3 leading and %4 trailing zeros, %5 width,
// %6 radix word, %7 sign word.
inline constexpr int IDS_BIT_INFO = 383;
inline constexpr int IDS_BIT_GROUP_0 =
    384;  // "0" to "60": IDS_BIT_GROUP_0 + the group's low bit / 4
inline constexpr int IDS_RADIX_WORD_BINARY = 400;
inline constexpr int IDS_RADIX_WORD_DECIMAL = 401;
inline constexpr int IDS_RADIX_WORD_HEX = 402;
inline constexpr int IDS_RADIX_WORD_ASCII = 403;
inline constexpr int IDS_SIGN_WORD_SIGNED = 404;
inline constexpr int IDS_SIGN_WORD_UNSIGNED = 405;

// Menu 128.
inline constexpr int IDS_MENU_VIEW = 410;
inline constexpr int IDS_MENU_EDIT = 411;
inline constexpr int IDS_MENU_TOOLS = 412;
inline constexpr int IDS_MENU_BIT7 = 413;
inline constexpr int IDS_MENU_SIGNED = 414;
inline constexpr int IDS_MENU_ASCII = 415;
inline constexpr int IDS_MENU_HEX = 416;
inline constexpr int IDS_MENU_DECIMAL = 417;
inline constexpr int IDS_MENU_BINARY = 418;
inline constexpr int IDS_MENU_64BIT = 419;
inline constexpr int IDS_MENU_32BIT = 420;
inline constexpr int IDS_MENU_16BIT = 421;
inline constexpr int IDS_MENU_8BIT = 422;
inline constexpr int IDS_MENU_BITPANEL = 423;
inline constexpr int IDS_MENU_COPY = 424;
inline constexpr int IDS_MENU_PASTE = 425;
inline constexpr int IDS_MENU_COPY_LITERAL = 426;
inline constexpr int IDS_MENU_ABOUT = 427;
inline constexpr int IDS_MENU_HELP = 428;
inline constexpr int IDS_MENU_MEMORY = 429;

// Hints: the status line and the tool tips.
inline constexpr int IDS_HINT_DIGIT = 440;
inline constexpr int IDS_HINT_EQUALS = 441;
inline constexpr int IDS_HINT_ADD = 442;
inline constexpr int IDS_HINT_SUB = 443;
inline constexpr int IDS_HINT_MUL = 444;
inline constexpr int IDS_HINT_DIV = 445;
inline constexpr int IDS_HINT_MOD = 446;
inline constexpr int IDS_HINT_AND = 447;
inline constexpr int IDS_HINT_OR = 448;
inline constexpr int IDS_HINT_XOR = 449;
inline constexpr int IDS_HINT_NEGATE = 450;
inline constexpr int IDS_HINT_NOT = 451;
inline constexpr int IDS_HINT_BCD = 452;
inline constexpr int IDS_HINT_ROL = 453;
inline constexpr int IDS_HINT_ROR = 454;
inline constexpr int IDS_HINT_SHL = 455;
inline constexpr int IDS_HINT_LSR = 456;
inline constexpr int IDS_HINT_ASR = 457;
inline constexpr int IDS_HINT_NSWP = 458;
inline constexpr int IDS_HINT_BSWP = 459;
inline constexpr int IDS_HINT_WSWP = 460;
inline constexpr int IDS_HINT_DEC = 461;
inline constexpr int IDS_HINT_INC = 462;
inline constexpr int IDS_HINT_TO_LOWER = 463;
inline constexpr int IDS_HINT_TO_UPPER = 464;
inline constexpr int IDS_HINT_TOGGLE_CASE = 465;
inline constexpr int IDS_HINT_LOG2 = 466;
inline constexpr int IDS_HINT_POW2 = 467;
inline constexpr int IDS_HINT_CLEAR = 468;
inline constexpr int IDS_HINT_ERASE = 469;
inline constexpr int IDS_HINT_BACK = 470;
inline constexpr int IDS_HINT_BINARY = 471;
inline constexpr int IDS_HINT_DECIMAL = 472;
inline constexpr int IDS_HINT_HEX = 473;
inline constexpr int IDS_HINT_ASCII = 474;
inline constexpr int IDS_HINT_PICK_LIST = 475;
inline constexpr int IDS_HINT_TOGGLE_BIT = 476;  // %1: the bit

// Status line and boxes.
inline constexpr int IDS_STATUS_GREETING = 490;
inline constexpr int IDS_PASTE_PROGRESS = 491;  // %1: the percentage pasted
inline constexpr int IDS_DIVIDE_BY_ZERO = 492;
inline constexpr int IDS_DIVIDE_BY_ZERO_CAPTION = 493;
inline constexpr int IDS_NO_SELECTION_CAPTION = 494;
inline constexpr int IDS_RECALL_NO_SELECTION = 495;
inline constexpr int IDS_ERASE_NO_SELECTION = 496;
inline constexpr int IDS_OPEN_FAILED = 497;  // %1: the path
inline constexpr int IDS_OPEN_FAILED_CAPTION = 498;
inline constexpr int IDS_SAVE_AS_CAPTION = 499;
inline constexpr int IDS_SAVE_AS_FILE_NAME = 500;
inline constexpr int IDS_SAVE_FAILED = 501;  // %1: the path, %2: the reason
inline constexpr int IDS_SAVE_FAILED_CAPTION = 502;
inline constexpr int IDS_HELP_CAPTION = 503;
inline constexpr int IDS_TITLE_WITH_DOCUMENT = 504;  // %1: the document, %2: the program
inline constexpr int IDS_PASTE_STOPPED = 505;        // %1 characters of the paste's %2 went in
// Names a screen reader gives the form, where the keys go, and the bit panel.
inline constexpr int IDS_FORM_NAME = 510;
inline constexpr int IDS_BIT_PANEL_NAME = 511;
inline constexpr int IDS_TIP_WITH_KEY = 506;  // a tool tip: %1 the hint, %2 its key

// The octal radix, the shifts by a count, the float line and the Enter Float dialog.
inline constexpr int IDS_LABEL_OCTAL = 600;
inline constexpr int IDS_BTN_LSH = 601;
inline constexpr int IDS_BTN_RSH = 602;
inline constexpr int IDS_BTN_ROL_N = 603;
inline constexpr int IDS_BTN_ROR_N = 604;
inline constexpr int IDS_FLOAT_INFO_NAME = 605;
inline constexpr int IDS_MENU_OCTAL = 606;
inline constexpr int IDS_MENU_ENTER_FLOAT = 607;
inline constexpr int IDS_HINT_OCTAL = 608;
inline constexpr int IDS_RADIX_WORD_OCTAL = 609;
inline constexpr int IDS_HINT_LSH = 610;
inline constexpr int IDS_HINT_RSH_LOGICAL = 611;
inline constexpr int IDS_HINT_RSH_ARITHMETIC = 612;
inline constexpr int IDS_HINT_ROL_N = 613;
inline constexpr int IDS_HINT_ROR_N = 614;
inline constexpr int IDS_HINT_ENTER_FLOAT = 615;
inline constexpr int IDS_FLOAT_CAPTION = 616;
inline constexpr int IDS_FLOAT_TEXT_LABEL = 617;
inline constexpr int IDS_FLOAT_TEXT_NAME = 618;
inline constexpr int IDS_FLOAT_FORMAT_LABEL = 619;
inline constexpr int IDS_FLOAT_FORMAT_NAME = 620;
inline constexpr int IDS_FLOAT_ERROR_NAME = 621;
inline constexpr int IDS_FLOAT_ERROR_EMPTY = 622;
inline constexpr int IDS_FLOAT_ERROR_NO_DIGITS = 623;
inline constexpr int IDS_FLOAT_ERROR_NO_EXPONENT = 624;      // %1: its letter's position, %2: it
inline constexpr int IDS_FLOAT_ERROR_UNEXPECTED = 625;       // %1: its position, %2: the character
inline constexpr int IDS_FLOAT_ERROR_UNEXPECTED_CODE = 626;  // %1: its position
inline constexpr int IDS_FLOAT_PLUS_ZERO = 627;
inline constexpr int IDS_FLOAT_MINUS_ZERO = 628;
inline constexpr int IDS_FLOAT_NORMAL = 629;
inline constexpr int IDS_FLOAT_SUBNORMAL = 630;
inline constexpr int IDS_FLOAT_PLUS_INFINITY = 631;
inline constexpr int IDS_FLOAT_MINUS_INFINITY = 632;
inline constexpr int IDS_FLOAT_QUIET_NAN = 633;       // %1: the payload in hexadecimal
inline constexpr int IDS_FLOAT_SIGNALLING_NAN = 634;  // %1: the payload in hexadecimal
inline constexpr int IDS_FLOAT_NAN = 635;             // the one NaN of a format without infinities
inline constexpr int IDS_FLOAT_LINE = 636;            // %1: format, %2: number, %3: class; one line
inline constexpr int IDS_FLOAT_LINE_TWO = 637;        // the same on two lines, for a lone format
// A cell's field in the width's first float format (%1: the format), and its description
// with it (%1: the digit, %2: the field).
inline constexpr int IDS_FIELD_SIGN = 640;
inline constexpr int IDS_FIELD_EXPONENT = 641;
inline constexpr int IDS_FIELD_FRACTION = 642;
inline constexpr int IDS_CELL_WITH_FIELD = 643;
