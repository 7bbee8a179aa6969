#include "PickListCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QWheelEvent>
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
    QComboBox::showPopup();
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
        QWidget::changeEvent(pEvent);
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
