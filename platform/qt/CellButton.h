// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include "platform/Types.h"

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

    // A mark beside the digit: which field of a floating-point number the bit belongs to.
    // Bars in the digit's own colour, so they stand out from the face as the digit does:
    // above and below for the sign, below for the exponent, none for the fraction.
    void SetMark(EControlMark eMark);
    EControlMark Mark() const { return m_eMark; }
    // The bars' places inside the cell's rectangle, for the painting and for tests; empty
    // where the mark has none.
    QRect TopBar() const;
    QRect BottomBar() const;

    // The focus ring's two bands are each this fraction of the cell's smaller side, at least a
    // pixel.
    static constexpr int FOCUS_BAND_PER_SIZE = 12;

  protected:
    void paintEvent(QPaintEvent* pEvent) override;

  private:
    void PaintFocusRing(QPainter& painter) const;
    int FocusBand() const;
    int BarThickness() const;
    int BarInset() const;

    EControlMark m_eMark = EControlMark::None;
};
