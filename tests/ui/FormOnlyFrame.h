// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "platform/FrameSink.h"
#include "platform/FrameWindow.h"
#include "res/Resources.h"
#include "ui/HexsmithView.h"

// The least of a main frame that the form needs: it builds the form, the menu bar and the
// status line, and routes commands and update rules to the form.
class CFormOnlyFrame final : public IFrameSink {
  public:
    explicit CFormOnlyFrame(CHexsmithView& view) : m_view(view) {}

    int OnCreate(IFrameWindow& window) override {
        if (!m_view.Create(window)) return -1;
        const std::array<std::string_view, 3> toolTips{LoadResString(IDS_VIEW_TOOLTIP),
                                                       LoadResString(IDS_EDIT_TOOLTIP),
                                                       LoadResString(IDS_TOOLS_TOOLTIP)};
        if (!window.CreateMenuBar(*FindMenu(IDR_MAINFRAME), toolTips)) return -1;
        window.CreateStatusLine(ID_INDICATOR_HINT, LoadResString(ID_INDICATOR_HINT));
        return 0;
    }
    void OnDestroyed() override {}
    bool OnCommand(int nId) override { return m_view.OnCommand(nId); }
    bool OnUpdateCommandUI(ICmdUI& cmdUI) override { return m_view.OnUpdateCommandUI(cmdUI); }
    void OnChar(char16_t) override {}
    void OnHelpInfo() override {}

  private:
    CHexsmithView& m_view;
};
