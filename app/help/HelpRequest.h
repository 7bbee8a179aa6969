// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The viewer's one argument, "file:NAME#ANCHOR", and where NAME is looked for.
struct SHelpRequest {
    QString strFile;    // a plain file name, no directory
    QString strAnchor;  // may be empty: the top of the page
};

class CHelpRequest {
  public:
    // Nothing when the argument is not of that form or names anything but a plain file.
    static std::optional<SHelpRequest> Parse(const QString& strArgument);
    // The first of the folders that holds the file, as an absolute path; empty if none does.
    static QString Locate(const QString& strFile, const QStringList& folders);
};
