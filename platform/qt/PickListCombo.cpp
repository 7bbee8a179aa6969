#include "PickListCombo.h"

#include <QWheelEvent>
#include <utility>

CPickListCombo::CPickListCombo(QWidget* pParent, std::function<void()> fnDropDown)
    : QComboBox(pParent), m_fnDropDown(std::move(fnDropDown)) {}

void CPickListCombo::showPopup() {
    if (m_fnDropDown) {
        m_fnDropDown();
    }
    QComboBox::showPopup();
}

void CPickListCombo::wheelEvent(QWheelEvent* pEvent) {
    pEvent->ignore();
}
