// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "res/Resources.h"

namespace {

TEST(PickListTest, ItemsFollowTheColumnRule) {
    struct SCase {
        std::size_t nCode;
        std::string_view strItem;
    };
    constexpr SCase CASES[] = {
        {0, "NUL 00   0"},   {9, "TAB 09   9"},   {10, "LF  0A  10"}, {31, "US  1F  31"},
        {32, "    20  32"},  {38, "&   26  38"},  {65, "A   41  65"}, {100, "d   64 100"},
        {126, "~   7E 126"}, {127, "    7F 127"},
    };
    for (const SCase& c : CASES) EXPECT_EQ(PickListItem(c.nCode), c.strItem) << c.nCode;
}

TEST(PickListTest, EveryItemIsTenCharactersWithItsCode) {
    for (std::size_t nCode = 0; nCode < PICK_LIST_ITEM_COUNT; ++nCode) {
        const std::string_view item = PickListItem(nCode);
        ASSERT_EQ(item.size(), PICK_LIST_ITEM_LENGTH) << nCode;
        EXPECT_EQ(std::stoul(std::string(item.substr(4, 2)), nullptr, 16), nCode);
        EXPECT_EQ(std::stoul(std::string(item.substr(7, 3))), nCode);
        if (nCode > 32 && nCode < 127) {
            EXPECT_EQ(item.substr(0, 4), std::string(1, static_cast<char>(nCode)) + "   ");
        }
    }
    EXPECT_TRUE(PickListItem(PICK_LIST_ITEM_COUNT).empty());
}

TEST(FormTemplateTest, HasAllControlsInCreationOrder) {
    const SDialogTemplate* pForm = FindDialogTemplate(IDD_HEXSMITH_FORM);
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(pForm->strFontFace, "Tahoma");
    EXPECT_EQ(pForm->nPointSize, 8);
    EXPECT_EQ(pForm->cx, 151);
    EXPECT_EQ(pForm->cy, 145);
    ASSERT_EQ(pForm->controls.size(), 55u);
    EXPECT_EQ(pForm->controls.front().nId, IDC_BTN_EQUALS);
    EXPECT_EQ(pForm->controls[42].nId, IDC_BTN_BACK);
    EXPECT_EQ(pForm->controls[43].nId, IDC_BINARY);
    EXPECT_EQ(pForm->controls[47].nId, IDC_ASCII_LIST);
    EXPECT_EQ(pForm->controls.back().strCaption, "ASCII Hex Dec");

    std::set<int> ids;
    int nButtons = 0;
    for (const SControlTemplate& control : pForm->controls) {
        if (control.nId != IDC_STATIC) {
            EXPECT_TRUE(ids.insert(control.nId).second) << control.nId;
        }
        if (control.eKind == EControlKind::PushButton) {
            ++nButtons;
            EXPECT_TRUE(control.nStyle & CS_TABSTOP) << control.nId;
            EXPECT_TRUE(IsFormPushButton(control.nId));
        } else {
            EXPECT_FALSE(control.nStyle & CS_TABSTOP) << control.nId;
        }
        if (control.eKind == EControlKind::Label) {
            EXPECT_TRUE(control.nStyle & CS_GROUP);
        }
    }
    EXPECT_EQ(nButtons, 45);
}

TEST(FormTemplateTest, DisplaysAndPickListStyles) {
    const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
    struct SCase {
        int nId;
        std::uint32_t nAlign;
    };
    for (const SCase c : {SCase{IDC_BINARY, CS_CENTER}, SCase{IDC_DECIMAL, CS_RIGHT},
                          SCase{IDC_HEX, CS_RIGHT}, SCase{IDC_ASCII, CS_CENTER}}) {
        const SControlTemplate* p = FindControl(form, c.nId);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->eKind, EControlKind::Edit);
        EXPECT_EQ(p->nStyle, CS_READONLY | CS_MULTILINE | CS_BORDER | c.nAlign) << c.nId;
        EXPECT_TRUE(IsFormDisplay(c.nId));
        EXPECT_FALSE(IsFormPushButton(c.nId));
    }
    const SControlTemplate* pList = FindControl(form, IDC_ASCII_LIST);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->nStyle, CS_DROPDOWNLIST | CS_VSCROLL);
    EXPECT_EQ(pList->cy, 145);
    EXPECT_EQ(FindControl(form, IDC_BTN_OR)->cx, 19);
    EXPECT_EQ(FindControl(form, IDC_BTN_SHR)->strCaption, "SHR");
    for (int nId : {IDC_ASCII_LIST, IDC_STATIC, 0, 1054, 32794})
        EXPECT_FALSE(IsFormPushButton(nId) || IsFormDisplay(nId)) << nId;
}

// The 42 operation and digit buttons fill a grid of seven columns and six rows, one button
// a cell; "Clear", "Erase" and "Back" stand at the right of the displays.
TEST(FormTemplateTest, ButtonsFillTheGridOneACell) {
    constexpr std::array<int, 7> COLUMNS{5, 25, 45, 65, 85, 105, 129};
    constexpr std::array<int, 6> ROWS{71, 83, 95, 107, 119, 131};
    const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
    std::set<std::pair<int, int>> cells;
    for (const SControlTemplate& control : form.controls) {
        if (control.eKind != EControlKind::PushButton) continue;
        EXPECT_EQ(control.cy, 11) << control.nId;
        if (control.nId == IDC_BTN_CLEAR || control.nId == IDC_BTN_ERASE ||
            control.nId == IDC_BTN_BACK) {
            continue;
        }
        EXPECT_NE(std::ranges::find(COLUMNS, control.x), COLUMNS.end()) << control.nId;
        EXPECT_NE(std::ranges::find(ROWS, control.y), ROWS.end()) << control.nId;
        const int nWidth = control.nId == IDC_BTN_OR ? 19 : control.x >= 105 ? 22 : 18;
        EXPECT_EQ(control.cx, nWidth) << control.nId;
        EXPECT_TRUE(cells.emplace(control.x, control.y).second) << control.nId << " shares a cell";
    }
    EXPECT_EQ(cells.size(), COLUMNS.size() * ROWS.size());

    struct SCorner {
        int nId;
        int y;
    };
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
    EXPECT_EQ(pMemory->strCaption, "Memory");
    ASSERT_EQ(pMemory->controls.size(), 5u);
    EXPECT_EQ(pMemory->controls[0].nId, IDC_MEMORY_RECALL);
    const SControlTemplate* pList = FindControl(*pMemory, IDC_MEMORY_LIST);
    ASSERT_NE(pList, nullptr);
    EXPECT_FALSE(pList->nStyle & CS_SORT);
    EXPECT_TRUE(pList->nStyle & CS_NOTIFY);

    const SDialogTemplate* pAbout = FindDialogTemplate(IDD_ABOUTBOX);
    ASSERT_NE(pAbout, nullptr);
    EXPECT_EQ(pAbout->strCaption, "About Hexsmith");
    EXPECT_TRUE(pAbout->nStyle & DS_CAPTION_OK);
    ASSERT_EQ(pAbout->controls.size(), 6u);
    EXPECT_EQ(pAbout->controls[2].strCaption, "Hex, Decimal && Binary Integer Calculator");
    EXPECT_EQ(pAbout->controls[3].strCaption, "Version 1.0.0.2");
    EXPECT_EQ(FindDialogTemplate(103), nullptr);
}

// Four rows of sixteen cells, bit 63 at the top left, a nybble's cells side by side with a
// gap to the next nybble; each nybble's lowest bit number under it; one Tab stop.
TEST(DialogTemplateTest, BitPanel) {
    const SDialogTemplate* pPanel = FindDialogTemplate(IDD_BITPANEL);
    ASSERT_NE(pPanel, nullptr);
    const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
    EXPECT_EQ(pPanel->nId, 102);
    EXPECT_EQ(pPanel->cx, form.cx);
    EXPECT_EQ(pPanel->strFontFace, form.strFontFace);
    EXPECT_EQ(pPanel->nPointSize, form.nPointSize);
    EXPECT_TRUE(pPanel->nStyle & DS_CHILD);

    std::set<int> rows;
    int nTabStops = 0;
    for (int nBit = 0; nBit < 64; ++nBit) {
        const SControlTemplate* pCell = FindControl(*pPanel, 2000 + nBit);
        ASSERT_NE(pCell, nullptr) << nBit;
        EXPECT_EQ(pCell->eKind, EControlKind::PushButton);
        EXPECT_EQ(pCell->strName, "Bit " + std::to_string(nBit));
        EXPECT_EQ(BitOfCell(pCell->nId), nBit);
        nTabStops += (pCell->nStyle & CS_TABSTOP) != 0 ? 1 : 0;
        rows.insert(pCell->y);
        const int nColumn = 15 - nBit % 16;
        if (nColumn > 0) {
            // The cell to the left is one bit higher: touching within a nybble, apart across.
            const SControlTemplate* pLeft = FindControl(*pPanel, 2000 + nBit + 1);
            EXPECT_EQ(pLeft->y, pCell->y);
            const int nGap = pCell->x - (pLeft->x + pLeft->cx);
            EXPECT_EQ(nGap > 0, nColumn % 4 == 0) << nBit;
        }
        if (nBit < 48) {
            EXPECT_GT(pCell->y, FindControl(*pPanel, 2000 + nBit + 16)->y);
        }
        EXPECT_LE(pCell->x + pCell->cx, pPanel->cx);
    }
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(nTabStops, 1);
    EXPECT_TRUE(FindControl(*pPanel, 2063)->nStyle & CS_TABSTOP);

    std::set<std::string_view> numbers;
    for (const SControlTemplate& control : pPanel->controls)
        if (control.eKind == EControlKind::Label && control.nId == IDC_STATIC)
            numbers.insert(control.strCaption);
    for (int nBit = 0; nBit < 64; nBit += 4)
        EXPECT_TRUE(numbers.contains(std::to_string(nBit))) << nBit;

    const SControlTemplate* pInfo = FindControl(*pPanel, 2064);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->eKind, EControlKind::Label);
    EXPECT_GE(pInfo->y, FindControl(*pPanel, 2000)->y + FindControl(*pPanel, 2000)->cy);
    EXPECT_LE(pInfo->y + pInfo->cy, pPanel->cy);
    for (int nId : {1999, 2065, IDC_STATIC}) EXPECT_EQ(BitOfCell(nId), -1) << nId;
}

TEST(MenuTest, PopupsItemsAndToolTips) {
    const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->popups.size(), 3u);
    const std::string_view names[] = {"View", "Edit", "Tools"};
    const std::string_view tips[] = {"Hexsmith display", "Edit", "Hexsmith Tools"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pMenu->popups[i].strName, names[i]);
        EXPECT_EQ(LoadResString(pMenu->popups[i].nToolTipString), tips[i]);
    }
    std::string view;
    for (const SMenuItem& item : pMenu->popups[0].items)
        view += std::to_string(item.nId) + ":" + std::string(item.strText) + "|";
    EXPECT_EQ(view,
              "32789:Set ASCII Bit &7|0:|32773:&Signed numbers|0:|32774:&ASCII Radix|"
              "32775:&Hex Radix|32779:&Decimal Radix|32780:&Binary Radix|0:|"
              "32781:&64 Bit calculations|32782:&32 Bit calculations|"
              "32783:&16 Bit calculations|32784:&8 Bit calculations|0:|32800:Bit &Panel|");
    std::string tools;
    for (const SMenuItem& item : pMenu->popups[2].items)
        tools += std::to_string(item.nId) + ":" + std::string(item.strText) + "|";
    EXPECT_EQ(tools, "57664:&About Hexsmith...|9:Help...|0:|32794:Hexsmith &Memory...|");
    std::string edit;
    for (const SMenuItem& item : pMenu->popups[1].items)
        edit += std::to_string(item.nId) + ":" + std::string(item.strText) + "|";
    EXPECT_EQ(edit, "57634:Copy|57637:Paste|32801:Copy as Literal|");
    EXPECT_EQ(FindMenu(129), nullptr);
}

TEST(AcceleratorTest, CtrlKeys) {
    std::string table;
    for (const SAccelerator& accel : FindAcceleratorTable(IDR_MAINFRAME))
        table += (accel.bShift ? "Shift+" : "") + std::string(1, accel.chKey) +
                 std::to_string(accel.nCommand) + " ";
    EXPECT_EQ(table,
              "N57600 O57601 S57603 Q57665 Z57643 X57635 C57634 V57637 B32800 Shift+C32801 ");
    EXPECT_TRUE(FindAcceleratorTable(1).empty());
}

TEST(StringTableTest, Strings) {
    EXPECT_EQ(LoadResString(IDR_MAINFRAME),
              "Hexsmith\n\nHexsmith\n\n\nHexsmith.Document\nHexsmith Document");
    EXPECT_EQ(LoadResString(ID_INDICATOR_HINT), std::string(58, ' ') + "!");
    EXPECT_TRUE(LoadResString(4711).empty());
}

}  // namespace

// A radix row names a display of the form or the panel, an item of the View menu and texts;
// a row added without its control or its item fails here, not on the screen.
TEST(RadixResourcesTest, EveryRowHasItsDisplayItsViewItemAndItsTexts) {
    const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME);
    ASSERT_NE(pMenu, nullptr);
    std::set<std::uint64_t> radices;
    for (const SRadixResource& radix : RADIX_RESOURCES) {
        EXPECT_TRUE(radices.insert(radix.nRadix).second) << radix.nRadix;
        const SControlTemplate* pDisplay = nullptr;
        for (const int nTemplate : {IDD_HEXSMITH_FORM, IDD_BITPANEL})
            if (!pDisplay) pDisplay = FindControl(*FindDialogTemplate(nTemplate), radix.nDisplayId);
        ASSERT_NE(pDisplay, nullptr) << radix.nRadix;
        EXPECT_EQ(pDisplay->eKind, EControlKind::Edit) << radix.nRadix;
        EXPECT_TRUE(IsFormDisplay(radix.nDisplayId));
        EXPECT_FALSE(IsPushButton(radix.nDisplayId));
        EXPECT_TRUE(radix.strDisplayName.starts_with("IDC_")) << radix.nRadix;
        int nItems = 0;
        for (const SMenuPopup& popup : pMenu->popups)
            for (const SMenuItem& item : popup.items) nItems += item.nId == radix.nViewId ? 1 : 0;
        EXPECT_EQ(nItems, 1) << radix.nRadix;
        EXPECT_FALSE(radix.strHint.empty()) << radix.nRadix;
        EXPECT_FALSE(radix.strWord.empty()) << radix.nRadix;
        EXPECT_EQ(FindRadixResource(radix.nRadix), &radix);
    }
    EXPECT_EQ(FindRadixResource(3), nullptr);
}
