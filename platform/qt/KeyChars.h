// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/qnamespace.h>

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
    // The key that drops a list down, F4, is the form's key for its pick list: no character
    // and no accelerator, so it means the same in every radix.
    static constexpr Qt::Key PICK_LIST_KEY = Qt::Key_F4;
    static bool OpensPickList(const QKeyEvent& event);
};
