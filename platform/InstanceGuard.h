// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

class IFrameWindow;

// Lets only one instance of a program run per user, desktop session and display.
class IInstanceGuard {
  public:
    enum class EResult {
        First,       // no other instance: go on
        HandedOver,  // the running instance was brought to the front: end with -1
        Second,      // another instance runs but has no window yet: go on as a second one
    };
    virtual ~IInstanceGuard() = default;
    virtual EResult Claim(std::string_view strProgramName) = 0;
    // The window to bring to the front when a later start hands over.
    virtual void SetMainWindow(IFrameWindow* pWindow) = 0;
};
