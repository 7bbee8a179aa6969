// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ProcessLauncher.h"

struct SProcessStart {
    std::string strProgram;
    std::string strArgument;
    bool operator==(const SProcessStart&) const = default;
};

// Records every start instead of starting anything.
class CHeadlessLauncher final : public IProcessLauncher {
  public:
    bool StartProcess(std::string_view strProgram, std::string_view strArgument) override;

    const std::vector<SProcessStart>& Starts() const { return m_starts; }
    void ClearStarts() { m_starts.clear(); }
    // While set, every start is recorded and reported as failed, as a missing program would be.
    void SetStartFails(bool bFails) { m_bStartFails = bFails; }

  private:
    std::vector<SProcessStart> m_starts;
    bool m_bStartFails = false;
};
