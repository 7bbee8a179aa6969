// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <bit>

#include "engine/Calculator.h"
#include "engine/Width.h"

namespace {

// Applies the calculator's one-operand operations to the stored value. ApplyUnaryOp finds the
// operation's row in a table indexed by the enum, hands the value to that row's function together
// with the effective width and two mode flags, and then calls ReduceToWidth. The functions may
// therefore leave bits above the width set. The rest of ApplyUnaryOp is tape work, and its order
// matters, because the label and the value must both be in place before each LogToTape call.
struct SUnaryContext {
    std::uint32_t nBits;  // effective width, 1..64
    bool bSigned;
    bool bAsciiBit7;
};

using TransformFn = std::uint64_t (*)(std::uint64_t, const SUnaryContext&);

enum class ECase { LOWER, UPPER, TOGGLE };

// Upper and lower case ASCII letters differ only in bit 0x20, so one XOR converts either way: 'A'
// 0x41 becomes 'a' 0x61. Every other byte comes back unchanged.
std::uint8_t ConvertLetter(std::uint8_t c, ECase eCase) {
    const bool bUpper = c >= 'A' && c <= 'Z';
    const bool bLower = c >= 'a' && c <= 'z';
    const bool bFlip = eCase == ECase::LOWER   ? bUpper
                       : eCase == ECase::UPPER ? bLower
                                               : bUpper || bLower;
    return bFlip ? static_cast<std::uint8_t>(c ^ 0x20U) : c;
}

std::uint64_t ConvertCase(std::uint64_t v, const SUnaryContext& ctx, ECase eCase) {
    // With bAsciiBit7 set, bit 7 is set aside and put back: 0xC1 is looked at as 0x41 and lowers
    // to 0xE1. Without the flag 0xC1 is no letter and stays.
    const std::uint8_t nKeep = ctx.bAsciiBit7 ? 0x80 : 0x00;
    // Goes by whole bytes, so a 12-bit width converts two of them, at shifts 0 and 8.
    for (std::uint32_t nShift = 0; nShift < ctx.nBits; nShift += 8) {
        const auto b = static_cast<std::uint8_t>(v >> nShift);
        const auto nLow = static_cast<std::uint8_t>(b & ~nKeep);
        const auto nNew = static_cast<std::uint8_t>((b & nKeep) | ConvertLetter(nLow, eCase));
        v = (v & ~(std::uint64_t{0xFF} << nShift)) | (std::uint64_t{nNew} << nShift);
    }
    return v;
}

// Gives the position of the highest set bit, the logarithm rounded down: 0x50 has 57 leading
// zeros, so 63 - 57 = 6. Zero would give -1, cast to all ones.
std::uint64_t Log2(std::uint64_t v, const SUnaryContext& ctx) {
    // Callers only get here with a set bit in the width (see ApplyUnaryOp).
    return static_cast<std::uint64_t>(63 -
                                      std::countl_zero(v & hexsmith::width::LowMask(ctx.nBits)));
}

std::uint64_t Pow2(std::uint64_t v, const SUnaryContext&) {
    // The whole value is the exponent: 2 to the 64th and beyond is 0 in 64 bits, and so is
    // 2 to the 256th; only the low byte would make 256 look like 2^0.
    return v < 64 ? std::uint64_t{1} << v : 0;
}

struct SUnaryOpDef {
    EUnaryOp op;
    std::string_view strLabel;
    TransformFn pfnTransform;
};

using hexsmith::width::TopBit;

// Indexed by EUnaryOp.
constexpr std::array<SUnaryOpDef, UOP_COUNT> UNARY_OPS{{
    {UOP_BCD, "BCD",
     [](std::uint64_t v, const SUnaryContext& c) { return CCalculator::ToBcd(v, c.nBits); }},
    {UOP_NEGATE, "+/-", [](std::uint64_t v, const SUnaryContext&) { return 0 - v; }},
    {UOP_NOT, "NOT", [](std::uint64_t v, const SUnaryContext&) { return ~v; }},
    {UOP_ROL, "ROL",
     [](std::uint64_t v, const SUnaryContext& c) {
         // At 8 bits 0x81 becomes 0x102 | 1 = 0x103; the bit that left the width is still there
         // until ReduceToWidth runs.
         return (v << 1) | ((v & TopBit(c.nBits)) != 0 ? 1U : 0U);
     }},
    {UOP_SHL, "SHL", [](std::uint64_t v, const SUnaryContext&) { return v << 1; }},
    {UOP_ROR, "ROR",
     [](std::uint64_t v, const SUnaryContext& c) {
         // Bit 0 comes back as the top bit of the width: 0x03 at 8 bits gives 0x01 | 0x80 = 0x81.
         return (v >> 1) | ((v & 1U) != 0 ? TopBit(c.nBits) : 0U);
     }},
    {UOP_SHR, "SHR",
     [](std::uint64_t v, const SUnaryContext& c) {
         // Signed values keep their sign bit: 0x84 at 8 bits gives 0xC2 when signed, 0x42 when
         // unsigned.
         return (v >> 1) | (c.bSigned ? v & TopBit(c.nBits) : 0U);
     }},
    {UOP_NSWP, "nSWP",
     [](std::uint64_t v, const SUnaryContext&) { return CCalculator::SwapNybbles(v); }},
    {UOP_BSWP, "bSWP",
     [](std::uint64_t v, const SUnaryContext&) { return CCalculator::SwapBytes(v); }},
    {UOP_WSWP, "wSWP",
     [](std::uint64_t v, const SUnaryContext&) { return CCalculator::SwapWords(v); }},
    {UOP_DEC, "DEC", [](std::uint64_t v, const SUnaryContext&) { return v - 1; }},
    {UOP_INC, "INC", [](std::uint64_t v, const SUnaryContext&) { return v + 1; }},
    {UOP_TO_LOWER, "A->a",
     [](std::uint64_t v, const SUnaryContext& c) { return ConvertCase(v, c, ECase::LOWER); }},
    {UOP_TO_UPPER, "a->A",
     [](std::uint64_t v, const SUnaryContext& c) { return ConvertCase(v, c, ECase::UPPER); }},
    {UOP_TOGGLE_CASE, "a<->A",
     [](std::uint64_t v, const SUnaryContext& c) { return ConvertCase(v, c, ECase::TOGGLE); }},
    {UOP_LOG2, "Log2", Log2},
    {UOP_POW2, "2^n", Pow2},
}};

// Runs at compile time, since the lookups use the enum value as the row index and a misplaced row
// would run another operation. A forgotten last row is caught too: its op is zero-initialized and
// does not match its index.
constexpr bool TableFollowsEnum() {
    for (std::size_t i = 0; i < UNARY_OPS.size(); ++i) {
        if (static_cast<std::size_t>(UNARY_OPS[i].op) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TableFollowsEnum(), "UNARY_OPS rows must follow EUnaryOp");

bool IsUnaryOp(EUnaryOp op) {
    return op >= 0 && op < UOP_COUNT;
}

}  // namespace

std::string_view UnaryOpLabel(EUnaryOp op) {
    return IsUnaryOp(op) ? UNARY_OPS[static_cast<std::size_t>(op)].strLabel : std::string_view{};
}

void CCalculator::ApplyUnaryOp(EUnaryOp op) {
    if (!IsUnaryOp(op)) {
        return;
    }
    const SUnaryOpDef& def = UNARY_OPS[static_cast<std::size_t>(op)];
    const SUnaryContext ctx{hexsmith::width::Effective(m_nBits), m_bSigned, m_bAsciiBit7};

    // A value with no set bit in the width (0, or an unreduced result such as 0x100 at 8
    // bits straight after a pending addition) has no logarithm: like 0, it is left alone.
    if (op == UOP_LOG2 && (m_nValue & hexsmith::width::LowMask(ctx.nBits)) == 0) {
        // Leaves before the label, the tape or m_bNewEntry is touched.
        return;
    }
    m_strOpLabel = def.strLabel;
    // While m_bNewEntry is false the tape gets two entries, the operand with the operation's label
    // and then the result with '='. Otherwise it gets one, the result with the operation's label.
    if (!m_bNewEntry) {
        LogToTape();
    }
    m_nValue = def.pfnTransform(m_nValue, ctx);
    ReduceToWidth();
    if (!m_bNewEntry) {
        // assign(1, c) rather than = "c": GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
        m_strOpLabel.assign(1, '=');
    }
    LogToTape();
    m_bNewEntry = true;
    m_strOpLabel.assign(1, ' ');
}

std::uint64_t CCalculator::SwapNybbles(std::uint64_t v) {
    return ((v >> 4) & 0x0F0F0F0F0F0F0F0FU) | ((v << 4) & 0xF0F0F0F0F0F0F0F0U);
}

// Swaps the two bytes inside each 16-bit group, not the order of all eight: 0x11223344 becomes
// 0x22114433.
std::uint64_t CCalculator::SwapBytes(std::uint64_t v) {
    return ((v >> 8) & 0x00FF00FF00FF00FFU) | ((v << 8) & 0xFF00FF00FF00FF00U);
}

std::uint64_t CCalculator::SwapWords(std::uint64_t v) {
    return ((v >> 16) & 0x0000FFFF0000FFFFU) | ((v << 16) & 0xFFFF0000FFFF0000U);
}

std::uint64_t CCalculator::ToBcd(std::uint64_t v, std::uint32_t nBits) {
    // One decimal digit per nybble of the width; any width outside 1..64 packs as 64.
    const std::uint32_t nWidth = hexsmith::width::Effective(nBits);
    std::uint64_t r = 0;
    std::uint32_t nShift = 0;
    // Digits go in from the lowest up, and those beyond the width are dropped: 123 at 8 bits packs
    // as 0x23.
    do {
        r |= (v % 10) << nShift;
        v /= 10;
        nShift += 4;
    } while (nShift < nWidth);
    return r;
}
