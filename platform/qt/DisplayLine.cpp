// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayLine.h"

#include <utility>

CDisplayLine::CDisplayLine(QWidget* pParent, std::function<void()> fnFocusIn)
    : QLineEdit(pParent), m_fnFocusIn(std::move(fnFocusIn)) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    // As the other displays: nothing to select, a click chooses the radix.
    setCursor(Qt::ArrowCursor);
}

void CDisplayLine::focusInEvent(QFocusEvent* pEvent) {
    QLineEdit::focusInEvent(pEvent);
    if (m_fnFocusIn) {
        m_fnFocusIn();
    }
}
