// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks for. A value option given twice keeps its last value.
struct SCliOptions {
    std::optional<std::string> width;
    std::optional<std::string> radix;
    std::optional<std::string> script;  // the path's bytes as given
    bool bSigned = false;
    bool bBit7 = false;
    bool bJson = false;
    bool bHelp = false;
    bool bVersion = false;
    std::vector<std::u16string> texts;
};

// The options may stand anywhere, "--" ends them, "--name=value" or "--name value" give a
// value, and single-letter options combine ("-hv"). Every argument is read as UTF-8, a bad
// byte as U+FFFD. On a mistake, nothing and strError set to the sentence to show.
std::optional<SCliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                           std::string& strError);

std::string CliHelpText();

// Argument bytes as they are shown in messages: always valid UTF-8.
std::string ShownText(const std::string& strBytes);
