// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The desktop's style, unchanged in look, except for two costs of the start:
// - The toolbar extension icons are read only when first drawn. Every menu bar asks for one
//   when it is built and shows it only when its menus overflow; Qt reads it by file name,
//   which loads and probes every image-format plugin: about 3 ms of each start.
// - A button whose palette differs from its parent's only in the text colour draws its face
//   with the parent's palette. Styles cache a face per palette, and every coloured caption
//   has a palette of its own, so each button drew its face anew: 0.8 ms of the first paint.
class CQtStyle final : public QProxyStyle {
  public:
    // Puts it over the application's present style, once.
    static void Install();

    QIcon standardIcon(StandardPixmap eIcon, const QStyleOption* pOption = nullptr,
                       const QWidget* pWidget = nullptr) const override;
    void drawPrimitive(PrimitiveElement eElement, const QStyleOption* pOption, QPainter* pPainter,
                       const QWidget* pWidget = nullptr) const override;

  private:
    explicit CQtStyle(QStyle* pBase);
};
