// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "../res/Resources.h"

class IFormSink;
class IFormWindow;

// The main frame window: menu bar, status line, the form as its client.
class IFrameWindow {
  public:
    virtual ~IFrameWindow() = default;

    // Builds the form from its template as the client; null on failure.
    virtual IFormWindow* CreateForm(IFormSink& sink, const SDialogTemplate& tmpl) = 0;
    // One drop-down per popup, each carrying its tool tip.
    virtual bool CreateMenuBar(const SMenuResource& menu,
                               const std::array<std::string_view, 3>& toolTips) = 0;
    virtual bool LoadAccelerators(std::span<const SAccelerator> table) = 0;
    // One pane as wide as strWidthText in the status line's font; it does not stretch.
    virtual bool CreateStatusLine(int nPaneId, std::string_view strWidthText) = 0;
    virtual void SetPaneText(int nPane, std::string_view strText) = 0;  // redrawn at once
    virtual std::string GetPaneText(int nPane) const = 0;  // empty without a status line
    // Said by a screen reader at once, wherever the keyboard is; nothing without one.
    virtual void Announce(std::string_view /*strText*/) {}
    virtual void SetTitle(std::string_view strTitle) = 0;

    // Marks and enable states of menu items, by command.
    virtual void CheckMenuItem(int nId, bool bCheck) = 0;
    // A radio mark on nChecked and none on the other items of its group.
    virtual void CheckMenuRadioItem(std::span<const int> group, int nChecked) = 0;
    virtual void EnableMenuItem(int nId, bool bEnable) = 0;

    // Brings the window, and a dialog it has open, to the front for a later start that handed
    // over to this one, with that start's activation token (may be empty); false while the
    // window is not shown.
    virtual bool BringForward(std::string_view strToken) = 0;
    // The frame takes the focus; it hands it on to the form.
    virtual void SetFocusToSelf() = 0;
    // Closes the main window, which ends the message loop.
    virtual void Close() = 0;
    // The Save As prompt; writes an empty document file when a name is given.
    virtual void SaveEmptyDocument() = 0;
};
