// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyMap.h"

#include <array>

#include "platform/FormSink.h"
#include "res/ResourceIds.h"

namespace {

// Maps characters and desktop keys to button commands. The pair list is expanded at compile time
// into a table indexed by character code, which KeyToCommand reads; DesktopKey answers from its
// own switch instead.
struct SKey {
    char ch;
    int nCommand;
};

constexpr std::array<SKey, 28> KEYS{{
    {'0', IDC_BTN_0},   {'1', IDC_BTN_1},   {'2', IDC_BTN_2},   {'3', IDC_BTN_3},
    {'4', IDC_BTN_4},   {'5', IDC_BTN_5},   {'6', IDC_BTN_6},   {'7', IDC_BTN_7},
    {'8', IDC_BTN_8},   {'9', IDC_BTN_9},   {'A', IDC_BTN_A},   {'B', IDC_BTN_B},
    {'C', IDC_BTN_C},   {'D', IDC_BTN_D},   {'E', IDC_BTN_E},   {'F', IDC_BTN_F},
    {'+', IDC_BTN_ADD}, {'-', IDC_BTN_SUB}, {'*', IDC_BTN_MUL}, {'/', IDC_BTN_DIV},
    {'%', IDC_BTN_MOD}, {'&', IDC_BTN_AND}, {'|', IDC_BTN_OR},  {'^', IDC_BTN_XOR},
    {'~', IDC_BTN_NOT}, {'<', IDC_BTN_SHL}, {'>', IDC_BTN_SHR}, {'=', IDC_BTN_EQUALS},
}};

// Every mapped character is below 128, so a direct table answers each key in one step.
constexpr std::array<int, 128> KEY_TABLE = [] {
    // Zero-filled first, so a character without an entry in KEYS yields 0.
    std::array<int, 128> table{};
    // A repeated character would keep its last command; a code of 128 or above would stop
    // compilation.
    for (const SKey& key : KEYS) table[static_cast<unsigned char>(key.ch)] = key.nCommand;
    return table;
}();

}  // namespace

int KeyToCommand(char16_t ch) {
    // Letters are stored in upper case only, so 'f' (0x66) must become 'F' (0x46) before the
    // lookup.
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
    // A char16_t can reach 65535, so the bound check keeps 0xE9, for one, from reading past the
    // table.
    return ch < KEY_TABLE.size() ? KEY_TABLE[ch] : 0;
}

SDesktopKey DesktopKey(EFormKey eKey) {
    switch (eKey) {
        case EFormKey::Return:
            return {u'\r', IDC_BTN_EQUALS};
        case EFormKey::Backspace:
            return {u'\b', IDC_BTN_BACK};
        case EFormKey::Delete:
            return {u'\x7f', IDC_BTN_ERASE};
        case EFormKey::Escape:
            return {u'\x1b', IDC_BTN_CLEAR};
    }
    // Reached by a key without a case above.
    return {0, 0};
}
