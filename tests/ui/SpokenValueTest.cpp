// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told after each press or key: the number in the entry radix, when
// it changed; a paste once, at its end.
#include <string>
#include <vector>

#include "FormFixture.h"
#include "ui/SpokenValue.h"

namespace {

// The keys are typed first and the paste follows if it is not empty. The list must match
// everything announced on the way, in order, so a repeated number counts as a failure too.
struct SSpokenCase {
    const char* pszName;
    std::uint32_t nBits;
    std::uint64_t nRadix;
    std::u16string_view keys;  // typed one by one
    std::u16string_view paste;
    std::vector<std::string> announced;
};

// At 8 bits signed, 255 is stored as 0xFF and spoken as -1, and inverting it gives 0. After 5+ a
// second 5 starts a new entry, but the number is the same and nothing is said.
const SSpokenCase SPOKEN_CASES[] = {
    {"HexSum", 64, 16, u"5+3=", u"", {"5", "3", "8"}},
    {"OperatorAloneSaysNothing", 64, 16, u"5+", u"", {"5"}},
    {"SameNumberAgainSaysNothing", 64, 16, u"5+5", u"", {"5"}},
    {"HexWithoutZerosAndBlanks",
     64,
     16,
     u"FEEDc0de",
     u"",
     {"F", "FE", "FEE", "FEED", "FEEDC", "FEEDC0", "FEEDC0D", "FEEDC0DE"}},
    {"DecimalSigned", 8, 10, u"255~", u"", {"2", "25", "-1", "0"}},
    {"BinaryDigits", 16, 2, u"101<", u"", {"1", "10", "101", "1010"}},
    {"OctalDigits", 64, 8, u"17+1=", u"", {"1", "17", "1", "20"}},
    {"AsciiCharacters", 32, 256, u"Hi", u"", {"H", "Hi"}},
    {"AsciiUnprintableAsDot", 16, 256, u"Z\x01", u"", {"Z", "Z."}},
    {"PasteOnceAtItsEnd", 64, 10, u"", u"12+30=", {"42"}},
    {"PasteEndingWhereItBeganSaysNothing", 64, 10, u"", u"5-5=", {}},
};

class SpokenTest : public CFormTest, public ::testing::WithParamInterface<SSpokenCase> {};

TEST_P(SpokenTest, AnnouncesTheNumberWhenItChanged) {
    const SSpokenCase& c = GetParam();
    Start(c.nBits, c.nRadix);
    // The table has no column for signedness; the only case with 8 bits and decimal entry is the
    // signed one. It is set before the first key, so every number is read as signed.
    if (c.nRadix == 10 && c.nBits == 8) m_calc.m_bSigned = true;
    Type(c.keys);
    if (!c.paste.empty()) Paste(c.paste);
    EXPECT_EQ(Frame().Announced(), c.announced);
}

INSTANTIATE_TEST_SUITE_P(Keys, SpokenTest, ::testing::ValuesIn(SPOKEN_CASES),
                         CaseName<SpokenTest::ParamType>);

// Escape ends the paste, so the number reached by then, 3, is announced once. The 12 before it was
// never spoken.
TEST_F(CFormTest, AStoppedPasteIsHeardWhereItStopped) {
    Start(64, 10);
    Form().HoldPastes(true);
    Paste(u"12+34=");
    ASSERT_TRUE(Form().ContinuePaste(4));  // "12+3"
    EXPECT_TRUE(Frame().Announced().empty()) << "nothing while it runs";
    EXPECT_TRUE(Char(0x1B));
    EXPECT_EQ(Frame().Announced(), std::vector<std::string>{"3"});
}

// The number has a spoken form, "0", from the start, yet painting announces nothing as no key has
// changed it.
TEST_F(CFormTest, TheFirstRefreshOnlyShowsTheWindow) {
    Start(64, 16);
    Paint();
    EXPECT_TRUE(Frame().Announced().empty());
    EXPECT_EQ(SpokenValue(m_calc), "0");
}

}  // namespace
