// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CmdUI.h"

// Something a command is routed to after the view and the frame: the application, the
// document. Each answers from its own command map (platform/CommandMap.h).
class ICommandTarget {
  public:
    virtual ~ICommandTarget() = default;
    // False when this target does not answer the command.
    virtual bool OnCommand(int nId) = 0;
    // False when this target has no update rule for the item.
    virtual bool OnUpdateCommandUI(ICmdUI& /*cmdUI*/) { return false; }
};
