// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Heap allocations made by the process so far. Linking the counter replaces the global
// operator new, so every allocation (the array forms too) passes through it.
std::size_t AllocationCount();
