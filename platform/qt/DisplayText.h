#pragma once

#include <QPlainTextEdit>
#include <functional>

// A multi-line read-only display that reports when it gets the focus.
class CDisplayText final : public QPlainTextEdit {
  public:
    CDisplayText(QWidget* pParent, Qt::Alignment alignment, std::function<void()> fnFocusIn);

  protected:
    void focusInEvent(QFocusEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

  private:
    std::function<void()> m_fnFocusIn;
};
