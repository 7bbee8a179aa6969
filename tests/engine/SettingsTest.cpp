// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "tests/common/CaseName.h"

namespace {

// Checks how the calculator's four settings are saved and loaded. CRecordingSink appends each
// write to a vector, which the tests compare with the list from Expected, so values, names and
// order all count. The saving tests attach the sink, change public fields and destroy the
// calculator, whose destruction triggers the writes; the sink is therefore declared first and
// outlives it. The loading tests go the other way, from LoadSetting into a field and back out
// through GetSetting.
struct SWrite {
    std::string strSection;
    std::string strName;
    std::uint32_t nValue;
    bool operator==(const SWrite&) const = default;
};

// Google Test prints a failed comparison through this operator, as "Hexsmith/Radix=16"; without it
// the elements would appear as raw bytes. It has to stay in the namespace of SWrite to be found.
std::ostream& operator<<(std::ostream& os, const SWrite& w) {
    return os << w.strSection << "/" << w.strName << "=" << w.nValue;
}

class CRecordingSink : public ISettingsSink {
  public:
    void WriteProfileInt(std::string_view section, std::string_view name,
                         std::uint32_t value) override {
        // The names are copied into strings because a view need not stay valid after the call,
        // while the tests read the list later.
        m_writes.push_back({std::string(section), std::string(name), value});
    }
    std::vector<SWrite> m_writes;
};

std::vector<SWrite> Expected(std::uint32_t nSigned, std::uint32_t nBit7, std::uint32_t nRadix,
                             std::uint32_t nBits) {
    return {{"Hexsmith", "Signed", nSigned},
            {"Hexsmith", "AscBit7", nBit7},
            {"Hexsmith", "Radix", nRadix},
            {"Hexsmith", "NumBits", nBits}};
}

struct SSaveCase {
    const char* pszName;
    bool bSigned;
    bool bAsciiBit7;
    // Wider than the 32-bit value that is written: 0x100000010 is saved as its low half, 16.
    std::uint64_t nRadix;
    std::uint32_t nBits;
    std::vector<SWrite> writes;
};

class SettingsSaveTest : public testing::TestWithParam<SSaveCase> {};

TEST_P(SettingsSaveTest, DestructionWritesFourValuesInOrder) {
    const SSaveCase& c = GetParam();
    CRecordingSink sink;
    // Held by pointer so that reset() fixes the moment of destruction and the sink can be
    // inspected before and after it.
    auto pCalc = std::make_unique<CCalculator>();
    pCalc->SetSettingsSink(&sink);
    pCalc->m_bSigned = c.bSigned;
    pCalc->m_bAsciiBit7 = c.bAsciiBit7;
    pCalc->m_nRadix = c.nRadix;
    pCalc->m_nBits = c.nBits;
    EXPECT_TRUE(sink.m_writes.empty());
    pCalc.reset();
    EXPECT_EQ(sink.m_writes, c.writes);
}

const SSaveCase SAVE_CASES[] = {
    {"Unchanged", false, false, 16, 64, Expected(0, 0, 16, 64)},
    {"AllChanged", true, true, 256, 8, Expected(1, 1, 256, 8)},
    {"Binary16", false, true, 2, 16, Expected(0, 1, 2, 16)},
    {"OddWidthWrittenBack", false, false, 10, 12, Expected(0, 0, 10, 12)},
    {"RadixLowHalfOnly", false, false, 0x100000010, 32, Expected(0, 0, 16, 32)},
};

INSTANTIATE_TEST_SUITE_P(Saves, SettingsSaveTest, testing::ValuesIn(SAVE_CASES),
                         CaseName<SettingsSaveTest::ParamType>);

TEST(SettingsTest, SavedOnceWhenSavedBeforeDestruction) {
    CRecordingSink sink;
    auto pCalc = std::make_unique<CCalculator>();
    pCalc->SetSettingsSink(&sink);
    pCalc->SaveSettings();
    // SaveSettings detaches the sink once it has written. That is why the second call and the
    // destruction add nothing and the list holds four writes, not twelve.
    EXPECT_EQ(pCalc->GetSettingsSink(), nullptr);
    pCalc->SaveSettings();
    pCalc.reset();
    EXPECT_EQ(sink.m_writes, Expected(0, 0, 16, 64));
}

// Covers a calculator that never had a sink and one whose sink was taken away again. The inner
// blocks end both lifetimes before the list is checked.
TEST(SettingsTest, NothingSavedWithoutSink) {
    CRecordingSink sink;
    {
        CCalculator calc;
        calc.m_nBits = 8;
        calc.SaveSettings();
    }
    {
        CCalculator calc;
        calc.SetSettingsSink(&sink);
        calc.SetSettingsSink(nullptr);
    }
    EXPECT_TRUE(sink.m_writes.empty());
}

// A radix that the first refresh repairs is saved as 256.
TEST(SettingsTest, RepairedRadixIsSavedAs256) {
    CRecordingSink sink;
    auto pCalc = std::make_unique<CCalculator>();
    pCalc->SetSettingsSink(&sink);
    pCalc->LoadSetting(SETTING_RADIX, 3);
    // Loading keeps the 3 as it is; this refresh replaces it with 256. Without the call the field
    // would still hold 3 at destruction.
    pCalc->RenderDisplay();
    pCalc.reset();
    EXPECT_EQ(sink.m_writes, Expected(0, 0, 256, 64));
}

struct SLoadCase {
    const char* pszName;
    ESetting setting;
    std::uint32_t nStored;
    std::uint32_t nSaved;  // what GetSetting gives back afterwards
};

class SettingsLoadTest : public testing::TestWithParam<SLoadCase> {};

TEST_P(SettingsLoadTest, StoredValueMapsToField) {
    const SLoadCase& c = GetParam();
    CCalculator calc;
    calc.LoadSetting(c.setting, c.nStored);
    EXPECT_EQ(calc.GetSetting(c.setting), c.nSaved);
    switch (c.setting) {
        case SETTING_SIGNED:
            // Any nonzero stored number switches the flag on, and it reads back as 1: a stored 7
            // gives true, then 1.
            EXPECT_EQ(calc.m_bSigned, c.nStored != 0);
            break;
        case SETTING_ASCBIT7:
            EXPECT_EQ(calc.m_bAsciiBit7, c.nStored != 0);
            break;
        case SETTING_RADIX:
            // The stored number is widened without a sign, so 0xFFFFFFFF must leave the upper 32
            // bits of the radix at zero.
            EXPECT_EQ(calc.m_nRadix, std::uint64_t{c.nStored});
            break;
        case SETTING_NUMBITS:
            EXPECT_EQ(calc.m_nBits, c.nStored);
            break;
    }
}

const SLoadCase LOAD_CASES[] = {
    {"SignedOn", SETTING_SIGNED, 1, 1},
    {"SignedSevenIsOn", SETTING_SIGNED, 7, 1},
    {"SignedOff", SETTING_SIGNED, 0, 0},
    {"Bit7AllOnesIsOn", SETTING_ASCBIT7, 0xFFFFFFFF, 1},
    {"Bit7Off", SETTING_ASCBIT7, 0, 0},
    {"RadixAscii", SETTING_RADIX, 256, 256},
    {"RadixInvalidKept", SETTING_RADIX, 3, 3},
    {"RadixHighHalfZero", SETTING_RADIX, 0xFFFFFFFF, 0xFFFFFFFF},
    {"WidthUnchecked", SETTING_NUMBITS, 12, 12},
    {"WidthZero", SETTING_NUMBITS, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Loads, SettingsLoadTest, testing::ValuesIn(LOAD_CASES),
                         CaseName<SettingsLoadTest::ParamType>);

TEST(SettingsTest, DeclarationOrderAndDefaults) {
    ASSERT_EQ(SETTINGS.size(), 4U);
    CCalculator calc;
    for (std::size_t i = 0; i < SETTINGS.size(); ++i) {
        // Using the index as an ESetting ties the order of SETTINGS to the enumerators; swapping
        // two entries with different defaults fails here.
        EXPECT_EQ(calc.GetSetting(static_cast<ESetting>(i)), SETTINGS[i].nDefault)
            << SETTINGS[i].pszName;
    }
}

TEST(SettingsTest, UnknownSettingIsIgnored) {
    CCalculator calc;
    // The 8 differs from the default width and radix, so a stray write into either field would
    // show below.
    calc.LoadSetting(static_cast<ESetting>(9), 8);
    EXPECT_EQ(calc.GetSetting(static_cast<ESetting>(9)), 0U);
    EXPECT_EQ(calc.m_nBits, 64U);
    EXPECT_EQ(calc.m_nRadix, 16U);
}

}  // namespace
