// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "FormSink.h"
#include "Types.h"

struct SDialogTemplate;

// The window of the calculator form: its child controls, addressed by id.
class IFormWindow {
  public:
    virtual ~IFormWindow() = default;

    virtual bool HasControl(int nId) const = 0;
    virtual void SetControlText(int nId, std::string_view strText) = 0;
    virtual std::string GetControlText(int nId) const = 0;
    virtual void EnableControl(int nId, bool bEnable) = 0;
    virtual bool IsControlEnabled(int nId) const = 0;
    // Several enable states in one call: every refresh sets seventeen of them.
    struct SControlState {
        int nId;
        bool bEnabled;
    };
    virtual void EnableControls(std::span<const SControlState> states) {
        for (const SControlState& state : states) EnableControl(state.nId, state.bEnabled);
    }
    // Several texts in one call: a refresh of the bit panel sets up to 64 of them.
    struct SControlText {
        int nId;
        std::string_view strText;
    };
    virtual void SetControlTexts(std::span<const SControlText> texts) {
        for (const SControlText& text : texts) SetControlText(text.nId, text.strText);
    }
    virtual void SetControlFont(int nId, const SFontSpec& font) = 0;  // redraws at once
    // Marks on several controls, each with the words that tell it to a screen reader (empty
    // with no mark). A back end that cannot show them leaves them out.
    struct SControlMark {
        int nId;
        EControlMark eMark;
        std::string_view strDescription;
    };
    virtual void SetControlMarks(std::span<const SControlMark> marks) { static_cast<void>(marks); }

    // A panel of further controls below the form, from its own template: built when first
    // shown, its controls then addressed by id like the form's own. Shown, the window grows
    // by its height and the form stays where it is. False when it cannot be built.
    virtual bool ShowPanel(const SDialogTemplate& tmpl, bool bShow) = 0;

    // Edit controls.
    virtual void SetEditSelection(int nId, int nStart, int nEnd) = 0;  // (0,-1) all; (-1,..) none
    virtual void ScrollEditCaret(int nId) = 0;
    virtual void CopyEditSelection(int nId) = 0;  // to the clipboard as Unicode text

    // Combo box: the selected item, or -1.
    virtual int GetComboSelection(int nId) const = 0;

    // Gives the focus to the main window, which hands it to the form itself.
    virtual void FocusMainWindow() = 0;

    // Modal error box owned by the form: error icon, one OK button.
    virtual void ShowErrorBox(std::string_view strText, std::string_view strCaption) = 0;

    // A paste has started: the sink's OnPasteSlice runs until it returns false. Here at
    // once; a back end with an event loop runs it in slices from there, so that the window
    // repaints, takes keys and ends promptly while a long text goes in.
    virtual void ReplayPaste(IFormSink& sink) {
        while (sink.OnPasteSlice(std::numeric_limits<std::size_t>::max())) {
        }
    }
};
