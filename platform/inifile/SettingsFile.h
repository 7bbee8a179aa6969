// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The settings file on disk. Nothing here waits without bound: a path that is not a regular
// file is never opened for reading nor replaced, and the lock is waited for a short while.
class CSettingsFile {
  public:
    enum class EState {
        Missing,  // nothing there yet (or no folder): the first run
        Read,
        Unusable,  // there, but not to be read or replaced: see strProblem
    };
    struct SContent {
        EState eState = EState::Missing;
        std::string strText;
        std::string strProblem;
    };

    // $XDG_CONFIG_HOME/company/application.conf; a relative XDG_CONFIG_HOME does not count
    // and ~/.config stands in for it.
    static std::string PathFor(std::string_view strCompany, std::string_view strApplication);

    static SContent Read(const std::string& strPath);

    // Reads the file again under its lock (file.lock, the QLockFile QSettings takes), lets
    // fnUpdate make the new text from it and puts that in place of the file in one step
    // through file.saving, so a failure leaves the old file as it was. A symbolic link stays
    // and its target is replaced; a file this user may not write (read-only, or another
    // user's) is left alone. Returns why it failed, or nothing.
    static std::string Replace(const std::string& strPath,
                               const std::function<std::string(const std::string&)>& fnUpdate);
};
