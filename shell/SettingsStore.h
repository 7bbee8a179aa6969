// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Calculator.h"

class IProfileStore;

// The four settings on the profile store, under company key, application name and section.
// Load reads them into the calculator and only then attaches itself as the calculator's
// settings sink, so a run that never loaded them never writes defaults over them.
class CSettingsStore final : public ISettingsSink {
  public:
    CSettingsStore(IProfileStore& store, std::string strCompany, std::string strApplication);
    ~CSettingsStore() override;

    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Missing or unreadable values take their defaults.
    void Load(CCalculator& calc);
    bool IsLoaded() const { return m_pCalc != nullptr; }
    // Takes the sink off the calculator again without writing.
    void Detach();

    // A failed write is ignored; the remaining values are still written.
    void WriteProfileInt(std::string_view strSection, std::string_view strName,
                         std::uint32_t nValue) override;

  private:
    IProfileStore& m_store;
    std::string m_strCompany;
    std::string m_strApplication;
    CCalculator* m_pCalc = nullptr;
};
