// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "QtText.h"

QString CQtProcessLauncher::Locate(const QString& strProgram) {
    if (strProgram.isEmpty() || strProgram.contains(u'/')) {
        return strProgram;
    }
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()), strProgram);
    if (beside.isFile() && beside.isExecutable()) {
        return beside.absoluteFilePath();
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
    process.setArguments({FromUtf8(strArgument)});
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
