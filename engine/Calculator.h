// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// Pending binary operation codes.
enum : std::uint32_t {
    OP_NONE = 0,
    OP_ADD = 1,
    OP_SUB = 2,
    OP_MUL = 3,
    OP_DIV = 4,
    OP_MOD = 5,
    OP_AND = 6,
    OP_OR = 7,
    OP_XOR = 8,
    OP_LSH = 9,     // x << n
    OP_RSH = 10,    // x >> n, arithmetic in signed mode
    OP_ROL_N = 11,  // rotate left by n within the width
    OP_ROR_N = 12,  // rotate right by n within the width
};

inline constexpr std::size_t MAX_TAPE_ENTRIES = 50;

// The seventeen one-step operations of ApplyUnaryOp.
enum EUnaryOp : int {
    UOP_BCD,
    UOP_NEGATE,
    UOP_NOT,
    UOP_ROL,
    UOP_SHL,
    UOP_ROR,
    UOP_SHR,
    UOP_NSWP,
    UOP_BSWP,
    UOP_WSWP,
    UOP_DEC,
    UOP_INC,
    UOP_TO_LOWER,
    UOP_TO_UPPER,
    UOP_TOGGLE_CASE,
    UOP_LOG2,
    UOP_POW2,
};
inline constexpr int UOP_COUNT = UOP_POW2 + 1;

// Tape label of each one-step operation, indexed by EUnaryOp.
std::string_view UnaryOpLabel(EUnaryOp op);

// What the renderer tells the form.
struct DisplayState {
    std::array<bool, 16> bDigitEnabled{};  // index = digit value 0..15
    bool bPickListEnabled = false;
    bool bRadixForced = false;      // radix was invalid and was set to 256 now
    bool bShiftArithmetic = false;  // a right shift keeps the sign: the signed mode
};

// The bits of the current number within the width.
struct SBitCounts {
    std::uint32_t nSet = 0;       // bits that are 1
    std::uint32_t nLeading = 0;   // zeros above the highest 1; the whole width for zero
    std::uint32_t nTrailing = 0;  // zeros below the lowest 1; the whole width for zero
};

// The settings kept between runs, in the order they are written.
enum ESetting : int { SETTING_SIGNED, SETTING_ASCBIT7, SETTING_RADIX, SETTING_NUMBITS };
struct SSettingDecl {
    const char* pszName;
    std::uint32_t nDefault;
};
inline constexpr std::array<SSettingDecl, 4> SETTINGS{{
    {"Signed", 0},
    {"AscBit7", 0},
    {"Radix", 16},
    {"NumBits", 64},
}};
inline constexpr const char* SETTINGS_SECTION = "Hexsmith";

// Where the destructor saves the settings. The engine knows no platform; the shell hands
// it an implementation.
class ISettingsSink {
  public:
    virtual ~ISettingsSink() = default;
    virtual void WriteProfileInt(std::string_view section, std::string_view name,
                                 std::uint32_t value) = 0;
};

class CCalculator {
  public:
    CCalculator();
    virtual ~CCalculator();

    CCalculator(const CCalculator&) = delete;
    CCalculator& operator=(const CCalculator&) = delete;

    // Fields are public: the form, the frame and the dialogs read and assign them directly.
    std::deque<std::string> m_tape;                   // calculation tape, newest first
    std::uint64_t m_nValue = 0;                       // number being entered, or the last result
    std::uint64_t m_nOperand = 0;                     // first operand of the pending operation
    std::uint64_t m_nRadix = 16;                      // entry radix, one of RADICES (Radix.h)
    std::uint32_t m_nBits = 64;                       // calculation width in bits
    bool m_bNewEntry = true;                          // next digit starts a new number
    bool m_bSigned = false;                           // two's-complement display, arithmetic SHR
    bool m_bAsciiBit7 = false;                        // characters carry bit 7
    std::uint32_t m_nPendingOp = OP_NONE;             // pending binary operation
    std::string m_strOpLabel = " ";                   // label of the next tape entry
    std::string m_strHex = "0x 0000 0000 0000 0000";  // display texts: plain ASCII
    std::string m_strDec = "0";
    std::string m_strOct = "0 000 000 000 000 000 000 000";
    std::string m_strAscii = ".. .. .. ..";
    std::string m_strBin =
        "0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000";

    // Entry and binary operations. The bool results are true on division by zero.
    void EnterDigit(std::uint64_t nDigit);
    bool EnterOperation(std::uint32_t nOp, std::string_view strLabel);
    bool EnterOperation(std::uint32_t nOp) { return EnterOperation(nOp, BinaryOpLabel(nOp)); }
    bool Evaluate();
    void ClearCalculation();
    void EraseNumber();
    void Backspace();

    // One-step operations.
    void ApplyUnaryOp(EUnaryOp op);
    static std::uint64_t SwapNybbles(std::uint64_t v);
    static std::uint64_t SwapBytes(std::uint64_t v);
    static std::uint64_t SwapWords(std::uint64_t v);
    static std::uint64_t ToBcd(std::uint64_t v, std::uint32_t nBits);

    // Calculation tape.
    void LogToTape();
    void RecallTapeEntry(std::size_t nIndex);
    void RemoveTapeEntry(std::ptrdiff_t nIndex);
    void ClearTape();
    // The entry text for a value at a width ("0x" + digits + " " + label; empty for a width
    // with no entry format), and the number read back from one (0 when there is none).
    static std::string FormatTapeEntry(std::uint64_t nValue, std::uint32_t nBits,
                                       std::string_view strLabel);
    static std::uint64_t ParseTapeEntry(std::string_view strEntry);

    // Rendering.
    void ReduceToWidth();
    DisplayState RenderDisplay();

    // Bit view. ToggleBit reduces the value to the width and flips one bit of it, nothing
    // else; a bit at or above the width changes nothing and gives false.
    bool ToggleBit(std::uint32_t nBit);
    SBitCounts CountBits() const;
    // The first operand and the pending operation as the tape writes them ("0x05 +"); empty
    // when nothing is pending.
    std::string PendingText() const;
    // Tape label of a binary operation code; empty for OP_NONE and unknown codes.
    static std::string_view BinaryOpLabel(std::uint32_t nOp);
    // The shown number as source text in the entry radix: "0x1F", "0b11111", "31" ("-1"
    // signed), or in ASCII radix a C string literal of the bytes, high byte first.
    std::string LiteralText() const;

    // Settings. The destructor saves through the sink, once; without a sink nothing is saved.
    void SetSettingsSink(ISettingsSink* pSink) { m_pSettingsSink = pSink; }
    ISettingsSink* GetSettingsSink() const { return m_pSettingsSink; }
    std::uint32_t GetSetting(ESetting setting) const;          // the value as it is written
    void LoadSetting(ESetting setting, std::uint32_t nValue);  // as a stored value is read
    // Writes the four settings in order and detaches the sink, so a later destruction
    // writes nothing. For hosts whose store cannot be used from a static destructor.
    void SaveSettings();

  private:
    void ReserveDisplayTexts();

    ISettingsSink* m_pSettingsSink = nullptr;
};

// The one instance of the program.
extern CCalculator theCalculator;
