// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

class QPainter;

// A small push button drawn flat in its palette's button colour, so that a fill the form
// asks for shows as that colour whatever the style's gradients; disabled, it is an empty
// outline. To a screen reader it is a toggle, checked while its bit is set.
class CCellButton final : public QPushButton {
  public:
    CCellButton(const QString& strText, QWidget* pParent);

    // The face the form gives it, "1" for a set bit; the checked state follows.
    void SetFace(const QString& strFace);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The focus ring's two bands are each this fraction of the cell's smaller side, at least a
    // pixel.
    static constexpr int FOCUS_BAND_PER_SIZE = 12;

  protected:
    void paintEvent(QPaintEvent* pEvent) override;

  private:
    void PaintFocusRing(QPainter& painter) const;
};
