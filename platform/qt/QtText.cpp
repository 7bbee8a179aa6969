// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtText.h"

// Turns a UTF-8 caption into the text a label shows, taking ampersands in pairs from the left, so
// "A&&&B" becomes "A&B".
QString StaticText(std::string_view strCaption) {
    const QString strIn = FromUtf8(strCaption);
    QString strOut;
    for (qsizetype i = 0; i < strIn.size(); ++i) {
        if (strIn[i] == u'&') {
            if (i + 1 < strIn.size() && strIn[i + 1] == u'&') {
                strOut += u'&';
                ++i;
            }
            continue;
        }
        strOut += strIn[i];
    }
    return strOut;
}
