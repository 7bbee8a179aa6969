// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a settings file in the INI form QSettings' native format uses on Unix:
// "[Section]" lines, "key=value" lines, ';' and '#' comment lines. A section nobody sets a
// value in stays byte for byte as it was; a section that changes is written again with its
// keys sorted, as QSettings writes them, so both read each other's files.
class CIniDocument {
  public:
    CIniDocument() = default;
    explicit CIniDocument(std::string_view strText);

    // The value as stored after the '=', or nothing when the key is missing. Keys and
    // sections are case-sensitive; of keys given twice the last one counts.
    std::optional<std::string> RawValue(std::string_view strSection, std::string_view strKey) const;
    // A 32-bit number in the section, or nothing when missing or not such a number.
    std::optional<std::uint32_t> Number(std::string_view strSection, std::string_view strKey) const;
    void SetNumber(std::string_view strSection, std::string_view strKey, std::uint32_t nValue);

    std::string Text() const;

    // A stored value as a plain decimal number of at most 32 bits: blanks around it, quotes
    // and a leading '+' are allowed; lists, escapes, signs, fractions and hex are not.
    static std::optional<std::uint32_t> ParseNumber(std::string_view strRaw);

  private:
    struct SLine {
        std::string strText;  // with its line end, if it had one
        std::string strKey;   // empty unless the line is a key=value line
        bool bEntry = false;
    };
    struct SSection {
        std::string strName;
        bool bHeader = false;  // false only for the lines before the first header
        bool bChanged = false;
        std::vector<SLine> lines;  // the header line first, when there is one
    };

    std::vector<SSection> m_sections;
};
