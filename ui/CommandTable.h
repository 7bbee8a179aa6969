// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/Calculator.h"
#include "res/Resources.h"

// What a control of the form or the panel does; dispatch goes by this column only. The menu
// commands the form answers are in CHexsmithView's command map.
enum class ECommandKind {
    Digit,            // EnterDigit(nArg), only while its button is enabled
    BinaryOp,         // EnterOperation(nArg) under the engine's label of the operation
    Equals,           // Evaluate
    UnaryOp,          // ApplyUnaryOp(eUnaryOp)
    UnaryOpEvaluate,  // completes a pending operation first, then ApplyUnaryOp(eUnaryOp)
    Clear,
    Erase,
    Back,
    Display,   // got focus: m_nRadix := nArg
    PickList,  // selection changed / about to drop down
    BitCell,   // a cell of the bit panel: ToggleBit(nArg), only while the cell is enabled
};

struct SCommand {
    int nId;
    ECommandKind eKind;
    int nHint;           // string id; 0: no hint
    int nHintSigned;     // string id of the hint in signed mode when it differs, else 0
    std::uint64_t nArg;  // digit value, OP_ code, radix or bit, by kind
    EUnaryOp eUnaryOp;

    int HintId(bool bSigned) const { return bSigned && nHintSigned != 0 ? nHintSigned : nHint; }
    // A click reaches the command only when its control is a push button of the form or
    // the bit panel, as their templates say.
    bool IsButton() const;
};

std::span<const SCommand> CommandTable();
const SCommand* FindCommand(int nId);  // null for an id the form does not handle

// The digit button of each digit value 0..15, and the display of a radix (0 if none).
int DigitButtonId(std::size_t nDigit);
int DisplayIdForRadix(std::uint64_t nRadix);

// The text of a command's hint; a bit cell's is formatted into strRoom.
std::string_view CommandHint(const SCommand& command, bool bSigned, std::string& strRoom);
