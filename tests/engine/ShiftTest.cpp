// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/Shift.h"
#include "tests/common/CaseName.h"

namespace {

// Tests the shifts and rotates of hexsmith::shift in two ways. ShiftWidthTest runs the five
// operations over a set of numbers and counts at widths 1 to 64 and compares Engine, which
// forwards to the function under test, with Reference, which works out the same result bit by bit.
// ShiftCaseTest compares Engine with results written out by hand, so a mistake made in both
// implementations can still be caught. EShift selects the operation on both sides.
enum class EShift { LEFT, RIGHT, ARITHMETIC_RIGHT, ROTATE_LEFT, ROTATE_RIGHT };

bool Bit(std::uint64_t v, std::uint64_t i) {
    // The range test comes first because shifting a 64-bit value by 64 or more is undefined in
    // C++. Positions past the end read as 0.
    return i < 64 && ((v >> i) & 1U) != 0;
}

// One bit at a time, from the words of the rule: the count is the operand's low nBits bits,
// read unsigned; a rotate moves bit i to (i + n) mod nBits.
std::uint64_t Reference(EShift e, std::uint64_t x, std::uint64_t n, std::uint32_t nBits) {
    std::uint64_t nCount = 0;
    for (std::uint32_t i = 0; i < nBits; ++i) {
        // Keeps only the low nBits bits of the count: at width 8 a count of 0x101 becomes 1, and
        // 2^63 becomes 0.
        nCount |= Bit(n, i) ? std::uint64_t{1} << i : 0;
    }
    const bool bSign = Bit(x, nBits - 1);
    std::uint64_t nOut = 0;
    for (std::uint64_t i = 0; i < nBits; ++i) {
        bool bOne = false;
        switch (e) {
            case EShift::LEFT:
                // The comparison guards the subtraction, which would wrap for a larger count: with
                // i = 0 and a count of 2^64 - 1 it would give 1, a real bit.
                bOne = i >= nCount && Bit(x, i - nCount);
                break;
            case EShift::RIGHT:
                // Written as a difference so that i + nCount is formed only when it stays below
                // nBits; a huge count cannot overflow it, and bits above the width are not read.
                bOne = nCount < nBits - i && Bit(x, i + nCount);
                break;
            case EShift::ARITHMETIC_RIGHT:
                // Positions whose source lies outside the width take the sign. For 0x80 at width 8
                // by 3, bits 7 to 5 are filled and bit 4 receives bit 7, giving 0xF0.
                bOne = nCount < nBits - i ? Bit(x, i + nCount) : bSign;
                break;
            case EShift::ROTATE_LEFT:
                // Adding nBits before subtracting keeps the difference positive. For 0x81 at width
                // 8 by 9 the step is 1: bit 0 comes from (0 + 8 - 1) % 8 = 7 and bit 1 from bit 0,
                // giving 0x03.
                bOne = Bit(x, (i + nBits - nCount % nBits) % nBits);
                break;
            case EShift::ROTATE_RIGHT:
                bOne = Bit(x, (i + nCount % nBits) % nBits);
                break;
        }
        nOut |= bOne ? std::uint64_t{1} << i : 0;
    }
    return nOut;
}

std::uint64_t Engine(EShift e, std::uint64_t x, std::uint64_t n, std::uint32_t nBits) {
    switch (e) {
        case EShift::LEFT:
            return hexsmith::shift::Left(x, n, nBits);
        case EShift::RIGHT:
            // Both right shifts share one function; the last argument chooses between filling with
            // zeros and filling with the sign.
            return hexsmith::shift::Right(x, n, nBits, false);
        case EShift::ARITHMETIC_RIGHT:
            return hexsmith::shift::Right(x, n, nBits, true);
        case EShift::ROTATE_LEFT:
            return hexsmith::shift::RotateLeft(x, n, nBits);
        case EShift::ROTATE_RIGHT:
            return hexsmith::shift::RotateRight(x, n, nBits);
    }
    return 0;
}

// Sign set and clear, single bits at both ends, and bits above every width that must not
// come down into it.
constexpr std::array<std::uint64_t, 9> NUMBERS{
    0,
    1,
    0x8000000000000000,
    0xFFFFFFFFFFFFFFFF,
    0x5555555555555555,
    0xAAAAAAAAAAAAAAAA,
    0x0123456789ABCDEF,
    0xFEDCBA9876543210,
    0x00000000C0000001,
};

class ShiftWidthTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(ShiftWidthTest, EveryOperationMatchesTheBitByBitRule) {
    const std::uint32_t nBits = GetParam();
    const std::uint64_t nWidth = nBits;
    // The counts lie at both ends of the width and just past it. 2^63 is cut to 0 at widths below
    // 64 and stays a huge count only at 64.
    const std::array<std::uint64_t, 6> counts{0,      1,          nWidth - 1,
                                              nWidth, nWidth + 1, std::uint64_t{1} << 63};
    for (const EShift e : {EShift::LEFT, EShift::RIGHT, EShift::ARITHMETIC_RIGHT,
                           EShift::ROTATE_LEFT, EShift::ROTATE_RIGHT}) {
        for (const std::uint64_t x : NUMBERS) {
            for (const std::uint64_t n : counts) {
                EXPECT_EQ(Engine(e, x, n, nBits), Reference(e, x, n, nBits))
                    << "shift " << static_cast<int>(e) << " x 0x" << std::hex << x << " n 0x" << n;
            }
        }
    }
}

// The upper bound of Range is exclusive, so the last width is 64.
INSTANTIATE_TEST_SUITE_P(Widths, ShiftWidthTest, testing::Range(1U, 65U),
                         [](const testing::TestParamInfo<std::uint32_t>& param) {
                             return "W" + std::to_string(param.param);
                         });

struct SShiftCase {
    const char* pszName;
    EShift e;
    std::uint32_t nBits;
    std::uint64_t x;
    // Given before it is cut to the width, so it may exceed nBits.
    std::uint64_t n;
    std::uint64_t nOut;
};

class ShiftCaseTest : public testing::TestWithParam<SShiftCase> {};

TEST_P(ShiftCaseTest, GivesTheResult) {
    const SShiftCase& c = GetParam();
    EXPECT_EQ(Engine(c.e, c.x, c.n, c.nBits), c.nOut) << std::hex << "0x" << c.nOut;
}

// The rules spelt out where a slip is likely: the count is cut to the width before it is
// compared, a whole-width shift is not a shift by 0, an arithmetic shift fills with the
// width's sign, not bit 63.
const SShiftCase SHIFT_CASES[] = {
    {"LeftByWidthIsZero", EShift::LEFT, 8, 0xFF, 8, 0},
    {"LeftCountCutToWidth", EShift::LEFT, 8, 0x01, 0x101, 0x02},
    {"LeftHugeCountCutToZero", EShift::LEFT, 8, 0x01, std::uint64_t{1} << 63, 0x01},
    {"LeftAt64By63", EShift::LEFT, 64, 3, 63, 0x8000000000000000},
    {"LeftAt64By2To63IsZero", EShift::LEFT, 64, 1, std::uint64_t{1} << 63, 0},
    {"LeftDropsBitsAboveWidth", EShift::LEFT, 16, 0x1234F, 4, 0x34F0},
    {"RightIgnoresBitsAboveWidth", EShift::RIGHT, 8, 0x180, 1, 0x40},
    {"ArithmeticRightCopiesWidthSign", EShift::ARITHMETIC_RIGHT, 8, 0x80, 3, 0xF0},
    {"ArithmeticRightByWidthAllSign", EShift::ARITHMETIC_RIGHT, 16, 0x8000, 16, 0xFFFF},
    {"ArithmeticRightPositiveByWidth", EShift::ARITHMETIC_RIGHT, 16, 0x7FFF, 99, 0},
    {"ArithmeticRightBit63NotSignAt32", EShift::ARITHMETIC_RIGHT, 32, 0x8000000000000000, 1, 0},
    {"RotateLeftModWidth", EShift::ROTATE_LEFT, 8, 0x81, 9, 0x03},
    {"RotateLeftByWidthKeeps", EShift::ROTATE_LEFT, 32, 0x80000001, 32, 0x80000001},
    {"RotateRightModWidth", EShift::ROTATE_RIGHT, 8, 0x81, 9, 0xC0},
    {"RotateRightAt12", EShift::ROTATE_RIGHT, 12, 0x001, 1, 0x800},
    {"RotateLeftAt64By2To63", EShift::ROTATE_LEFT, 64, 1, std::uint64_t{1} << 63,
     0x0000000000000001},
    {"RotateWidth1", EShift::ROTATE_LEFT, 1, 1, 5, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShiftCaseTest, testing::ValuesIn(SHIFT_CASES),
                         CaseName<ShiftCaseTest::ParamType>);

}  // namespace
