// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/HexsmithApp.h"

// One run of the program on the headless window layer, with a calculator of its own, so no
// test touches theApp or theCalculator.
class ShellTest : public ::testing::Test {
  protected:
    static constexpr const char* PROGRAM = "hexsmith";

    // Runs the program; the driver plays the user while the window is up.
    int Run(std::function<void(CHeadlessPlatform&)> fnDriver = {},
            const std::vector<std::string>& args = {}) {
        m_platform.SetEventDriver(std::move(fnDriver));
        return m_app.Run(m_platform, args);
    }

    void Preset(const char* pszName, std::uint32_t nValue) {
        m_platform.MemoryStore().Preset(Key(pszName), nValue);
    }
    static SProfileKey Key(const char* pszName) { return {"Qorv", PROGRAM, "Hexsmith", pszName}; }
    // The bit panel's state, in a group of its own, read and written after the four settings.
    static SProfileKey PanelKey() { return {"Qorv", PROGRAM, "BitPanel", "Shown"}; }

    CHeadlessFrame& Frame() { return *m_platform.MainFrame(); }
    CHeadlessForm& Form() { return *m_platform.MainForm(); }
    const std::vector<SProcessStart>& Starts() { return m_platform.HeadlessLauncher().Starts(); }

    CHeadlessPlatform m_platform{PROGRAM};
    CCalculator m_calc;
    CHexsmithApp m_app{m_calc};
};
