// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

// The calculator's own classes speak UTF-8; Qt speaks UTF-16.
inline QString FromUtf8(std::string_view str) {
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

// A static text shows "&&" as "&" and uses a lone "&" as its mnemonic mark.
QString StaticText(std::string_view strCaption);
