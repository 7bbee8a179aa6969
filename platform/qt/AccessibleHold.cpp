// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleHold.h"

#include <QWidget>

namespace {

// Keeps back accessibility events of one window's controls while a hold exists and sends a merged
// set when it ends. The constructor puts Handle in as Qt's update handler; Handle asks Hold about
// each event, and Forward passes on what Hold declines. Hold notes per object what changed, and
// the destructor turns those notes into events. Qt's handler is a plain function without context,
// so s_pHold leads it to the object.
CAccessibleHold* s_pHold = nullptr;  // one paste, so one hold, at a time

}  // namespace

// A hold made while another is active installs nothing and collects nothing; its destructor then
// leaves the handler alone.
CAccessibleHold::CAccessibleHold(QWidget* pWindow) : m_pWindow(pWindow) {
    if (s_pHold == nullptr) {
        s_pHold = this;
        m_pfnPrevious = QAccessible::installUpdateHandler(&CAccessibleHold::Handle);
    }
}

CAccessibleHold::~CAccessibleHold() {
    if (s_pHold != this) {
        return;
    }
    // Both resets come before the loop: with Handle still in place, the events sent below would be
    // held again instead of going out.
    QAccessible::installUpdateHandler(m_pfnPrevious);
    s_pHold = nullptr;
    for (const auto& entry : m_held) {
        const SHeld& held = entry.second;
        QObject* pObject = held.pObject.data();
        if (pObject == nullptr) {
            continue;
        }
        QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pObject);
        if (held.bText && pInterface != nullptr && pInterface->textInterface() != nullptr) {
            const QString strNow = pInterface->textInterface()->text(0, -1);
            // Text that ended where it began, such as "1" to "12" and back to "1", is not told.
            if (strNow != held.strTextBefore) {
                QAccessibleTextUpdateEvent event(pObject, 0, held.strTextBefore, strNow);
                QAccessible::updateAccessibility(&event);
            }
        }
        if (held.bName) {
            QAccessibleEvent event(pObject, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (held.bDescription) {
            QAccessibleEvent event(pObject, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (held.bChecked) {
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent event(pObject, checked);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void CAccessibleHold::Handle(QAccessibleEvent* pEvent) {
    if (s_pHold == nullptr || !s_pHold->Hold(*pEvent)) {
        Forward(pEvent);
    }
}

void CAccessibleHold::Forward(QAccessibleEvent* pEvent) {
    // Qt hands an event to one handler or to the platform: the platform gets it as if there
    // were no handler.
    const QAccessible::UpdateHandler pfnPrevious = s_pHold ? s_pHold->m_pfnPrevious : nullptr;
    if (pfnPrevious != nullptr) {
        pfnPrevious(pEvent);
        return;
    }
    // With Handle still installed, updateAccessibility would call it again without end.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(pEvent);
    QAccessible::installUpdateHandler(&CAccessibleHold::Handle);
}

// True means the event is swallowed. Dialogs are windows of their own, so window() differs and
// their events pass.
bool CAccessibleHold::Hold(QAccessibleEvent& event) {
    auto* pWidget = qobject_cast<QWidget*>(event.object());
    if (pWidget == nullptr || m_pWindow.isNull() || pWidget->window() != m_pWindow) {
        return false;
    }
    const QAccessible::Event eType = event.type();
    const bool bText = eType == QAccessible::TextUpdated || eType == QAccessible::TextInserted ||
                       eType == QAccessible::TextRemoved;
    if (!bText && eType != QAccessible::NameChanged && eType != QAccessible::DescriptionChanged &&
        eType != QAccessible::StateChanged && eType != QAccessible::ValueChanged) {
        return false;
    }
    if (eType == QAccessible::StateChanged) {
        // A cell's bit: any other change of state (the focus, enabled) is told at once.
        QAccessible::State checked;
        checked.checked = true;
        // The match is exact: checked changing together with another bit goes through at once.
        if (!(static_cast<QAccessibleStateChangeEvent&>(event).changedStates() == checked)) {
            return false;
        }
    }
    if (eType == QAccessible::ValueChanged) {
        return true;  // a display's value is its text, told with the text
    }
    SHeld& held = m_held[event.object()];
    held.pObject = event.object();
    // Only the first text event sets the old text. For "1" to "12" to "123" it stays "1", so the
    // end tells one change, "1" to "123".
    if (bText && !held.bText) {
        held.bText = true;
        if (eType == QAccessible::TextUpdated) {
            held.strTextBefore = static_cast<QAccessibleTextUpdateEvent&>(event).textRemoved();
        }
    }
    held.bName |= eType == QAccessible::NameChanged;
    held.bDescription |= eType == QAccessible::DescriptionChanged;
    held.bChecked |= eType == QAccessible::StateChanged;
    return true;
}
