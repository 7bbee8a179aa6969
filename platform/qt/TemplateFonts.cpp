// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include "QtText.h"

namespace {

// Wine's Tahoma is the closest face to the one the form was drawn for; fontconfig does not
// look in its folder, so it is registered for this process only.
constexpr const char* BUNDLED_FACE_FILES[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

bool IsFixedPitchFace(std::string_view strFace) {
    return strFace == "Courier New" || strFace == "Courier";
}

}  // namespace

void CTemplateFonts::RegisterBundledFaces() {
    static bool s_bDone = false;
    if (s_bDone) {
        return;
    }
    s_bDone = true;
    // A Tahoma that fontconfig already knows is the better one. The bold face goes in with
    // the regular one: registering later would invalidate the font database in a running
    // program, and the dialogs' group titles are drawn bold.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        return;
    }
    for (const char* pszPath : BUNDLED_FACE_FILES) {
        if (QFile::exists(QString::fromLatin1(pszPath))) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(pszPath));
        }
    }
}

QFont CTemplateFonts::Resolve(std::string_view strFace, double dPointSize) {
    QFont font;
    if (IsFixedPitchFace(strFace)) {
        // fontconfig sends "Courier New" to Liberation Mono when it is installed.
        font = QFont(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        // Whether it really is fixed-pitch is asked only when its text is first shown
        // (CheckedFixedPitch): opening the face costs start-up time.
        font.setFixedPitch(true);
    } else {
        // "System" has no counterpart here; the form's face keeps the dialogs consistent.
        const QString strTahoma = QStringLiteral("Tahoma");
        font = QFont(strTahoma);
        font.setStyleHint(QFont::SansSerif);
        if (strFace != "Tahoma" && strFace != "System" && !strFace.empty()) {
            font.setFamily(FromUtf8(strFace));
        }
    }
    font.setPointSizeF(dPointSize > 0 ? dPointSize : 8.0);
    return font;
}

QFont CTemplateFonts::CheckedFixedPitch(const QFont& font) {
    if (QFontInfo(font).fixedPitch()) {
        return font;
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(font.pointSizeF());
    return fixed;
}
