// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "res/Resources.h"
#include "tests/common/CaseName.h"
#include "tests/common/IdleDialog.h"

namespace {

// Drives the headless dialog, its list box and the clipboard directly, with no window system. The
// parameterized rows each build a three-line list, select one line, delete one and compare the
// selection left over. The remaining tests cover selection limits, the result of a modal run whose
// sink does nothing, and how the clipboard tells absent text from empty text and guards writes
// with Open and Close.
struct SDeleteCase {
    const char* pszName;
    int nSelected;
    int nDeleted;
    int nSelectedAfter;
};

class ListDeleteTest : public ::testing::TestWithParam<SDeleteCase> {};

TEST_P(ListDeleteTest, SelectionFollowsItsLineOrGoes) {
    const SDeleteCase& c = GetParam();
    CHeadlessPlatform platform;
    CIdleDialog sink;
    CHeadlessDialog dialog(platform, sink, *FindDialogTemplate(IDD_MEMORY));
    for (const char* pszLine : {"a", "b", "c"}) dialog.ListAddString(IDC_MEMORY_LIST, pszLine);
    // Fatal on failure, because the selection expected after the deletion means nothing unless
    // this one took hold.
    ASSERT_TRUE(dialog.SelectLine(IDC_MEMORY_LIST, c.nSelected));
    dialog.ListDeleteString(IDC_MEMORY_LIST, c.nDeleted);
    EXPECT_EQ(dialog.ListGetCurSel(IDC_MEMORY_LIST), c.nSelectedAfter);
    EXPECT_EQ(dialog.ListGetCount(IDC_MEMORY_LIST), 2);
}

INSTANTIATE_TEST_SUITE_P(Lines, ListDeleteTest,
                         ::testing::Values(SDeleteCase{"SelectedLine", 1, 1, -1},
                                           SDeleteCase{"LineAbove", 2, 0, 1},
                                           SDeleteCase{"LineBelow", 0, 2, 0}),
                         CaseName<SDeleteCase>);

TEST(HeadlessDialogTest, OutOfRangeLinesCannotBeSelected) {
    CHeadlessPlatform platform;
    CIdleDialog sink;
    CHeadlessDialog dialog(platform, sink, *FindDialogTemplate(IDD_MEMORY));
    dialog.ListAddString(IDC_MEMORY_LIST, "only");
    EXPECT_FALSE(dialog.SelectLine(IDC_MEMORY_LIST, 1));
    EXPECT_FALSE(dialog.SelectLine(IDC_MEMORY_LIST, -2));
    // -1 is accepted because it means no selection, the value ListGetCurSel also reports; -2 has
    // no such meaning.
    EXPECT_TRUE(dialog.SelectLine(IDC_MEMORY_LIST, -1));
    EXPECT_FALSE(dialog.Click(IDC_BINARY));  // no such button in this dialog
}

TEST(HeadlessDialogTest, SinkThatNeverEndsTheDialogIsStillClosedWithOk) {
    CHeadlessPlatform platform;
    CIdleDialog sink;
    EXPECT_EQ(platform.RunModalDialog(sink, *FindDialogTemplate(IDD_ABOUTBOX)), IDOK);
    // The finished dialog stays in Dialogs(), so its state can still be examined after the modal
    // run returns.
    EXPECT_FALSE(platform.Dialogs().back()->IsOpen());
    EXPECT_EQ(platform.ActiveDialog(), nullptr);
}

TEST(HeadlessClipboardTest, NoTextIsNotEmptyText) {
    CHeadlessClipboard clipboard;
    EXPECT_FALSE(clipboard.IsUnicodeTextAvailable());
    EXPECT_EQ(clipboard.GetUnicodeText(), std::nullopt);
    // SetText works without Open, unlike SetUnicodeText, so a test can plant content directly.
    clipboard.SetText(u"");
    EXPECT_TRUE(clipboard.IsUnicodeTextAvailable());
    EXPECT_EQ(clipboard.GetUnicodeText(), std::u16string());
    clipboard.Clear();
    EXPECT_FALSE(clipboard.IsUnicodeTextAvailable());
}

TEST(HeadlessClipboardTest, TextEndsAtItsFirstZeroUnit) {
    CHeadlessClipboard clipboard;
    // The explicit length of 5 carries the units after the zero into the string. The literal is
    // split because "\034" would be read as one octal escape.
    clipboard.SetText(
        std::u16string(u"12\0"
                       u"34",
                       5));
    EXPECT_EQ(clipboard.GetUnicodeText(), std::u16string(u"12"));
}

TEST(HeadlessClipboardTest, WritesNeedAnOpenClipboardAndOpenCanFail) {
    CHeadlessClipboard clipboard;
    EXPECT_FALSE(clipboard.SetUnicodeText(u"x"));
    clipboard.SetOpenFails(true);
    EXPECT_FALSE(clipboard.Open());
    clipboard.SetOpenFails(false);
    // Also shows that the refused Open did not leave the clipboard marked as open.
    ASSERT_TRUE(clipboard.Open());
    EXPECT_FALSE(clipboard.Open());  // already open
    EXPECT_TRUE(clipboard.SetUnicodeText(u"x"));
    clipboard.Close();
    EXPECT_EQ(clipboard.Text(), std::optional<std::u16string>(u"x"));
}

}  // namespace
