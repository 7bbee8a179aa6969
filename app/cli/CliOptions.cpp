// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/Radix.h"
#include "platform/headless/Utf16Text.h"

namespace {

// Reads the argument list into an SCliOptions value and writes the help page, both from one
// constant table of options. The parser walks the arguments once, looks each name up in the table
// and stores the result through a single switch. A mistake does not stop the walk: unknown names
// are collected, and one sentence is made of them at the end. Names are compared in a cleaned
// UTF-8 copy of the argument, while stored values come from the raw bytes. The help of the radix
// option is put together at compile time, so the table can hold a view of it.
enum class EOption { Width, Radix, Signed, Bit7, Json, Script, Help, Version };

// Holds views only, so the table can be constant. What they point at must have static storage, as
// literals and RADIX_HELP do.
struct SOption {
    EOption eOption;
    std::string_view strShort;  // empty: none
    std::string_view strLong;
    std::string_view strValueName;  // empty: a switch without a value
    std::string_view strDescription;
};

// "Start with entry radix <N> (2, 10, 16, 256).", the radices from the engine's table.
constexpr std::string_view RADIX_HELP_HEAD = "Start with entry radix <N> (";
constexpr std::string_view RADIX_HELP_TAIL = ").";
constexpr std::string_view RADIX_HELP_SEPARATOR = ", ";

// Divides until one digit is left: 256 becomes 25, then 2, which gives 3. Zero counts as one
// digit.
constexpr std::size_t DecimalLength(std::uint64_t n) {
    std::size_t nLength = 1;
    for (; n >= 10; n /= 10) ++nLength;
    return nLength;
}

// The array below needs its size as a constant, so the length is worked out first and has to count
// exactly what RADIX_HELP appends. For 2, 10, 16, 256 that is 28 for the head, 2 for the tail, 6
// for three separators and 8 digits: 44.
constexpr std::size_t RADIX_HELP_LENGTH = [] {
    std::size_t nLength = RADIX_HELP_HEAD.size() + RADIX_HELP_TAIL.size() +
                          RADIX_HELP_SEPARATOR.size() * (RADICES.size() - 1);
    for (const SRadix& radix : RADICES) nLength += DecimalLength(radix.nRadix);
    return nLength;
}();

// Characters without a terminating zero, so users must pass the size along with the pointer. A
// length that is too small does not compile; one that is too large would leave zero bytes at the
// end of the help.
constexpr auto RADIX_HELP = [] {
    std::array<char, RADIX_HELP_LENGTH> text{};
    std::size_t i = 0;
    const auto append = [&](std::string_view str) {
        for (const char c : str) text[i++] = c;
    };
    append(RADIX_HELP_HEAD);
    for (const SRadix& radix : RADICES) {
        // Compares addresses to find the first element, which gets no separator before it.
        if (&radix != &RADICES.front()) append(RADIX_HELP_SEPARATOR);
        const std::size_t nEnd = i + DecimalLength(radix.nRadix);
        std::uint64_t n = radix.nRadix;
        // Fills the digits from the right: 256 writes 6, then 5, then 2. The test comes before the
        // decrement, so the unsigned j stops at i without wrapping below zero.
        for (std::size_t j = nEnd; j-- > i; n /= 10) text[j] = static_cast<char>('0' + n % 10);
        i = nEnd;
    }
    append(RADIX_HELP_TAIL);
    return text;
}();

// The order here is the order of the help page. A new entry needs the array size raised, an
// EOption value and a case in CParser::Set. An empty value name makes an option a switch.
constexpr std::array<SOption, 8> OPTIONS{{
    {EOption::Width, "", "width", "N", "Start at width <N> (8, 16, 32, 64)."},
    {EOption::Radix, "", "radix", "N", std::string_view(RADIX_HELP.data(), RADIX_HELP.size())},
    {EOption::Signed, "", "signed", "", "Start in signed mode."},
    {EOption::Bit7, "", "bit7", "", "Start in ASCII bit-7 mode."},
    {EOption::Json, "", "json", "", "Print each state as one JSON line."},
    {EOption::Script, "", "script", "FILE",
     "Run the commands of <FILE> (- for standard input), one a line."},
    {EOption::Help, "h", "help", "", "Displays this help."},
    {EOption::Version, "v", "version", "", "Displays version information."},
}};

// An empty name, as "--=x" gives, matches nothing. Without that test an empty short name would
// match the first option that has none.
const SOption* FindOption(std::string_view strName, bool bShort) {
    for (const SOption& option : OPTIONS)
        if (!strName.empty() && (bShort ? option.strShort : option.strLong) == strName)
            return &option;
    return nullptr;
}

// One UTF-8 sequence of valid text (see ShownText) from position i on.
std::size_t SequenceLength(std::string_view str, std::size_t i) {
    // Counts the first byte and the continuation bytes (10xxxxxx) after it: C3 A9 gives 2. The
    // result is at least 1, so a loop that steps by it moves on.
    std::size_t n = 1;
    while (i + n < str.size() && (static_cast<unsigned char>(str[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Good for one Parse, after which the caller takes the options. It keeps references to the
// arguments and the error text, so both must outlive it.
class CParser {
  public:
    CParser(const std::vector<std::string>& args, std::string& strError)
        : m_args(args), m_strError(strError) {}

    // Success is judged by m_strError being empty, so the caller has to clear it first. The index
    // is a member because TakeValue moves it past an argument used as a value; element 0 is
    // skipped.
    bool Parse() {
        bool bPositionalOnly = false;
        for (m_nArg = 1; m_nArg < m_args.size(); ++m_nArg) {
            const std::string strArg = ShownText(m_args[m_nArg]);
            // A lone "-" and an empty argument are texts, not options.
            if (bPositionalOnly || strArg.size() < 2 || strArg[0] != '-') {
                m_options.texts.push_back(Utf8ToUtf16Lossy(m_args[m_nArg]));
            } else if (strArg == "--") {
                bPositionalOnly = true;
            } else if (strArg[1] == '-') {
                // For "--radix=16" the '=' is at 7, so 5 characters from position 2 give "radix".
                // Without an '=' the count is still huge after subtracting 2, and substr takes the
                // rest.
                const std::string strName = strArg.substr(2, strArg.find('=', 2) - 2);
                if (const SOption* pOption = Found(strName, false)) TakeValue(*pOption, strArg);
            } else {
                ParseLetters(strArg);
            }
        }
        // A missing or unexpected value is reported ahead of unknown names, which are then not
        // mentioned.
        if (!m_strMistake.empty()) {
            m_strError = m_strMistake;
        } else if (m_unknown.size() == 1) {
            m_strError = "Unknown option '" + m_unknown.front() + "'.";
        } else if (!m_unknown.empty()) {
            m_strError = "Unknown options: ";
            for (std::size_t i = 0; i < m_unknown.size(); ++i)
                m_strError += (i == 0 ? "" : ", ") + m_unknown[i];
            m_strError += ".";
        }
        return m_strError.empty();
    }

    SCliOptions& Options() { return m_options; }

  private:
    // "-hv": each letter a switch. An '=' anywhere in the group is a value for the last
    // known letter, which a switch refuses.
    void ParseLetters(const std::string& strArg) {
        // A switch is set as soon as it is met, because pLast is overwritten by the next letter
        // and becomes null on an unknown one. "-hv" sets h and v, and TakeValue sets v once more
        // without effect. "-h=1" stops at the '=' and TakeValue reports the value after '-h'.
        const SOption* pLast = nullptr;
        for (std::size_t i = 1; i < strArg.size();) {
            const std::size_t nLength = SequenceLength(strArg, i);
            pLast = Found(strArg.substr(i, nLength), true);
            i += nLength;
            if (pLast != nullptr && pLast->strValueName.empty()) Set(*pLast, {});
            if (pLast != nullptr && i < strArg.size() && strArg[i] == '=') break;
        }
        if (pLast != nullptr) TakeValue(*pLast, strArg);
    }

    // Notes each failed lookup, so one run can name all unknown options together.
    const SOption* Found(const std::string& strName, bool bShort) {
        const SOption* pOption = FindOption(strName, bShort);
        if (pOption == nullptr) m_unknown.push_back(strName);
        return pOption;
    }

    // Takes the value from behind the '=' or from the next argument, whatever that looks like:
    // "--script --json" makes "--json" the script path. "--width=" stores an empty text.
    void TakeValue(const SOption& option, const std::string& strArg) {
        const std::size_t nAssign = strArg.find('=');
        if (option.strValueName.empty()) {
            if (nAssign != std::string::npos)
                m_strMistake = "Unexpected value after '" + strArg.substr(0, nAssign) + "'.";
            else
                Set(option, {});
        } else if (nAssign != std::string::npos) {
            // Past the '=' the raw bytes again: a path must reach the file system unchanged.
            const std::string& strRaw = m_args[m_nArg];
            // The '=' is searched for again because nAssign counts in the cleaned copy, where a
            // bad byte has become the three bytes of U+FFFD and shifted what follows.
            Set(option, strRaw.substr(strRaw.find('=') + 1));
        } else if (m_nArg + 1 < m_args.size()) {
            // Moving the index here also keeps Parse from reading the value as an argument of its
            // own.
            Set(option, m_args[++m_nArg]);
        } else {
            m_strMistake = "Missing value after '" + strArg + "'.";
        }
    }

    // Values are stored as text without a check of their content, and a repeated option overwrites
    // the earlier one. Switches ignore strValue.
    void Set(const SOption& option, std::string strValue) {
        switch (option.eOption) {
            case EOption::Width:
                m_options.width = std::move(strValue);
                break;
            case EOption::Radix:
                m_options.radix = std::move(strValue);
                break;
            case EOption::Script:
                m_options.script = std::move(strValue);
                break;
            case EOption::Signed:
                m_options.bSigned = true;
                break;
            case EOption::Bit7:
                m_options.bBit7 = true;
                break;
            case EOption::Json:
                m_options.bJson = true;
                break;
            case EOption::Help:
                m_options.bHelp = true;
                break;
            case EOption::Version:
                m_options.bVersion = true;
                break;
        }
    }

    const std::vector<std::string>& m_args;
    std::string& m_strError;
    std::size_t m_nArg = 1;
    SCliOptions m_options;
    std::vector<std::string> m_unknown;
    std::string m_strMistake;  // the last missing or unexpected value
};

// Words onto lines of at most nWidth columns; lines after the first start at nColumn.
void AppendWrapped(std::string& strOut, std::string_view strText, std::size_t nColumn,
                   std::size_t nWidth) {
    // The caller has already filled the first line up to nColumn. Columns are counted in bytes,
    // which fits ASCII text.
    std::size_t nUsed = nColumn;
    bool bLineStart = true;
    while (!strText.empty()) {
        const std::size_t nSpace = strText.find(' ');
        const std::string_view strWord = strText.substr(0, nSpace);
        strText.remove_prefix(nSpace == std::string_view::npos ? strText.size() : nSpace + 1);
        // The 1 is the blank before the word. With 70 columns used and a width of 79, a word of 8
        // still fits and one of 9 starts a new line. A word too long for any line stands alone,
        // unbroken.
        if (!bLineStart && nUsed + 1 + strWord.size() > nWidth) {
            strOut += '\n';
            strOut.append(nColumn, ' ');
            nUsed = nColumn;
            bLineStart = true;
        }
        if (!bLineStart) {
            strOut += ' ';
            ++nUsed;
        }
        strOut += strWord;
        nUsed += strWord.size();
        bLineStart = false;
    }
    strOut += '\n';
}

}  // namespace

std::string ShownText(const std::string& strBytes) {
    return Utf16ToUtf8(Utf8ToUtf16Lossy(strBytes));
}

std::optional<SCliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                           std::string& strError) {
    strError.clear();
    CParser parser(args, strError);
    if (!parser.Parse()) return std::nullopt;
    // Options() returns a reference to a member of the local parser, so the move saves a copy just
    // before the parser goes.
    return std::move(parser.Options());
}

std::string CliHelpText() {
    constexpr std::size_t WIDTH = 79;
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const SOption& option : OPTIONS) {
        std::string strNames;
        if (!option.strShort.empty()) strNames = "-" + std::string(option.strShort) + ", ";
        strNames += "--" + std::string(option.strLong);
        if (!option.strValueName.empty()) strNames += " <" + std::string(option.strValueName) + ">";
        rows.emplace_back(std::move(strNames), option.strDescription);
    }
    std::size_t nColumn = 0;
    for (const auto& row : rows) nColumn = std::max(nColumn, row.first.size());
    // Two blanks before the names and at least two after. The longest entry, "--script <FILE>",
    // has 15 characters, so descriptions start at column 19 and "--json" is followed by 19 - 2 - 6
    // = 11 blanks.
    nColumn += 4;

    std::string strOut =
        "Usage: hexsmith-cli [options] [TEXT ...]\n"
        "Hexsmith, the programmer's integer calculator, without a window.\n"
        "Each TEXT is pasted as typed keys; then the script runs; then the state is printed.\n"
        "\nOptions:\n";
    const auto appendRow = [&](const std::string& strNames, std::string_view strText) {
        strOut += "  " + strNames;
        strOut.append(nColumn - 2 - strNames.size(), ' ');
        AppendWrapped(strOut, strText, nColumn, WIDTH);
    };
    for (const auto& [strNames, strText] : rows) appendRow(strNames, strText);
    strOut += "\nArguments:\n";
    appendRow("TEXT", "Text pasted into the calculator, e.g. FF+1=");
    strOut +=
        "\nBit panel, literals and floats, in a script:\n"
        "  command 32800     Show or hide the bit panel (View \"Bit Panel\").\n"
        "  click 2000+N      Toggle bit N (0..63) while the panel shows it; otherwise nothing.\n"
        "  click 2065        Octal entry (also command 32802, which shows the panel).\n"
        "  click 2066..2069  Lsh, Rsh, RoL n, RoR n while the panel is shown: x op n =.\n"
        "  command 32801     Copy the number as a literal (Edit \"Copy as Literal\").\n"
        "  float TEXT [FMT]  Set the number to the bits of TEXT (1.5, -1e-3, 0x1.8p3, inf,\n"
        "                    nan) in FMT: binary64, binary32, binary16, bfloat16, e4m3, e5m2;\n"
        "                    by default the width's first (Edit \"Enter Float...\").\n"
        "JSON keys: bitPanel (shown or not), popcount, clz and ctz (within the width),\n"
        "pending (the pending operation as the tape writes it, e.g. \"0x05 +\"), oct,\n"
        "float (null, or the width's formats: format, text, class, sign, exponent,\n"
        "fraction).\n"
        "\nThe man page hexsmith-cli(1) lists every command, id and key.\n";
    return strOut;
}
