// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Calculator.h"

// Drives a calculator the way the form does: every key runs its operation and then the
// refresh, digit keys only work while their button is enabled, Log2 and 2^n complete a
// pending operation first. "@n" recalls tape entry n as the Memory dialog does.
class CKeyPad {
  public:
    // Presses calculator keys by name and keeps the display state that results. Press passes the
    // key to Run, which tries digits, two-operand operations, one-operand operations and then the
    // control keys, and renders the display again afterwards. A digit is checked against the state
    // of the previous refresh, so the constructor renders once before any key arrives. The
    // calculator is held by reference and must outlive the pad. Failures returned by operations
    // are added to a count, while an unknown key fails the running test.
    explicit CKeyPad(CCalculator& calc) : m_calc(calc) { m_state = m_calc.RenderDisplay(); }

    // ADD_FAILURE is not fatal, so after an unknown key the refresh still happens and PressAll
    // goes on with the next one.
    void Press(std::string_view key) {
        if (!Run(key)) {
            ADD_FAILURE() << "unknown key \"" << key << "\"";
        }
        m_state = m_calc.RenderDisplay();
    }

    void PressAll(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            Press(key);
        }
    }

    // Total since construction; no key resets it, not even Clear.
    int Errors() const { return m_nErrors; }
    // Refers to the member that the next Press overwrites, so copy it to compare before and after.
    const DisplayState& State() const { return m_state; }

  private:
    struct SBinaryKey {
        std::string_view key;
        std::uint32_t nOp;
    };
    struct SUnaryKey {
        std::string_view key;
        EUnaryOp op;
    };

    // Returns false only for an unknown key. Names are compared whole, so "ROL" and "ROLn" or "+"
    // and "+/-" cannot be confused.
    bool Run(std::string_view key) {
        static constexpr std::string_view DIGITS = "0123456789ABCDEF";
        // clang-format off
        static constexpr SBinaryKey BINARY[] = {
            {"+", OP_ADD},
            {"-", OP_SUB},
            {"X", OP_MUL},
            {"/", OP_DIV},
            {"MOD", OP_MOD},
            {"AND", OP_AND},
            {"OR", OP_OR},
            {"XOR", OP_XOR},
            {"<<", OP_LSH},
            {">>", OP_RSH},
            {"ROLn", OP_ROL_N},
            {"RORn", OP_ROR_N},
        };
        // clang-format on
        // clang-format off
        static constexpr SUnaryKey UNARY[] = {
            {"BCD", UOP_BCD},
            {"+/-", UOP_NEGATE},
            {"NOT", UOP_NOT},
            {"ROL", UOP_ROL},
            {"SHL", UOP_SHL},
            {"ROR", UOP_ROR},
            {"SHR", UOP_SHR},
            {"nSwp", UOP_NSWP},
            {"bSwp", UOP_BSWP},
            {"wSwp", UOP_WSWP},
            {"DEC", UOP_DEC},
            {"INC", UOP_INC},
            {"A->a", UOP_TO_LOWER},
            {"a->A", UOP_TO_UPPER},
            {"a<>A", UOP_TOGGLE_CASE},
            {"Log2", UOP_LOG2},
            {"2^n", UOP_POW2},
        };
        // clang-format on
        if (key.size() == 1 && DIGITS.find(key[0]) != std::string_view::npos) {
            const std::size_t nDigit = DIGITS.find(key[0]);
            // A disabled digit is ignored but still counts as a known key.
            if (m_state.bDigitEnabled[nDigit]) {
                m_calc.EnterDigit(nDigit);
            }
            return true;
        }
        for (const SBinaryKey& b : BINARY) {
            if (b.key == key) {
                Count(m_calc.EnterOperation(b.nOp));
                return true;
            }
        }
        for (const SUnaryKey& u : UNARY) {
            if (u.key == key) {
                // 5 + 3 followed by Log2 must finish the addition before the logarithm is applied.
                if ((u.op == UOP_LOG2 || u.op == UOP_POW2) && m_calc.m_nPendingOp != OP_NONE) {
                    Count(m_calc.Evaluate());
                }
                m_calc.ApplyUnaryOp(u.op);
                return true;
            }
        }
        if (key == "=") {
            Count(m_calc.Evaluate());
        } else if (key == "Clear") {
            m_calc.ClearCalculation();
        } else if (key == "Erase") {
            m_calc.EraseNumber();
        } else if (key == "Back") {
            m_calc.Backspace();
        } else if (key.size() > 1 && key[0] == '@') {
            // The length check above leaves a lone "@" as an unknown key; std::stoul throws if no
            // number follows.
            m_calc.RecallTapeEntry(std::stoul(std::string(key.substr(1))));
        } else {
            return false;
        }
        return true;
    }

    void Count(bool bFailed) { m_nErrors += bFailed ? 1 : 0; }

    CCalculator& m_calc;
    DisplayState m_state;
    int m_nErrors = 0;
};

// Tape as a plain list, newest first, for comparisons.
inline std::vector<std::string> TapeOf(const CCalculator& calc) {
    // Copies the entries, so the list stays as it was when later keys change the tape.
    return {calc.m_tape.begin(), calc.m_tape.end()};
}
