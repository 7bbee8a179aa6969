// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <string_view>

// Maps the face names of the templates onto fonts that exist here.
class CTemplateFonts {
  public:
    static QFont Resolve(std::string_view strFace, double dPointSize);
    // The font itself when it resolves to a fixed-pitch face, otherwise the system's fixed
    // font at its size. This opens the face, so it is for when the text is first shown.
    static QFont CheckedFixedPitch(const QFont& font);
};
