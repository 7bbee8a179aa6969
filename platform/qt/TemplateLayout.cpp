// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "TemplateFonts.h"

namespace {

// Maps a template's dialog-unit rectangles to pixels and gives the registered widgets geometry and
// fonts at one common scale. The constructor measures the base font to size a dialog unit, Add and
// SetOwnFont fill the entry list, and Apply walks it. The stored scale starts at 0, meaning
// nothing is applied yet, so SetOwnFont sets a widget's font at once only after an Apply; it finds
// only widgets already added.
QFont ScaledFont(const QFont& font, double dScale) {
    QFont scaled = font;
    scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * dScale));
    return scaled;
}

int Round(double d) {
    return static_cast<int>(std::lround(d));
}

}  // namespace

CTemplateLayout::CTemplateLayout(std::string_view strFace, int nPointSize, int cxDlu, int cyDlu,
                                 QWidget* pContainer)
    : m_fontBase(CTemplateFonts::Resolve(strFace, nPointSize)),
      m_pContainer(pContainer),
      m_cxDlu(cxDlu),
      m_cyDlu(cyDlu) {
    // Dialog units come from the template font's average letter width and its height.
    const QFontMetrics fm(m_fontBase);
    const int nAdvance = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // 52 letters over 26 is twice the average width; adding 1 before halving rounds it: an advance
    // of 338 gives 13, then 7.
    m_nBaseX = std::max(1, (nAdvance / 26 + 1) / 2);
    m_nBaseY = std::max(1, fm.height());
}

void CTemplateLayout::Add(QWidget* pWidget, const QRect& rcDlu) {
    m_entries.push_back(SEntry{pWidget, rcDlu, false, QFont()});
}

void CTemplateLayout::SetOwnFont(QWidget* pWidget, std::string_view strFace, double dPointSize) {
    for (SEntry& entry : m_entries) {
        if (entry.pWidget == pWidget) {
            entry.bOwnFont = true;
            entry.fontOwn = CTemplateFonts::Resolve(strFace, dPointSize);
            if (m_dScale > 0.0) {
                pWidget->setFont(ScaledFont(entry.fontOwn, m_dScale));
            }
        }
    }
}

QSizeF CTemplateLayout::NaturalSizeF() const {
    // With a base of 6 by 13, 200 x 100 units give 300 x 162.5 pixels, which SizeAt(1.0) turns
    // into 300 x 163.
    return QSizeF(m_cxDlu * m_nBaseX / 4.0, m_cyDlu * m_nBaseY / 8.0);
}

QSize CTemplateLayout::NaturalSize() const {
    return SizeAt(1.0);
}

QSize CTemplateLayout::SizeAt(double dScale) const {
    // Rounded up: a size rounded down would cut the last column's edge off, and would give
    // back a slightly smaller scale than the one asked for.
    const QSizeF natural = NaturalSizeF() * dScale;
    // The small subtraction keeps floating-point noise just above a whole number from adding a
    // pixel.
    return QSize(static_cast<int>(std::ceil(natural.width() - 1e-6)),
                 static_cast<int>(std::ceil(natural.height() - 1e-6)));
}

double CTemplateLayout::FitScale(const QSize& sz) const {
    const QSizeF natural = NaturalSizeF();
    if (natural.isEmpty() || sz.isEmpty()) {
        return 1.0;
    }
    // The tighter axis wins: 300 x 162.5 into 600 x 260 gives min(2.0, 1.6) = 1.6.
    return std::min(static_cast<double>(sz.width()) / natural.width(),
                    static_cast<double>(sz.height()) / natural.height());
}

QRect CTemplateLayout::MapRect(const QRect& rcDlu, double dScale, const QPointF& ptPhase) const {
    const double dX = m_nBaseX / 4.0 * dScale;
    const double dY = m_nBaseY / 8.0 * dScale;
    // At 1.5 pixels per unit, x 1 and width 3 span 1.5 to 6, so pixels 2 to 6; a neighbour at x 4
    // starts at 6.
    const int nLeft = Round(ptPhase.x() + rcDlu.x() * dX);
    const int nTop = Round(ptPhase.y() + rcDlu.y() * dY);
    // Edges are rounded, not sizes, so neighbours that touch in the template still touch.
    const int nRight = Round(ptPhase.x() + (rcDlu.x() + rcDlu.width()) * dX);
    const int nBottom = Round(ptPhase.y() + (rcDlu.y() + rcDlu.height()) * dY);
    return QRect(nLeft, nTop, std::max(1, nRight - nLeft), std::max(1, nBottom - nTop));
}

void CTemplateLayout::Apply(double dScale, const QPoint& ptOrigin, const QPointF& ptPhase) {
    // Compared before m_dScale is overwritten; a mere move then leaves the fonts alone.
    const bool bFontsChange = std::abs(dScale - m_dScale) > 1e-6;
    m_dScale = dScale;
    if (bFontsChange && m_pContainer != nullptr) {
        m_pContainer->setFont(ScaledFont(m_fontBase, dScale));
    }
    for (SEntry& entry : m_entries) {
        // The QPointer goes null once its widget is destroyed; the entry stays in the list.
        if (entry.pWidget == nullptr) {
            continue;
        }
        if (bFontsChange && (entry.bOwnFont || m_pContainer == nullptr)) {
            entry.pWidget->setFont(ScaledFont(entry.bOwnFont ? entry.fontOwn : m_fontBase, dScale));
        }
        // The whole-pixel origin is added after rounding, so only the phase affects how edges
        // round.
        entry.pWidget->setGeometry(MapRect(entry.rcDlu, dScale, ptPhase).translated(ptOrigin));
    }
}
