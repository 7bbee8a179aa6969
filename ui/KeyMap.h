// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command a typed or pasted character runs outside ASCII radix; 0 when unmapped.
// Only "a" to "z" are upper-cased before the lookup.
int KeyToCommand(char16_t ch);
