// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

class IPlatform;

// The help viewer of this platform; it takes the help file and anchor as its one argument.
inline constexpr std::string_view HELP_VIEWER_PROGRAM = "hexsmith-help";

inline constexpr std::string_view HELP_ANCHOR_CONTENTS = "Main_Contents";
inline constexpr std::string_view HELP_ANCHOR_MEMORY = "tools_memory";
inline constexpr std::string_view HELP_ANCHOR_ABOUT = "about";
inline constexpr std::string_view HELP_ANCHOR_FLOAT = "float";

// "file:Hexsmith.htm#" + anchor.
std::string HelpCommandLine(std::string_view strAnchor);
// Starts a new viewer every time; a viewer that cannot start is not reported.
void StartHelp(IPlatform& platform, std::string_view strAnchor);
