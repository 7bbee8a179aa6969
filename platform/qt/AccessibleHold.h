// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <map>

class QWidget;

// While a paste runs, the window's controls change with every slice, a hundred times a
// second. A screen reader told each change asks the program back about it, and those
// questions wait for the slices: it falls seconds behind, and the keys it passes on with it,
// Escape included. While a hold lasts, the changes of the window's own controls are kept
// back; when it ends, each control that changed is told once. Focus, new windows and boxes
// go through at once.
class CAccessibleHold {
  public:
    explicit CAccessibleHold(QWidget* pWindow);
    ~CAccessibleHold();

    CAccessibleHold(const CAccessibleHold&) = delete;
    CAccessibleHold& operator=(const CAccessibleHold&) = delete;

  private:
    struct SHeld {
        QPointer<QObject> pObject;  // null once it is gone
        bool bText = false;
        QString strTextBefore;  // the text the reader last heard
        bool bName = false;
        bool bDescription = false;
        bool bChecked = false;
    };
    static void Handle(QAccessibleEvent* pEvent);
    bool Hold(QAccessibleEvent& event);
    static void Forward(QAccessibleEvent* pEvent);

    QPointer<QWidget> m_pWindow;
    std::map<QObject*, SHeld> m_held;
    QAccessible::UpdateHandler m_pfnPrevious = nullptr;
};
