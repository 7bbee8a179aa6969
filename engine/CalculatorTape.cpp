// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <string>
#include <utility>

#include "engine/Calculator.h"

namespace {

// Minimum number of hexadecimal digits of an entry, or 0 for a width that has no format.
std::size_t TapeDigits(std::uint32_t nBits) {
    switch (nBits) {
        case 8:
            return 2;
        case 16:
            return 4;
        case 32:
            return 8;
        case 64:
            return 16;
        default:
            // Zero makes AppendTapeEntry write nothing at all, not even the label.
            return 0;
    }
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // ParseTapeEntry ends the number at the first character that gives -1.
    return -1;
}

// Appends the entry text to strOut, which keeps its room: the tape recycles the text of the
// entry it drops.
void AppendTapeEntry(std::string& strOut, std::uint64_t nValue, std::uint32_t nBits,
                     std::string_view strLabel) {
    const std::size_t nMinDigits = TapeDigits(nBits);
    if (nMinDigits == 0) {
        return;
    }
    // Sixteen digits fit any 64-bit value. to_chars adds no terminator, so the length comes from
    // the returned pointer.
    char digits[16];
    const auto res = std::to_chars(digits, digits + sizeof digits, nValue, 16);
    const auto nDigits = static_cast<std::size_t>(res.ptr - digits);
    for (std::size_t i = 0; i < nDigits; ++i) {
        if (digits[i] >= 'a' && digits[i] <= 'f') {
            digits[i] = static_cast<char>(digits[i] - 'a' + 'A');
        }
    }
    strOut += "0x";
    // A minimum only: at width 8, 5 is padded to 0x05, but an uncut 0x1FF keeps all three digits.
    if (nDigits < nMinDigits) {
        strOut.append(nMinDigits - nDigits, '0');
    }
    strOut.append(digits, nDigits);
    // This blank ends the number for ParseTapeEntry; without it the A of "AND" would be read as
    // another digit.
    strOut += ' ';
    strOut += strLabel;
}

}  // namespace

std::string CCalculator::FormatTapeEntry(std::uint64_t nValue, std::uint32_t nBits,
                                         std::string_view strLabel) {
    std::string strEntry;
    AppendTapeEntry(strEntry, nValue, nBits, strLabel);
    return strEntry;
}

std::uint64_t CCalculator::ParseTapeEntry(std::string_view strEntry) {
    // Without this skip the parse would stop at the x and give 0. Text without the prefix is read
    // as well.
    if (strEntry.size() >= 2 && strEntry[0] == '0' && (strEntry[1] == 'x' || strEntry[1] == 'X')) {
        strEntry.remove_prefix(2);
    }
    // Entries never carry more than 16 digits; a longer run keeps its low 64 bits.
    std::uint64_t nValue = 0;
    for (const char c : strEntry) {
        const int nDigit = HexDigitValue(c);
        // "0x1F AND" stops at the blank and gives 31.
        if (nDigit < 0) {
            break;
        }
        nValue = (nValue << 4) | static_cast<std::uint64_t>(nDigit);
    }
    return nValue;
}

void CCalculator::LogToTape() {
    std::string strEntry;
    // A loop, since m_tape is public and may hold more than the limit. The oldest entries leave
    // from the back, making room for the new one.
    while (m_tape.size() >= MAX_TAPE_ENTRIES) {
        strEntry = std::move(m_tape.back());
        m_tape.pop_back();
    }
    // The recycled string still holds the dropped entry's text, and AppendTapeEntry only appends.
    strEntry.clear();
    // At a width without a format this adds nothing, yet an empty entry still goes onto the tape.
    AppendTapeEntry(strEntry, m_nValue, m_nBits, m_strOpLabel);
    m_tape.push_front(std::move(strEntry));
}

void CCalculator::RecallTapeEntry(std::size_t nIndex) {
    if (nIndex < m_tape.size()) {
        // Only the value changes: m_bNewEntry stays, so if it is set the next digit replaces the
        // recalled number, and a value from a wider entry is not cut here.
        m_nValue = ParseTapeEntry(m_tape[nIndex]);
    }
}

void CCalculator::RemoveTapeEntry(std::ptrdiff_t nIndex) {
    // An index outside the tape, negative ones included, changes nothing. After a removal the
    // older entries each move down one index.
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_tape.size()) {
        m_tape.erase(m_tape.begin() + nIndex);
    }
}

void CCalculator::ClearTape() {
    m_tape.clear();
}
