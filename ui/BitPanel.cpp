// SPDX-License-Identifier: GPL-3.0-or-later
#include "BitPanel.h"

#include <array>
#include <bit>
#include <span>

#include "engine/FloatFormat.h"
#include "engine/Width.h"
#include "res/Resources.h"

namespace {

// A radix outside the table is named as hexadecimal until the refresh repairs it.
constexpr std::uint64_t UNKNOWN_RADIX_AS = 16;

std::string_view RadixWord(std::uint64_t nRadix) {
    const SRadixResource* pRadix = FindRadixResource(nRadix);
    return LoadResString((pRadix != nullptr ? pRadix : FindRadixResource(UNKNOWN_RADIX_AS))->nWord);
}

// The decimal digits of a 32-bit number, formatted without allocating.
class CNumberText {
  public:
    explicit CNumberText(std::uint32_t n) {
        do {
            m_digits[--m_nStart] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
    }
    std::string_view View() const {
        return {m_digits.data() + m_nStart, m_digits.size() - m_nStart};
    }

  private:
    std::array<char, 10> m_digits{};
    std::size_t m_nStart = m_digits.size();
};

void AppendHex(std::string& str, std::uint64_t n) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    char digits[16];
    std::size_t i = 0;
    do {
        digits[i++] = HEX[n & 0xFU];
        n >>= 4;
    } while (n != 0);
    while (i > 0) str += digits[--i];
}

}  // namespace

bool CBitPanel::Show(IFormWindow& form, bool bShow) {
    const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_BITPANEL);
    if (pTemplate == nullptr || !form.ShowPanel(*pTemplate, bShow)) return false;
    // Like the other View commands, the next paint shows it filled in, all of it: the
    // number may have changed while it was hidden.
    m_bShown = bShow;
    m_shown.bValid = false;
    return true;
}

void CBitPanel::FormatInfo(const CCalculator& calc, std::string_view strPending,
                           std::string& strOut) {
    strOut.clear();
    // Three lines: the pending operation, the counts, the modes.
    const SBitCounts counts = calc.CountBits();
    const CNumberText set(counts.nSet);
    const CNumberText leading(counts.nLeading);
    const CNumberText trailing(counts.nTrailing);
    const CNumberText width(hexsmith::width::Effective(calc.m_nBits));
    const std::array<std::string_view, 7> args{
        strPending,
        set.View(),
        leading.View(),
        trailing.View(),
        width.View(),
        RadixWord(calc.m_nRadix),
        LoadResString(calc.m_bSigned ? IDS_SIGN_WORD_SIGNED : IDS_SIGN_WORD_UNSIGNED)};
    AppendResString(strOut, IDS_BIT_INFO, args);
    // With nothing pending the first line would be a blank band between the cells and the
    // counts; the counts move up instead.
    constexpr std::string_view LINE_BREAK = "\r\n";
    if (strPending.empty() && std::string_view(strOut).starts_with(LINE_BREAK)) {
        strOut.erase(0, LINE_BREAK.size());
    }
}

void CBitPanel::FormatFloat(const CCalculator& calc, std::string& strOut) {
    // Every change of the number runs through here: the texts are appended where they
    // stand, not built as strings of their own.
    strOut.clear();
    const std::uint64_t nValue =
        calc.m_nValue & hexsmith::width::LowMask(hexsmith::width::Effective(calc.m_nBits));
    const std::span<const SFloatFormatDecl> formats =
        hexsmith::floats::FormatsOfWidth(calc.m_nBits);
    std::string strNaN;  // a NaN's class with its payload; rare, so built only then
    for (const SFloatFormatDecl& format : formats) {
        const SFloatValue v = hexsmith::floats::Decode(format.eFormat, nValue);
        std::string_view strClass;
        switch (v.eClass) {
            case FLOAT_CLASS_ZERO:
                strClass = LoadResString(v.bNegative ? IDS_FLOAT_MINUS_ZERO : IDS_FLOAT_PLUS_ZERO);
                break;
            case FLOAT_CLASS_SUBNORMAL:
                strClass = LoadResString(IDS_FLOAT_SUBNORMAL);
                break;
            case FLOAT_CLASS_NORMAL:
                strClass = LoadResString(IDS_FLOAT_NORMAL);
                break;
            case FLOAT_CLASS_INFINITY:
                strClass =
                    LoadResString(v.bNegative ? IDS_FLOAT_MINUS_INFINITY : IDS_FLOAT_PLUS_INFINITY);
                break;
            case FLOAT_CLASS_QUIET_NAN:
            case FLOAT_CLASS_SIGNALLING_NAN: {
                if (!format.bInfinities) {
                    strClass = LoadResString(IDS_FLOAT_NAN);  // the one NaN of its sign
                    break;
                }
                std::string strPayload;
                AppendHex(strPayload, v.nPayload);
                strNaN =
                    FormatResString(v.eClass == FLOAT_CLASS_QUIET_NAN ? IDS_FLOAT_QUIET_NAN
                                                                      : IDS_FLOAT_SIGNALLING_NAN,
                                    {strPayload});
                strClass = strNaN;
                break;
            }
        }
        if (!strOut.empty()) strOut += "\r\n";
        // A width with one format has room for its long texts on two lines only.
        const std::array<std::string_view, 3> args{format.strName, v.strText, strClass};
        AppendResString(strOut, formats.size() == 1 ? IDS_FLOAT_LINE_TWO : IDS_FLOAT_LINE, args);
    }
}

EControlMark CBitPanel::FieldOfBit(std::uint32_t nBits, std::uint32_t nBit) {
    const std::span<const SFloatFormatDecl> formats = hexsmith::floats::FormatsOfWidth(nBits);
    if (formats.empty() || nBit >= formats.front().nBits) return EControlMark::None;
    const SFloatFormatDecl& format = formats.front();
    if (nBit == format.nBits - 1) return EControlMark::Sign;
    return nBit >= format.nFractionBits ? EControlMark::Exponent : EControlMark::Fraction;
}

void CBitPanel::MarkFields(IFormWindow& form, std::uint32_t nBits) {
    // The fields of the width's first format, as the float line reads it first; a width
    // without a format marks nothing.
    const std::span<const SFloatFormatDecl> formats = hexsmith::floats::FormatsOfWidth(nBits);
    if (!formats.empty()) {
        const std::string_view strFormat = formats.front().strName;
        m_fieldTexts = {std::string(), FormatResString(IDS_FIELD_SIGN, {strFormat}),
                        FormatResString(IDS_FIELD_EXPONENT, {strFormat}),
                        FormatResString(IDS_FIELD_FRACTION, {strFormat})};
    }
    std::array<IFormWindow::SControlMark, BIT_CELL_COUNT> marks;
    for (int nBit = 0; nBit < BIT_CELL_COUNT; ++nBit) {
        const EControlMark eMark = FieldOfBit(nBits, static_cast<std::uint32_t>(nBit));
        marks[static_cast<std::size_t>(nBit)] = {BitCellId(nBit), eMark,
                                                 m_fieldTexts[static_cast<std::size_t>(eMark)]};
    }
    form.SetControlMarks(marks);
}

void CBitPanel::Refresh(IFormWindow& form, const CCalculator& calc) {
    // Every refresh runs through here, so this stays as small as what changed.
    const std::uint32_t nWidth = hexsmith::width::Effective(calc.m_nBits);
    const std::uint64_t nValue = calc.m_nValue & hexsmith::width::LowMask(nWidth);
    SShown& last = m_shown;
    const bool bAll = last.nBits != calc.m_nBits || !last.bValid;
    std::uint64_t nChanged = bAll ? ~std::uint64_t{0} : nValue ^ last.nValue;
    std::array<IFormWindow::SControlText, BIT_CELL_COUNT>& texts = m_texts;
    std::size_t nTexts = 0;
    static constexpr std::string_view DIGITS = "01";
    while (nChanged != 0) {
        const auto nBit = static_cast<std::uint32_t>(std::countr_zero(nChanged));
        nChanged &= nChanged - 1;
        // Cells at or above the width are blank as well as disabled. The digit is picked
        // without a branch: the bits of a number change unpredictably.
        texts[nTexts++] = {
            BitCellId(static_cast<int>(nBit)),
            nBit >= nWidth ? std::string_view() : DIGITS.substr((nValue >> nBit) & 1U, 1)};
    }
    if (nTexts != 0) form.SetControlTexts(std::span(texts.data(), nTexts));
    if (bAll) {
        std::array<IFormWindow::SControlState, BIT_CELL_COUNT> states;
        for (int nBit = 0; nBit < BIT_CELL_COUNT; ++nBit)
            states[static_cast<std::size_t>(nBit)] = {BitCellId(nBit),
                                                      static_cast<std::uint32_t>(nBit) < nWidth};
        form.EnableControls(states);
        MarkFields(form, calc.m_nBits);
    }
    const bool bPendingChanged =
        bAll || last.nOperand != calc.m_nOperand || last.nPendingOp != calc.m_nPendingOp;
    if (bPendingChanged) m_strPending = calc.PendingText();
    if (bPendingChanged || last.nValue != nValue || last.nRadix != calc.m_nRadix ||
        last.bSigned != calc.m_bSigned) {
        FormatInfo(calc, m_strPending, m_strInfo);
        form.SetControlText(IDC_BIT_INFO, m_strInfo);
    }
    if (bAll || last.nValue != nValue) {
        FormatFloat(calc, m_strFloat);
        form.SetControlText(IDC_FLOAT_INFO, m_strFloat);
    }
    last = {true,          calc.m_nBits,  nValue, calc.m_nOperand, calc.m_nPendingOp,
            calc.m_nRadix, calc.m_bSigned};
}
