// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpRequest.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Turns the viewer's argument into a checked file name and anchor, then looks for that file in a
// list of folders, in order. Parse refuses an empty name, "." and "..", and names with a slash or
// backslash, so an accepted name stays directly inside each folder. Locate does not repeat that
// check.
bool IsPlainFileName(const QString& strName) {
    return !strName.isEmpty() && !strName.contains(u'/') && !strName.contains(u'\\') &&
           strName != QStringLiteral(".") && strName != QStringLiteral("..");
}

// The limit of 128 is needed because isLetterOrNumber also accepts letters beyond ASCII. An empty
// anchor passes.
bool IsAnchor(const QString& strAnchor) {
    for (const QChar ch : strAnchor) {
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != u'_' && ch != u'-' &&
            ch != u'.') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<SHelpRequest> CHelpRequest::Parse(const QString& strArgument) {
    const QString strScheme = QStringLiteral("file:");
    if (!strArgument.startsWith(strScheme)) {
        return std::nullopt;
    }
    const QString strRest = strArgument.mid(strScheme.size());
    // Splits at the first "#"; a second one lands in the anchor, where IsAnchor refuses it.
    const qsizetype nHash = strRest.indexOf(u'#');
    SHelpRequest request;
    request.strFile = nHash < 0 ? strRest : strRest.left(nHash);
    request.strAnchor = nHash < 0 ? QString() : strRest.mid(nHash + 1);
    if (!IsPlainFileName(request.strFile) || !IsAnchor(request.strAnchor)) {
        return std::nullopt;
    }
    return request;
}

QString CHelpRequest::Locate(const QString& strFile, const QStringList& folders) {
    for (const QString& strFolder : folders) {
        // QDir would take an empty path as the current directory.
        if (strFolder.isEmpty()) {
            continue;
        }
        const QFileInfo info(QDir(strFolder), strFile);
        if (info.isFile() && info.isReadable()) {
            return info.absoluteFilePath();
        }
    }
    return {};
}
