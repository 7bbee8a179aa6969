// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// The options every Hexsmith program answers the same way, before anything else starts.
enum class EStandardOption { None, Help, Version };

inline constexpr const char* HEXSMITH_LICENCE_NOTICE =
    "Copyright (C) 2026 The Hexsmith developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// -h/--help and -v/--version count wherever they stand before "--"; help wins.
inline EStandardOption FindStandardOption(int argc, char** argv) {
    EStandardOption eFound = EStandardOption::None;
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        if (std::strcmp(pszArg, "--") == 0) {
            break;
        }
        if (std::strcmp(pszArg, "-h") == 0 || std::strcmp(pszArg, "--help") == 0) {
            return EStandardOption::Help;
        }
        if (std::strcmp(pszArg, "-v") == 0 || std::strcmp(pszArg, "--version") == 0) {
            eFound = EStandardOption::Version;
        }
    }
    return eFound;
}

inline std::string VersionText(const char* pszProgram, const char* pszVersion) {
    return std::string(pszProgram) + " " + pszVersion + "\n" + HEXSMITH_LICENCE_NOTICE;
}

// Status 0 only when the whole text reached standard output: a caller reading a full disk
// or a closed pipe must not take a truncated answer for the answer.
inline int PrintStandardAnswer(const char* pszProgram, const std::string& strText) {
    const bool bWritten = std::fwrite(strText.data(), 1, strText.size(), stdout) == strText.size();
    if (bWritten && std::fflush(stdout) == 0) {
        return 0;
    }
    const int nError = errno;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", pszProgram,
                 std::strerror(nError));
    return 1;
}
