// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QMessageBox>
#include <QWidget>

#include "QtText.h"

void CErrorBox::Show(QWidget* pOwner, std::string_view strText, std::string_view strCaption) {
    QMessageBox box(QMessageBox::Critical, FromUtf8(strCaption), FromUtf8(strText), QMessageBox::Ok,
                    pOwner);
    box.setObjectName(QStringLiteral("HexsmithErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Without a window manager nothing gives the activation back to the owner.
    if (pOwner != nullptr && pOwner->window()->isVisible()) {
        pOwner->window()->activateWindow();
    }
}
