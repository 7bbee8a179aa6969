// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

#include "IniDocument.h"
#include "platform/ProfileStore.h"

// The settings in the file QSettings' native format keeps for the user: on Linux the INI
// file $XDG_CONFIG_HOME/<company>/<application>.conf with one group per section. Each file
// is read once, at its first use; writes wait in memory until Flush. A file that cannot be
// used, and a save that fails, are told on standard error in one line each; the program
// goes on with the defaults, and the file on disk is never left half written.
class CIniProfileStore final : public IProfileStore {
  public:
    CIniProfileStore();
    ~CIniProfileStore() override;

    std::optional<std::uint32_t> ReadInt(std::string_view strCompany,
                                         std::string_view strApplication,
                                         std::string_view strSection,
                                         std::string_view strName) override;
    bool WriteInt(std::string_view strCompany, std::string_view strApplication,
                  std::string_view strSection, std::string_view strName,
                  std::uint32_t nValue) override;
    bool Flush() override;

  private:
    struct SPending {
        std::string strSection;
        std::string strName;
        std::uint32_t nValue;
    };
    struct SFile {
        std::string strApplication;
        CIniDocument document;
        bool bUsable = true;
        std::vector<SPending> pending;
    };

    SFile& Open(std::string_view strCompany, std::string_view strApplication);
    static void Report(const SFile& file, const std::string& strWhat);

    std::map<std::string, SFile> m_files;  // by path
};
