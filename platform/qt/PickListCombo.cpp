// SPDX-License-Identifier: GPL-3.0-or-later
#include "PickListCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "TemplateFonts.h"

CPickListCombo::CPickListCombo(QWidget* pParent, std::function<void()> fnDropDown)
    : QComboBox(pParent), m_fnDropDown(std::move(fnDropDown)) {
    // Filling the list selects its first item before the window is up; that draws nothing.
    QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int nIndex) {
        if (nIndex >= 0 && isVisible()) {
            CheckFace();
        }
    });
}

void CPickListCombo::showPopup() {
    if (m_fnDropDown) {
        m_fnDropDown();
    }
    CheckFace();
    if (m_bListFontPending) {
        m_bListFontPending = false;
        QEvent fontChange(QEvent::FontChange);
        QComboBox::changeEvent(&fontChange);
    }
    if (!m_bPlainList) {
        // The style's menu-like popup would show every item, as tall as the screen; a plain
        // list of the given height scrolls instead. Set only now: a style sheet costs start-up.
        m_bPlainList = true;
        setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        // A list built under the menu-like popup has its scroll bar switched off.
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    const int nRowHeight = std::max(1, view()->sizeHintForRow(0));
    if (m_nDroppedHeight > 0) {
        setMaxVisibleItems(std::max(1, m_nDroppedHeight / nRowHeight));
    }
    QComboBox::showPopup();
    FitDroppedList();
}

void CPickListCombo::SetDroppedHeight(int nHeight) {
    m_nDroppedHeight = nHeight;
}

void CPickListCombo::FitDroppedList() {
    QWidget* pList = view()->window();
    if (m_nDroppedHeight <= 0 || pList == window() || !pList->isVisible()) {
        return;
    }
    // Whole rows leave a few pixels over; the list keeps the edge that touches the combo.
    QRect rc = pList->geometry();
    const QRect rcScreen = pList->screen() ? pList->screen()->availableGeometry() : QRect();
    const bool bBelow = rc.top() >= mapToGlobal(QPoint(0, height() / 2)).y();
    if (bBelow) {
        rc.setHeight(m_nDroppedHeight);
        if (rcScreen.isValid() && rc.bottom() > rcScreen.bottom()) {
            rc.setBottom(rcScreen.bottom());
        }
    } else {
        rc.setTop(rc.bottom() - m_nDroppedHeight + 1);
        if (rcScreen.isValid() && rc.top() < rcScreen.top()) {
            rc.setTop(rcScreen.top());
        }
    }
    if (rc.height() > pList->height()) {
        pList->setGeometry(rc);
    }
}

void CPickListCombo::changeEvent(QEvent* pEvent) {
    if (pEvent->type() != QEvent::FontChange) {
        QComboBox::changeEvent(pEvent);
        return;
    }
    // Without a list yet, the base class would build one only to hand it the font and lay
    // out every item in it; the list gets the font when it first drops down.
    if (findChild<QAbstractItemView*>() == nullptr) {
        m_bListFontPending = true;
        QWidget::changeEvent(pEvent);  // NOLINT(bugprone-parent-virtual-call): skips on purpose
    } else {
        QComboBox::changeEvent(pEvent);
    }
    // A new size of the same face (the layout scales) is checked again, once checked at all.
    if (m_bFaceChecked && !m_bCheckingFace) {
        m_bFaceChecked = false;
        CheckFace();
    }
}

void CPickListCombo::showEvent(QShowEvent* pEvent) {
    if (currentIndex() >= 0) {
        CheckFace();
    }
    QComboBox::showEvent(pEvent);
}

void CPickListCombo::wheelEvent(QWheelEvent* pEvent) {
    pEvent->ignore();
}

void CPickListCombo::CheckFace() {
    if (m_bFaceChecked || !font().fixedPitch()) {
        return;
    }
    m_bFaceChecked = true;
    const QFont checked = CTemplateFonts::CheckedFixedPitch(font());
    if (checked != font()) {
        m_bCheckingFace = true;
        setFont(checked);
        m_bCheckingFace = false;
    }
}
