// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class IFrameWindow;
class ICmdUI;

// What the frame window reports to the frame.
class IFrameSink {
  public:
    virtual ~IFrameSink() = default;

    virtual int OnCreate(IFrameWindow& window) = 0;  // -1: creation fails
    virtual void OnDestroyed() = 0;
    // A menu or accelerator command; false when nothing answers it.
    virtual bool OnCommand(int nId) = 0;
    // Update rule of one item before its menu opens; false when no rule exists.
    virtual bool OnUpdateCommandUI(ICmdUI& cmdUI) = 0;
    // A character that arrived at the frame window itself.
    virtual void OnChar(char16_t ch) = 0;
    // The help request (F1) while the frame or the form is active.
    virtual void OnHelpInfo() = 0;
};
