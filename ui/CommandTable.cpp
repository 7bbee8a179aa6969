// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include <algorithm>
#include <functional>

#include "engine/Radix.h"
#include "res/Resources.h"

namespace {

using K = ECommandKind;

// UOP_BCD here just fills the field: RunCommand reads eUnaryOp for the two unary kinds alone, so a
// digit row never runs it. The 0 before nDigit means the hint is the same in signed mode.
constexpr SCommand Digit(int nId, std::uint64_t nDigit) {
    return {nId, K::Digit, IDS_HINT_DIGIT, 0, nDigit, UOP_BCD};
}
constexpr SCommand Binary(int nId, int nHint, std::uint32_t nOp) {
    return {nId, K::BinaryOp, nHint, 0, nOp, UOP_BCD};
}
// The kind decides what happens to a pending operation. Under the default it stays pending while
// the operand changes; LOG2 and POW2 pass UnaryOpEvaluate, so RunCommand evaluates it first and
// applies op to the result.
constexpr SCommand Unary(int nId, int nHint, EUnaryOp op, K eKind = K::UnaryOp) {
    return {nId, eKind, nHint, 0, 0, op};
}
constexpr SCommand Plain(int nId, K eKind, int nHint, std::uint64_t nArg = 0) {
    return {nId, eKind, nHint, 0, nArg, UOP_BCD};
}

// nArg carries the bit number, which RunCommand toggles, OnCtlColor tests and CommandHint prints.
constexpr SCommand BitCell(int nBit) {
    return {BitCellId(nBit), K::BitCell, IDS_HINT_TOGGLE_BIT, 0, static_cast<std::uint64_t>(nBit),
            UOP_BCD};
}

// The array's size is deduced, so a new row needs no count changed. The two right shifts are
// spelled out because they alone have a second hint, which HintId picks in signed mode.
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
    Plain(IDC_BTN_EQUALS, K::Equals, IDS_HINT_EQUALS),
    Binary(IDC_BTN_ADD, IDS_HINT_ADD, OP_ADD),
    Binary(IDC_BTN_SUB, IDS_HINT_SUB, OP_SUB),
    Binary(IDC_BTN_MUL, IDS_HINT_MUL, OP_MUL),
    Binary(IDC_BTN_DIV, IDS_HINT_DIV, OP_DIV),
    Binary(IDC_BTN_MOD, IDS_HINT_MOD, OP_MOD),
    Binary(IDC_BTN_AND, IDS_HINT_AND, OP_AND),
    Binary(IDC_BTN_OR, IDS_HINT_OR, OP_OR),
    Binary(IDC_BTN_XOR, IDS_HINT_XOR, OP_XOR),
    Binary(IDC_BTN_LSH, IDS_HINT_LSH, OP_LSH),
    SCommand{IDC_BTN_RSH, K::BinaryOp, IDS_HINT_RSH_LOGICAL, IDS_HINT_RSH_ARITHMETIC, OP_RSH,
             UOP_BCD},
    Binary(IDC_BTN_ROL_N, IDS_HINT_ROL_N, OP_ROL_N),
    Binary(IDC_BTN_ROR_N, IDS_HINT_ROR_N, OP_ROR_N),
    Unary(IDC_BTN_NEGATE, IDS_HINT_NEGATE, UOP_NEGATE),
    Unary(IDC_BTN_NOT, IDS_HINT_NOT, UOP_NOT),
    Unary(IDC_BTN_BCD, IDS_HINT_BCD, UOP_BCD),
    Unary(IDC_BTN_ROL, IDS_HINT_ROL, UOP_ROL),
    Unary(IDC_BTN_ROR, IDS_HINT_ROR, UOP_ROR),
    Unary(IDC_BTN_SHL, IDS_HINT_SHL, UOP_SHL),
    SCommand{IDC_BTN_SHR, K::UnaryOp, IDS_HINT_LSR, IDS_HINT_ASR, 0, UOP_SHR},
    Unary(IDC_BTN_NSWP, IDS_HINT_NSWP, UOP_NSWP),
    Unary(IDC_BTN_BSWP, IDS_HINT_BSWP, UOP_BSWP),
    Unary(IDC_BTN_WSWP, IDS_HINT_WSWP, UOP_WSWP),
    Unary(IDC_BTN_DEC, IDS_HINT_DEC, UOP_DEC),
    Unary(IDC_BTN_INC, IDS_HINT_INC, UOP_INC),
    Unary(IDC_BTN_TO_LOWER, IDS_HINT_TO_LOWER, UOP_TO_LOWER),
    Unary(IDC_BTN_TO_UPPER, IDS_HINT_TO_UPPER, UOP_TO_UPPER),
    Unary(IDC_BTN_TOGGLE_CASE, IDS_HINT_TOGGLE_CASE, UOP_TOGGLE_CASE),
    Unary(IDC_BTN_LOG2, IDS_HINT_LOG2, UOP_LOG2, K::UnaryOpEvaluate),
    Unary(IDC_BTN_POW2, IDS_HINT_POW2, UOP_POW2, K::UnaryOpEvaluate),
    Plain(IDC_BTN_CLEAR, K::Clear, IDS_HINT_CLEAR),
    Plain(IDC_BTN_ERASE, K::Erase, IDS_HINT_ERASE),
    Plain(IDC_BTN_BACK, K::Back, IDS_HINT_BACK),
    Plain(IDC_ASCII_LIST, K::PickList, IDS_HINT_PICK_LIST),
};

// The engine's radices and the resources' rows describe the same radices in the same order.
static_assert(RADICES.size() == RADIX_RESOURCES.size());
// UpdateDisplay uses one index for both tables, so a row out of order would write a number into
// another radix's display. The build stops here instead.
static_assert([] {
    for (std::size_t i = 0; i < RADICES.size(); ++i)
        if (RADICES[i].nRadix != RADIX_RESOURCES[i].nRadix) return false;
    return true;
}());

// The displays choose their radix when they get the focus.
constexpr SCommand Display(const SRadixResource& radix) {
    // nArg is the radix itself: RunCommand copies it into m_nRadix, and OnCtlColor compares it to
    // find the current display.
    return Plain(radix.nDisplayId, K::Display, radix.nHint, radix.nRadix);
}

// The form's rows, the displays', then the cells', which FindCommand finds by position.
constexpr auto COMMANDS = [] {
    std::array<SCommand, FORM_COMMANDS.size() + RADIX_RESOURCES.size() + BIT_CELL_COUNT> commands{};
    std::size_t i = 0;
    for (const SCommand& command : FORM_COMMANDS) commands[i++] = command;
    for (const SRadixResource& radix : RADIX_RESOURCES) commands[i++] = Display(radix);
    // The cells must stay last and start at bit 0, because FindCommand counts back from the end of
    // the table.
    for (int nBit = 0; nBit < BIT_CELL_COUNT; ++nBit) commands[i++] = BitCell(nBit);
    return commands;
}();

// Turns the digit rows around, from value to button id: the row for IDC_BTN_A has nArg 10, so
// ids[10] becomes IDC_BTN_A. A value above 15 would index past the array and fail to compile.
constexpr std::array<int, 16> DIGIT_IDS = [] {
    std::array<int, 16> ids{};
    for (const SCommand& command : COMMANDS) {
        if (command.eKind == K::Digit) ids[command.nArg] = command.nId;
    }
    return ids;
}();
// A slot no row filled is still 0, the value DigitButtonId returns for no button.
static_assert(std::ranges::find(DIGIT_IDS, 0) == DIGIT_IDS.end(), "a digit has no button");

}  // namespace

bool SCommand::IsButton() const {
    // Asked at every click: the templates are searched once for each row of the table.
    static const auto BUTTONS = [] {
        std::array<bool, COMMANDS.size()> bButtons{};
        for (std::size_t i = 0; i < COMMANDS.size(); ++i)
            bButtons[i] = IsPushButton(COMMANDS[i].nId);
        return bButtons;
    }();
    // std::less orders pointers even into unrelated objects, where a plain < gives no dependable
    // answer.
    const std::less<const SCommand*> before;
    // A row inside the table finds its flag by its position; a copy of a row lies outside and has
    // its id looked up afresh.
    if (!before(this, COMMANDS.data()) && before(this, COMMANDS.data() + COMMANDS.size()))
        return BUTTONS[static_cast<std::size_t>(this - COMMANDS.data())];
    return IsPushButton(nId);
}

std::span<const SCommand> CommandTable() {
    return COMMANDS;
}

const SCommand* FindCommand(int nId) {
    // The cells follow the form's rows in bit order.
    if (const int nBit = BitOfCell(nId); nBit >= 0)
        return &COMMANDS[COMMANDS.size() - BIT_CELL_COUNT + static_cast<std::size_t>(nBit)];
    // Reached when BitOfCell gave a negative number. The first row with the id wins, so ids must
    // be unique.
    const auto it = std::ranges::find(COMMANDS, nId, &SCommand::nId);
    return it == COMMANDS.end() ? nullptr : &*it;
}

int DigitButtonId(std::size_t nDigit) {
    return nDigit < DIGIT_IDS.size() ? DIGIT_IDS[nDigit] : 0;
}

// For a cell the returned view points into strRoom and holds until that string next changes. The
// view class therefore keeps separate rooms for the hint line and the tooltips.
std::string_view CommandHint(const SCommand& command, bool bSigned, std::string& strRoom) {
    const int nHint = command.HintId(bSigned);
    if (command.eKind != ECommandKind::BitCell) return LoadResString(nHint);
    // AppendResString adds to what is there, so the previous cell's hint has to go first.
    strRoom.clear();
    // A named string, since args merely views its characters and they must last through the call
    // below.
    const std::string strBit = std::to_string(command.nArg);
    const std::string_view args[] = {strBit};
    AppendResString(strRoom, nHint, args);
    return strRoom;
}

int DisplayIdForRadix(std::uint64_t nRadix) {
    const SRadixResource* pRadix = FindRadixResource(nRadix);
    return pRadix == nullptr ? 0 : pRadix->nDisplayId;
}
