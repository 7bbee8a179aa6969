// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtCmdUI.h"

#include <QAction>

// Passes a menu item's state on to its QAction.
void CQtCmdUI::Enable(bool bEnable) {
    m_action.setEnabled(bEnable);
}

void CQtCmdUI::SetCheck(bool bCheck) {
    // An action that is not checkable ignores setChecked, so this comes first.
    m_action.setCheckable(true);
    m_action.setChecked(bCheck);
}
