// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/ProcessLauncher.h"

// Starts a program detached, with an argument vector. A bare program name is looked for
// next to this program first (where the build puts the help viewer), then among the
// installed helpers (libexec/hexsmith, relative to this program, then at the configured
// prefix), then on PATH.
class CQtProcessLauncher final : public IProcessLauncher {
  public:
    bool StartProcess(std::string_view strProgram, std::string_view strArgument) override;

    // Tests point the launcher at a stand-in; empty restores the normal lookup.
    void SetProgramOverride(const QString& strPath) { m_strOverride = strPath; }
    static QString Locate(const QString& strProgram);

  private:
    QString m_strOverride;
};
