// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellButton.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "PaletteColours.h"

CCellButton::CCellButton(const QString& strText, QWidget* pParent) : QPushButton(strText, pParent) {
    setFlat(true);
    setCheckable(true);
}

void CCellButton::SetFace(const QString& strFace) {
    setText(strFace);
    // A click has toggled it already, and the refresh that follows finds it so.
    const bool bSet = strFace == QStringLiteral("1");
    if (isChecked() != bSet) {
        setChecked(bSet);
    }
}

QSize CCellButton::sizeHint() const {
    // The template places it; the style's padding for a text button does not apply.
    return fontMetrics().size(Qt::TextSingleLine, QStringLiteral("0")) + QSize(4, 2);
}

QSize CCellButton::minimumSizeHint() const {
    return QSize(1, 1);
}

void CCellButton::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect rcFrame = rect().adjusted(0, 0, -1, -1);
    if (!isEnabled()) {
        painter.setPen(pal.color(QPalette::Disabled, QPalette::Mid));
        painter.drawRect(rcFrame);
        return;
    }
    painter.fillRect(rect(), isDown() ? pal.color(QPalette::Mid) : pal.color(QPalette::Button));
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawRect(rcFrame);
    if (hasFocus()) {
        PaintFocusRing(painter);
    }
    const QColor caption = pal.color(QPalette::ButtonText);
    for (const QRect& rcBar : {TopBar(), BottomBar()}) {
        if (!rcBar.isEmpty()) {
            painter.fillRect(rcBar, caption);
        }
    }
    // Over the ring: a digit as tall as the cell stays whole.
    painter.setPen(pal.color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void CCellButton::PaintFocusRing(QPainter& painter) const {
    // Two bands inside the frame, one black and one white: whatever the fill of this cell or
    // of its neighbours, one of the two stands out from it at 4.5:1 or more (the two are 21:1
    // apart). The outer one is the one the cell's face sets off better.
    const QColor face = palette().color(QPalette::Button);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const bool bBlackOutside =
        CPaletteColours::ContrastRatio(black, face) >= CPaletteColours::ContrastRatio(white, face);
    const int nBand = FocusBand();
    const auto band = [&painter, nBand](const QRect& rc, const QColor& colour) {
        QPainterPath path;
        path.addRect(rc);
        path.addRect(rc.adjusted(nBand, nBand, -nBand, -nBand));
        painter.fillPath(path, colour);
    };
    const QRect rcOuter = rect().adjusted(1, 1, -1, -1);
    band(rcOuter, bBlackOutside ? black : white);
    band(rcOuter.adjusted(nBand, nBand, -nBand, -nBand), bBlackOutside ? white : black);
}

int CCellButton::FocusBand() const {
    return std::max(1, std::min(width(), height()) / FOCUS_BAND_PER_SIZE);
}

int CCellButton::BarThickness() const {
    return std::max(1, height() / 12);
}

int CCellButton::BarInset() const {
    // Along the frame, clear of the digit; inside the focus ring when it is shown, so that a
    // focused cell still shows its field.
    return hasFocus() ? 1 + 2 * FocusBand() : 1;
}

void CCellButton::SetMark(EControlMark eMark) {
    if (m_eMark != eMark) {
        m_eMark = eMark;
        update();
    }
}

QRect CCellButton::TopBar() const {
    if (m_eMark != EControlMark::Sign) {
        return QRect();
    }
    const int nInset = BarInset();
    return QRect(nInset, nInset, width() - 2 * nInset, BarThickness());
}

QRect CCellButton::BottomBar() const {
    if (m_eMark != EControlMark::Sign && m_eMark != EControlMark::Exponent) {
        return QRect();
    }
    const int nInset = BarInset();
    const int nThick = BarThickness();
    return QRect(nInset, height() - nInset - nThick, width() - 2 * nInset, nThick);
}
