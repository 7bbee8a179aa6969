// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <functional>

#include "res/Resources.h"

class QObject;
class QWidget;

// Builds the widget of a template control, for the form, the panel and the dialogs alike.
// What the widget reports goes to the window's handlers, by the control's id; a handler left
// empty is never called.
class CControlFactory {
  public:
    struct SHandlers {
        QObject* pContext = nullptr;  // the connections end with it
        std::function<void(int)> fnClicked;
        std::function<void(int)> fnEditFocus;
        std::function<void(int)> fnDropDown;
        std::function<void(int)> fnSelChange;
    };
    // bCells: push buttons are the bit panel's flat cells.
    static QWidget* Create(const SControlTemplate& ctl, QWidget* pParent, const SHandlers& handlers,
                           bool bCells);
    // Where the control goes, in dialog units: a drop-down list's template height is that of
    // its dropped list, the closed one is a line high.
    static QRect DluRect(const SControlTemplate& ctl);
};
