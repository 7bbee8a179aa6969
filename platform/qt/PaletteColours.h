// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

#include "platform/Types.h"

class QStyle;

// The program's own colours on the desktop's palette, measured against what the text stands
// on as it is painted. On a light palette a colour the form asks for is kept exactly while it
// stays legible there (3:1, WCAG's least for large text: the design's red reaches 3.6:1 on a
// light button); anywhere else, dark or mid-grey, it is lightened or darkened, keeping its
// hue, to the nearest colour that reaches 4.5:1 (WCAG's least for normal text).
class CPaletteColours {
  public:
    static constexpr double MIN_TEXT_CONTRAST = 4.5;
    static constexpr double MIN_KEPT_CONTRAST = 3.0;
    // WCAG's least for what tells a control's state: a marked field against the plain ones.
    static constexpr double MIN_MARK_CONTRAST = 3.0;

    // What a text stands on: the darkest and the lightest relative luminance of its pixels.
    struct SFace {
        double dDarkest = 0.0;
        double dLightest = 0.0;
    };

    // Follows the palette and the style the form paints with; the style's button face is
    // measured again only when one of them changed, and then the answer is true.
    bool Follow(const QPalette& palette, const QStyle& style);

    // The palettes of the form's controls for the colours the form asks of them: a push
    // button the style paints, a cell of the bit panel painted flat in its button colour, a
    // read-only display.
    QPalette ForButton(const SCtlColor& colour) const;
    QPalette ForCell(const SCtlColor& colour) const;
    QPalette ForDisplay(const SCtlColor& colour) const;

    // Dark when the palette's window is darker than its text.
    static bool IsDark(const QPalette& palette);
    // WCAG 2 relative luminance and contrast ratio, 1 to 21; against a face, the lowest.
    static double Luminance(const QColor& colour);
    static double ContrastRatio(const QColor& first, const QColor& second);
    static double ContrastRatio(const QColor& colour, const SFace& face);
    // The rule above, for a colour on a face.
    static QColor Readable(const QColor& wanted, const SFace& face, bool bLightPalette);
    // Text on a fill of the program's own (a marked field, a set bit): wanted when it reaches
    // MIN_TEXT_CONTRAST against the fill, else black or white, whichever reads better.
    static QColor TextOn(const QColor& wanted, const QColor& fill);
    // The background that marks one text field among the others, which sit on the window
    // colour: the palette's selection colour, lightened or darkened in its hue where it would
    // not stand out from the window at MIN_MARK_CONTRAST, and further where the selection's
    // text would not reach MIN_TEXT_CONTRAST on it while the mark can still stand out.
    static QColor MarkBackground(const QPalette& palette);
    // The face of a push button on this palette, found by painting one with the style.
    static SFace PaintedButtonFace(const QPalette& palette, const QStyle& style);
    static SFace FlatFace(const QColor& fill);

  private:
    QPalette m_palette;
    qint64 m_nPaletteKey = 0;
    const QStyle* m_pStyle = nullptr;
    SFace m_buttonFace;
};
