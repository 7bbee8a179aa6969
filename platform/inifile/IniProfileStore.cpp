// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniProfileStore.h"

#include <cstdio>

#include "SettingsFile.h"

CIniProfileStore::CIniProfileStore() = default;

CIniProfileStore::~CIniProfileStore() = default;

CIniProfileStore::SFile& CIniProfileStore::Open(std::string_view strCompany,
                                                std::string_view strApplication) {
    const std::string strPath = CSettingsFile::PathFor(strCompany, strApplication);
    auto it = m_files.find(strPath);
    if (it != m_files.end()) return it->second;
    SFile& file = m_files[strPath];
    file.strApplication = strApplication;
    const CSettingsFile::SContent content = CSettingsFile::Read(strPath);
    if (content.eState == CSettingsFile::EState::Unusable) {
        file.bUsable = false;
        Report(file, "the settings file " + strPath + " cannot be used (" + content.strProblem +
                         "); the defaults are used and the file is left as it is");
    } else {
        file.document = CIniDocument(content.strText);
    }
    return file;
}

void CIniProfileStore::Report(const SFile& file, const std::string& strWhat) {
    const std::string strLine = file.strApplication + ": " + strWhat + "\n";
    std::fputs(strLine.c_str(), stderr);
}

std::optional<std::uint32_t> CIniProfileStore::ReadInt(std::string_view strCompany,
                                                       std::string_view strApplication,
                                                       std::string_view strSection,
                                                       std::string_view strName) {
    return Open(strCompany, strApplication).document.Number(strSection, strName);
}

bool CIniProfileStore::WriteInt(std::string_view strCompany, std::string_view strApplication,
                                std::string_view strSection, std::string_view strName,
                                std::uint32_t nValue) {
    SFile& file = Open(strCompany, strApplication);
    file.pending.push_back({std::string(strSection), std::string(strName), nValue});
    if (!file.bUsable) return false;
    file.document.SetNumber(strSection, strName, nValue);
    return true;
}

bool CIniProfileStore::Flush() {
    bool bAllStored = true;
    for (auto& entry : m_files) {
        const std::string& strPath = entry.first;
        SFile& file = entry.second;
        if (!file.bUsable) {
            bAllStored = bAllStored && file.pending.empty();
            continue;
        }
        if (file.pending.empty()) continue;
        // Applied to the file as it is now, so what another process wrote meanwhile stays.
        const std::string strProblem =
            CSettingsFile::Replace(strPath, [&file](const std::string& strNow) {
                CIniDocument document(strNow);
                for (const SPending& write : file.pending) {
                    document.SetNumber(write.strSection, write.strName, write.nValue);
                }
                return document.Text();
            });
        file.pending.clear();
        if (!strProblem.empty()) {
            bAllStored = false;
            std::string strMessage = "the settings were not saved; the settings file ";
            strMessage.append(strPath)
                .append(" is left as it was (")
                .append(strProblem)
                .append(")");
            Report(file, strMessage);
        }
    }
    return bAllStored;
}
