// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A small push button drawn flat in its palette's button colour, so that a fill the form
// asks for shows as that colour whatever the style's gradients; disabled, it is an empty
// outline. It stays a push button to the keyboard and to a screen reader.
class CCellButton final : public QPushButton {
  public:
    CCellButton(const QString& strText, QWidget* pParent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
