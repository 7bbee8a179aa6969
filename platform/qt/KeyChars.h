// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/FormSink.h"

class QKeyEvent;

// The characters a key press types, decided on the key and its modifiers rather than on the
// event's text alone (synthesised events carry a different text than X11 ones).
class CKeyChars {
  public:
    static std::u16string FromEvent(const QKeyEvent& event);
    // Return, Enter, Backspace, Delete and Escape, pressed without Ctrl, Alt or Meta.
    static std::optional<EFormKey> DesktopKey(const QKeyEvent& event);
};
