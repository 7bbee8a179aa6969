// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// What a screen reader should say at once, wherever the keyboard is: an empty notification
// in the status line that shows itself again with each new text. Qt 6.4 has no announcement
// event, and its bridge sends a changed name or description to the bus without the text, so
// a reader cannot say those; a notification that shows up in a status line is read out by
// name, without its role.
class CAnnouncer final : public QWidget {
  public:
    explicit CAnnouncer(QWidget* pStatusLine);

    void Say(const QString& strText);
    const QString& Said() const { return m_strSaid; }

  private:
    QString m_strSaid;
};
