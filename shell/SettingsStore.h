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

    // Whether the bit panel is shown, kept in a group of its own beside the four settings.
    // Read while the frame is created (off when missing or unreadable), remembered as the
    // frame changes it, written after the four settings at the end of a run that loaded them,
    // unless it is off and was never stored: a run that never used it leaves no trace.
    bool LoadBitPanel();
    void SetBitPanel(bool bShown) { m_bBitPanel = bShown; }
    void SaveBitPanel();

    // A failed write is ignored; the remaining values are still written.
    void WriteProfileInt(std::string_view strSection, std::string_view strName,
                         std::uint32_t nValue) override;

  private:
    IProfileStore& m_store;
    std::string m_strCompany;
    std::string m_strApplication;
    CCalculator* m_pCalc = nullptr;
    bool m_bBitPanel = false;
    bool m_bBitPanelStored = false;  // a value was read
};

inline constexpr const char* BIT_PANEL_SECTION = "BitPanel";
inline constexpr const char* BIT_PANEL_SHOWN = "Shown";
