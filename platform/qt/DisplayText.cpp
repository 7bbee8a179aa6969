// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <utility>

namespace {

// Room between the frame and the text, as in a text field.
constexpr qreal TEXT_MARGIN = 1.0;

// Screen readers read a display like any read-only text field: its label as its name, its
// whole text through the text interface.
class CDisplayTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // The role is that of a text field; state() takes the editing back by reporting the display
    // read-only and not editable.
    explicit CDisplayTextAccessible(CDisplayText* pDisplay)
        : QAccessibleWidget(pDisplay, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType eType) override {
        if (eType == QAccessible::TextInterface) {
            // The cast picks the text interface's own base subobject. A plain this, turned into
            // void*, would point at the QAccessibleWidget part and be misread by the caller.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(eType);
    }

    QString text(QAccessible::Text eText) const override {
        if (eText == QAccessible::Value) {
            return Display().Text();
        }
        return QAccessibleWidget::text(eText);
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.readOnly = true;
        st.multiLine = Display().Text().contains(u'\n');
        st.editable = false;
        return st;
    }

    // QAccessibleTextInterface: a text without caret, and the selection Copy makes.
    void selection(int nIndex, int* pnStart, int* pnEnd) const override {
        *pnStart = *pnEnd = 0;
        // Both offsets are already 0, so an index other than 0 or an empty selection still gives
        // the caller defined values.
        if (nIndex == 0 && Display().SelectionEnd() > Display().SelectionStart()) {
            *pnStart = Display().SelectionStart();
            *pnEnd = Display().SelectionEnd();
        }
    }
    int selectionCount() const override {
        return Display().SelectionEnd() > Display().SelectionStart() ? 1 : 0;
    }
    void addSelection(int /*nStart*/, int /*nEnd*/) override {}
    void removeSelection(int /*nIndex*/) override {}
    void setSelection(int /*nIndex*/, int /*nStart*/, int /*nEnd*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*nPosition*/) override {}
    QString text(int nStart, int nEnd) const override {
        const QString& strText = Display().Text();
        nStart = std::clamp(nStart, 0, static_cast<int>(strText.size()));
        // A negative end means the end of the text. The start is clamped first because it is the
        // lower bound for the end. For "abc", (1, -1) gives "bc" and (5, 9) becomes (3, 3), an
        // empty string.
        nEnd = nEnd < 0 ? static_cast<int>(strText.size())
                        : std::clamp(nEnd, nStart, static_cast<int>(strText.size()));
        return strText.mid(nStart, nEnd - nStart);
    }
    int characterCount() const override { return static_cast<int>(Display().Text().size()); }
    // Painting keeps no layout, so there are no places of single characters to report: each gets
    // the whole display's rectangle, and no point maps to an offset.
    QRect characterRect(int /*nOffset*/) const override { return rect(); }
    int offsetAtPoint(const QPoint& /*pt*/) const override { return -1; }
    void scrollToSubstring(int /*nStart*/, int /*nEnd*/) override {}
    // The whole text is one run without attributes; the run reaches at least to the offset asked
    // for.
    QString attributes(int nOffset, int* pnStart, int* pnEnd) const override {
        *pnStart = 0;
        *pnEnd = std::max(nOffset, characterCount());
        return QString();
    }

  private:
    // The static_cast holds because the constructor accepts nothing but a CDisplayText.
    const CDisplayText& Display() const { return *static_cast<const CDisplayText*>(widget()); }
};

QAccessibleInterface* DisplayTextAccessible(const QString& /*strClass*/, QObject* pObject) {
    // CDisplayText declares no Q_OBJECT, so neither its class name nor qobject_cast tells it from
    // a QFrame; dynamic_cast does. For other objects the null result lets Qt go on to its other
    // factories.
    auto* pDisplay = dynamic_cast<CDisplayText*>(pObject);
    return pDisplay ? new CDisplayTextAccessible(pDisplay) : nullptr;
}

}  // namespace

CDisplayText::CDisplayText(QWidget* pParent, Qt::Alignment alignment,
                           std::function<void()> fnFocusIn)
    : QFrame(pParent), m_alignment(alignment), m_fnFocusIn(std::move(fnFocusIn)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Nothing can be selected in a display: a click chooses its radix.
    setCursor(Qt::ArrowCursor);
    // The initialiser of a function's static runs once, so the first display installs the factory
    // for the whole process and later ones add no duplicate.
    static const bool s_bAccessible = [] {
        QAccessible::installFactory(DisplayTextAccessible);
        return true;
    }();
    (void)s_bAccessible;
}

void CDisplayText::SetText(const QString& strText) {
    // An unchanged text keeps its selection and causes neither a repaint nor an announcement.
    if (strText == m_strText) {
        return;
    }
    const QString strOld = std::exchange(m_strText, strText);
    // The offsets belonged to the old text. Clearing them keeps start <= end <= length, which
    // SelectedText() and the accessible selection rely on.
    m_nSelStart = m_nSelEnd = 0;
    update();
    // A screen reader says the new text after each refresh.
    if (QAccessible::isActive()) {
        // Its text is its value: Qt's bridge has no use for a value event of a text, and warns.
        QAccessibleTextUpdateEvent textEvent(this, 0, strOld, m_strText);
        QAccessible::updateAccessibility(&textEvent);
    }
}

// No repaint is asked for, since paintEvent() does not show the selection. With "12AB", (1, -1)
// selects "2AB", while (3, 1) and (6, 9) end up empty at 3 and 4.
void CDisplayText::Select(int nStart, int nEnd) {
    const qsizetype nLength = m_strText.size();
    if (nStart < 0) {
        m_nSelStart = m_nSelEnd = 0;
        return;
    }
    m_nSelStart = std::min<qsizetype>(nStart, nLength);
    m_nSelEnd = nEnd < 0 ? nLength : std::clamp<qsizetype>(nEnd, m_nSelStart, nLength);
}

QString CDisplayText::SelectedText() const {
    return m_strText.mid(m_nSelStart, m_nSelEnd - m_nSelStart);
}

void CDisplayText::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(this);
    const QRect rcText = contentsRect();
    painter.fillRect(rcText, palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.setClipRect(rcText);
    QTextOption option(m_alignment);
    option.setWrapMode(QTextOption::NoWrap);
    // A width of 100 leaves 98 for the text; a display narrower than its margins gets 0 rather
    // than a negative width.
    const qreal dWidth = std::max<qreal>(0.0, rcText.width() - 2 * TEXT_MARGIN);
    qreal dTop = rcText.top() + TEXT_MARGIN;
    for (const QString& strLine : m_strText.split(u'\n')) {
        // Each line gets a layout of its own, used for this paint alone. Without wrapping, one
        // QTextLine holds it, and the line width is what the alignment works against.
        QTextLayout layout(strLine, font(), this);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(dWidth);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(rcText.left() + TEXT_MARGIN, dTop));
        dTop += line.isValid() ? line.height() : QFontMetricsF(font()).lineSpacing();
        // Lines from here on would start below the visible area, so a long text costs no more than
        // the lines that show.
        if (dTop > rcText.bottom()) {
            break;
        }
    }
    // The frame lies outside the contents rectangle, so the clip must go before it is drawn.
    painter.setClipping(false);
    drawFrame(&painter);
}

void CDisplayText::mousePressEvent(QMouseEvent* pEvent) {
    // A click on a display stays with it, as on any text field.
    pEvent->accept();
}

void CDisplayText::focusInEvent(QFocusEvent* pEvent) {
    // The base class handles the focus first, so the callback finds the widget's own focus
    // handling done. It runs whatever gave the focus, Tab as well as a click.
    QFrame::focusInEvent(pEvent);
    if (m_fnFocusIn) {
        m_fnFocusIn();
    }
}
