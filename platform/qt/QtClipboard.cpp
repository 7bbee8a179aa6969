// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// Passes Unicode text to and from Qt's application-wide clipboard and keeps no state of its own.
// Open only checks that there is a clipboard, and Close has nothing to release.
bool CQtClipboard::Open() {
    return QGuiApplication::clipboard() != nullptr;
}

void CQtClipboard::Close() {}

bool CQtClipboard::IsUnicodeTextAvailable() const {
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    return pData != nullptr && pData->hasText();
}

std::optional<std::u16string> CQtClipboard::GetUnicodeText() const {
    // No text gives nullopt, while text that starts with a zero unit gives an empty string.
    if (!IsUnicodeTextAvailable()) {
        return std::nullopt;
    }
    std::u16string strText = QGuiApplication::clipboard()->text().toStdU16String();
    // Like the platform's text format, the text ends at its first zero unit.
    if (const std::size_t nZero = strText.find(u'\0'); nZero != std::u16string::npos) {
        strText.resize(nZero);
    }
    return strText;
}

bool CQtClipboard::SetUnicodeText(std::u16string_view text) {
    // The length is passed along, so text needs no terminating zero.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}
