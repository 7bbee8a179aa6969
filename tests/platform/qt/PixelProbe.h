// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

// Colours as they reach the screen: what a widget paints, read back from its pixels, and the
// desktop palettes it is measured on.
namespace pixel {

// WCAG 2's relative luminance and contrast ratio, written out here so the measurement does
// not lean on the code it measures.
inline double Luminance(const QColor& colour) {
    const auto channel = [](double dValue) {
        return dValue <= 0.04045 ? dValue / 12.92 : std::pow((dValue + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

inline double Contrast(const QColor& first, const QColor& second) {
    const double dFirst = Luminance(first);
    const double dSecond = Luminance(second);
    return (std::max(dFirst, dSecond) + 0.05) / (std::min(dFirst, dSecond) + 0.05);
}

// Whether a colour is another one lightened towards white or darkened towards black, both of
// which keep its hue: a grey stays grey, a colour keeps its hue to within the degree or two
// that whole-number channels round it by.
inline bool SameHue(const QColor& got, const QColor& from) {
    const auto grey = [](const QColor& colour) {
        return colour.red() == colour.green() && colour.green() == colour.blue();
    };
    if (grey(from) || grey(got)) {
        return grey(from) && grey(got);
    }
    const int nApart = std::abs(got.hsvHue() - from.hsvHue());
    return std::min(nApart, 360 - nApart) <= 3;
}

inline QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour most of a widget's pixels have: the face of a flat cell.
inline QColor MostCommon(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const auto it =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return it == counts.end() ? QColor() : QColor(it->first);
}

// A button's caption as painted: its colour is the glyph pixel farthest from the face behind
// it (an edge pixel blends the two, so it lies between them), and its contrast is the lowest
// against any face pixel behind the glyphs. The face is the same button painted once more
// without its caption.
struct SCaption {
    QColor colour;
    double dContrast = 0.0;
};

inline SCaption MeasureCaption(QPushButton& button) {
    const QImage with = Grab(button);
    const QString strText = button.text();
    button.setText(QString());
    const QImage without = Grab(button);
    button.setText(strText);
    SCaption caption;
    double dBest = 0.0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) {
                continue;
            }
            const QColor glyph(with.pixel(x, y));
            const QColor face(without.pixel(x, y));
            const double dHere = std::hypot(glyph.red() - face.red(), glyph.green() - face.green(),
                                            glyph.blue() - face.blue());
            if (dHere > dBest) {
                dBest = dHere;
                caption.colour = glyph;
            }
        }
    }
    if (!caption.colour.isValid()) {
        return caption;
    }
    caption.dContrast = 21.0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                caption.dContrast = std::min(caption.dContrast,
                                             Contrast(caption.colour, QColor(without.pixel(x, y))));
            }
        }
    }
    return caption;
}

// A display's text as painted, inside its frame: it stands on the colour most of those pixels
// have, and its colour is the pixel farthest from that background (edge pixels blend the two).
struct SPaintedText {
    QColor background;
    QColor text;
    double dContrast = 0.0;
};

inline SPaintedText MeasureText(QWidget& widget) {
    const auto* pFrame = qobject_cast<const QFrame*>(&widget);
    const QImage image = Grab(widget).copy(pFrame ? pFrame->contentsRect() : widget.rect());
    SPaintedText painted;
    painted.background = MostCommon(image);
    double dBest = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor here(image.pixel(x, y));
            const double dHere = std::abs(Luminance(here) - Luminance(painted.background));
            if (dHere > dBest) {
                dBest = dHere;
                painted.text = here;
            }
        }
    }
    if (painted.text.isValid()) {
        painted.dContrast = Contrast(painted.text, painted.background);
    }
    return painted;
}

// A colour scheme as qt6ct writes one: the palette's roles in QPalette's order, as #aarrggbb.
struct SScheme {
    const char* pszName;
    const char* pszActive;
    const char* pszDisabled;
};

inline QPalette PaletteOf(const SScheme& scheme) {
    QPalette palette;
    const auto fill = [&palette](QPalette::ColorGroup eGroup, const char* pszColours) {
        const QStringList colours = QString::fromLatin1(pszColours).split(QLatin1Char(','));
        for (int nRole = 0; nRole < colours.size() && nRole < QPalette::NColorRoles; ++nRole) {
            palette.setColor(eGroup, static_cast<QPalette::ColorRole>(nRole),
                             QColor::fromString(colours[nRole].trimmed()));
        }
    };
    fill(QPalette::Active, scheme.pszActive);
    fill(QPalette::Inactive, scheme.pszActive);
    fill(QPalette::Disabled, scheme.pszDisabled);
    return palette;
}

// Two of the schemes qt6ct ships: a dark one, and a mid-grey one whose window text is black.
inline constexpr SScheme DARKER{
    "darker",
    "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
    "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, "
    "#ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff"};
inline constexpr SScheme DUSK{
    "dusk",
    "#ff000000, #ff7f7f7f, #ffffffff, #ffcbc7c4, #ff7f7f7f, #ffb8b5b2, #ff000000, #ffffffff, "
    "#ff000000, #ff7f7f7f, #ff7f7f7f, #ff707070, #ff308cc6, #ffffffff, #ff0000ff, #ffff00ff, "
    "#ff7f7f7f, #ff000000, #ff7f7f7f, #ff000000, #80000000",
    "#ffbebebe, #ff7f7f7f, #ffffffff, #ffcbc7c4, #ff7f7f7f, #ffb8b5b2, #ffbebebe, #ffffffff, "
    "#ffbebebe, #ff7f7f7f, #ff7f7f7f, #ffb1aeab, #ff7f7f7f, #ffffffff, #ff0000ff, #ffff00ff, "
    "#ff7f7f7f, #ff000000, #ff7f7f7f, #ff000000, #80000000"};

// The desktop palettes the colours are checked on: the style's own light one and the two above.
// nullopt stands for the light one, which is whatever the application starts with.
struct SDesktop {
    const char* pszName;
    std::optional<SScheme> scheme;
};
inline constexpr std::array<SDesktop, 3> DESKTOPS{{
    {"light", std::nullopt},
    {"dark (qt6ct darker)", DARKER},
    {"mid-grey (qt6ct dusk)", DUSK},
}};

// A data row per desktop, its index in the column nDesktop.
inline void AddDesktopRows() {
    QTest::addColumn<int>("nDesktop");
    for (std::size_t n = 0; n < DESKTOPS.size(); ++n) {
        QTest::newRow(DESKTOPS[n].pszName) << static_cast<int>(n);
    }
}

}  // namespace pixel
