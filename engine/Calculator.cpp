// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Calculator.h"

CCalculator theCalculator;

CCalculator::CCalculator() {
    ReserveDisplayTexts();
}

CCalculator::~CCalculator() {
    SaveSettings();
}

std::uint32_t CCalculator::GetSetting(ESetting setting) const {
    switch (setting) {
        case SETTING_SIGNED:
            return m_bSigned ? 1U : 0U;
        case SETTING_ASCBIT7:
            return m_bAsciiBit7 ? 1U : 0U;
        case SETTING_RADIX:
            return static_cast<std::uint32_t>(m_nRadix & 0xFFFFFFFFU);
        case SETTING_NUMBITS:
            return m_nBits;
    }
    return 0;
}

void CCalculator::LoadSetting(ESetting setting, std::uint32_t nValue) {
    switch (setting) {
        case SETTING_SIGNED:
            m_bSigned = nValue != 0;
            break;
        case SETTING_ASCBIT7:
            m_bAsciiBit7 = nValue != 0;
            break;
        case SETTING_RADIX:
            // Zero-extended: the high half of the radix is always clear.
            m_nRadix = nValue;
            break;
        case SETTING_NUMBITS:
            // Taken as read; the operations and texts cope with any width.
            m_nBits = nValue;
            break;
    }
}

void CCalculator::SaveSettings() {
    ISettingsSink* pSink = m_pSettingsSink;
    if (pSink == nullptr) {
        return;
    }
    // Detached first, so a second call (the destructor after an explicit save) writes nothing.
    m_pSettingsSink = nullptr;
    for (std::size_t i = 0; i < SETTINGS.size(); ++i) {
        pSink->WriteProfileInt(SETTINGS_SECTION, SETTINGS[i].pszName,
                               GetSetting(static_cast<ESetting>(i)));
    }
}
