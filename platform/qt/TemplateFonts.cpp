// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "QtText.h"

namespace {

// Tahoma is a narrow face with Verdana's shapes; DejaVu Sans Condensed is the same idea with
// nearly its letter widths and Windows' Tahoma height, so the form keeps its proportions.
// Without either, fontconfig's sans serif stands in.
// Only the installed ones are named: asking for a family that is not there costs a
// fontconfig substitution each time a font is matched (0.35 ms of the start).
const QStringList& SansFamilies() {
    static const QStringList s_families = [] {
        const QStringList wanted{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")};
        const QStringList installed = QFontDatabase::families();
        QStringList present;
        for (const QString& strFamily : wanted) {
            if (installed.contains(strFamily, Qt::CaseInsensitive)) {
                present.push_back(strFamily);
            }
        }
        return present.isEmpty() ? wanted : present;
    }();
    return s_families;
}

bool IsFixedPitchFace(std::string_view strFace) {
    return strFace == "Courier New" || strFace == "Courier";
}

}  // namespace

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
        font.setFamilies(SansFamilies());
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
