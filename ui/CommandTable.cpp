// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include <algorithm>

#include "engine/Radix.h"
#include "res/Resources.h"

namespace {

using K = ECommandKind;
constexpr std::string_view DIGIT_HINT = "Enter numbers";

constexpr SCommand Digit(int nId, std::uint64_t nDigit) {
    return {nId, K::Digit, DIGIT_HINT, {}, nDigit, UOP_BCD};
}
constexpr SCommand Binary(int nId, std::string_view strHint, std::uint32_t nOp) {
    return {nId, K::BinaryOp, strHint, {}, nOp, UOP_BCD};
}
constexpr SCommand Unary(int nId, std::string_view strHint, EUnaryOp op, K eKind = K::UnaryOp) {
    return {nId, eKind, strHint, {}, 0, op};
}
constexpr SCommand Plain(int nId, K eKind, std::string_view strHint, std::uint64_t nArg = 0) {
    return {nId, eKind, strHint, {}, nArg, UOP_BCD};
}

// "Toggle bit 0" to "Toggle bit 63", kept where the table's views can point.
constexpr std::string_view TOGGLE_HINT = "Toggle bit ";
constexpr std::size_t TOGGLE_HINT_ROOM = 14;
constexpr auto TOGGLE_HINTS = [] {
    std::array<std::array<char, TOGGLE_HINT_ROOM>, BIT_CELL_COUNT> texts{};
    for (std::size_t nBit = 0; nBit < texts.size(); ++nBit) {
        std::size_t i = 0;
        for (const char c : TOGGLE_HINT) texts[nBit][i++] = c;
        if (nBit >= 10) texts[nBit][i++] = static_cast<char>('0' + nBit / 10);
        texts[nBit][i++] = static_cast<char>('0' + nBit % 10);
    }
    return texts;
}();

constexpr SCommand BitCell(int nBit) {
    const auto n = static_cast<std::size_t>(nBit);
    const std::size_t nLength = TOGGLE_HINT.size() + (n >= 10 ? 2 : 1);
    return {BitCellId(nBit), K::BitCell, std::string_view(TOGGLE_HINTS[n].data(), nLength), {}, n,
            UOP_BCD};
}

constexpr std::array FORM_COMMANDS{
    Digit(IDC_BTN_0, 0),
    Digit(IDC_BTN_1, 1),
    Digit(IDC_BTN_2, 2),
    Digit(IDC_BTN_3, 3),
    Digit(IDC_BTN_4, 4),
    Digit(IDC_BTN_5, 5),
    Digit(IDC_BTN_6, 6),
    Digit(IDC_BTN_7, 7),
    Digit(IDC_BTN_8, 8),
    Digit(IDC_BTN_9, 9),
    Digit(IDC_BTN_A, 10),
    Digit(IDC_BTN_B, 11),
    Digit(IDC_BTN_C, 12),
    Digit(IDC_BTN_D, 13),
    Digit(IDC_BTN_E, 14),
    Digit(IDC_BTN_F, 15),
    Plain(IDC_BTN_EQUALS, K::Equals, "Equals - Evaluate current calculation"),
    Binary(IDC_BTN_ADD, "Add", OP_ADD),
    Binary(IDC_BTN_SUB, "Subtract", OP_SUB),
    Binary(IDC_BTN_MUL, "Multiply", OP_MUL),
    Binary(IDC_BTN_DIV, "Divide", OP_DIV),
    Binary(IDC_BTN_MOD, "Modulo", OP_MOD),
    Binary(IDC_BTN_AND, "Bitwise AND", OP_AND),
    Binary(IDC_BTN_OR, "Bitwise OR", OP_OR),
    Binary(IDC_BTN_XOR, "Bitwise Exclusive OR", OP_XOR),
    Unary(IDC_BTN_NEGATE, "Change Sign - Two's complement", UOP_NEGATE),
    Unary(IDC_BTN_NOT, "Bitwise Invert - One's complement", UOP_NOT),
    Unary(IDC_BTN_BCD, "Adjust to Binary Coded Decimal", UOP_BCD),
    Unary(IDC_BTN_ROL, "Rotate left one bit", UOP_ROL),
    Unary(IDC_BTN_ROR, "Rotate right one bit", UOP_ROR),
    Unary(IDC_BTN_SHL, "Shift left one bit", UOP_SHL),
    SCommand{IDC_BTN_SHR, K::UnaryOp, "Logical shift right one bit",
             "Arithmetic shift right one bit", 0, UOP_SHR},
    Unary(IDC_BTN_NSWP, "Swap nybbles AB->BA", UOP_NSWP),
    Unary(IDC_BTN_BSWP, "Swap bytes AABB->BBAA", UOP_BSWP),
    Unary(IDC_BTN_WSWP, "Swap words AAAABBBB->BBBBAAAA", UOP_WSWP),
    Unary(IDC_BTN_DEC, "Decrement by one", UOP_DEC),
    Unary(IDC_BTN_INC, "Increment by one", UOP_INC),
    Unary(IDC_BTN_TO_LOWER, "Convert ASCII characters to lower case", UOP_TO_LOWER),
    Unary(IDC_BTN_TO_UPPER, "Convert ASCII characters to upper case", UOP_TO_UPPER),
    Unary(IDC_BTN_TOGGLE_CASE, "Toggle case of ASCII characters", UOP_TOGGLE_CASE),
    Unary(IDC_BTN_LOG2, "Logarithm base 2", UOP_LOG2, K::UnaryOpEvaluate),
    Unary(IDC_BTN_POW2, "2 to the power of current number", UOP_POW2, K::UnaryOpEvaluate),
    Plain(IDC_BTN_CLEAR, K::Clear, "Clear the current calculation"),
    Plain(IDC_BTN_ERASE, K::Erase, "Erase the current number"),
    Plain(IDC_BTN_BACK, K::Back, "Backspace over current digit"),
    Plain(IDC_ASCII_LIST, K::PickList, "Pick ASCII character from list"),
};

// The engine's radices and the resources' rows describe the same radices in the same order.
static_assert(RADICES.size() == RADIX_RESOURCES.size());
static_assert([] {
    for (std::size_t i = 0; i < RADICES.size(); ++i)
        if (RADICES[i].nRadix != RADIX_RESOURCES[i].nRadix) return false;
    return true;
}());

// The displays choose their radix when they get the focus.
constexpr SCommand Display(const SRadixResource& radix) {
    return Plain(radix.nDisplayId, K::Display, radix.strHint, radix.nRadix);
}

// The form's rows, the displays', then the cells', which FindCommand finds by position.
constexpr auto COMMANDS = [] {
    std::array<SCommand, FORM_COMMANDS.size() + RADIX_RESOURCES.size() + BIT_CELL_COUNT> commands{};
    std::size_t i = 0;
    for (const SCommand& command : FORM_COMMANDS) commands[i++] = command;
    for (const SRadixResource& radix : RADIX_RESOURCES) commands[i++] = Display(radix);
    for (int nBit = 0; nBit < BIT_CELL_COUNT; ++nBit) commands[i++] = BitCell(nBit);
    return commands;
}();

constexpr std::array<int, 16> DIGIT_IDS = [] {
    std::array<int, 16> ids{};
    for (const SCommand& command : COMMANDS) {
        if (command.eKind == K::Digit) ids[command.nArg] = command.nId;
    }
    return ids;
}();
static_assert(std::ranges::find(DIGIT_IDS, 0) == DIGIT_IDS.end(), "a digit has no button");

}  // namespace

std::span<const SCommand> CommandTable() {
    return COMMANDS;
}

const SCommand* FindCommand(int nId) {
    // The cells follow the form's rows in bit order.
    if (const int nBit = BitOfCell(nId); nBit >= 0)
        return &COMMANDS[COMMANDS.size() - BIT_CELL_COUNT + static_cast<std::size_t>(nBit)];
    const auto it = std::ranges::find(COMMANDS, nId, &SCommand::nId);
    return it == COMMANDS.end() ? nullptr : &*it;
}

int DigitButtonId(std::size_t nDigit) {
    return nDigit < DIGIT_IDS.size() ? DIGIT_IDS[nDigit] : 0;
}

int DisplayIdForRadix(std::uint64_t nRadix) {
    const SRadixResource* pRadix = FindRadixResource(nRadix);
    return pRadix == nullptr ? 0 : pRadix->nDisplayId;
}
