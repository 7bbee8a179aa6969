// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "res/Resources.h"
#include "tests/common/CaseName.h"

namespace {

// Checks how the settings travel between the profile store and the calculator over one run or two.
// Presets go into the in-memory store first; Run then loads them, the driver lambda observes the
// calculator while the window is up, and the store's lists of reads, writes and flushes are
// examined afterwards. Nothing may be written while the program runs: the settings go back
// together at the end, in the order of SETTINGS. Tests that need a second calculator build their
// own application on the same platform, which is what carries the store over.
struct SStored {
    const char* pszName;
    std::optional<std::uint32_t> nValue;  // nothing: present but unreadable
};

// What the store holds before the run, what the calculator has to make of it, and what has to be
// written back.
struct SSettingsCase {
    const char* pszName;
    // A setting left out here is absent from the store, which is a different case from one that is
    // present but unreadable.
    std::vector<SStored> stored;
    // As loaded, seen after the first refresh.
    bool bSigned;
    bool bBit7;
    std::uint64_t nRadix;
    std::uint32_t nBits;
    // Has to follow the order of SETTINGS, because the test pairs the two by index. A further
    // setting needs a further number here.
    std::array<std::uint32_t, 4> written;  // Signed, AscBit7, Radix, NumBits
};

}  // namespace

class SettingsTest : public ShellTest, public ::testing::WithParamInterface<SSettingsCase> {};

TEST_P(SettingsTest, LoadedAtStartAndWrittenBackInOrderAtTheEnd) {
    const SSettingsCase& c = GetParam();
    // All presets have to be in the store before Run, since the settings are loaded before the
    // driver gets its turn.
    for (const SStored& s : c.stored) {
        if (s.nValue)
            Preset(s.pszName, *s.nValue);
        else
            m_platform.MemoryStore().PresetUnreadable(Key(s.pszName));
    }
    // The loaded values are copied while the window is up, so they are seen apart from the writing
    // at the end.
    bool bSigned = false, bBit7 = false;
    std::uint64_t nRadix = 0;
    std::uint32_t nBits = 0;
    // Starts at 1, so the expected 0 shows that the driver really ran and counted.
    std::size_t nWritesDuringRun = 1;
    EXPECT_EQ(Run([&](CHeadlessPlatform& platform) {
                  bSigned = m_calc.m_bSigned;
                  bBit7 = m_calc.m_bAsciiBit7;
                  nRadix = m_calc.m_nRadix;
                  nBits = m_calc.m_nBits;
                  nWritesDuringRun = platform.MemoryStore().Writes().size();
              }),
              0);
    EXPECT_EQ(bSigned, c.bSigned);
    EXPECT_EQ(bBit7, c.bBit7);
    EXPECT_EQ(nRadix, c.nRadix);
    EXPECT_EQ(nBits, c.nBits);
    EXPECT_EQ(nWritesDuringRun, 0u);

    // The complete list is compared, so a missing, repeated, reordered or additional write fails,
    // including one for the bit panel.
    std::vector<SProfileWrite> expected;
    for (std::size_t i = 0; i < SETTINGS.size(); ++i)
        expected.push_back({Key(SETTINGS[i].pszName), c.written[i], true});
    EXPECT_EQ(m_platform.MemoryStore().Writes(), expected);
    // One flush for all settings together, not one per write.
    EXPECT_EQ(m_platform.MemoryStore().FlushCount(), 1);
}

// Any nonzero number counts as true and is written back as 1, as with 7. A radix that is not known
// becomes 256: this goes for 3 and also for 0x80000010, whose low bits alone would read as 16. A
// width is not corrected, so 12 stays 12. Unreadable settings take the same defaults as absent
// ones, radix 16 and width 64, and those defaults replace them in the store.
INSTANTIATE_TEST_SUITE_P(
    Stored, SettingsTest,
    ::testing::Values(
        SSettingsCase{"NothingStored", {}, false, false, 16, 64, {0, 0, 16, 64}},
        SSettingsCase{"SignedSeven", {{"Signed", 7}}, true, false, 16, 64, {1, 0, 16, 64}},
        SSettingsCase{"Bit7Set", {{"AscBit7", 1}}, false, true, 16, 64, {0, 1, 16, 64}},
        SSettingsCase{"RadixAscii", {{"Radix", 256}}, false, false, 256, 64, {0, 0, 256, 64}},
        SSettingsCase{
            "RadixThreeBecomesAscii", {{"Radix", 3}}, false, false, 256, 64, {0, 0, 256, 64}},
        SSettingsCase{"RadixHighBitsKeptLow",
                      {{"Radix", 0x80000010}},
                      false,
                      false,
                      256,
                      64,
                      {0, 0, 256, 64}},
        SSettingsCase{"WidthTwelveKept", {{"NumBits", 12}}, false, false, 16, 12, {0, 0, 16, 12}},
        SSettingsCase{"AllStored",
                      {{"Signed", 1}, {"AscBit7", 1}, {"Radix", 2}, {"NumBits", 8}},
                      true,
                      true,
                      2,
                      8,
                      {1, 1, 2, 8}},
        SSettingsCase{"UnreadableTakeDefaults",
                      {{"Signed", std::nullopt},
                       {"AscBit7", std::nullopt},
                       {"Radix", std::nullopt},
                       {"NumBits", std::nullopt}},
                      false,
                      false,
                      16,
                      64,
                      {0, 0, 16, 64}}),
    CaseName<SSettingsCase>);

// Equality of the whole list means that each key is read once and in order. A second read, or one
// from another section, would make the lists differ.
TEST_F(ShellTest, SettingsAreReadOnceFromTheProgramsOwnSection) {
    Run();
    std::vector<SProfileKey> expected;
    for (const SSettingDecl& decl : SETTINGS) expected.push_back(Key(decl.pszName));
    // The bit panel's state lies in a group of its own and is read last.
    expected.push_back(PanelKey());
    EXPECT_EQ(m_platform.MemoryStore().Reads(), expected);
}

TEST_F(ShellTest, ApplicationNameIsTheProgramName) {
    // Replaces the name that the fixture gave the platform. Key still uses the old one, so the
    // writes are checked by their application name directly.
    m_platform.SetProgramName("hexsmith-test");
    Run();
    // Without this the loop would also pass on an empty list.
    ASSERT_EQ(m_platform.MemoryStore().Writes().size(), SETTINGS.size());
    for (const SProfileWrite& write : m_platform.MemoryStore().Writes())
        EXPECT_EQ(write.key.strApplication, "hexsmith-test");
}

TEST_F(ShellTest, ViewChoicesReachTheStoreAtTheEndAndTheNextRunStartsWithThem) {
    Run([](CHeadlessPlatform& platform) {
        platform.MainFrame()->ChooseMenuItem(ID_VIEW_8BIT);
        platform.MainFrame()->ChooseMenuItem(ID_VIEW_BINARY);
        // The choices have changed the calculator by now, but the store has to stay untouched
        // until the run ends.
        EXPECT_TRUE(platform.MemoryStore().Writes().empty());
    });
    // A fresh calculator has the defaults, so 8 and 2 can reach it only through the store of the
    // shared platform.
    CCalculator nextCalc;
    CHexsmithApp nextApp(nextCalc);
    std::uint32_t nBits = 0;
    std::uint64_t nRadix = 0;
    // The fixture's Run would start the old application, so the driver is set by hand here. It
    // also replaces the earlier one, which would repeat the menu choices.
    m_platform.SetEventDriver([&](CHeadlessPlatform&) {
        nBits = nextCalc.m_nBits;
        nRadix = nextCalc.m_nRadix;
    });
    nextApp.Run(m_platform, {});
    EXPECT_EQ(nBits, 8u);
    EXPECT_EQ(nRadix, 2u);
}

TEST_F(ShellTest, SettingsAreWrittenExactlyOnceAndTheCalculatorLetsGoOfTheStore) {
    {
        // Local objects instead of the fixture's, so that the calculator's destructor runs before
        // the writes are counted.
        CCalculator calc;
        CHexsmithApp app(calc);
        m_platform.SetEventDriver(
            [](CHeadlessPlatform& platform) { platform.MainFrame()->PressAccelerator('Q'); });
        EXPECT_EQ(app.Run(m_platform, {}), 0);
        // After the run the calculator must no longer point to the store, or its destructor could
        // write the settings a second time.
        EXPECT_EQ(calc.GetSettingsSink(), nullptr);
        // calc is destroyed here; its destructor must write nothing more.
    }
    // Counted outside the block, so anything written during destruction would be included.
    EXPECT_EQ(m_platform.MemoryStore().Writes().size(), SETTINGS.size());
    EXPECT_EQ(m_platform.MemoryStore().FlushCount(), 1);
}

// The store records failed attempts too, so the full count shows that the first failure did not
// end the loop. The exit status stays 0.
TEST_F(ShellTest, FailedWritesAreIgnoredAndTheRestStillWritten) {
    m_platform.MemoryStore().SetWritesFail(true);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_platform.MemoryStore().Writes().size(), SETTINGS.size());
}

TEST_F(ShellTest, AThrowawayStoreGivesItsPresetsButKeepsAndRecordsNothing) {
    // In this mode the store answers with its presets but keeps no record, so the lists of reads
    // and writes stay empty even though the settings were loaded.
    m_platform.MemoryStore().SetThrowaway(true);
    Preset("NumBits", 16);
    Preset("Radix", 10);
    std::uint32_t nBits = 0;
    std::uint64_t nRadix = 0;
    EXPECT_EQ(Run([&](CHeadlessPlatform&) {
                  nBits = m_calc.m_nBits;
                  nRadix = m_calc.m_nRadix;
              }),
              0);
    EXPECT_EQ(nBits, 16u);
    EXPECT_EQ(nRadix, 10u);
    EXPECT_TRUE(m_platform.MemoryStore().Reads().empty());
    EXPECT_TRUE(m_platform.MemoryStore().Writes().empty());
    // Signed had no preset, so it would exist now if the writing at the end had been kept.
    EXPECT_FALSE(m_platform.MemoryStore().Value(Key("Signed")).has_value());
    EXPECT_EQ(m_platform.MemoryStore().Value(Key("NumBits")), std::optional{std::optional{16u}});
}
