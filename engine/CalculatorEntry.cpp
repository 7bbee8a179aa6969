// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "engine/Calculator.h"
#include "engine/Shift.h"
#include "engine/Width.h"

namespace {

// What an operation may need besides its operands.
struct SBinaryContext {
    std::uint32_t nBits;  // effective width, 1..64
    bool bSigned;
};

using ApplyFn = std::uint64_t (*)(std::uint64_t, std::uint64_t, const SBinaryContext&);

struct SBinaryOp {
    std::uint32_t nOp;
    std::string_view strLabel;  // on the tape, in the bit panel's pending line
    ApplyFn pfnApply;
    bool bZeroFails;  // a right operand of 0 fails: the result is 0 and the error box shows
};

namespace shift = hexsmith::shift;

constexpr std::array<SBinaryOp, 12> BINARY_OPS{{
    {OP_ADD, "+", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a + b; },
     false},
    {OP_SUB, "-", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a - b; },
     false},
    {OP_MUL, "X", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a * b; },
     false},
    {OP_DIV, "/", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a / b; },
     true},
    {OP_MOD, "MOD", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a % b; },
     true},
    {OP_AND, "AND", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a & b; },
     false},
    {OP_OR, "OR", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a | b; },
     false},
    {OP_XOR, "XOR", [](std::uint64_t a, std::uint64_t b, const SBinaryContext&) { return a ^ b; },
     false},
    {OP_LSH, "<<",
     [](std::uint64_t a, std::uint64_t b, const SBinaryContext& c) {
         return shift::Left(a, b, c.nBits);
     },
     false},
    {OP_RSH, ">>",
     [](std::uint64_t a, std::uint64_t b, const SBinaryContext& c) {
         return shift::Right(a, b, c.nBits, c.bSigned);
     },
     false},
    {OP_ROL_N, "ROL",
     [](std::uint64_t a, std::uint64_t b, const SBinaryContext& c) {
         return shift::RotateLeft(a, b, c.nBits);
     },
     false},
    {OP_ROR_N, "ROR",
     [](std::uint64_t a, std::uint64_t b, const SBinaryContext& c) {
         return shift::RotateRight(a, b, c.nBits);
     },
     false},
}};

const SBinaryOp* FindBinaryOp(std::uint32_t nOp) {
    for (const SBinaryOp& op : BINARY_OPS) {
        if (op.nOp == nOp) {
            return &op;
        }
    }
    return nullptr;
}

}  // namespace

void CCalculator::EnterDigit(std::uint64_t nDigit) {
    if (m_nValue != 0 && !m_bNewEntry) {
        m_nValue = m_nValue * m_nRadix + nDigit;
    } else {
        m_nValue = nDigit;
        m_bNewEntry = false;
    }
}

bool CCalculator::EnterOperation(std::uint32_t nOp, std::string_view strLabel) {
    const bool bFailed = m_nPendingOp != OP_NONE && Evaluate();
    if (!m_bNewEntry) {
        LogToTape();
    }
    m_bNewEntry = true;
    m_nPendingOp = nOp;
    m_nOperand = m_nValue;
    m_strOpLabel.assign(strLabel);
    return bFailed;
}

bool CCalculator::Evaluate() {
    m_bNewEntry = true;
    const SBinaryOp* pOp = FindBinaryOp(m_nPendingOp);
    if (pOp == nullptr) {
        // Nothing pending, or a code that is not an operation: nothing to complete.
        m_nPendingOp = OP_NONE;
        return false;
    }
    const std::uint64_t a = m_nOperand;
    const std::uint64_t b = m_nValue;
    const bool bFailed = pOp->bZeroFails && b == 0;
    const SBinaryContext ctx{hexsmith::width::Effective(m_nBits), m_bSigned};
    const std::uint64_t nResult = bFailed ? 0 : pOp->pfnApply(a, b, ctx);
    LogToTape();  // the second operand, under the operation's label
    m_nValue = nResult;
    // assign(1, c) rather than = "c": GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    m_strOpLabel.assign(1, '=');
    LogToTape();
    m_strOpLabel.assign(1, ' ');
    m_nPendingOp = OP_NONE;
    return bFailed;
}

std::string_view CCalculator::BinaryOpLabel(std::uint32_t nOp) {
    const SBinaryOp* pOp = FindBinaryOp(nOp);
    return pOp == nullptr ? std::string_view{} : pOp->strLabel;
}

void CCalculator::ClearCalculation() {
    m_nValue = 0;
    m_nOperand = 0;
    m_nPendingOp = OP_NONE;
    m_bNewEntry = true;
}

void CCalculator::EraseNumber() {
    m_nValue = 0;
    m_bNewEntry = true;
}

void CCalculator::Backspace() {
    // A radix of 0 can only come from a direct assignment before the refresh repairs it;
    // there is no digit to drop then, so the value stays.
    if (!m_bNewEntry && m_nRadix != 0) {
        m_nValue /= m_nRadix;
    }
}
