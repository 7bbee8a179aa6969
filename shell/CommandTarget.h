// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Something a command can be routed to after the view and the frame.
class ICommandTarget {
  public:
    virtual ~ICommandTarget() = default;
    // False when this target does not answer the command.
    virtual bool OnCommand(int nId) = 0;
};
