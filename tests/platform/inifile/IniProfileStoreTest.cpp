// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "IniFileFixture.h"
#include "platform/inifile/IniProfileStore.h"
#include "tests/common/CaseName.h"

namespace {

struct SParseCase {
    const char* pszName;
    const char* pszContent;  // the whole file
    std::optional<std::uint32_t> nExpected;
};

const SParseCase PARSE_CASES[] = {
    {"plain", "[Hexsmith]\nRadix=16\n", 16},
    {"largest_32_bit", "[Hexsmith]\nRadix=4294967295\n", 4294967295u},
    {"zero", "[Hexsmith]\nRadix=0\n", 0},
    {"blanks_around", "[Hexsmith]\nRadix=  12  \n", 12},
    {"quoted", "[Hexsmith]\nRadix=\"17\"\n", 17},
    {"bits_33", "[Hexsmith]\nRadix=4294967296\n", std::nullopt},
    {"huge", "[Hexsmith]\nRadix=99999999999999999999\n", std::nullopt},
    {"negative", "[Hexsmith]\nRadix=-1\n", std::nullopt},
    {"word", "[Hexsmith]\nRadix=abc\n", std::nullopt},
    {"hex", "[Hexsmith]\nRadix=0x10\n", std::nullopt},
    {"fraction", "[Hexsmith]\nRadix=3.7\n", std::nullopt},
    {"list", "[Hexsmith]\nRadix=1,2\n", std::nullopt},
    {"empty", "[Hexsmith]\nRadix=\n", std::nullopt},
    {"missing", "[Hexsmith]\nOther=5\n", std::nullopt},
    {"other_section", "[Elsewhere]\nRadix=5", std::nullopt},
};

// The saved text: a section that changes is written again with its keys sorted, plain line
// ends and a blank line before it (as QSettings writes them), everything else byte for byte.
struct SSaveCase {
    const char* pszName;
    const char* pszBefore;  // null: no file
    const char* pszAfter;
};

const SSaveCase SAVE_CASES[] = {
    {"no_file", nullptr, "[Hexsmith]\nNumBits=8\nRadix=2\n"},
    {"other_groups_on_both_sides",
     "[A]\nz=1\n; note\n\n[Hexsmith]\nRadix=16\nZoom=\"x, y\"\n\n[B]\nb = 2\n",
     "[A]\nz=1\n; note\n\n[Hexsmith]\nNumBits=8\nRadix=2\nZoom=\"x, y\"\n\n[B]\nb = 2\n"},
    {"section_given_twice_key_twice",
     "[Hexsmith]\nRadix=10\n[X]\nk=v\n[Hexsmith]\nRadix=3\nSigned=1\n",
     "[Hexsmith]\nNumBits=8\nRadix=2\n\n[X]\nk=v\n\n[Hexsmith]\nSigned=1\n"},
    {"comment_inside_no_line_end_at_the_end", "[Other]\nx=1\n[Hexsmith]\n# mine\nRadix=16",
     "[Other]\nx=1\n\n[Hexsmith]\nNumBits=8\nRadix=2\n# mine\n"},
    {"crlf_lines_and_a_byte_order_mark", "\xEF\xBB\xBF[Hexsmith]\r\nSigned=1\r\n\r\n[B]\r\nb=2\r\n",
     "\xEF\xBB\xBF[Hexsmith]\nNumBits=8\nRadix=2\nSigned=1\n\n[B]\r\nb=2\r\n"},
    {"lone_carriage_returns", "x=1\r[Hexsmith]\rSigned=1\r",
     "x=1\r\n\n[Hexsmith]\nNumBits=8\nRadix=2\nSigned=1\n"},
    {"only_other_groups_no_line_end", "[General]\nx=1",
     "[General]\nx=1\n\n[Hexsmith]\nNumBits=8\nRadix=2\n"},
};

}  // namespace

class StoredValueParsing : public IniFileTest, public ::testing::WithParamInterface<SParseCase> {};

TEST_P(StoredValueParsing, ReadsOnlyPlainDecimal32BitNumbers) {
    const SParseCase& c = GetParam();
    ASSERT_TRUE(WriteFile(ConfFile(), c.pszContent));
    CIniProfileStore store;
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "Radix"), c.nExpected);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredValueParsing, ::testing::ValuesIn(PARSE_CASES),
                         CaseName<SParseCase>);

class SaveKeepsTheRestOfTheFile : public IniFileTest,
                                  public ::testing::WithParamInterface<SSaveCase> {};

TEST_P(SaveKeepsTheRestOfTheFile, OnlyTheChangedSectionIsWrittenAgain) {
    const SSaveCase& c = GetParam();
    if (c.pszBefore != nullptr) {
        ASSERT_TRUE(WriteFile(ConfFile(), c.pszBefore));
    }
    CIniProfileStore store;
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 2));
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "NumBits", 8));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadFile(ConfFile()), c.pszAfter);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveKeepsTheRestOfTheFile, ::testing::ValuesIn(SAVE_CASES),
                         CaseName<SSaveCase>);

TEST_F(IniFileTest, ValuesSurviveAFreshStore) {
    {
        CIniProfileStore store;
        EXPECT_FALSE(store.ReadInt(COMPANY, APP, "Hexsmith", "NumBits").has_value());
        EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "NumBits", 12));
        EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 4294967295u));
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadFile(ConfFile()), "[Hexsmith]\nNumBits=12\nRadix=4294967295\n");
    CIniProfileStore store;
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "NumBits"), 12u);
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "Radix"), 4294967295u);
    EXPECT_FALSE(store.ReadInt(COMPANY, APP, "Hexsmith", "numbits").has_value());
}

// Each side reads the other's files alike: what QSettings wrote (quoted, escaped and listed
// values in other groups included) reads here as there, and after a save here QSettings still
// sees every value it wrote, with the new numbers.
TEST_F(IniFileTest, FilesReadAlikeByQSettings) {
    const QString strPath = QString::fromStdString(ConfFile().string());
    {
        QSettings written(strPath, QSettings::IniFormat);
        written.setValue("Hexsmith/Radix", 10);
        written.setValue("Hexsmith/NumBits", 4294967295u);
        written.setValue("Hexsmith/Note", "a=b; c, \"d\"\n");
        written.setValue("Panel/Bits", QStringList{"1", "2"});
        written.setValue("Panel/Size", QSize(3, 4));
        written.setValue("Top level", 7);
        written.sync();
        ASSERT_EQ(written.status(), QSettings::NoError);
    }
    CIniProfileStore store;
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "Radix"), 10u);
    EXPECT_EQ(store.ReadInt(COMPANY, APP, "Hexsmith", "NumBits"), 4294967295u);
    EXPECT_FALSE(store.ReadInt(COMPANY, APP, "Hexsmith", "Note").has_value());
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 256));
    EXPECT_TRUE(store.WriteInt(COMPANY, APP, "Hexsmith", "Signed", 1));
    EXPECT_TRUE(store.Flush());

    QSettings reread(strPath, QSettings::IniFormat);
    ASSERT_EQ(reread.status(), QSettings::NoError);
    EXPECT_EQ(reread.value("Hexsmith/Radix").toString(), QStringLiteral("256"));
    EXPECT_EQ(reread.value("Hexsmith/Signed").toString(), QStringLiteral("1"));
    EXPECT_EQ(reread.value("Hexsmith/NumBits").toString(), QStringLiteral("4294967295"));
    EXPECT_EQ(reread.value("Hexsmith/Note").toString(), QStringLiteral("a=b; c, \"d\"\n"));
    EXPECT_EQ(reread.value("Panel/Bits").toStringList(), (QStringList{"1", "2"}));
    EXPECT_EQ(reread.value("Panel/Size").toSize(), QSize(3, 4));
    EXPECT_EQ(reread.value("Top level").toString(), QStringLiteral("7"));
}

TEST_F(IniFileTest, UnwritableLocationFails) {
    // A file where the company folder should be: nothing can be created there.
    ASSERT_TRUE(WriteFile(Folder("Blocked"), "not a folder"));
    CIniProfileStore store;
    EXPECT_FALSE(store.ReadInt("Blocked", APP, "Hexsmith", "Radix").has_value());
    store.WriteInt("Blocked", APP, "Hexsmith", "Radix", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadFile(Folder("Blocked")), "not a folder");
}

TEST_F(IniFileTest, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string strOld = "[Hexsmith]\nRadix=10\n";
    ASSERT_TRUE(WriteFile(ConfFile(), strOld));
    ASSERT_EQ(::chmod(Folder().c_str(), 0500), 0);
    {
        CIniProfileStore store;
        store.WriteInt(COMPANY, APP, "Hexsmith", "Radix", 2);
        EXPECT_FALSE(store.Flush());
    }
    ASSERT_EQ(::chmod(Folder().c_str(), 0700), 0);
    EXPECT_EQ(ReadFile(ConfFile()), strOld);
}
