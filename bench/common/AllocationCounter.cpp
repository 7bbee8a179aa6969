// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_nAllocations = 0;

// Out of line: GCC 12 sees free() inlined next to a new-expression and warns falsely
// (-Wmismatched-new-delete).
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}
}  // namespace

std::size_t AllocationCount() {
    return g_nAllocations;
}

void* operator new(std::size_t nSize) {
    ++g_nAllocations;
    if (void* p = std::malloc(nSize == 0 ? 1 : nSize)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
