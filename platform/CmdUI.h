// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The update object handed to an update rule while a menu is about to open.
class ICmdUI {
  public:
    virtual ~ICmdUI() = default;
    virtual int GetId() const = 0;
    virtual void Enable(bool bEnable) = 0;
    virtual void SetCheck(bool bCheck) = 0;
};
