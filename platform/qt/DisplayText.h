// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QString>
#include <functional>

// A read-only display of one or more lines that reports when it gets the focus. It only
// paints its text: a full text editor costs start-up time the displays never use.
class CDisplayText final : public QFrame {
  public:
    CDisplayText(QWidget* pParent, Qt::Alignment alignment, std::function<void()> fnFocusIn);

    // Lines are separated by "\n".
    void SetText(const QString& strText);
    const QString& Text() const { return m_strText; }
    // nStart < 0 selects nothing, nEnd < 0 up to the end.
    void Select(int nStart, int nEnd);
    QString SelectedText() const;
    int SelectionStart() const { return static_cast<int>(m_nSelStart); }
    int SelectionEnd() const { return static_cast<int>(m_nSelEnd); }

  protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

  private:
    QString m_strText;
    Qt::Alignment m_alignment;
    qsizetype m_nSelStart = 0;
    qsizetype m_nSelEnd = 0;
    std::function<void()> m_fnFocusIn;
};
