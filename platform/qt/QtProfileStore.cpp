// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtProfileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "QtText.h"

namespace {

// Flush uses this for the settings file and for its folder. Opening read-only serves both, since a
// directory cannot be opened for writing and fsync needs no more than a descriptor.
bool SyncToDisk(const char* pszPath) {
    const int nFd = ::open(pszPath, O_RDONLY | O_CLOEXEC);
    if (nFd < 0) {
        return false;
    }
    const bool bOk = ::fsync(nFd) == 0;
    ::close(nFd);
    return bOk;
}

}  // namespace

CQtProfileStore::CQtProfileStore() = default;

CQtProfileStore::~CQtProfileStore() = default;

// Keeps one QSettings, for the pair asked for last. A call with another pair destroys it, so a
// returned reference is good only until then and should not be stored.
QSettings& CQtProfileStore::Open(std::string_view strCompany, std::string_view strApplication) {
    if (!m_pSettings || m_strCompany != strCompany || m_strApplication != strApplication) {
        if (m_pSettings) {
            m_pSettings->sync();
        }
        m_strCompany.assign(strCompany);
        m_strApplication.assign(strApplication);
        m_pSettings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                  FromUtf8(strCompany), FromUtf8(strApplication));
    }
    return *m_pSettings;
}

// Goes through the text form, whatever type the variant has: "4294967295" is accepted, while
// "4294967296", "-1" and "0x10" give nothing. An INI value with unquoted commas, such as 1,2,
// comes back as a string list and counts as no number.
std::optional<std::uint32_t> CQtProfileStore::ParseValue(const QVariant& value) {
    if (!value.isValid() || value.typeId() == QMetaType::QStringList) {
        return std::nullopt;
    }
    // QVariant's own toUInt wraps numbers wider than 32 bits and still reports success; the
    // text parse refuses them, and negative numbers too.
    bool bOk = false;
    const uint nValue = value.toString().toUInt(&bOk, 10);
    if (!bOk) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(nValue);
}

std::optional<std::uint32_t> CQtProfileStore::ReadInt(std::string_view strCompany,
                                                      std::string_view strApplication,
                                                      std::string_view strSection,
                                                      std::string_view strName) {
    QSettings& settings = Open(strCompany, strApplication);
    // The QSettings object is reused by later calls, so each beginGroup needs its endGroup; a
    // group left open would be put before the next call's keys.
    settings.beginGroup(FromUtf8(strSection));
    // A missing key gives an invalid QVariant, which ParseValue turns into nullopt.
    const QVariant value = settings.value(FromUtf8(strName));
    settings.endGroup();
    return ParseValue(value);
}

// True means that QSettings has taken the value, not that it is on disk; that answer comes from
// Flush.
bool CQtProfileStore::WriteInt(std::string_view strCompany, std::string_view strApplication,
                               std::string_view strSection, std::string_view strName,
                               std::uint32_t nValue) {
    QSettings& settings = Open(strCompany, strApplication);
    if (!settings.isWritable()) {
        // Remembered for the whole store, not per pair, so Flush still reports the lost write
        // after Open has moved to another pair.
        m_bWriteFailed = true;
        return false;
    }
    settings.beginGroup(FromUtf8(strSection));
    settings.setValue(FromUtf8(strName), static_cast<qulonglong>(nValue));
    settings.endGroup();
    return true;
}

bool CQtProfileStore::Flush() {
    if (!m_pSettings) {
        return !m_bWriteFailed;
    }
    // QSettings writes a new file and renames it over the old one, so a failure leaves the
    // previous file as it was; it does not sync to disk, which durable needs.
    m_pSettings->sync();
    if (m_bWriteFailed || m_pSettings->status() != QSettings::NoError) {
        return false;
    }
    if (!QFile::exists(m_pSettings->fileName())) {
        return true;  // nothing was written
    }
    const QByteArray file = QFile::encodeName(m_pSettings->fileName());
    const QByteArray folder = QFile::encodeName(QFileInfo(m_pSettings->fileName()).absolutePath());
    // The file goes first, for its contents, then the folder, because the rename that put the file
    // in place is a change to the directory. If the file fails, the folder is not tried.
    return SyncToDisk(file.constData()) && SyncToDisk(folder.constData());
}
