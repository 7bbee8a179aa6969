// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The desktop's style, unchanged in look, except that the toolbar extension icons are read
// only when first drawn. Every menu bar asks for one when it is built and shows it only when
// its menus overflow; Qt reads it by file name, which loads and probes every image-format
// plugin: about 3 ms of each start.
class CQtStyle final : public QProxyStyle {
  public:
    // Puts it over the application's present style, once.
    static void Install();

    QIcon standardIcon(StandardPixmap eIcon, const QStyleOption* pOption = nullptr,
                       const QWidget* pWidget = nullptr) const override;

  private:
    explicit CQtStyle(QStyle* pBase);
};
