// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelKeys.h"

#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>

void CPanelKeys::Add(int nId, EControlKind eKind, QWidget* pWidget, int nGroup,
                     const QPoint& ptDlu) {
    m_entries.push_back(SEntry{nId, eKind, pWidget, nGroup, ptDlu});
    UpdateStop();
}

const CPanelKeys::SEntry* CPanelKeys::Target() const {
    // The last cell that had the keyboard, or the first usable one.
    const SEntry* pFirst = nullptr;
    for (const SEntry& entry : m_entries) {
        if (entry.eKind != EControlKind::PushButton || !entry.pWidget->isEnabled()) {
            continue;
        }
        if (entry.nId == m_nFocusId) {
            return &entry;
        }
        if (pFirst == nullptr) {
            pFirst = &entry;
        }
    }
    return pFirst;
}

void CPanelKeys::UpdateStop() {
    // The panel's one Tab stop is the cell itself, so the keyboard lands on it in one step: a
    // panel that took the focus and then passed it on would be the last thing a screen reader
    // heard, a nameless panel instead of the cell.
    const SEntry* pTarget = Target();
    for (const SEntry& entry : m_entries) {
        const Qt::FocusPolicy ePolicy = &entry == pTarget ? Qt::TabFocus : Qt::NoFocus;
        if (entry.eKind == EControlKind::PushButton && entry.pWidget->focusPolicy() != ePolicy) {
            entry.pWidget->setFocusPolicy(ePolicy);
        }
    }
}

bool CPanelKeys::Filter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pPanel && pEvent->type() == QEvent::FocusIn) {
        // A focus given to the panel itself goes on to the cell that is its Tab stop.
        if (const SEntry* pTarget = Target()) {
            const auto* pFocus = static_cast<QFocusEvent*>(pEvent);
            pTarget->pWidget->setFocus(pFocus->reason());
        }
        return false;
    }
    if (pEvent->type() != QEvent::FocusIn && pEvent->type() != QEvent::KeyPress &&
        pEvent->type() != QEvent::EnabledChange) {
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
    }
    if (pEvent->type() != QEvent::KeyPress) {
        UpdateStop();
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
