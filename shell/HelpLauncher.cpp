// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpLauncher.h"

#include "platform/Platform.h"
#include "platform/ProcessLauncher.h"
#include "res/Resources.h"

// Builds the viewer's one argument and starts the viewer with it; the anchor "about" gives
// "file:Hexsmith.htm#about", and the result of the start is dropped.
std::string HelpCommandLine(std::string_view strAnchor) {
    std::string strLine = "file:";
    strLine += HELP_FILE_NAME;
    strLine += '#';
    strLine += strAnchor;
    return strLine;
}

void StartHelp(IPlatform& platform, std::string_view strAnchor) {
    static_cast<void>(
        platform.Launcher().StartProcess(HELP_VIEWER_PROGRAM, HelpCommandLine(strAnchor)));
}
