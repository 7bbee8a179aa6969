// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <optional>

namespace {

// Stands for a standard icon of a style and asks the style for it on first use.
class CDeferredIconEngine final : public QIconEngine {
  public:
    // Only notes what to ask for; the style is first asked in Icon(), through which painting,
    // pixmaps and size queries all pass.
    CDeferredIconEngine(QStyle* pStyle, QStyle::StandardPixmap eIcon,
                        Qt::LayoutDirection eDirection)
        : m_pStyle(pStyle), m_eIcon(eIcon), m_eDirection(eDirection) {}

    void paint(QPainter* pPainter, const QRect& rc, QIcon::Mode eMode,
               QIcon::State eState) override {
        Icon().paint(pPainter, rc, Qt::AlignCenter, eMode, eState);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode eMode, QIcon::State eState) override {
        return Icon().pixmap(size, 1.0, eMode, eState);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode eMode, QIcon::State eState,
                         qreal dScale) override {
        // The size comes in device pixels, while QIcon takes a logical size and a ratio: 48 pixels
        // at scale 2 become a request for 24 at ratio 2.
        return Icon().pixmap(size / dScale, dScale, eMode, eState);
    }
    QSize actualSize(const QSize& size, QIcon::Mode eMode, QIcon::State eState) override {
        return Icon().actualSize(size, eMode, eState);
    }
    QList<QSize> availableSizes(QIcon::Mode eMode, QIcon::State eState) override {
        return Icon().availableSizes(eMode, eState);
    }
    // What the style gives is not null; saying so must not read it.
    bool isNull() override { return m_pStyle == nullptr; }
    QString key() const override { return QStringLiteral("hexsmith-deferred"); }
    // A copy made after the first use carries the loaded icon along; one made before it looks the
    // icon up for itself.
    QIconEngine* clone() const override { return new CDeferredIconEngine(*this); }

  private:
    const QIcon& Icon() {
        if (!m_icon) {
            QStyleOption option;
            // Built afresh with the saved direction, since the caller's option may be gone by the
            // time of the first draw.
            option.direction = m_eDirection;
            // With the style already destroyed an empty icon is stored. Either result is kept, so
            // the lookup happens once per engine.
            m_icon = m_pStyle != nullptr ? m_pStyle->standardIcon(m_eIcon, &option) : QIcon();
        }
        return *m_icon;
    }

    // An icon can outlive the style it came from; the QPointer turns null then instead of
    // dangling.
    QPointer<QStyle> m_pStyle;
    QStyle::StandardPixmap m_eIcon;
    Qt::LayoutDirection m_eDirection;
    std::optional<QIcon> m_icon;
};

// The palette a button's face can be drawn with: its parent's, when the two differ only in
// the caption's colour, which the face does not use.
const QPalette* SharedFacePalette(const QPalette& own, const QWidget* pButton) {
    const QWidget* pParent = pButton != nullptr ? pButton->parentWidget() : nullptr;
    if (pParent == nullptr) {
        return nullptr;
    }
    const QPalette& shared = pParent->palette();
    // Equal keys mean both already share the same palette data, so there is nothing to swap.
    if (own.cacheKey() == shared.cacheKey()) {
        return nullptr;
    }
    // Takes over the parent's caption colour in a copy, then compares the whole. A red caption
    // over an otherwise equal palette matches and yields the parent's; a different Button brush
    // still differs, and the result is null.
    QPalette face = own;
    for (const QPalette::ColorGroup eGroup :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        face.setBrush(eGroup, QPalette::ButtonText, shared.brush(eGroup, QPalette::ButtonText));
    }
    return face == shared ? &shared : nullptr;
}

}  // namespace

// QProxyStyle takes ownership of the base style.
CQtStyle::CQtStyle(QStyle* pBase) : QProxyStyle(pBase) {}

// Does nothing when this style is already in place, so a second platform object does not stack
// another proxy. If the factory cannot make the named style, the present one stays.
void CQtStyle::Install() {
    const QStyle* pPresent = QApplication::style();
    if (pPresent == nullptr || dynamic_cast<const CQtStyle*>(pPresent) != nullptr) {
        return;
    }
    // A style of the same name to stand over; the application lets go of the present one.
    if (QStyle* pBase = QStyleFactory::create(pPresent->name())) {
        QApplication::setStyle(new CQtStyle(pBase));
    }
}

QIcon CQtStyle::standardIcon(StandardPixmap eIcon, const QStyleOption* pOption,
                             const QWidget* pWidget) const {
    if (eIcon == SP_ToolBarHorizontalExtensionButton ||
        eIcon == SP_ToolBarVerticalExtensionButton) {
        // Settled now, from the option, else the widget, else the application, because neither
        // pointer is kept for the later lookup.
        const Qt::LayoutDirection eDirection = pOption != nullptr ? pOption->direction
                                               : pWidget != nullptr
                                                   ? pWidget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
        // The engine gets the base style, not this one: asking this one would return another
        // deferred icon, whose drawing would ask again without end.
        return QIcon(new CDeferredIconEngine(baseStyle(), eIcon, eDirection));
    }
    return QProxyStyle::standardIcon(eIcon, pOption, pWidget);
}

void CQtStyle::drawPrimitive(PrimitiveElement eElement, const QStyleOption* pOption,
                             QPainter* pPainter, const QWidget* pWidget) const {
    if (eElement == PE_PanelButtonCommand) {
        if (const auto* pButton = qstyleoption_cast<const QStyleOptionButton*>(pOption)) {
            if (const QPalette* pShared = SharedFacePalette(pButton->palette, pWidget)) {
                // The swap is made in a copy used for the face alone; the caller's option keeps
                // its own palette, and with it the caption's colour.
                QStyleOptionButton face(*pButton);
                face.palette = *pShared;
                QProxyStyle::drawPrimitive(eElement, &face, pPainter, pWidget);
                return;
            }
        }
    }
    QProxyStyle::drawPrimitive(eElement, pOption, pPainter, pWidget);
}
