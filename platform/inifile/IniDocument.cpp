// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniDocument.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr std::string_view BLANKS = " \t";
constexpr std::string_view WHITESPACE = " \t\n\v\f\r";

std::string_view Trim(std::string_view str, std::string_view strChars) {
    const std::size_t nFirst = str.find_first_not_of(strChars);
    if (nFirst == std::string_view::npos) return {};
    return str.substr(nFirst, str.find_last_not_of(strChars) - nFirst + 1);
}

std::string_view WithoutLineEnd(std::string_view strLine) {
    while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r')) {
        strLine.remove_suffix(1);
    }
    return strLine;
}

bool EndsWithLineEnd(std::string_view str) {
    return str.ends_with('\n') || str.ends_with('\r');
}

// Line ends as the parser splits them: "\r\n", a lone "\n" or a lone "\r".
bool EndsWithBlankLine(std::string_view str) {
    if (str.ends_with("\r\n")) {
        str.remove_suffix(2);
    } else if (EndsWithLineEnd(str)) {
        str.remove_suffix(1);
    } else {
        return false;
    }
    return str.empty() || EndsWithLineEnd(str);
}

bool IsBlank(const std::string& strLine) {
    return Trim(WithoutLineEnd(strLine), BLANKS).empty();
}

}  // namespace

CIniDocument::CIniDocument(std::string_view strText) {
    m_sections.emplace_back();
    bool bFirstLine = true;
    while (!strText.empty()) {
        std::size_t nEnd = strText.find_first_of("\r\n");
        if (nEnd == std::string_view::npos) {
            nEnd = strText.size();
        } else if (strText[nEnd] == '\r' && nEnd + 1 < strText.size() &&
                   strText[nEnd + 1] == '\n') {
            nEnd += 2;
        } else {
            nEnd += 1;
        }
        SLine line;
        line.strText.assign(strText.substr(0, nEnd));
        strText.remove_prefix(nEnd);

        std::string_view strBody = WithoutLineEnd(line.strText);
        if (bFirstLine && strBody.starts_with("\xEF\xBB\xBF")) strBody.remove_prefix(3);
        bFirstLine = false;
        strBody = Trim(strBody, BLANKS);
        if (strBody.starts_with('[')) {
            const std::size_t nClose = strBody.find(']');
            SSection& section = m_sections.emplace_back();
            section.bHeader = true;
            section.strName =
                Trim(strBody.substr(
                         1, nClose == std::string_view::npos ? std::string_view::npos : nClose - 1),
                     BLANKS);
            section.lines.push_back(std::move(line));
            continue;
        }
        const std::size_t nEquals = strBody.find('=');
        if (!strBody.empty() && strBody.front() != ';' && strBody.front() != '#' &&
            nEquals != std::string_view::npos) {
            line.bEntry = true;
            line.strKey = Trim(strBody.substr(0, nEquals), BLANKS);
        }
        m_sections.back().lines.push_back(std::move(line));
    }
}

std::optional<std::string> CIniDocument::RawValue(std::string_view strSection,
                                                  std::string_view strKey) const {
    std::optional<std::string> value;
    for (const SSection& section : m_sections) {
        if (!section.bHeader || section.strName != strSection) continue;
        for (const SLine& line : section.lines) {
            if (!line.bEntry || line.strKey != strKey) continue;
            const std::string_view strLine = WithoutLineEnd(line.strText);
            value.emplace(strLine.substr(strLine.find('=') + 1));
        }
    }
    return value;
}

std::optional<std::uint32_t> CIniDocument::Number(std::string_view strSection,
                                                  std::string_view strKey) const {
    const std::optional<std::string> raw = RawValue(strSection, strKey);
    if (!raw) return std::nullopt;
    return ParseNumber(*raw);
}

void CIniDocument::SetNumber(std::string_view strSection, std::string_view strKey,
                             std::uint32_t nValue) {
    SSection* pTarget = nullptr;
    for (SSection& section : m_sections) {
        if (!section.bHeader || section.strName != strSection) continue;
        if (pTarget == nullptr) pTarget = &section;
        const auto nBefore = section.lines.size();
        std::erase_if(section.lines,
                      [&](const SLine& line) { return line.bEntry && line.strKey == strKey; });
        if (section.lines.size() != nBefore) section.bChanged = true;
    }
    if (pTarget == nullptr) {
        pTarget = &m_sections.emplace_back();
        pTarget->bHeader = true;
        pTarget->strName = strSection;
        pTarget->lines.push_back({"[" + std::string(strSection) + "]\n", {}, false});
    }
    SLine line;
    line.bEntry = true;
    line.strKey = strKey;
    line.strText = line.strKey + "=" + std::to_string(nValue) + "\n";
    pTarget->lines.push_back(std::move(line));
    pTarget->bChanged = true;
}

std::string CIniDocument::Text() const {
    std::string strText;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const SSection& section = m_sections[i];
        if (!section.bChanged) {
            // As it was, but a header always starts a line of its own.
            if (section.bHeader && !strText.empty() && !EndsWithLineEnd(strText)) strText += '\n';
            for (const SLine& line : section.lines) strText += line.strText;
            continue;
        }
        // Written again with plain line ends, so a second save gives the same text.
        if (!strText.empty()) {
            while (!EndsWithBlankLine(strText)) strText += '\n';
        }
        std::vector<const SLine*> entries;
        std::vector<const SLine*> others;
        for (std::size_t n = 1; n < section.lines.size(); ++n) {
            const SLine& line = section.lines[n];
            if (line.bEntry) {
                entries.push_back(&line);
            } else if (!IsBlank(line.strText)) {
                others.push_back(&line);
            }
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const SLine* pA, const SLine* pB) { return pA->strKey < pB->strKey; });
        auto appendLine = [&strText](const SLine& line) {
            strText += WithoutLineEnd(line.strText);
            strText += '\n';
        };
        appendLine(section.lines.front());
        for (const SLine* pLine : entries) appendLine(*pLine);
        for (const SLine* pLine : others) appendLine(*pLine);
        if (i + 1 < m_sections.size()) strText += '\n';
    }
    return strText;
}

std::optional<std::uint32_t> CIniDocument::ParseNumber(std::string_view strRaw) {
    // What QSettings makes of the text: quotes join, a comma makes a list, ';' starts a
    // comment; blanks outside quotes do not count.
    std::string strValue;
    bool bQuoted = false;
    for (const char ch : Trim(strRaw, BLANKS)) {
        if (ch == '"') {
            bQuoted = !bQuoted;
        } else if (!bQuoted && ch == ';') {
            break;
        } else if ((!bQuoted && ch == ',') || ch == '\\') {
            return std::nullopt;
        } else {
            strValue += ch;
        }
    }
    std::string_view strNumber = Trim(strValue, WHITESPACE);
    if (strNumber.starts_with('+')) strNumber.remove_prefix(1);
    if (strNumber.empty() || strNumber.front() < '0' || strNumber.front() > '9') {
        return std::nullopt;
    }
    std::uint64_t nValue = 0;
    const auto [pEnd, ec] =
        std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), nValue);
    if (ec != std::errc() || pEnd != strNumber.data() + strNumber.size() ||
        nValue > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(nValue);
}
