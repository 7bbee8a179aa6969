// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

class QWidget;

// The program's only kind of message: modal, error icon, one OK button.
class CErrorBox {
  public:
    static void Show(QWidget* pOwner, std::string_view strText, std::string_view strCaption);
};
