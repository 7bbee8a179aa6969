// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "RadixResources.h"
#include "ResourceIds.h"

enum class EControlKind { PushButton, Edit, ComboBox, ListBox, Label, GroupBox, Icon };

// Control and dialog style flags, as the templates state them.
enum : std::uint32_t {
    CS_TABSTOP = 1u << 0,
    CS_GROUP = 1u << 1,
    CS_READONLY = 1u << 2,
    CS_MULTILINE = 1u << 3,
    CS_LEFT = 1u << 4,
    CS_CENTER = 1u << 5,
    CS_RIGHT = 1u << 6,
    CS_BORDER = 1u << 7,
    CS_VSCROLL = 1u << 8,
    CS_DROPDOWNLIST = 1u << 9,  // combo box without edit field
    CS_NOTIFY = 1u << 10,
    CS_SORT = 1u << 11,
    CS_SINGLESEL = 1u << 12,
};
enum : std::uint32_t {
    DS_CHILD = 1u << 0,  // child form without caption
    DS_POPUP = 1u << 1,
    DS_CAPTION = 1u << 2,
    DS_SYSMENU = 1u << 3,
    DS_MODALFRAME = 1u << 4,
    DS_CAPTION_OK = 1u << 5,  // asks for an OK button in the caption
    DS_CANCEL = 1u << 6,      // asks for a Cancel button beside the OK button
};

inline constexpr int IDC_STATIC = -1;  // controls the code never addresses

struct SControlTemplate {
    int nId;  // IDC_STATIC for labels, group boxes and icons
    EControlKind eKind;
    int nCaption;      // string id, '&' as written in the template; 0: none
    int x, y, cx, cy;  // dialog units
    std::uint32_t nStyle;
    int nName = 0;  // string id of the name for a screen reader, where the caption does not say it
};

struct SDialogTemplate {
    int nId;
    int nCaption;  // string id; 0: none
    std::string_view strFontFace;
    int nPointSize;
    int cx, cy;  // dialog units
    std::uint32_t nStyle;
    std::span<const SControlTemplate> controls;  // creation order = tab order
};

struct SMenuItem {
    int nId;    // 0: separator
    int nText;  // string id, with its '&' mnemonic; 0 for a separator
};

struct SMenuPopup {
    int nName;           // string id: "View", "Edit", "Tools"
    int nToolTipString;  // string id of the menu button's tool tip
    std::span<const SMenuItem> items;
};

struct SMenuResource {
    int nId;
    std::span<const SMenuPopup> popups;
};

struct SAccelerator {
    char chKey;  // upper-case letter, always with Ctrl
    int nCommand;
    bool bShift = false;  // with Shift as well
};

// Lookups; null or empty for an unknown id.
const SDialogTemplate* FindDialogTemplate(int nId);
const SMenuResource* FindMenu(int nId);
std::span<const SAccelerator> FindAcceleratorTable(int nId);

// The string table: every text the user sees, by id, in the order of the ids.
struct SStringEntry {
    int nId;
    std::string_view strText;
};
std::span<const SStringEntry> StringTable();
std::string_view LoadResString(int nId);  // empty for an unknown id
// A string whose %1 to %9 stand for args[0] to args[8], in any order; a '%' before anything
// else stays itself. An argument that is missing is left out.
std::string FormatResString(int nId, std::initializer_list<std::string_view> args);
void AppendResString(std::string& strOut, int nId, std::span<const std::string_view> args);
// A control's caption, and its name for a screen reader (empty when it has none; a bit cell's
// name takes the bit as its %1).
std::string_view ControlCaption(const SControlTemplate& ctl);
std::string ControlName(const SControlTemplate& ctl);
const SControlTemplate* FindControl(const SDialogTemplate& tmpl, int nId);

// Form 101: what kind of control an id names, for callers that take ids from outside.
bool IsFormPushButton(int nId);
bool IsPushButton(int nId);    // a push button of form 101 or panel 102
bool IsFormDisplay(int nId);   // the display of a radix of RADIX_RESOURCES
bool IsPanelControl(int nId);  // a control of panel 102, which acts only while it is shown
// Panel 102: the bit of a cell id, or -1 when the id is no cell.
int BitOfCell(int nId);

// The 128 pick-list items of IDC_ASCII_LIST, index = character code; empty past the end.
// They are the combo box's initial data in form 101.
inline constexpr std::size_t PICK_LIST_ITEM_LENGTH = 10;
inline constexpr std::size_t PICK_LIST_ITEM_COUNT = 128;
std::string_view PickListItem(std::size_t nCode);

// The help page that Help opens at one of its anchors.
inline constexpr std::string_view HELP_FILE_NAME = "Hexsmith.htm";
