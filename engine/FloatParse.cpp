// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/BigUInt.h"
#include "engine/FloatFormat.h"
#include "engine/FloatRounding.h"

namespace hexsmith::floats {

namespace {

// Digits past these cannot change the rounding of any format here (the exact halfway points
// of binary64 need 767 significant decimal digits at most), so the rest only tells whether
// anything but zeros followed: a one behind the kept digits stands for it.
constexpr std::int64_t MAX_DECIMAL_DIGITS = 800;
constexpr std::int64_t MAX_HEX_DIGITS = 32;
// An exponent this large already puts any text beyond every format's range.
constexpr std::int64_t MAX_EXPONENT = 1000000000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsWord(std::string_view str, std::string_view strWord) {
    return str.size() == strWord.size() && std::equal(str.begin(), str.end(), strWord.begin(),
                                                      [](char a, char b) { return Lower(a) == b; });
}

int DigitValue(char c, bool bHex) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char l = Lower(c);
    return bHex && l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

struct SCursor {
    std::string_view str;
    std::size_t nPos;
    std::size_t nEnd;

    bool AtEnd() const { return nPos == nEnd; }
    char Peek() const { return nPos < nEnd ? str[nPos] : '\0'; }
};

struct SMantissa {
    CBigUInt nDigits;
    std::int64_t nDigitCount = 0;
    std::int64_t nExponent = 0;  // in the base's own steps: tens or nybbles
    bool bAnyDigit = false;
};

// Digits with at most one point; leading zeros are not counted as digits.
SMantissa ReadMantissa(SCursor& cur, bool bHex) {
    const std::int64_t nMaxDigits = bHex ? MAX_HEX_DIGITS : MAX_DECIMAL_DIGITS;
    const std::uint32_t nBase = bHex ? 16 : 10;
    SMantissa m;
    bool bPoint = false;
    bool bDropped = false;
    for (; !cur.AtEnd(); ++cur.nPos) {
        const char c = cur.Peek();
        if (c == '.' && !bPoint) {
            bPoint = true;
            continue;
        }
        const int nDigit = DigitValue(c, bHex);
        if (nDigit < 0) {
            break;
        }
        m.bAnyDigit = true;
        if (m.nDigitCount == 0 && nDigit == 0) {
            m.nExponent -= bPoint ? 1 : 0;
        } else if (m.nDigitCount < nMaxDigits) {
            m.nDigits.MultiplyAdd(nBase, static_cast<std::uint32_t>(nDigit));
            ++m.nDigitCount;
            m.nExponent -= bPoint ? 1 : 0;
        } else {
            bDropped = bDropped || nDigit != 0;
            m.nExponent += bPoint ? 0 : 1;
        }
    }
    if (bDropped) {
        m.nDigits.MultiplyAdd(nBase, 1);
        ++m.nDigitCount;
        --m.nExponent;
    }
    return m;
}

// How many characters at the start of str are the start of strWord, in any case.
std::size_t WordPrefix(std::string_view str, std::string_view strWord) {
    const std::size_t nMax = std::min(str.size(), strWord.size());
    std::size_t n = 0;
    while (n < nMax && Lower(str[n]) == strWord[n]) {
        ++n;
    }
    return n;
}

SFloatParse Failed(EFloatError eError, std::size_t nPosition) {
    SFloatParse result;
    result.eError = eError;
    result.nPosition = nPosition;
    return result;
}

// An optional exponent after its letter. A letter with nothing after it, or only a sign, is
// named itself; anything else after it is the character that went wrong.
std::optional<SFloatParse> ReadExponent(SCursor& cur, char cLetter, std::int64_t& nExponent) {
    if (Lower(cur.Peek()) != cLetter) {
        return std::nullopt;
    }
    const std::size_t nLetter = cur.nPos++;
    bool bNegative = false;
    if (cur.Peek() == '+' || cur.Peek() == '-') {
        bNegative = cur.Peek() == '-';
        ++cur.nPos;
    }
    const std::size_t nStart = cur.nPos;
    std::int64_t n = 0;
    for (; !cur.AtEnd() && DigitValue(cur.Peek(), false) >= 0; ++cur.nPos) {
        n = std::min(n * 10 + DigitValue(cur.Peek(), false), MAX_EXPONENT);
    }
    nExponent = bNegative ? -n : n;
    if (cur.nPos != nStart) {
        return std::nullopt;
    }
    return cur.AtEnd() ? Failed(FLOAT_ERROR_NO_EXPONENT, nLetter)
                       : Failed(FLOAT_ERROR_UNEXPECTED, cur.nPos);
}

}  // namespace

SFloatParse Encode(EFloatFormat eFormat, std::string_view strText) {
    const SFloatFormatDecl& f = FLOAT_FORMATS[eFormat];
    SCursor cur{strText, 0, strText.size()};
    while (cur.nPos < cur.nEnd && IsBlank(strText[cur.nPos])) {
        ++cur.nPos;
    }
    while (cur.nEnd > cur.nPos && IsBlank(strText[cur.nEnd - 1])) {
        --cur.nEnd;
    }
    if (cur.AtEnd()) {
        return Failed(FLOAT_ERROR_EMPTY, 0);
    }
    const std::size_t nNumber = cur.nPos;
    bool bNegative = false;
    if (cur.Peek() == '+' || cur.Peek() == '-') {
        bNegative = cur.Peek() == '-';
        ++cur.nPos;
    }
    SFloatParse result;
    const std::string_view strRest = strText.substr(cur.nPos, cur.nEnd - cur.nPos);
    if (EqualsWord(strRest, "inf") || EqualsWord(strRest, "infinity")) {
        result.nBits = OverflowPattern(f, bNegative);
        return result;
    }
    if (EqualsWord(strRest, "nan")) {
        result.nBits = QuietNanPattern(f, bNegative);
        return result;
    }
    // No number starts with these letters: the word goes wrong where it stops being one of
    // the words ("infx" at the x). One cut short is named by its first letter.
    const std::size_t nWord = std::max(WordPrefix(strRest, "infinity"), WordPrefix(strRest, "nan"));
    if (nWord > 0) {
        return Failed(FLOAT_ERROR_UNEXPECTED, cur.nPos + (nWord < strRest.size() ? nWord : 0));
    }

    const bool bHex = strRest.size() >= 2 && strRest[0] == '0' && Lower(strRest[1]) == 'x';
    cur.nPos += bHex ? 2 : 0;
    const SMantissa m = ReadMantissa(cur, bHex);
    if (!m.bAnyDigit) {
        // A sign, a point or "0x" alone is a number without digits as a whole.
        return cur.AtEnd() ? Failed(FLOAT_ERROR_NO_DIGITS, nNumber)
                           : Failed(FLOAT_ERROR_UNEXPECTED, cur.nPos);
    }
    std::int64_t nExponent = 0;
    if (const std::optional<SFloatParse> failed = ReadExponent(cur, bHex ? 'p' : 'e', nExponent)) {
        return *failed;
    }
    if (!cur.AtEnd()) {
        return Failed(FLOAT_ERROR_UNEXPECTED, cur.nPos);
    }
    result.nBits =
        bHex ? RoundBinary(f, bNegative, m.nDigits, 4 * m.nExponent + nExponent)
             : RoundDecimal(f, bNegative, m.nDigits, m.nDigitCount, m.nExponent + nExponent);
    return result;
}

}  // namespace hexsmith::floats
