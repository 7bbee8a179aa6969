// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <functional>

// The drop-down list of character codes: reports "about to drop down" and ignores the wheel,
// which would otherwise change the selection under a passing mouse. The start shows it closed
// and empty, so its fixed-pitch face is opened, and its list built, only once they are needed.
class CPickListCombo final : public QComboBox {
  public:
    CPickListCombo(QWidget* pParent, std::function<void()> fnDropDown);

    // The dropped list's height in pixels; the closed list shows one line.
    void SetDroppedHeight(int nHeight);

    void showPopup() override;

  protected:
    void changeEvent(QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

  private:
    void CheckFace();

    void FitDroppedList();

    std::function<void()> m_fnDropDown;
    int m_nDroppedHeight = 0;
    bool m_bPlainList = false;
    bool m_bFaceChecked = false;
    bool m_bCheckingFace = false;
    bool m_bListFontPending = false;
};
