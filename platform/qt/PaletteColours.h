// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

// The program's own colours on the desktop's palette. On a light palette they are exactly
// the colours asked for; on a dark one they are lightened, keeping their hue, until text in
// them is readable against the background (WCAG's 4.5:1 for normal text).
class CPaletteColours {
  public:
    static constexpr double MIN_TEXT_CONTRAST = 4.5;

    // Dark when the palette's window is darker than its text.
    static bool IsDark(const QPalette& palette);
    // WCAG 2 contrast ratio, 1 to 21.
    static double ContrastRatio(const QColor& first, const QColor& second);
    // wanted itself on a light palette; on a dark one the lightest needed step towards white
    // that reaches MIN_TEXT_CONTRAST against the palette's background role.
    static QColor Text(const QColor& wanted, const QPalette& palette,
                       QPalette::ColorRole background = QPalette::Button);
    // Text on a fill of the program's own (a marked field, a set bit): wanted when it reaches
    // MIN_TEXT_CONTRAST against the fill, else black or white, whichever reads better.
    static QColor TextOn(const QColor& wanted, const QColor& fill);
    // The background that marks one text field among others: wanted on a light palette, the
    // palette's own text-field colour on a dark one.
    static QColor MarkBackground(const QColor& wanted, const QPalette& palette);
};
