#pragma once

#include <QComboBox>
#include <functional>

// The drop-down list of character codes: reports "about to drop down" and ignores the wheel,
// which would otherwise change the selection under a passing mouse.
class CPickListCombo final : public QComboBox {
  public:
    CPickListCombo(QWidget* pParent, std::function<void()> fnDropDown);

    void showPopup() override;

  protected:
    void wheelEvent(QWheelEvent* pEvent) override;

  private:
    std::function<void()> m_fnDropDown;
};
