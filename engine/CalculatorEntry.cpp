// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Calculator.h"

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
    const std::uint64_t a = m_nOperand;
    const std::uint64_t b = m_nValue;
    std::uint64_t nResult = 0;
    bool bFailed = false;
    switch (m_nPendingOp) {
        case OP_ADD:
            nResult = a + b;
            break;
        case OP_SUB:
            nResult = a - b;
            break;
        case OP_MUL:
            nResult = a * b;
            break;
        case OP_DIV:
            bFailed = b == 0;
            nResult = bFailed ? 0 : a / b;
            break;
        case OP_MOD:
            bFailed = b == 0;
            nResult = bFailed ? 0 : a % b;
            break;
        case OP_AND:
            nResult = a & b;
            break;
        case OP_OR:
            nResult = a | b;
            break;
        case OP_XOR:
            nResult = a ^ b;
            break;
        default:
            // Nothing pending, or a code that is not an operation: nothing to complete.
            m_nPendingOp = OP_NONE;
            return false;
    }
    LogToTape();  // the second operand, under the operation's label
    m_nValue = nResult;
    // assign(1, c) rather than = "c": GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    m_strOpLabel.assign(1, '=');
    LogToTape();
    m_strOpLabel.assign(1, ' ');
    m_nPendingOp = OP_NONE;
    return bFailed;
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
