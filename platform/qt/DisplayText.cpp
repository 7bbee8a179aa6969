#include "DisplayText.h"

#include <QTextOption>
#include <QWheelEvent>
#include <utility>

CDisplayText::CDisplayText(QWidget* pParent, Qt::Alignment alignment,
                           std::function<void()> fnFocusIn)
    : QPlainTextEdit(pParent), m_fnFocusIn(std::move(fnFocusIn)) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void CDisplayText::focusInEvent(QFocusEvent* pEvent) {
    QPlainTextEdit::focusInEvent(pEvent);
    if (m_fnFocusIn) {
        m_fnFocusIn();
    }
}

void CDisplayText::wheelEvent(QWheelEvent* pEvent) {
    // The whole text always fits; scrolling would only hide a line.
    pEvent->ignore();
}
