// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "res/Resources.h"

namespace {

// Checks the calculator's resource tables: the pick list's texts, the dialog templates, the menu,
// the accelerators, the strings and the radix rows. A test looks up an entry by its id and
// compares it with values written out here, so a change to a table has to be repeated in this
// code. ASSERT guards a look-up or a size where later lines would otherwise follow a null pointer
// or index too far; EXPECT lets the test go on and report further differences. The last tests
// compare the tables with each other, so that an id named in one is found in the next. The tests
// only read the tables and need no order among themselves.
TEST(PickListTest, ItemsFollowTheColumnRule) {
    struct SCase {
        std::size_t nCode;
        std::string_view strItem;
    };
    // The columns are four characters of name, two hex digits, a blank and three places for the
    // decimal code, right-aligned. Code 100 thus gives "d", three blanks, "64", a blank and "100".
    // Codes 32 and 127 have a blank name, and the ampersand is not doubled.
    constexpr SCase CASES[] = {
        {0, "NUL 00   0"},   {9, "TAB 09   9"},   {10, "LF  0A  10"}, {31, "US  1F  31"},
        {32, "    20  32"},  {38, "&   26  38"},  {65, "A   41  65"}, {100, "d   64 100"},
        {126, "~   7E 126"}, {127, "    7F 127"},
    };
    for (const SCase& c : CASES) EXPECT_EQ(PickListItem(c.nCode), c.strItem) << c.nCode;
}

// Reads the numbers back out of every item, where the test above compares whole texts for a few
// chosen codes.
TEST(PickListTest, EveryItemIsTenCharactersWithItsCode) {
    for (std::size_t nCode = 0; nCode < PICK_LIST_ITEM_COUNT; ++nCode) {
        const std::string_view item = PickListItem(nCode);
        // Has to be an ASSERT: substr throws when its start lies beyond the end of a shorter item.
        ASSERT_EQ(item.size(), PICK_LIST_ITEM_LENGTH) << nCode;
        EXPECT_EQ(std::stoul(std::string(item.substr(4, 2)), nullptr, 16), nCode);
        // stoul skips leading blanks, so the right-aligned "  9" reads as 9.
        EXPECT_EQ(std::stoul(std::string(item.substr(7, 3))), nCode);
        // Codes 33 to 126 show the character itself, padded to four places. The others have a
        // control name or blanks there, of which the test above holds samples.
        if (nCode > 32 && nCode < 127) {
            EXPECT_EQ(item.substr(0, 4), std::string(1, static_cast<char>(nCode)) + "   ");
        }
    }
    // The first index past the end must give an empty view and not read beyond the list.
    EXPECT_TRUE(PickListItem(PICK_LIST_ITEM_COUNT).empty());
}

// Pins positions as well as contents: moving a control within the template fails here even if the
// set of controls stays the same.
TEST(FormTemplateTest, HasAllControlsInCreationOrder) {
    const SDialogTemplate* pForm = FindDialogTemplate(IDD_HEXSMITH_FORM);
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(pForm->strFontFace, "Tahoma");
    EXPECT_EQ(pForm->nPointSize, 8);
    EXPECT_EQ(pForm->cx, 151);
    EXPECT_EQ(pForm->cy, 145);
    // Stops the test on a wrong count, because the indices 42, 43 and 47 below rely on it.
    ASSERT_EQ(pForm->controls.size(), 55u);
    EXPECT_EQ(pForm->controls.front().nId, IDC_BTN_EQUALS);
    EXPECT_EQ(pForm->controls[42].nId, IDC_BTN_BACK);
    EXPECT_EQ(pForm->controls[43].nId, IDC_BINARY);
    EXPECT_EQ(pForm->controls[47].nId, IDC_ASCII_LIST);
    EXPECT_EQ(pForm->controls.back().nCaption, IDS_LABEL_PICK_LIST);

    std::set<int> ids;
    int nButtons = 0;
    for (const SControlTemplate& control : pForm->controls) {
        // IDC_STATIC may be shared by several controls that nobody looks up by id; any other id
        // must be unique, or FindControl could not tell two controls apart.
        if (control.nId != IDC_STATIC) {
            EXPECT_TRUE(ids.insert(control.nId).second) << control.nId;
        }
        // Checked in both directions: a push button must have the Tab stop, and any other kind,
        // the displays and the pick list included, must not.
        if (control.eKind == EControlKind::PushButton) {
            ++nButtons;
            EXPECT_TRUE(control.nStyle & CS_TABSTOP) << control.nId;
            // The predicate works on the id alone, so it has to agree with the kind given in the
            // template.
            EXPECT_TRUE(IsFormPushButton(control.nId));
        } else {
            EXPECT_FALSE(control.nStyle & CS_TABSTOP) << control.nId;
        }
        if (control.eKind == EControlKind::Label) {
            EXPECT_TRUE(control.nStyle & CS_GROUP);
        }
    }
    // Of the 55 controls, 45 are push buttons: the 42 of the grid and the three beside the
    // displays.
    EXPECT_EQ(nButtons, 45);
}

TEST(FormTemplateTest, DisplaysAndPickListStyles) {
    const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
    struct SCase {
        int nId;
        std::uint32_t nAlign;
    };
    // The four displays differ only in alignment: the numbers stand at the right, the bit pattern
    // and the characters in the centre.
    for (const SCase c : {SCase{IDC_BINARY, CS_CENTER}, SCase{IDC_DECIMAL, CS_RIGHT},
                          SCase{IDC_HEX, CS_RIGHT}, SCase{IDC_ASCII, CS_CENTER}}) {
        const SControlTemplate* p = FindControl(form, c.nId);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->eKind, EControlKind::Edit);
        // Compares the whole style word, so a flag too many fails just as a missing one does.
        EXPECT_EQ(p->nStyle, CS_READONLY | CS_MULTILINE | CS_BORDER | c.nAlign) << c.nId;
        EXPECT_TRUE(IsFormDisplay(c.nId));
        EXPECT_FALSE(IsFormPushButton(c.nId));
    }
    const SControlTemplate* pList = FindControl(form, IDC_ASCII_LIST);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->nStyle, CS_DROPDOWNLIST | CS_VSCROLL);
    EXPECT_EQ(pList->cy, 145);
    EXPECT_EQ(FindControl(form, IDC_BTN_OR)->cx, 19);
    EXPECT_EQ(FindControl(form, IDC_BTN_SHR)->nCaption, IDS_BTN_SHR);
    // The pick list belongs to the form, yet it counts neither as a button nor as a display.
    for (int nId : {IDC_ASCII_LIST, IDC_STATIC, 0, 1054, 32794})
        EXPECT_FALSE(IsFormPushButton(nId) || IsFormDisplay(nId)) << nId;
}

// The 42 operation and digit buttons fill a grid of seven columns and six rows, one button
// a cell; "Clear", "Erase" and "Back" stand at the right of the displays.
TEST(FormTemplateTest, ButtonsFillTheGridOneACell) {
    // The first six columns are 20 units apart and the last is 24 further on. A button 18 wide
    // leaves a gap of 2 to its neighbour; one 22 wide at 105 ends at 127, again 2 short of 129.
    // The last column ends at 129 + 22 = 151, the form's full width.
    constexpr std::array<int, 7> COLUMNS{5, 25, 45, 65, 85, 105, 129};
    // Rows are 12 units apart and buttons 11 high, which leaves a gap of 1. The lowest row ends at
    // 131 + 11 = 142, inside the form's height of 145.
    constexpr std::array<int, 6> ROWS{71, 83, 95, 107, 119, 131};
    const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
    std::set<std::pair<int, int>> cells;
    for (const SControlTemplate& control : form.controls) {
        if (control.eKind != EControlKind::PushButton) continue;
        EXPECT_EQ(control.cy, 11) << control.nId;
        // These three are outside the grid, but their height has been checked by now; their places
        // follow at the end of the test.
        if (control.nId == IDC_BTN_CLEAR || control.nId == IDC_BTN_ERASE ||
            control.nId == IDC_BTN_BACK) {
            continue;
        }
        EXPECT_NE(std::ranges::find(COLUMNS, control.x), COLUMNS.end()) << control.nId;
        EXPECT_NE(std::ranges::find(ROWS, control.y), ROWS.end()) << control.nId;
        // "OR" is one unit wider than the other buttons of the narrow columns; the two columns
        // from 105 on hold the wide ones.
        const int nWidth = control.nId == IDC_BTN_OR ? 19 : control.x >= 105 ? 22 : 18;
        EXPECT_EQ(control.cx, nWidth) << control.nId;
        // insertion fails when an earlier button already has the same corner, which is how two
        // buttons in one cell are found.
        EXPECT_TRUE(cells.emplace(control.x, control.y).second) << control.nId << " shares a cell";
    }
    // Each corner lies on the grid and none occurs twice, so 7 * 6 = 42 different cells mean that
    // no cell is empty.
    EXPECT_EQ(cells.size(), COLUMNS.size() * ROWS.size());

    struct SCorner {
        int nId;
        int y;
    };
    // The three stand 13 units apart in the grid's last column. "Back" ends at 57 + 11 = 68, just
    // above the first grid row at 71.
    for (const SCorner c :
         {SCorner{IDC_BTN_CLEAR, 31}, SCorner{IDC_BTN_ERASE, 44}, SCorner{IDC_BTN_BACK, 57}}) {
        const SControlTemplate* p = FindControl(form, c.nId);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::tuple(p->x, p->y, p->cx), std::tuple(129, c.y, 22)) << c.nId;
    }
}

TEST(DialogTemplateTest, MemoryAndAbout) {
    const SDialogTemplate* pMemory = FindDialogTemplate(IDD_MEMORY);
    ASSERT_NE(pMemory, nullptr);
    EXPECT_EQ(pMemory->nCaption, IDS_MEMORY_CAPTION);
    // The count is asserted before the first control is read by index.
    ASSERT_EQ(pMemory->controls.size(), 5u);
    EXPECT_EQ(pMemory->controls[0].nId, IDC_MEMORY_RECALL);
    const SControlTemplate* pList = FindControl(*pMemory, IDC_MEMORY_LIST);
    ASSERT_NE(pList, nullptr);
    // An unsorted list keeps its rows in the order in which they were put in.
    EXPECT_FALSE(pList->nStyle & CS_SORT);
    EXPECT_TRUE(pList->nStyle & CS_NOTIFY);

    const SDialogTemplate* pAbout = FindDialogTemplate(IDD_ABOUTBOX);
    ASSERT_NE(pAbout, nullptr);
    EXPECT_EQ(pAbout->nCaption, IDS_ABOUT_CAPTION);
    EXPECT_TRUE(pAbout->nStyle & DS_CAPTION_OK);
    ASSERT_EQ(pAbout->controls.size(), 6u);
    // Description and version are found by position, so this also fixes the order in which the two
    // lines stand in the template.
    EXPECT_EQ(pAbout->controls[2].nCaption, IDS_ABOUT_DESCRIPTION);
    EXPECT_EQ(pAbout->controls[3].nCaption, IDS_ABOUT_VERSION);
    // An id without a template gives null, not some default dialog.
    EXPECT_EQ(FindDialogTemplate(103), nullptr);
}

// Four rows of sixteen cells, bit 63 at the top left, a nybble's cells side by side with a
// gap to the next nybble; each nybble's lowest bit number under it; one Tab stop.
TEST(DialogTemplateTest, BitPanel) {
    const SDialogTemplate* pPanel = FindDialogTemplate(IDD_BITPANEL);
    ASSERT_NE(pPanel, nullptr);
    const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
    EXPECT_EQ(pPanel->nId, 102);
    // Width and font are compared with the form's own values and not with numbers, so a change to
    // the form alone fails here until the panel follows.
    EXPECT_EQ(pPanel->cx, form.cx);
    EXPECT_EQ(pPanel->strFontFace, form.strFontFace);
    EXPECT_EQ(pPanel->nPointSize, form.nPointSize);
    EXPECT_TRUE(pPanel->nStyle & DS_CHILD);

    std::set<int> rows;
    int nTabStops = 0;
    for (int nBit = 0; nBit < 64; ++nBit) {
        // A cell's id is 2000 plus its bit number, so the cells take 2000 to 2063. The asserted
        // look-up also shows that none of the 64 is missing.
        const SControlTemplate* pCell = FindControl(*pPanel, 2000 + nBit);
        ASSERT_NE(pCell, nullptr) << nBit;
        EXPECT_EQ(pCell->eKind, EControlKind::PushButton);
        // The name comes from "Bit %1" with the number put in, so the cell of bit 5 is called "Bit
        // 5".
        EXPECT_EQ(ControlName(*pCell), FormatResString(IDS_BIT_CELL_NAME, {std::to_string(nBit)}));
        // BitOfCell has to undo the id rule above: 2005 gives 5 again.
        EXPECT_EQ(BitOfCell(pCell->nId), nBit);
        nTabStops += (pCell->nStyle & CS_TABSTOP) != 0 ? 1 : 0;
        rows.insert(pCell->y);
        // Counts columns from the left while bits count from the right: bit 63 is in column 0, bit
        // 48 in column 15 and bit 5 in column 10.
        const int nColumn = 15 - nBit % 16;
        // Column 0 has no cell to its left. The next higher bit of bit 15 is at the far end of the
        // row above, and after bit 63 comes an id that is not a cell.
        if (nColumn > 0) {
            // The cell to the left is one bit higher: touching within a nybble, apart across.
            const SControlTemplate* pLeft = FindControl(*pPanel, 2000 + nBit + 1);
            EXPECT_EQ(pLeft->y, pCell->y);
            const int nGap = pCell->x - (pLeft->x + pLeft->cx);
            // A column divisible by 4 begins a nybble. Bit 11 is in column 4, so there must be a
            // gap between it and bit 12; bit 10 in column 5 must have none towards bit 11.
            EXPECT_EQ(nGap > 0, nColumn % 4 == 0) << nBit;
        }
        // Sixteen bits higher is one row up, and y grows downwards. The top row, bits 48 to 63,
        // has nothing above it to compare with.
        if (nBit < 48) {
            EXPECT_GT(pCell->y, FindControl(*pPanel, 2000 + nBit + 16)->y);
        }
        EXPECT_LE(pCell->x + pCell->cx, pPanel->cx);
    }
    // Cells of one row share their y, so 64 cells may give only four different values.
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(nTabStops, 1);
    // The only Tab stop is the cell of bit 63, at the top left.
    EXPECT_TRUE(FindControl(*pPanel, 2063)->nStyle & CS_TABSTOP);

    // Collects the captions of the plain labels only; the information label has an id of its own
    // and stays out.
    std::set<std::string_view> numbers;
    for (const SControlTemplate& control : pPanel->controls)
        if (control.eKind == EControlKind::Label && control.nId == IDC_STATIC)
            numbers.insert(ControlCaption(control));
    // A nybble's lowest bit is a multiple of 4, which makes sixteen numbers from 0 to 60.
    for (int nBit = 0; nBit < 64; nBit += 4)
        EXPECT_TRUE(numbers.contains(std::to_string(nBit))) << nBit;

    const SControlTemplate* pInfo = FindControl(*pPanel, 2064);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->eKind, EControlKind::Label);
    // The information label begins no higher than the bottom edge of bit 0's cell, which is in the
    // lowest row, and the next check keeps it within the panel.
    EXPECT_GE(pInfo->y, FindControl(*pPanel, 2000)->y + FindControl(*pPanel, 2000)->cy);
    EXPECT_LE(pInfo->y + pInfo->cy, pPanel->cy);
    // An id just before the cells, one after them and the shared label id must all give -1,
    // because 0 is a real bit number.
    for (int nId : {1999, 2065, IDC_STATIC}) EXPECT_EQ(BitOfCell(nId), -1) << nId;
}

TEST(MenuTest, PopupsItemsAndToolTips) {
    const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->popups.size(), 3u);
    // The order of the names is the order of the popups, and each tip belongs to the name at the
    // same index.
    const int names[] = {IDS_MENU_VIEW, IDS_MENU_EDIT, IDS_MENU_TOOLS};
    const int tips[] = {IDS_VIEW_TOOLTIP, IDS_EDIT_TOOLTIP, IDS_TOOLS_TOOLTIP};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pMenu->popups[i].nName, names[i]);
        EXPECT_EQ(pMenu->popups[i].nToolTipString, tips[i]);
    }
    using SItems = std::vector<std::pair<int, int>>;  // command, string id; 0, 0: separator
    // Reduces a popup to pairs of command and text id, so that one comparison covers the order,
    // the separators and the number of items.
    auto items = [&](std::size_t nPopup) {
        SItems pairs;
        for (const SMenuItem& item : pMenu->popups[nPopup].items)
            pairs.emplace_back(item.nId, item.nText);
        return pairs;
    };
    EXPECT_EQ(items(0), (SItems{{ID_VIEW_BIT7, IDS_MENU_BIT7},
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
                                {ID_VIEW_BITPANEL, IDS_MENU_BITPANEL}}));
    EXPECT_EQ(items(1), (SItems{{ID_EDIT_COPY, IDS_MENU_COPY},
                                {ID_EDIT_PASTE, IDS_MENU_PASTE},
                                {ID_EDIT_COPY_LITERAL, IDS_MENU_COPY_LITERAL},
                                {ID_EDIT_ENTER_FLOAT, IDS_MENU_ENTER_FLOAT}}));
    EXPECT_EQ(items(2), (SItems{{ID_APP_ABOUT, IDS_MENU_ABOUT},
                                {ID_HELP_CONTENTS, IDS_MENU_HELP},
                                {0, 0},
                                {ID_TOOLS_MEMORY, IDS_MENU_MEMORY}}));
    // An unknown menu id gives null.
    EXPECT_EQ(FindMenu(129), nullptr);
}

// Writes the table out as one text, an entry being an optional "Shift+", the key and the command
// number. Key N with command 57600 becomes "N57600 ", so a failure shows all the entries at once.
TEST(AcceleratorTest, CtrlKeys) {
    std::string table;
    for (const SAccelerator& accel : FindAcceleratorTable(IDR_MAINFRAME))
        table += (accel.bShift ? "Shift+" : "") + std::string(1, accel.chKey) +
                 std::to_string(accel.nCommand) + " ";
    // C occurs twice, with and without Shift, and leads to different commands; dropping the Shift
    // flag would make the two entries clash.
    EXPECT_EQ(table,
              "N57600 O57601 S57603 Q57665 Z57643 X57635 C57634 V57637 B32800 Shift+C32801 "
              "Shift+F32803 ");
    // For an unknown id this look-up returns an empty table, where those for menus and dialogs
    // return null.
    EXPECT_TRUE(FindAcceleratorTable(1).empty());
}

// The English texts, exactly as the user has always seen them; a translation goes elsewhere.
TEST(StringTableTest, EnglishTextsStayExactlyTheSame) {
    // The texts are pinned raw, before any display step: the "&" that marks a menu key, the
    // doubled "&&" in the description, placeholders such as %1 and the line breaks all have to
    // match.
    const std::map<int, std::string_view> PINNED{
        {IDR_MAINFRAME, "Hexsmith\n\nHexsmith\n\n\nHexsmith.Document\nHexsmith Document"},
        {IDS_EDIT_TOOLTIP, "Edit"},
        {IDS_VIEW_TOOLTIP, "Hexsmith display"},
        {IDS_TOOLS_TOOLTIP, "Hexsmith Tools"},
        {ID_INDICATOR_HINT, "                                                          !"},
        {IDS_BTN_EQUALS, "="},
        {IDS_BTN_DIGIT_0, "0"},
        {IDS_BTN_DIGIT_0 + 1, "1"},
        {IDS_BTN_DIGIT_0 + 2, "2"},
        {IDS_BTN_DIGIT_0 + 3, "3"},
        {IDS_BTN_DIGIT_0 + 4, "4"},
        {IDS_BTN_DIGIT_0 + 5, "5"},
        {IDS_BTN_DIGIT_0 + 6, "6"},
        {IDS_BTN_DIGIT_0 + 7, "7"},
        {IDS_BTN_DIGIT_0 + 8, "8"},
        {IDS_BTN_DIGIT_0 + 9, "9"},
        {IDS_BTN_DIGIT_0 + 10, "A"},
        {IDS_BTN_DIGIT_0 + 11, "B"},
        {IDS_BTN_DIGIT_0 + 12, "C"},
        {IDS_BTN_DIGIT_0 + 13, "D"},
        {IDS_BTN_DIGIT_0 + 14, "E"},
        {IDS_BTN_DIGIT_0 + 15, "F"},
        {IDS_BTN_NEGATE, "+/-"},
        {IDS_BTN_NOT, "NOT"},
        {IDS_BTN_ADD, "+"},
        {IDS_BTN_SUB, "-"},
        {IDS_BTN_MUL, "X"},
        {IDS_BTN_DIV, "/"},
        {IDS_BTN_MOD, "MOD"},
        {IDS_BTN_BCD, "BCD"},
        {IDS_BTN_ROL, "ROL"},
        {IDS_BTN_SHL, "SHL"},
        {IDS_BTN_AND, "AND"},
        {IDS_BTN_OR, "OR"},
        {IDS_BTN_XOR, "XOR"},
        {IDS_BTN_LOG2, "Log2"},
        {IDS_BTN_ROR, "ROR"},
        {IDS_BTN_SHR, "SHR"},
        {IDS_BTN_NSWP, "nSwp"},
        {IDS_BTN_BSWP, "bSwp"},
        {IDS_BTN_WSWP, "wSwp"},
        {IDS_BTN_POW2, "2^n"},
        {IDS_BTN_DEC, "DEC"},
        {IDS_BTN_INC, "INC"},
        {IDS_BTN_TO_LOWER, "A->a"},
        {IDS_BTN_TO_UPPER, "a->A"},
        {IDS_BTN_TOGGLE_CASE, "a<>A"},
        {IDS_BTN_BACK, "Back"},
        {IDS_BTN_ERASE, "Erase"},
        {IDS_BTN_CLEAR, "Clear"},
        {IDS_BTN_LSR, "LSR"},
        {IDS_BTN_ASR, "ASR"},
        {IDS_LABEL_BINARY, "Binary"},
        {IDS_LABEL_DECIMAL, "Decimal"},
        {IDS_LABEL_HEX, "Hex"},
        {IDS_LABEL_ASCII, "ASCII"},
        {IDS_LABEL_PICK_LIST, "ASCII Hex Dec"},
        {IDS_MEMORY_CAPTION, "Memory"},
        {IDS_MEMORY_RECALL, "Recall"},
        {IDS_MEMORY_ERASE, "Erase"},
        {IDS_MEMORY_CLEAR, "Clear"},
        {IDS_MEMORY_GROUP, "Memory - Hex"},
        {IDS_ABOUT_CAPTION, "About Hexsmith"},
        {IDS_ABOUT_NAME, "Hexsmith"},
        {IDS_ABOUT_DESCRIPTION, "Hex, Decimal && Binary Integer Calculator"},
        {IDS_ABOUT_VERSION, "Version 1.0.0.2"},
        {IDS_ABOUT_COMPANY, "Qorv Software"},
        {IDS_ABOUT_COPYRIGHT, "Copyright (C) 2026 The Hexsmith developers"},
        {IDS_OK, "OK"},
        {IDS_BIT_CELL, "0"},
        {IDS_BIT_CELL_NAME, "Bit %1"},
        {IDS_BIT_INFO_NAME, "Bit information"},
        {IDS_BIT_INFO, "%1\r\n%2 set, %3 leading zeros, %4 trailing zeros\r\n%5-bit, %6, %7"},
        {IDS_BIT_GROUP_0, "0"},
        {IDS_BIT_GROUP_0 + 1, "4"},
        {IDS_BIT_GROUP_0 + 2, "8"},
        {IDS_BIT_GROUP_0 + 3, "12"},
        {IDS_BIT_GROUP_0 + 4, "16"},
        {IDS_BIT_GROUP_0 + 5, "20"},
        {IDS_BIT_GROUP_0 + 6, "24"},
        {IDS_BIT_GROUP_0 + 7, "28"},
        {IDS_BIT_GROUP_0 + 8, "32"},
        {IDS_BIT_GROUP_0 + 9, "36"},
        {IDS_BIT_GROUP_0 + 10, "40"},
        {IDS_BIT_GROUP_0 + 11, "44"},
        {IDS_BIT_GROUP_0 + 12, "48"},
        {IDS_BIT_GROUP_0 + 13, "52"},
        {IDS_BIT_GROUP_0 + 14, "56"},
        {IDS_BIT_GROUP_0 + 15, "60"},
        {IDS_RADIX_WORD_BINARY, "Binary"},
        {IDS_RADIX_WORD_DECIMAL, "Decimal"},
        {IDS_RADIX_WORD_HEX, "Hex"},
        {IDS_RADIX_WORD_ASCII, "ASCII"},
        {IDS_SIGN_WORD_SIGNED, "Signed"},
        {IDS_SIGN_WORD_UNSIGNED, "Unsigned"},
        {IDS_MENU_VIEW, "View"},
        {IDS_MENU_EDIT, "Edit"},
        {IDS_MENU_TOOLS, "Tools"},
        {IDS_MENU_BIT7, "Set ASCII Bit &7"},
        {IDS_MENU_SIGNED, "&Signed numbers"},
        {IDS_MENU_ASCII, "&ASCII Radix"},
        {IDS_MENU_HEX, "&Hex Radix"},
        {IDS_MENU_DECIMAL, "&Decimal Radix"},
        {IDS_MENU_BINARY, "&Binary Radix"},
        {IDS_MENU_64BIT, "&64 Bit calculations"},
        {IDS_MENU_32BIT, "&32 Bit calculations"},
        {IDS_MENU_16BIT, "&16 Bit calculations"},
        {IDS_MENU_8BIT, "&8 Bit calculations"},
        {IDS_MENU_BITPANEL, "Bit &Panel"},
        {IDS_MENU_COPY, "Copy"},
        {IDS_MENU_PASTE, "Paste"},
        {IDS_MENU_COPY_LITERAL, "Copy as Literal"},
        {IDS_MENU_ABOUT, "&About Hexsmith..."},
        {IDS_MENU_HELP, "Help..."},
        {IDS_MENU_MEMORY, "Hexsmith &Memory..."},
        {IDS_HINT_DIGIT, "Enter numbers"},
        {IDS_HINT_EQUALS, "Equals - Evaluate current calculation"},
        {IDS_HINT_ADD, "Add"},
        {IDS_HINT_SUB, "Subtract"},
        {IDS_HINT_MUL, "Multiply"},
        {IDS_HINT_DIV, "Divide"},
        {IDS_HINT_MOD, "Modulo"},
        {IDS_HINT_AND, "Bitwise AND"},
        {IDS_HINT_OR, "Bitwise OR"},
        {IDS_HINT_XOR, "Bitwise Exclusive OR"},
        {IDS_HINT_NEGATE, "Change Sign - Two's complement"},
        {IDS_HINT_NOT, "Bitwise Invert - One's complement"},
        {IDS_HINT_BCD, "Adjust to Binary Coded Decimal"},
        {IDS_HINT_ROL, "Rotate left one bit"},
        {IDS_HINT_ROR, "Rotate right one bit"},
        {IDS_HINT_SHL, "Shift left one bit"},
        {IDS_HINT_LSR, "Logical shift right one bit"},
        {IDS_HINT_ASR, "Arithmetic shift right one bit"},
        {IDS_HINT_NSWP, "Swap nybbles AB->BA"},
        {IDS_HINT_BSWP, "Swap bytes AABB->BBAA"},
        {IDS_HINT_WSWP, "Swap words AAAABBBB->BBBBAAAA"},
        {IDS_HINT_DEC, "Decrement by one"},
        {IDS_HINT_INC, "Increment by one"},
        {IDS_HINT_TO_LOWER, "Convert ASCII characters to lower case"},
        {IDS_HINT_TO_UPPER, "Convert ASCII characters to upper case"},
        {IDS_HINT_TOGGLE_CASE, "Toggle case of ASCII characters"},
        {IDS_HINT_LOG2, "Logarithm base 2"},
        {IDS_HINT_POW2, "2 to the power of current number"},
        {IDS_HINT_CLEAR, "Clear the current calculation"},
        {IDS_HINT_ERASE, "Erase the current number"},
        {IDS_HINT_BACK, "Backspace over current digit"},
        {IDS_HINT_BINARY, "Binary Radix"},
        {IDS_HINT_DECIMAL, "Decimal Radix"},
        {IDS_HINT_HEX, "Hex Radix"},
        {IDS_HINT_ASCII, "ASCII Radix"},
        {IDS_HINT_PICK_LIST, "Pick ASCII character from list"},
        {IDS_HINT_TOGGLE_BIT, "Toggle bit %1"},
        {IDS_STATUS_GREETING, "Hexsmith - Hex, Decimal & Binary Calculator"},
        {IDS_PASTE_PROGRESS, "Pasting: %1% (Esc stops)"},
        {IDS_DIVIDE_BY_ZERO, "Can't divide by zero!"},
        {IDS_DIVIDE_BY_ZERO_CAPTION, "Error: Illegal Operation"},
        {IDS_NO_SELECTION_CAPTION, "Error: No number selected"},
        {IDS_RECALL_NO_SELECTION, "Please select a number to recall."},
        {IDS_ERASE_NO_SELECTION, "Please select a number to erase."},
        {IDS_OPEN_FAILED,
         "The document \"%1\" cannot be opened. Check that the file exists and can be read."},
        {IDS_OPEN_FAILED_CAPTION, "Error: Cannot open document"},
        {IDS_SAVE_AS_CAPTION, "Save As"},
        {IDS_SAVE_AS_FILE_NAME, "Hexsmith"},
        {IDS_SAVE_FAILED, "Could not save the document to %1: %2"},
        {IDS_SAVE_FAILED_CAPTION, "Error: Document not saved"},
        {IDS_HELP_CAPTION, "Hexsmith Help"},
        {IDS_TITLE_WITH_DOCUMENT, "%1 - %2"},
        {IDS_PASTE_STOPPED, "Paste stopped after %1 of %2 characters"},
        {IDS_TIP_WITH_KEY, "%1 (%2)"},
        {IDS_LABEL_OCTAL, "Octal"},
        {IDS_BTN_LSH, "Lsh"},
        {IDS_BTN_RSH, "Rsh"},
        {IDS_BTN_ROL_N, "RoL n"},
        {IDS_BTN_ROR_N, "RoR n"},
        {IDS_FLOAT_INFO_NAME, "Floating point"},
        {IDS_MENU_OCTAL, "&Octal Radix"},
        {IDS_MENU_ENTER_FLOAT, "Enter &Float..."},
        {IDS_HINT_OCTAL, "Octal Radix"},
        {IDS_RADIX_WORD_OCTAL, "Oct"},
        {IDS_HINT_LSH, "Shift left by n bits"},
        {IDS_HINT_RSH_LOGICAL, "Logical shift right by n bits"},
        {IDS_HINT_RSH_ARITHMETIC, "Arithmetic shift right by n bits"},
        {IDS_HINT_ROL_N, "Rotate left by n bits"},
        {IDS_HINT_ROR_N, "Rotate right by n bits"},
        {IDS_HINT_ENTER_FLOAT, "Number set to the bits of a floating-point number"},
        {IDS_FLOAT_CAPTION, "Enter Float"},
        {IDS_FLOAT_TEXT_LABEL, "&Number:"},
        {IDS_FLOAT_TEXT_NAME, "Floating-point number"},
        {IDS_FLOAT_FORMAT_LABEL, "&Format:"},
        {IDS_FLOAT_FORMAT_NAME, "Format"},
        {IDS_FLOAT_ERROR_NAME, "Problem"},
        {IDS_FLOAT_ERROR_EMPTY, "Type a number, such as -1.5e-3, 0x1.8p3, inf or nan."},
        {IDS_FLOAT_ERROR_NO_DIGITS, "The number has no digits."},
        {IDS_FLOAT_ERROR_NO_EXPONENT, "The exponent at character %1 (%2) has no digits."},
        {IDS_FLOAT_ERROR_UNEXPECTED, "Character %1 (%2) is not part of a number."},
        {IDS_FLOAT_ERROR_UNEXPECTED_CODE, "Character %1 is not part of a number."},
        {IDS_FLOAT_PLUS_ZERO, "+0"},
        {IDS_FLOAT_MINUS_ZERO, "-0"},
        {IDS_FLOAT_NORMAL, "normal"},
        {IDS_FLOAT_SUBNORMAL, "subnormal"},
        {IDS_FLOAT_PLUS_INFINITY, "+inf"},
        {IDS_FLOAT_MINUS_INFINITY, "-inf"},
        {IDS_FLOAT_QUIET_NAN, "quiet NaN 0x%1"},
        {IDS_FLOAT_SIGNALLING_NAN, "signalling NaN 0x%1"},
        {IDS_FLOAT_NAN, "NaN"},
        {IDS_FLOAT_LINE, "%1: %2 %3"},
        {IDS_FLOAT_LINE_TWO, "%1: %2\r\n%3"},
        {IDS_FORM_NAME, "Calculator"},
        {IDS_BIT_PANEL_NAME, "Bit panel"},
        {IDS_FIELD_SIGN, "sign of %1"},
        {IDS_FIELD_EXPONENT, "exponent of %1"},
        {IDS_FIELD_FRACTION, "fraction of %1"},
        {IDS_CELL_WITH_FIELD, "%1, %2"},
        {IDS_CANCEL, "Cancel"},
    };
    // A new text is pinned here too, the day it is added.
    for (const SStringEntry& entry : StringTable())
        EXPECT_TRUE(PINNED.contains(entry.nId))
            << entry.nId << " \"" << entry.strText << "\" is not pinned";
    // The loop above shows that each table entry is pinned. Equal sizes add that no id is in the
    // table twice and that no pinned text has dropped out of it.
    EXPECT_EQ(StringTable().size(), PINNED.size());
    // Goes through LoadResString and not the table itself, so the look-up by id is tested along
    // with the text.
    for (const auto& [nId, strText] : PINNED) EXPECT_EQ(LoadResString(nId), strText) << nId;
    // Gives the number of blanks, 58, which nobody can count by eye in the literal above.
    EXPECT_EQ(LoadResString(ID_INDICATOR_HINT), std::string(58, ' ') + "!");
    // Zero, negative and unknown ids must give an empty text, so callers need no check of their
    // own before loading.
    for (int nId : {0, 4711, -1, 65535}) EXPECT_TRUE(LoadResString(nId).empty()) << nId;
}

TEST(StringTableTest, FormatsPositionalArguments) {
    struct SCase {
        int nId;
        std::vector<std::string_view> args;
        std::string_view strOut;
    };
    // Only a percent sign with a digit after it is a placeholder: in "Pasting: %1% (Esc stops)"
    // the second sign stays, and "42" gives "Pasting: 42% (Esc stops)".
    const SCase CASES[] = {
        {IDS_PASTE_PROGRESS, {"42"}, "Pasting: 42% (Esc stops)"},
        {IDS_SAVE_FAILED,
         {"/tmp/x", "Permission denied"},
         "Could not save the document to /tmp/x: Permission denied"},
        // An argument is put in as it is, even when it looks like a placeholder itself.
        {IDS_SAVE_FAILED, {"%2", "%1"}, "Could not save the document to %2: %1"},
        {IDS_BIT_INFO,
         {"0x05 +", "2", "60", "0", "64", "Hex", "Unsigned"},
         "0x05 +\r\n2 set, 60 leading zeros, 0 trailing zeros\r\n64-bit, Hex, Unsigned"},
        // The pick list's tip, which a screen reader is told too.
        {IDS_TIP_WITH_KEY,
         {LoadResString(IDS_HINT_PICK_LIST), "F4"},
         "Pick ASCII character from list (F4)"},
        // A missing argument is left out; a text without placeholders is itself.
        {IDS_HINT_TOGGLE_BIT, {}, "Toggle bit "},
        {IDS_HINT_ADD, {"x"}, "Add"},
        {4711, {"x"}, ""},
    };
    for (const SCase& c : CASES) {
        // The text already there must survive, since AppendResString adds to the string and does
        // not replace it. For the unknown id 4711 nothing is added and "kept " remains.
        std::string strOut = "kept ";
        AppendResString(strOut, c.nId, c.args);
        EXPECT_EQ(strOut, "kept " + std::string(c.strOut)) << c.nId;
    }
    // FormatResString takes the same arguments but returns a new string.
    EXPECT_EQ(
        FormatResString(IDS_OPEN_FAILED, {"a.hex"}),
        "The document \"a.hex\" cannot be opened. Check that the file exists and can be read.");
}

// Every text a template or menu names is in the table: a wrong id would show nothing.
TEST(StringTableTest, TemplatesAndMenusNameExistingStrings) {
    for (const int nDialog :
         {IDD_HEXSMITH_FORM, IDD_MEMORY, IDD_ABOUTBOX, IDD_BITPANEL, IDD_ENTER_FLOAT}) {
        // Dereferenced without a check, so every dialog in the list above must have a template.
        const SDialogTemplate& tmpl = *FindDialogTemplate(nDialog);
        // A caption id of 0 means that the dialog has no caption, which is allowed; any other id
        // has to lead to a text.
        if (tmpl.nCaption != 0) {
            EXPECT_FALSE(LoadResString(tmpl.nCaption).empty()) << nDialog;
        }
        for (const SControlTemplate& control : tmpl.controls) {
            // Names the controls that have no caption in the template: edits, lists and icons by
            // their kind, and three further controls by id. A new control without a caption has to
            // be added here.
            const bool bBlank =
                control.eKind == EControlKind::Edit || control.eKind == EControlKind::ComboBox ||
                control.eKind == EControlKind::ListBox || control.eKind == EControlKind::Icon ||
                control.nId == IDC_BIT_INFO || control.nId == IDC_FLOAT_INFO ||
                control.nId == IDC_FLOAT_ERROR;
            // Works both ways: a button or label whose text is missing fails, and so does an edit
            // or list that has one.
            EXPECT_EQ(ControlCaption(control).empty(), bBlank) << nDialog << " " << control.nId;
            // A name is optional as well, with 0 for none.
            if (control.nName != 0) {
                EXPECT_FALSE(ControlName(control).empty()) << control.nId;
            }
        }
    }
    for (const SMenuPopup& popup : FindMenu(IDR_MAINFRAME)->popups) {
        EXPECT_FALSE(LoadResString(popup.nName).empty());
        EXPECT_FALSE(LoadResString(popup.nToolTipString).empty());
        // A separator has command 0 and must have no text; every real command must have one.
        for (const SMenuItem& item : popup.items)
            EXPECT_EQ(LoadResString(item.nText).empty(), item.nId == 0) << item.nId;
    }
}

}  // namespace

// A radix row names a display of the form or the panel, an item of the View menu and texts;
// a row added without its control or its item fails here, not on the screen.
TEST(RadixResourcesTest, EveryRowHasItsDisplayItsViewItemAndItsTexts) {
    const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME);
    ASSERT_NE(pMenu, nullptr);
    std::set<std::uint64_t> radices;
    for (const SRadixResource& radix : RADIX_RESOURCES) {
        // Each radix may have one row only, as a second could never be reached by a look-up that
        // returns a single row.
        EXPECT_TRUE(radices.insert(radix.nRadix).second) << radix.nRadix;
        const SControlTemplate* pDisplay = nullptr;
        // Looks in the form first and tries the panel only if the form has no such control, so a
        // display may be on either.
        for (const int nTemplate : {IDD_HEXSMITH_FORM, IDD_BITPANEL})
            if (!pDisplay) pDisplay = FindControl(*FindDialogTemplate(nTemplate), radix.nDisplayId);
        // Ends the test for a row without a control, since the next line reads through the
        // pointer.
        ASSERT_NE(pDisplay, nullptr) << radix.nRadix;
        EXPECT_EQ(pDisplay->eKind, EControlKind::Edit) << radix.nRadix;
        // Must hold for a display on the bit panel too, despite the "Form" in the predicate's
        // name.
        EXPECT_TRUE(IsFormDisplay(radix.nDisplayId));
        EXPECT_FALSE(IsPushButton(radix.nDisplayId));
        EXPECT_TRUE(radix.strDisplayName.starts_with("IDC_")) << radix.nRadix;
        // Counts over all popups: 0 would leave the radix without a menu item, and 2 would offer
        // it twice.
        int nItems = 0;
        for (const SMenuPopup& popup : pMenu->popups)
            for (const SMenuItem& item : popup.items) nItems += item.nId == radix.nViewId ? 1 : 0;
        EXPECT_EQ(nItems, 1) << radix.nRadix;
        EXPECT_FALSE(LoadResString(radix.nHint).empty()) << radix.nRadix;
        EXPECT_FALSE(LoadResString(radix.nWord).empty()) << radix.nRadix;
        // Compares addresses, so the look-up has to return this very row of the table and not a
        // copy or another row.
        EXPECT_EQ(FindRadixResource(radix.nRadix), &radix);
    }
    // A number that is no radix of the table gives null, so callers must check before they use the
    // result.
    EXPECT_EQ(FindRadixResource(3), nullptr);
}
