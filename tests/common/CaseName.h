// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Test name of a table row: its pszName.
template <class TCase>
std::string CaseName(const testing::TestParamInfo<TCase>& info) {
    return info.param.pszName;
}

// The same unnamed namespace as the rows of the including file, so that GoogleTest finds it
// and lists a row by its name instead of its bytes.
namespace {
template <class TCase>
requires requires(const TCase& c) {
    c.pszName;
}
void PrintTo(const TCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}
}  // namespace
