// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace hexsmith::width {

// A stored setting can bring any width. Operations and texts follow their rules for 1..64;
// 0 and anything above 64 are taken as 64, so no shift count ever reaches 64.
constexpr std::uint32_t Effective(std::uint32_t nBits) {
    return (nBits >= 1 && nBits <= 64) ? nBits : 64;
}

// Mask of the low nBits bits, nBits in 1..64.
constexpr std::uint64_t LowMask(std::uint32_t nBits) {
    return nBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << nBits) - 1;
}

// Bit nBits-1, nBits in 1..64.
constexpr std::uint64_t TopBit(std::uint32_t nBits) {
    return std::uint64_t{1} << (nBits - 1);
}

}  // namespace hexsmith::width
