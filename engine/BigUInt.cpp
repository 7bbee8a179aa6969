// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BigUInt.h"

#include <bit>
#include <cstddef>

// Zero gets no limbs at all, the form IsZero relies on. 2^32 + 5 becomes the limbs 5 and 1.
CBigUInt::CBigUInt(std::uint64_t n) {
    while (n != 0) {
        m_limbs.push_back(static_cast<std::uint32_t>(n));
        n >>= 32;
    }
}

// 10^9 is the largest power of ten that fits a limb. An exponent of 20 multiplies by it twice and
// then by 100.
void CBigUInt::MultiplyByPowerOfTen(std::uint32_t nExponent) {
    constexpr std::uint32_t BILLION = 1000000000;
    for (; nExponent >= 9; nExponent -= 9) {
        MultiplyAdd(BILLION, 0);
    }
    std::uint32_t nRest = 1;
    for (; nExponent > 0; --nExponent) {
        nRest *= 10;
    }
    MultiplyAdd(nRest, 0);
}

std::uint32_t CBigUInt::BitLength() const {
    if (m_limbs.empty()) {
        return 0;
    }
    // Relies on the top limb not being zero: 2^32 has the limbs 0 and 1, which gives 32 + 1 = 33
    // bits.
    return static_cast<std::uint32_t>(32 * (m_limbs.size() - 1)) +
           static_cast<std::uint32_t>(std::bit_width(m_limbs.back()));
}

int CBigUInt::Compare(const CBigUInt& other) const {
    // With no zero limb on top, the number with more limbs is the larger one.
    if (m_limbs.size() != other.m_limbs.size()) {
        return m_limbs.size() < other.m_limbs.size() ? -1 : 1;
    }
    for (std::size_t i = m_limbs.size(); i-- > 0;) {
        if (m_limbs[i] != other.m_limbs[i]) {
            return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

void CBigUInt::MultiplyAdd(std::uint32_t nFactor, std::uint32_t nAddend) {
    std::uint64_t nCarry = nAddend;
    for (std::uint32_t& nLimb : m_limbs) {
        // Cannot overflow: even the largest limb, factor and carry stay below 2^64. An empty
        // number skips the loop, and the addend becomes its only limb.
        const std::uint64_t n = std::uint64_t{nLimb} * nFactor + nCarry;
        nLimb = static_cast<std::uint32_t>(n);
        nCarry = n >> 32;
    }
    if (nCarry != 0) {
        m_limbs.push_back(static_cast<std::uint32_t>(nCarry));
    }
    Trim();
}

void CBigUInt::ShiftLeft(std::uint32_t nBits) {
    // Zero must stay empty; the insertion below would give it zero limbs.
    if (m_limbs.empty()) {
        return;
    }
    const std::uint32_t nLimbs = nBits / 32;
    const std::uint32_t nShift = nBits % 32;
    // Shifting a limb by 32 is undefined, so whole limbs are moved separately. Shifting 1 by 40
    // makes 256 here, then puts one zero limb below it.
    if (nShift != 0) {
        std::uint32_t nCarry = 0;
        for (std::uint32_t& nLimb : m_limbs) {
            const std::uint32_t nOut = nLimb >> (32 - nShift);
            nLimb = (nLimb << nShift) | nCarry;
            nCarry = nOut;
        }
        if (nCarry != 0) {
            m_limbs.push_back(nCarry);
        }
    }
    m_limbs.insert(m_limbs.begin(), nLimbs, 0);
}

void CBigUInt::ShiftRight(std::uint32_t nBits) {
    const std::size_t nLimbs = nBits / 32;
    if (nLimbs >= m_limbs.size()) {
        m_limbs.clear();
        return;
    }
    m_limbs.erase(m_limbs.begin(), m_limbs.begin() + static_cast<std::ptrdiff_t>(nLimbs));
    const std::uint32_t nShift = nBits % 32;
    if (nShift != 0) {
        // Goes upwards so that the next limb is still unshifted when its low bits are taken. Bits
        // shifted out at the bottom are lost.
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            const std::uint32_t nHigh = i + 1 < m_limbs.size() ? m_limbs[i + 1] : 0;
            m_limbs[i] = (m_limbs[i] >> nShift) | (nHigh << (32 - nShift));
        }
    }
    Trim();
}

void CBigUInt::Subtract(const CBigUInt& other) {
    std::uint32_t nBorrow = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
        // Needs 64 bits, as a full limb plus the borrow is 2^32.
        const std::uint64_t nTake =
            std::uint64_t{i < other.m_limbs.size() ? other.m_limbs[i] : 0} + nBorrow;
        nBorrow = m_limbs[i] < nTake ? 1 : 0;
        // Wraps round when there is a borrow: 2^32 minus 1 leaves 0xFFFFFFFF below and 0 on top,
        // which Trim removes.
        m_limbs[i] = static_cast<std::uint32_t>(m_limbs[i] - nTake);
    }
    Trim();
}

void CBigUInt::Trim() {
    while (!m_limbs.empty() && m_limbs.back() == 0) {
        m_limbs.pop_back();
    }
}
