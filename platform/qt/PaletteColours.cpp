// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaletteColours.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Big enough for a style's frame and padding to leave a face inside.
constexpr QSize FACE_SAMPLE_SIZE(64, 32);
// Steps from the wanted colour to white or to black: fine enough that the colour found is
// hardly more than just enough.
constexpr int MIX_STEPS = 64;

// Measures how well two colours contrast and picks readable ones from that. Linear and Luminance
// turn a colour into its relative brightness, on which IsDark and ContrastRatio rest; Text and
// TextOn compare that ratio with MIN_TEXT_CONTRAST.
double Linear(double dChannel) {
    return dChannel <= 0.04045 ? dChannel / 12.92 : std::pow((dChannel + 0.055) / 1.055, 2.4);
}

QColor FromColorRef(COLORREF rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

void SetRole(QPalette& pal, QPalette::ColorRole role, const QColor& colour) {
    pal.setColor(QPalette::Active, role, colour);
    pal.setColor(QPalette::Inactive, role, colour);
}

QColor Mix(const QColor& colour, const QColor& towards, double dPart) {
    const auto mix = [dPart](int nFrom, int nTo) {
        return static_cast<int>(std::lround(nFrom + (nTo - nFrom) * dPart));
    };
    return QColor(mix(colour.red(), towards.red()), mix(colour.green(), towards.green()),
                  mix(colour.blue(), towards.blue()));
}

// The fewest steps towards the given end that reach the contrast, if any do.
std::optional<int> StepsTo(const QColor& wanted, const QColor& end,
                           const CPaletteColours::SFace& face, double dContrast) {
    for (int nStep = 1; nStep <= MIX_STEPS; ++nStep) {
        const QColor candidate = Mix(wanted, end, nStep / static_cast<double>(MIX_STEPS));
        if (CPaletteColours::ContrastRatio(candidate, face) >= dContrast) {
            return nStep;
        }
    }
    return std::nullopt;
}

// The colour nearest to the wanted one, lighter or darker in its hue, that reaches the
// contrast on the face.
QColor Towards(const QColor& wanted, const CPaletteColours::SFace& face, double dContrast) {
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const std::optional<int> lighter = StepsTo(wanted, white, face, dContrast);
    const std::optional<int> darker = StepsTo(wanted, black, face, dContrast);
    if (lighter && (!darker || *lighter < *darker)) {
        return Mix(wanted, white, *lighter / static_cast<double>(MIX_STEPS));
    }
    if (darker) {
        return Mix(wanted, black, *darker / static_cast<double>(MIX_STEPS));
    }
    // A face between the two that neither end reaches: the end that reads best.
    return CPaletteColours::ContrastRatio(white, face) >=
                   CPaletteColours::ContrastRatio(black, face)
               ? white
               : black;
}

}  // namespace

bool CPaletteColours::Follow(const QPalette& palette, const QStyle& style) {
    if (palette.cacheKey() == m_nPaletteKey && &style == m_pStyle) {
        return false;
    }
    m_palette = palette;
    m_nPaletteKey = palette.cacheKey();
    m_pStyle = &style;
    m_buttonFace = PaintedButtonFace(palette, style);
    return true;
}

QPalette CPaletteColours::ForButton(const SCtlColor& colour) const {
    QPalette pal = m_palette;
    SFace face = m_buttonFace;
    if (colour.bSetTextBkColor) {
        // The style paints its face from the fill, its own way; the text goes on that face.
        SetRole(pal, QPalette::Button,
                Readable(FromColorRef(colour.rgbTextBk), face, !IsDark(m_palette)));
        if (m_pStyle != nullptr) {
            face = PaintedButtonFace(pal, *m_pStyle);
        }
    }
    if (colour.bSetTextColor) {
        SetRole(pal, QPalette::ButtonText,
                Readable(FromColorRef(colour.rgbText), face, !IsDark(m_palette)));
    }
    return pal;
}

QPalette CPaletteColours::ForCell(const SCtlColor& colour) const {
    // A fill stands out from the cells without one as a text would from their face; the text
    // on it follows the fill.
    QPalette pal = m_palette;
    const SFace face = FlatFace(m_palette.color(QPalette::Active, QPalette::Button));
    QColor fill = m_palette.color(QPalette::Active, QPalette::Button);
    if (colour.bSetTextBkColor) {
        fill = Readable(FromColorRef(colour.rgbTextBk), face, !IsDark(m_palette));
        SetRole(pal, QPalette::Button, fill);
    }
    if (colour.bSetTextColor) {
        const QColor text = FromColorRef(colour.rgbText);
        SetRole(
            pal, QPalette::ButtonText,
            colour.bSetTextBkColor ? TextOn(text, fill) : Readable(text, face, !IsDark(m_palette)));
    }
    return pal;
}

QPalette CPaletteColours::ForDisplay(const SCtlColor& colour) const {
    // Read-only displays sit on the window colour. A background from the form marks one as
    // the chosen one, and the desktop shows what is chosen in its selection colours: those
    // stand in for the form's own colour.
    QPalette pal = m_palette;
    QColor background = m_palette.color(QPalette::Active, QPalette::Window);
    QColor text = m_palette.color(QPalette::Active, QPalette::WindowText);
    if (colour.bSetTextBkColor) {
        background = MarkBackground(m_palette);
        text = TextOn(m_palette.color(QPalette::Active, QPalette::HighlightedText), background);
    }
    SetRole(pal, QPalette::Base, background);
    if (colour.bSetTextColor) {
        text = Readable(FromColorRef(colour.rgbText), FlatFace(background), !IsDark(m_palette));
    }
    SetRole(pal, QPalette::Text, text);
    return pal;
}

bool CPaletteColours::IsDark(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Active, QPalette::Window)) <
           Luminance(palette.color(QPalette::Active, QPalette::WindowText));
}

double CPaletteColours::Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

double CPaletteColours::ContrastRatio(const QColor& first, const QColor& second) {
    const double dFirst = Luminance(first);
    const double dSecond = Luminance(second);
    // White on black gives 1.05 / 0.05 = 21; the order of the arguments does not matter.
    return (std::max(dFirst, dSecond) + 0.05) / (std::min(dFirst, dSecond) + 0.05);
}

double CPaletteColours::ContrastRatio(const QColor& colour, const SFace& face) {
    const double dColour = Luminance(colour);
    if (dColour >= face.dLightest) {
        return (dColour + 0.05) / (face.dLightest + 0.05);
    }
    if (dColour <= face.dDarkest) {
        return (face.dDarkest + 0.05) / (dColour + 0.05);
    }
    return 1.0;  // as light as part of the face
}

QColor CPaletteColours::Readable(const QColor& wanted, const SFace& face, bool bLightPalette) {
    if (ContrastRatio(wanted, face) >= (bLightPalette ? MIN_KEPT_CONTRAST : MIN_TEXT_CONTRAST)) {
        return wanted;
    }
    return Towards(wanted, face, MIN_TEXT_CONTRAST);
}

QColor CPaletteColours::TextOn(const QColor& wanted, const QColor& fill) {
    if (ContrastRatio(wanted, fill) >= MIN_TEXT_CONTRAST) {
        return wanted;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // One of the two reaches the minimum on any opaque fill: at the worst luminance, about 0.18,
    // both give about 4.58.
    return ContrastRatio(black, fill) >= ContrastRatio(white, fill) ? black : white;
}

QColor CPaletteColours::MarkBackground(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const SFace plain = FlatFace(palette.color(QPalette::Active, QPalette::Window));
    const QColor mark = ContrastRatio(highlight, plain) >= MIN_MARK_CONTRAST
                            ? highlight
                            : Towards(highlight, plain, MIN_MARK_CONTRAST);
    // A selection reads in its own text colour (Fusion's white is 3.7:1 on its blue): the mark
    // moves on, away from that text, as far as the text needs, if it stays apart from the window.
    const QColor text = palette.color(QPalette::Active, QPalette::HighlightedText);
    if (ContrastRatio(text, mark) >= MIN_TEXT_CONTRAST) {
        return mark;
    }
    const QColor end = Luminance(text) > Luminance(mark) ? QColor(Qt::black) : QColor(Qt::white);
    const std::optional<int> steps = StepsTo(mark, end, FlatFace(text), MIN_TEXT_CONTRAST);
    if (steps) {
        const QColor readable = Mix(mark, end, *steps / static_cast<double>(MIX_STEPS));
        if (ContrastRatio(readable, plain) >= MIN_MARK_CONTRAST) {
            return readable;
        }
    }
    return mark;
}

CPaletteColours::SFace CPaletteColours::PaintedButtonFace(const QPalette& palette,
                                                          const QStyle& style) {
    // Styles paint the face their own way (Fusion a gradient lighter than the button colour),
    // so it is read back from a button painted without a caption, where a caption line goes:
    // the middle two thirds of its height, clear of the frame and its inner shading.
    QStyleOptionButton option;
    option.palette = palette;
    option.rect = QRect(QPoint(0, 0), FACE_SAMPLE_SIZE);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised;
    const QRect rcContents = style.subElementRect(QStyle::SE_PushButtonContents, &option, nullptr)
                                 .intersected(option.rect);
    const int nInset = std::max(1, style.pixelMetric(QStyle::PM_ButtonMargin, &option) / 2);
    const QRect rcLine(rcContents.left() + nInset, rcContents.top() + rcContents.height() / 6,
                       rcContents.width() - 2 * nInset, rcContents.height() * 2 / 3);
    QImage image(FACE_SAMPLE_SIZE, QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Active, QPalette::Window));
    {
        QPainter painter(&image);
        style.drawControl(QStyle::CE_PushButtonBevel, &option, &painter, nullptr);
    }
    std::vector<QRgb> seen;
    SFace face{1.0, 0.0};
    for (int y = rcLine.top(); y <= rcLine.bottom(); ++y) {
        const auto* pLine = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = rcLine.left(); x <= rcLine.right(); ++x) {
            // A gradient has a few dozen colours, most in runs; each is weighed once.
            if ((x > rcLine.left() && pLine[x] == pLine[x - 1]) ||
                std::find(seen.begin(), seen.end(), pLine[x]) != seen.end()) {
                continue;
            }
            seen.push_back(pLine[x]);
            const double dLuminance = Luminance(QColor(pLine[x]));
            face.dDarkest = std::min(face.dDarkest, dLuminance);
            face.dLightest = std::max(face.dLightest, dLuminance);
        }
    }
    if (seen.empty()) {
        return FlatFace(palette.color(QPalette::Active, QPalette::Button));
    }
    return face;
}

CPaletteColours::SFace CPaletteColours::FlatFace(const QColor& fill) {
    const double dLuminance = Luminance(fill);
    return SFace{dLuminance, dLuminance};
}
