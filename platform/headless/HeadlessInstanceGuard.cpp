// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessInstanceGuard.h"

// Logs each claimed name, repeats included, and answers with the preset result.
IInstanceGuard::EResult CHeadlessInstanceGuard::Claim(std::string_view strProgramName) {
    m_claims.emplace_back(strProgramName);
    return m_eResult;
}
