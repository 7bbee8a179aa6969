// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Starts a program as a new process with one argument; never through a shell.
class IProcessLauncher {
  public:
    virtual ~IProcessLauncher() = default;
    virtual bool StartProcess(std::string_view strProgram, std::string_view strArgument) = 0;
};
