// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelKeys.h"

#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>

void CPanelKeys::Add(int nId, EControlKind eKind, QWidget* pWidget, int nGroup,
                     const QPoint& ptDlu) {
    m_entries.push_back(SEntry{nId, eKind, pWidget, nGroup, ptDlu});
}

bool CPanelKeys::Filter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pPanel && pEvent->type() == QEvent::FocusIn) {
        // The panel's Tab stop hands the keyboard to its last cell, or its first usable one.
        const SEntry* pTarget = nullptr;
        for (const SEntry& entry : m_entries) {
            if (entry.nId == m_nFocusId && entry.pWidget->isEnabled()) {
                pTarget = &entry;
                break;
            }
        }
        if (pTarget == nullptr) {
            for (const SEntry& entry : m_entries) {
                if (entry.eKind == EControlKind::PushButton && entry.pWidget->isEnabled()) {
                    pTarget = &entry;
                    break;
                }
            }
        }
        if (pTarget != nullptr) {
            const auto* pFocus = static_cast<QFocusEvent*>(pEvent);
            pTarget->pWidget->setFocus(pFocus->reason());
        }
        return false;
    }
    if (pEvent->type() != QEvent::FocusIn && pEvent->type() != QEvent::KeyPress) {
        return false;
    }
    const SEntry* pCell = nullptr;
    for (const SEntry& entry : m_entries) {
        if (entry.pWidget == pWatched) {
            pCell = &entry;
            break;
        }
    }
    if (pCell == nullptr) {
        return false;
    }
    if (pEvent->type() == QEvent::FocusIn) {
        m_nFocusId = pCell->nId;
        return false;
    }
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    switch (pKey->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            MoveInGroup(*pCell, pKey->key());
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            MoveToEnd(*pCell, pKey->key() == Qt::Key_End);
            return true;
        case Qt::Key_Tab:
            return Leave(true);
        case Qt::Key_Backtab:
            return Leave(false);
        default:
            return false;
    }
}

bool CPanelKeys::MoveInGroup(const SEntry& from, int nKey) {
    // Left and Right go by template order, Up and Down to the nearest control straight
    // above or below; disabled controls are passed over.
    const SEntry* pBest = nullptr;
    const bool bVertical = nKey == Qt::Key_Up || nKey == Qt::Key_Down;
    const bool bBack = nKey == Qt::Key_Left || nKey == Qt::Key_Up;
    const auto nFrom = static_cast<std::size_t>(&from - m_entries.data());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const SEntry& entry = m_entries[i];
        if (i == nFrom || entry.nGroup != from.nGroup || entry.eKind != from.eKind ||
            !entry.pWidget->isEnabled()) {
            continue;
        }
        if (bVertical) {
            const int dy = entry.ptDlu.y() - from.ptDlu.y();
            if (entry.ptDlu.x() != from.ptDlu.x() || dy == 0 || (dy < 0) != bBack) {
                continue;
            }
            if (pBest == nullptr || std::abs(dy) < std::abs(pBest->ptDlu.y() - from.ptDlu.y())) {
                pBest = &entry;
            }
        } else if (bBack ? i < nFrom : i > nFrom) {
            // The nearest in order: the last one before, or the first one after.
            if (bBack || pBest == nullptr) {
                pBest = &entry;
            }
        }
    }
    if (pBest == nullptr) {
        return false;
    }
    pBest->pWidget->setFocus(Qt::OtherFocusReason);
    return true;
}

void CPanelKeys::MoveToEnd(const SEntry& from, bool bLast) {
    // The first or the last usable control of the group, in template order.
    const SEntry* pTarget = nullptr;
    for (const SEntry& entry : m_entries) {
        if (entry.nGroup == from.nGroup && entry.eKind == from.eKind &&
            entry.pWidget->isEnabled() && (bLast || pTarget == nullptr)) {
            pTarget = &entry;
        }
    }
    if (pTarget != nullptr) {
        pTarget->pWidget->setFocus(Qt::OtherFocusReason);
    }
}

bool CPanelKeys::Leave(bool bForward) {
    // The panel is one stop: Tab goes on past all its cells, Shift+Tab back before it.
    QWidget* pStart = m_pPanel;
    for (QWidget* pNext = bForward ? pStart->nextInFocusChain() : pStart->previousInFocusChain();
         pNext != nullptr && pNext != pStart;
         pNext = bForward ? pNext->nextInFocusChain() : pNext->previousInFocusChain()) {
        if (m_pPanel->isAncestorOf(pNext) || !(pNext->focusPolicy() & Qt::TabFocus) ||
            !pNext->isEnabled() || !pNext->isVisibleTo(pStart->window())) {
            continue;
        }
        pNext->setFocus(bForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
