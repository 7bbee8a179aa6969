// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/Utf16Text.h"
#include "tests/common/CaseName.h"

namespace {

// Checks conversion between UTF-8 bytes and UTF-16 text. Each table row feeds one byte string to
// both decoders: the strict one must return the whole text or nullopt, the lossy one always
// returns text with replacements. A separate test covers the opposite direction, including
// surrogates without a partner.
struct SUtf8Case {
    const char* pszName;
    std::string strBytes;
    std::optional<std::u16string> expected;
    std::u16string lossy;  // what a program argument with these bytes reads as
};

class Utf8Test : public ::testing::TestWithParam<SUtf8Case> {};

TEST_P(Utf8Test, DecodesValidTextAndRefusesEverythingElse) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().strBytes), GetParam().expected);
}

TEST_P(Utf8Test, LossyDecodingReplacesEachBadByte) {
    EXPECT_EQ(Utf8ToUtf16Lossy(GetParam().strBytes), GetParam().lossy);
}

// Lossy results hold one of these per bad byte, not per bad sequence: the truncated pair E2 82
// gives two.
constexpr char16_t R = 0xFFFD;

// Valid bytes after a bad one survive, so C3 followed by "(" reads as R and "(". A leading byte
// order mark is kept by the strict decoder but dropped by the lossy one; further in, both keep it.
// Its literal is split before "A" because a hex escape would otherwise swallow that letter as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Test,
    ::testing::Values(
        SUtf8Case{"Empty", "", u"", u""}, SUtf8Case{"Ascii", "FF+1=", u"FF+1=", u"FF+1="},
        SUtf8Case{"ZeroByteKept", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
                  std::u16string(u"a\0b", 3)},
        SUtf8Case{"TwoBytes", "\xC3\xA9", u"\u00E9", u"\u00E9"},
        SUtf8Case{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC", u"\u20AC"},
        SUtf8Case{"FourBytesToSurrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600", u"\U0001F600"},
        SUtf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", u"\U0010FFFF"},
        SUtf8Case{"LoneContinuation", "\x80", std::nullopt, {R}},
        SUtf8Case{"Truncated", "\xE2\x82", std::nullopt, {R, R}},
        SUtf8Case{"ContinuationMissing", "\xC3(", std::nullopt, {R, u'('}},
        SUtf8Case{"OverlongSlash", "\xC0\xAF", std::nullopt, {R, R}},
        SUtf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", std::nullopt, {R, R, R}},
        SUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", std::nullopt, {R, R, R}},
        SUtf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", std::nullopt, {R, R, R, R}},
        SUtf8Case{"FiveByteLead", "\xF8\x88\x80\x80\x80", std::nullopt, {R, R, R, R, R}},
        SUtf8Case{"LeadingByteOrderMark",
                  "\xEF\xBB\xBF"
                  "A",
                  u"\uFEFFA", u"A"},
        SUtf8Case{"InnerByteOrderMark", "A\xEF\xBB\xBF", u"A\uFEFF", u"A\uFEFF"}),
    CaseName<SUtf8Case>);

TEST(Utf16Test, RoundTripsAndReplacesLoneSurrogates) {
    EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800}) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xDC00})), "\xEF\xBF\xBD");
}

}  // namespace
