// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/InstanceGuard.h"

// Answers every claim with a result the test sets (First unless told otherwise).
class CHeadlessInstanceGuard final : public IInstanceGuard {
  public:
    EResult Claim(std::string_view strProgramName) override;
    void SetMainWindow(IFrameWindow* pWindow) override { m_pMainWindow = pWindow; }

    void SetResult(EResult eResult) { m_eResult = eResult; }
    const std::vector<std::string>& Claims() const { return m_claims; }
    IFrameWindow* MainWindow() const { return m_pMainWindow; }

  private:
    EResult m_eResult = EResult::First;
    std::vector<std::string> m_claims;
    IFrameWindow* m_pMainWindow = nullptr;
};
