// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>

#include "QtText.h"

namespace {

// The window manager's buttons and icon beside a title, and its margins.
constexpr int CAPTION_EXTRA = 160;

}  // namespace

void CErrorBox::Show(QWidget* pOwner, std::string_view strText, std::string_view strCaption) {
    QMessageBox box(QMessageBox::Critical, FromUtf8(strCaption), FromUtf8(strText), QMessageBox::Ok,
                    pOwner);
    box.setObjectName(QStringLiteral("HexsmithErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // A message box is as wide as its text, which cut its caption in the title bar; room
    // for the caption in a bold title font, the window's buttons and the icon keeps it whole.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int nCaptionWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + CAPTION_EXTRA;
    if (auto* pLayout = qobject_cast<QGridLayout*>(box.layout())) {
        pLayout->addItem(
            new QSpacerItem(nCaptionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            pLayout->rowCount(), 0, 1, pLayout->columnCount());
    }
    box.exec();
    // Without a window manager nothing gives the activation back to the owner.
    if (pOwner != nullptr && pOwner->window()->isVisible()) {
        pOwner->window()->activateWindow();
    }
}
