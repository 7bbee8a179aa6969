// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyChars.h"

#include <QKeyEvent>

// An empty result means the key types nothing. The keys DesktopKey() names are not filtered out:
// any text their event carries comes back as characters.
std::u16string CKeyChars::FromEvent(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
        return {};  // menu mnemonics and window manager keys, never characters
    }
    const int nKey = event.key();
    if (mods & Qt::ControlModifier) {
        // Ctrl+letter types the control code of the letter.
        if (nKey >= Qt::Key_A && nKey <= Qt::Key_Z) {
            // Qt numbers the letter keys in sequence, so Ctrl+A gives 1, Ctrl+C 3 and Ctrl+Z 26,
            // with or without Shift.
            return std::u16string(1, static_cast<char16_t>(nKey - Qt::Key_A + 1));
        }
        return {};
    }
    const QString strText = event.text();
    if (strText.isEmpty()) {
        return {};
    }
    return strText.toStdU16String();
}

std::optional<EFormKey> CKeyChars::DesktopKey(const QKeyEvent& event) {
    // Shift and the keypad modifier are let through, so Shift+Return still counts as Return.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return EFormKey::Return;
        case Qt::Key_Backspace:
            return EFormKey::Backspace;
        case Qt::Key_Delete:
            return EFormKey::Delete;
        case Qt::Key_Escape:
            return EFormKey::Escape;
        default:
            return std::nullopt;
    }
}

bool CKeyChars::OpensPickList(const QKeyEvent& event) {
    // Shift rules the key out here, unlike in DesktopKey().
    return event.key() == PICK_LIST_KEY &&
           !(event.modifiers() &
             (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
