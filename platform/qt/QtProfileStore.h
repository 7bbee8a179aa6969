// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <memory>
#include <string>

#include "platform/ProfileStore.h"

// The settings in QSettings' native format for the user: on Linux an INI file at
// $XDG_CONFIG_HOME/<company>/<application>.conf with one group per section.
class CQtProfileStore final : public IProfileStore {
  public:
    CQtProfileStore();
    ~CQtProfileStore() override;

    std::optional<std::uint32_t> ReadInt(std::string_view strCompany,
                                         std::string_view strApplication,
                                         std::string_view strSection,
                                         std::string_view strName) override;
    bool WriteInt(std::string_view strCompany, std::string_view strApplication,
                  std::string_view strSection, std::string_view strName,
                  std::uint32_t nValue) override;
    bool Flush() override;

    // Parses one stored value: a plain decimal number of at most 32 bits, or nothing.
    static std::optional<std::uint32_t> ParseValue(const QVariant& value);

  private:
    QSettings& Open(std::string_view strCompany, std::string_view strApplication);

    std::unique_ptr<QSettings> m_pSettings;
    std::string m_strCompany;
    std::string m_strApplication;
    bool m_bWriteFailed = false;
};
