// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/Calculator.h"

// The number as a screen reader says it: the display of the entry radix without its
// grouping blanks, its prefix and its leading zeros ("8", "FF", "101", "-1"); in ASCII radix
// the characters from the first byte that is not zero, as the display shows them.
std::string SpokenValue(const CCalculator& calc);
