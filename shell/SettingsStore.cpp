// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsStore.h"

#include <optional>
#include <utility>

#include "platform/ProfileStore.h"

// Carries settings between the profile store and the calculator. Load reads the values and then
// attaches this object as sink, so that later writes arrive at WriteProfileInt; the bit panel flag
// has its own load and save.
CSettingsStore::CSettingsStore(IProfileStore& store, std::string strCompany,
                               std::string strApplication)
    : m_store(store),
      m_strCompany(std::move(strCompany)),
      m_strApplication(std::move(strApplication)) {}

CSettingsStore::~CSettingsStore() {
    // The calculator must not keep a pointer to a destroyed sink.
    Detach();
}

void CSettingsStore::Load(CCalculator& calc) {
    Detach();
    // The index serves as ESetting too, so SETTINGS must keep the order of that enum.
    for (std::size_t i = 0; i < SETTINGS.size(); ++i) {
        const SSettingDecl& decl = SETTINGS[i];
        const std::uint32_t nValue =
            m_store.ReadInt(m_strCompany, m_strApplication, SETTINGS_SECTION, decl.pszName)
                .value_or(decl.nDefault);
        calc.LoadSetting(static_cast<ESetting>(i), nValue);
    }
    m_pCalc = &calc;
    calc.SetSettingsSink(this);
}

void CSettingsStore::Detach() {
    // A sink that someone else has set meanwhile stays in place.
    if (m_pCalc != nullptr && m_pCalc->GetSettingsSink() == this) m_pCalc->SetSettingsSink(nullptr);
    m_pCalc = nullptr;
}

void CSettingsStore::WriteProfileInt(std::string_view strSection, std::string_view strName,
                                     std::uint32_t nValue) {
    static_cast<void>(
        m_store.WriteInt(m_strCompany, m_strApplication, strSection, strName, nValue));
}

bool CSettingsStore::LoadBitPanel() {
    const std::optional<std::uint32_t> nShown =
        m_store.ReadInt(m_strCompany, m_strApplication, BIT_PANEL_SECTION, BIT_PANEL_SHOWN);
    // Remembered so that switching off a panel stored as 1 still writes the 0.
    m_bBitPanelStored = nShown.has_value();
    m_bBitPanel = nShown.value_or(0) != 0;
    return m_bBitPanel;
}

void CSettingsStore::SaveBitPanel() {
    if (!m_bBitPanel && !m_bBitPanelStored) return;
    static_cast<void>(m_store.WriteInt(m_strCompany, m_strApplication, BIT_PANEL_SECTION,
                                       BIT_PANEL_SHOWN, m_bBitPanel ? 1U : 0U));
}
