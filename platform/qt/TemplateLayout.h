// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <string_view>
#include <vector>

#include "res/Resources.h"

// Places the controls of a template in dialog units, mapped through the template font's
// metrics, and scales the whole layout (geometry and fonts) by one factor.
class CTemplateLayout {
  public:
    // With a container, the template font is set on it once and its controls inherit it, so
    // they share one font (and its glyph cache) instead of resolving a copy each; only the
    // controls with a face of their own get a font. Every child of the container then takes
    // the template font, so this is for containers that hold nothing but the template.
    CTemplateLayout(std::string_view strFace, int nPointSize, int cxDlu, int cyDlu,
                    QWidget* pContainer = nullptr);

    // rcDlu in dialog units; a control with its own face keeps it (scaled with the rest).
    void Add(QWidget* pWidget, const QRect& rcDlu);
    void SetOwnFont(QWidget* pWidget, std::string_view strFace, double dPointSize);

    // The template at scale 1, exactly and in whole pixels that hold every control.
    QSizeF NaturalSizeF() const;
    QSize NaturalSize() const;
    // Whole pixels that hold every control at that scale.
    QSize SizeAt(double dScale) const;
    QFont BaseFont() const { return m_fontBase; }
    double Scale() const { return m_dScale; }
    // Scale that fits the template into sz, keeping its proportions.
    double FitScale(const QSize& sz) const;
    // Moves every control; origin is where the template's (0,0) lands. A template placed at a
    // fraction of a pixel in a larger one gives that fraction as its phase, so that its edges
    // round as the larger one's do.
    void Apply(double dScale, const QPoint& ptOrigin, const QPointF& ptPhase = QPointF());
    QRect MapRect(const QRect& rcDlu, double dScale, const QPointF& ptPhase = QPointF()) const;

  private:
    struct SEntry {
        QPointer<QWidget> pWidget;
        QRect rcDlu;
        bool bOwnFont = false;
        QFont fontOwn;
    };
    QFont m_fontBase;
    QPointer<QWidget> m_pContainer;
    int m_nBaseX = 6;
    int m_nBaseY = 13;
    int m_cxDlu;
    int m_cyDlu;
    double m_dScale = 0.0;
    std::vector<SEntry> m_entries;
};
