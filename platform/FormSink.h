// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "../res/Resources.h"
#include "Types.h"

class IFormWindow;

// Keys of the desktop program that are not characters outside ASCII radix.
enum class EFormKey { Return, Backspace, Delete, Escape };

// What the form's window reports to the form.
class IFormSink {
  public:
    virtual ~IFormSink() = default;

    virtual void OnCreated(IFormWindow& window) = 0;  // controls exist, texts as in the template
    virtual void OnDestroyed() = 0;
    virtual void OnPaint() = 0;
    virtual void OnButtonClicked(int nId) = 0;
    virtual void OnEditSetFocus(int nId) = 0;
    virtual void OnComboSelChange(int nId) = 0;
    virtual void OnComboDropDown(int nId) = 0;
    // A character delivered to the form; false hands it to default processing.
    virtual bool OnChar(char16_t ch) = 0;
    // One of the keys above; false hands it to default processing.
    virtual bool OnKey(EFormKey /*eKey*/) { return false; }
    virtual SCtlColor OnCtlColor(int nId, EControlKind eKind) = 0;
    // The hint a control shows in the status line when used, for tool tips and screen
    // readers; empty when it has none.
    virtual std::string_view HintOf(int /*nId*/) { return {}; }
    // Characters that come in together (a scripted line of keys): replayed as one paste of
    // typed characters, without the clipboard.
    virtual void OnTypedText(std::u16string text) = 0;
    // A paste under way: replays up to nMaxChars more of it; false once it is over (at its
    // end, or stopped).
    virtual bool OnPasteSlice(std::size_t nMaxChars) = 0;
    // The paste has taken long enough that the user should see how far it has come.
    virtual void OnPasteProgress() = 0;
};
