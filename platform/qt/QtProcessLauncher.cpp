// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "QtText.h"

// Turns a program name into a path and starts that program detached. An empty name or one with a
// slash comes back unchanged and unchecked; for a bare name the first executable file in the three
// folders wins, and PATH is asked last. When nothing matches, the path is empty and StartProcess
// returns false before any process is made.
QString CQtProcessLauncher::Locate(const QString& strProgram) {
    if (strProgram.isEmpty() || strProgram.contains(u'/')) {
        return strProgram;
    }
    const QString strHere = QCoreApplication::applicationDirPath();
    for (const QString& strDir : {strHere, strHere + QStringLiteral("/" HEXSMITH_LIBEXEC_RELDIR),
                                  QStringLiteral(HEXSMITH_LIBEXECDIR)}) {
        const QFileInfo candidate(QDir(strDir), strProgram);
        if (candidate.isFile() && candidate.isExecutable()) {
            return candidate.absoluteFilePath();
        }
    }
    return QStandardPaths::findExecutable(strProgram);
}

bool CQtProcessLauncher::StartProcess(std::string_view strProgram, std::string_view strArgument) {
    const QString strPath = m_strOverride.isEmpty() ? Locate(FromUtf8(strProgram)) : m_strOverride;
    if (strPath.isEmpty()) {
        return false;
    }
    QProcess process;
    process.setProgram(strPath);
    // The argument is one list element, so a path with spaces reaches the program whole.
    process.setArguments({FromUtf8(strArgument)});
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
