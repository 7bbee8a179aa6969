// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaletteColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures how well two colours contrast and picks readable ones from that. Linear and Luminance
// turn a colour into its relative brightness, on which IsDark and ContrastRatio rest; Text and
// TextOn compare that ratio with MIN_TEXT_CONTRAST.
double Linear(double dChannel) {
    return dChannel <= 0.04045 ? dChannel / 12.92 : std::pow((dChannel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

// A dPart of 0 keeps the colour and 1 gives white; a channel of 100 at 0.5 becomes 178.
QColor TowardsWhite(const QColor& colour, double dPart) {
    const auto mix = [dPart](int nChannel) {
        return static_cast<int>(std::lround(nChannel + (255 - nChannel) * dPart));
    };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

}  // namespace

bool CPaletteColours::IsDark(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Active, QPalette::Window)) <
           Luminance(palette.color(QPalette::Active, QPalette::WindowText));
}

double CPaletteColours::ContrastRatio(const QColor& first, const QColor& second) {
    const double dFirst = Luminance(first);
    const double dSecond = Luminance(second);
    // White on black gives 1.05 / 0.05 = 21; the order of the arguments does not matter.
    return (std::max(dFirst, dSecond) + 0.05) / (std::min(dFirst, dSecond) + 0.05);
}

QColor CPaletteColours::Text(const QColor& wanted, const QPalette& palette,
                             QPalette::ColorRole background) {
    if (!IsDark(palette)) {
        return wanted;
    }
    const QColor back = palette.color(QPalette::Active, background);
    constexpr int STEPS = 40;
    // Step 0 tries the wanted colour unchanged and the last step is 39/40, so white itself is left
    // for after the loop.
    for (int nStep = 0; nStep < STEPS; ++nStep) {
        const QColor candidate = TowardsWhite(wanted, nStep / static_cast<double>(STEPS));
        if (ContrastRatio(candidate, back) >= MIN_TEXT_CONTRAST) {
            return candidate;
        }
    }
    return QColor(Qt::white);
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

QColor CPaletteColours::MarkBackground(const QColor& wanted, const QPalette& palette) {
    return IsDark(palette) ? palette.color(QPalette::Active, QPalette::Base) : wanted;
}
