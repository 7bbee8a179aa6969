// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CommandTarget.h"
#include "engine/Calculator.h"
#include "platform/CommandMap.h"
#include "platform/FrameSink.h"

class CHexsmithView;
class CSettingsStore;
class IFrameWindow;
class IPlatform;

// The main window: the form as its client, the menu bar, the one-pane status line, the View
// commands with their marks, help. View commands change only the calculator; the form shows
// them at its next paint.
class CMainFrame final : public IFrameSink {
  public:
    CMainFrame(CCalculator& calc, IPlatform& platform, CSettingsStore& settings);
    ~CMainFrame() override;

    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Creates the window (OnCreate runs inside); false when it could not be created.
    bool Create();
    // Where commands go that neither the view nor the frame answers, in order.
    void SetCommandRoute(std::vector<ICommandTarget*> targets) { m_route = std::move(targets); }
    // Null once the window is gone.
    IFrameWindow* GetWindow() const { return m_pWindow; }
    CHexsmithView* GetView() const { return m_pView.get(); }

    int OnCreate(IFrameWindow& window) override;
    void OnDestroyed() override;
    bool OnCommand(int nId) override;
    bool OnUpdateCommandUI(ICmdUI& cmdUI) override;
    void OnChar(char16_t ch) override;
    void OnHelpInfo() override;

  private:
    static std::span<const SCommandEntry<CMainFrame>> CommandMap();
    void OnViewBit7(std::uint64_t nArg);
    void OnViewSigned(std::uint64_t nArg);
    void OnViewRadix(std::uint64_t nRadix);
    void OnViewWidth(std::uint64_t nBits);
    void OnViewBitPanel(std::uint64_t nArg);
    void OnHelpContents(std::uint64_t nArg);
    void OnUpdateViewBit7(ICmdUI& cmdUI, std::uint64_t nArg);
    void OnUpdateViewSigned(ICmdUI& cmdUI, std::uint64_t nArg);
    void OnUpdateViewRadix(ICmdUI& cmdUI, std::uint64_t nRadix);
    void OnUpdateViewWidth(ICmdUI& cmdUI, std::uint64_t nBits);
    void OnUpdateViewBitPanel(ICmdUI& cmdUI, std::uint64_t nArg);

    void RunMemoryDialog();

    CCalculator& m_calc;
    IPlatform& m_platform;
    CSettingsStore& m_settings;
    IFrameWindow* m_pWindow = nullptr;
    std::unique_ptr<CHexsmithView> m_pView;
    std::array<std::string, 3> m_apszToolTips;
    std::vector<ICommandTarget*> m_route;
};
