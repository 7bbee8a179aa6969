// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

// Sizes and paints the button itself, while QPushButton goes on handling clicks, keys and focus.
// The size hints ask for little more than one digit and let a layout shrink it to a single pixel.
// Painting goes from back to front with palette colours, and only the focus mark is left to the
// style.
CCellButton::CCellButton(const QString& strText, QWidget* pParent) : QPushButton(strText, pParent) {
    setFlat(true);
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
    // With a one-pixel pen drawRect reaches one pixel beyond the given width and height, so the
    // right and bottom edges would be cut off without this.
    const QRect rcFrame = rect().adjusted(0, 0, -1, -1);
    if (!isEnabled()) {
        painter.setPen(pal.color(QPalette::Disabled, QPalette::Mid));
        painter.drawRect(rcFrame);
        return;
    }
    painter.fillRect(rect(), isDown() ? pal.color(QPalette::Mid) : pal.color(QPalette::Button));
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawRect(rcFrame);
    painter.setPen(pal.color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        option.backgroundColor = pal.color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
