// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <vector>

#include "res/Resources.h"

class QEvent;
class QObject;
class QWidget;

// The bit panel to the keyboard: a Tab stop for each group of buttons (the cells, the shifts by a
// count), the button last used or the first usable one; the arrow keys among the buttons of a
// group, Home and End to its first and last usable one, and Tab and Shift+Tab on to the next
// group or out of the panel.
class CPanelKeys {
  public:
    explicit CPanelKeys(QWidget* pPanel) : m_pPanel(pPanel) {}

    // A control of the panel, in template order; nGroup as the template's groups count.
    // UpdateStop once they are all added sets the groups' Tab stops.
    void Add(int nId, EControlKind eKind, QWidget* pWidget, int nGroup, const QPoint& ptDlu);
    void UpdateStop();
    // For the events of the panel and its controls; true when it used the event.
    bool Filter(QObject* pWatched, QEvent* pEvent);

  private:
    struct SEntry {
        int nId;
        EControlKind eKind;
        QWidget* pWidget;
        int nGroup;
        QPoint ptDlu;
    };
    const SEntry* Target(int nGroup) const;
    bool MoveInGroup(const SEntry& from, int nKey);
    void MoveToEnd(const SEntry& from, bool bLast);
    bool Leave(const SEntry& from, bool bForward);

    QWidget* m_pPanel;
    std::vector<SEntry> m_entries;
    struct SStop {
        int nGroup;
        int nFocusId;  // the button the group's Tab stop leads to
    };
    std::vector<SStop> m_stops;
};
