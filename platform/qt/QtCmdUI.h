// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CmdUI.h"

class QAction;

// The update object for one menu item while its menu is about to open.
class CQtCmdUI final : public ICmdUI {
  public:
    CQtCmdUI(QAction& action, int nId) : m_action(action), m_nId(nId) {}

    int GetId() const override { return m_nId; }
    void Enable(bool bEnable) override;
    void SetCheck(bool bCheck) override;

  private:
    QAction& m_action;
    int m_nId;
};
