// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <functional>

// A one-line read-only display that reports when it gets the focus.
class CDisplayLine final : public QLineEdit {
  public:
    CDisplayLine(QWidget* pParent, std::function<void()> fnFocusIn);

  protected:
    void focusInEvent(QFocusEvent* pEvent) override;

  private:
    std::function<void()> m_fnFocusIn;
};
