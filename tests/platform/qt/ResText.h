// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <initializer_list>
#include <string_view>

#include "platform/qt/QtText.h"
#include "res/Resources.h"

// A text of the string table as a widget holds it.
inline QString ResText(int nId) {
    return FromUtf8(LoadResString(nId));
}
inline QString ResText(int nId, std::initializer_list<std::string_view> args) {
    return FromUtf8(FormatResString(nId, args));
}
// As a label or a menu item shows it: "&&" as "&", without the mnemonic mark.
inline QString ShownResText(int nId) {
    return StaticText(LoadResString(nId));
}
