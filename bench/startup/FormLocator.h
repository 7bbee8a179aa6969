// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "XSession.h"

// Finds where the calculator form lies in a screenshot of its window. The digit buttons are
// the only controls with pure blue captions; the centres of "0" and "F" pin down the mapping
// from the form's dialog units to window pixels, whatever font and scale the program chose.
class CFormLocator {
  public:
    static std::optional<CFormLocator> Locate(const SPixelImage& image);

    int X(double xDlu) const;
    int Y(double yDlu) const;
    // The window pixel at the centre of a control of the form, taken from its template.
    int CentreX(int nId) const;
    int CentreY(int nId) const;

  private:
    CFormLocator(double xOrigin, double yOrigin, double dScaleX, double dScaleY)
        : m_xOrigin(xOrigin), m_yOrigin(yOrigin), m_dScaleX(dScaleX), m_dScaleY(dScaleY) {}

    double m_xOrigin;
    double m_yOrigin;
    double m_dScaleX;
    double m_dScaleY;
};
