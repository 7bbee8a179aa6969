// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/Width.h"

// Shifts and rotates by a count, within a width of 1..64 bits. The number is taken within
// the width and so is the result: bits above the width never move down into it, and a shift
// by the whole width or more leaves nothing (an arithmetic one leaves the sign everywhere).
// The count is the second operand within the width, read unsigned, as the user sees it.
namespace hexsmith::shift {

constexpr std::uint64_t Count(std::uint64_t n, std::uint32_t nBits) {
    return n & width::LowMask(nBits);
}

constexpr std::uint64_t Left(std::uint64_t x, std::uint64_t n, std::uint32_t nBits) {
    const std::uint64_t nMask = width::LowMask(nBits);
    const std::uint64_t nCount = Count(n, nBits);
    return nCount >= nBits ? 0 : (x << nCount) & nMask;
}

// Arithmetic when bSigned: the sign is bit nBits-1, as in the one-step shift right.
constexpr std::uint64_t Right(std::uint64_t x, std::uint64_t n, std::uint32_t nBits, bool bSigned) {
    const std::uint64_t nMask = width::LowMask(nBits);
    const std::uint64_t nCount = Count(n, nBits);
    x &= nMask;
    const bool bFill = bSigned && (x & width::TopBit(nBits)) != 0;
    if (nCount >= nBits) {
        return bFill ? nMask : 0;
    }
    const std::uint64_t nShifted = x >> nCount;
    return bFill ? nShifted | (nMask & ~(nMask >> nCount)) : nShifted;
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, std::uint64_t n, std::uint32_t nBits) {
    const std::uint64_t nMask = width::LowMask(nBits);
    const auto nCount = static_cast<std::uint32_t>(Count(n, nBits) % nBits);
    x &= nMask;
    return nCount == 0 ? x : ((x << nCount) | (x >> (nBits - nCount))) & nMask;
}

constexpr std::uint64_t RotateRight(std::uint64_t x, std::uint64_t n, std::uint32_t nBits) {
    const std::uint64_t nMask = width::LowMask(nBits);
    const auto nCount = static_cast<std::uint32_t>(Count(n, nBits) % nBits);
    x &= nMask;
    return nCount == 0 ? x : ((x >> nCount) | (x << (nBits - nCount))) & nMask;
}

}  // namespace hexsmith::shift
