// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelKeys.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

void CPanelKeys::Add(int nId, EControlKind eKind, QWidget* pWidget, int nGroup,
                     const QPoint& ptDlu) {
    m_entries.push_back(SEntry{nId, eKind, pWidget, nGroup, ptDlu});
}

const CPanelKeys::SEntry* CPanelKeys::Target(int nGroup) const {
    // The last button of the group that had the keyboard, or its first usable one.
    int nFocusId = 0;
    for (const SStop& stop : m_stops) {
        if (stop.nGroup == nGroup) {
            nFocusId = stop.nFocusId;
        }
    }
    const SEntry* pFirst = nullptr;
    for (const SEntry& entry : m_entries) {
        if (entry.nGroup != nGroup || entry.eKind != EControlKind::PushButton ||
            !entry.pWidget->isEnabled()) {
            continue;
        }
        if (entry.nId == nFocusId) {
            return &entry;
        }
        if (pFirst == nullptr) {
            pFirst = &entry;
        }
    }
    return pFirst;
}

void CPanelKeys::UpdateStop() {
    // Each group's one Tab stop is the button itself, so the keyboard lands on it in one step:
    // a panel that took the focus and then passed it on would be the last thing a screen
    // reader heard, a nameless panel instead of the cell.
    const SEntry* pTarget = nullptr;
    int nTargetGroup = -1;
    for (const SEntry& entry : m_entries) {
        if (entry.eKind != EControlKind::PushButton) {
            continue;
        }
        if (entry.nGroup != nTargetGroup) {
            nTargetGroup = entry.nGroup;
            pTarget = Target(nTargetGroup);
        }
        const Qt::FocusPolicy ePolicy = &entry == pTarget ? Qt::TabFocus : Qt::NoFocus;
        if (entry.pWidget->focusPolicy() != ePolicy) {
            entry.pWidget->setFocusPolicy(ePolicy);
        }
    }
}

bool CPanelKeys::Filter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pPanel && pEvent->type() == QEvent::FocusIn) {
        // A focus given to the panel itself goes on to the cell that is its first Tab stop.
        if (const SEntry* pTarget =
                m_entries.empty() ? nullptr : Target(m_entries.front().nGroup)) {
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
        auto it = std::find_if(m_stops.begin(), m_stops.end(),
                               [pCell](const SStop& stop) { return stop.nGroup == pCell->nGroup; });
        if (it == m_stops.end()) {
            m_stops.push_back(SStop{pCell->nGroup, pCell->nId});
        } else {
            it->nFocusId = pCell->nId;
        }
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
            return Leave(*pCell, true);
        case Qt::Key_Backtab:
            return Leave(*pCell, false);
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

bool CPanelKeys::Leave(const SEntry& from, bool bForward) {
    // A group is one stop: Tab goes on past all its buttons, to the next group's stop or out
    // of the panel, Shift+Tab back before it.
    const auto inGroup = [this, &from](const QWidget* pWidget) {
        return std::any_of(m_entries.begin(), m_entries.end(), [&](const SEntry& entry) {
            return entry.pWidget == pWidget && entry.nGroup == from.nGroup;
        });
    };
    QWidget* pStart = from.pWidget;
    for (QWidget* pNext = bForward ? pStart->nextInFocusChain() : pStart->previousInFocusChain();
         pNext != nullptr && pNext != pStart;
         pNext = bForward ? pNext->nextInFocusChain() : pNext->previousInFocusChain()) {
        if (pNext == m_pPanel || inGroup(pNext) || !(pNext->focusPolicy() & Qt::TabFocus) ||
            !pNext->isEnabled() || !pNext->isVisibleTo(pStart->window())) {
            continue;
        }
        pNext->setFocus(bForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
