// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessLauncher.h"

// Adds the request to the record first and only then returns the preset outcome, so failed starts
// are listed too.
bool CHeadlessLauncher::StartProcess(std::string_view strProgram, std::string_view strArgument) {
    m_starts.push_back({std::string(strProgram), std::string(strArgument)});
    return !m_bStartFails;
}
