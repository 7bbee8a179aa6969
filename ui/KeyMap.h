// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command a typed or pasted character runs outside ASCII radix; 0 when unmapped.
// Only "a" to "z" are upper-cased before the lookup.
int KeyToCommand(char16_t ch);

enum class EFormKey;

// What a desktop key stands for: its character code, entered in ASCII radix, and the
// command it runs in every other radix.
struct SDesktopKey {
    char16_t ch;
    int nCommand;
};
SDesktopKey DesktopKey(EFormKey eKey);
