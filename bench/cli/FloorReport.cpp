// SPDX-License-Identifier: GPL-3.0-or-later
// The least a C++ front end on the shared runtime could do for "FF": read the number, write
// it in binary, decimal, hex and as a double, in one write. No form, no settings, no tape.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    const std::string_view strText = argc > 1 ? argv[1] : "0";
    std::uint64_t nValue = 0;
    std::from_chars(strText.data(), strText.data() + strText.size(), nValue, 16);
    std::string strOut = "Binary   ";
    for (int nBit = 63; nBit >= 0; --nBit) {
        strOut += static_cast<char>('0' + ((nValue >> nBit) & 1));
        if (nBit % 4 == 0) strOut += ' ';
    }
    char buffer[32];
    strOut += "\nDecimal  ";
    strOut.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, nValue).ptr);
    strOut += "\nHex      0x";
    strOut.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, nValue, 16).ptr);
    strOut += "\nFloat    ";
    strOut.append(buffer,
                  std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(nValue)).ptr);
    strOut += '\n';
    return std::fwrite(strOut.data(), 1, strOut.size(), stdout) == strOut.size() ? 0 : 1;
}
