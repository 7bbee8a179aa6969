// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// Just enough of an unsigned integer of any size to round a decimal text exactly: the
// numbers are at most a few thousand bits (the text's digits and a power of ten).
class CBigUInt {
  public:
    CBigUInt() = default;
    explicit CBigUInt(std::uint64_t n);

    bool IsZero() const { return m_limbs.empty(); }
    std::uint32_t BitLength() const;
    // -1, 0 or 1 as this is below, equal to or above other.
    int Compare(const CBigUInt& other) const;

    void MultiplyAdd(std::uint32_t nFactor, std::uint32_t nAddend);  // this * f + a
    void MultiplyByPowerOfTen(std::uint32_t nExponent);
    void ShiftLeft(std::uint32_t nBits);
    void ShiftRight(std::uint32_t nBits);
    void Subtract(const CBigUInt& other);  // other must not be above this

  private:
    void Trim();

    std::vector<std::uint32_t> m_limbs;  // least significant first, no zero limb on top
};
