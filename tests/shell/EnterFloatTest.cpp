// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "res/Resources.h"
#include "shell/EnterFloatDlg.h"
#include "ui/CommandTable.h"

namespace {

// Tests entering a floating-point number as text, which the dialog turns into the bit pattern for
// the calculator's current width. Enter installs the user's actions, chooses the menu item and
// reports whether a dialog came up; TypeAndOk is the usual set of actions. The width has to be set
// beforehand, since it decides which formats the dialog offers. The error messages are also
// checked without a window, and the last tests cover the octal radix, from the menu and from the
// store.
class EnterFloatTest : public ShellTest {
  protected:
    // The Edit command with the given user actions; false when no dialog opened.
    bool Enter(CHeadlessPlatform& platform, std::function<void(CHeadlessDialog&)> fnUser) {
        // Set by the driver alone, so it stays false when the item is greyed and no dialog
        // appears.
        bool bOpened = false;
        platform.SetModalDriver([&](CHeadlessDialog& dialog) {
            bOpened = true;
            fnUser(dialog);
        });
        platform.MainFrame()->ChooseMenuItem(ID_EDIT_ENTER_FLOAT);
        // The driver refers to locals of this call and must be gone before they are.
        platform.SetModalDriver({});
        return bOpened;
    }
    static void TypeAndOk(CHeadlessDialog& dialog, std::string_view strText, int nFormat = 0) {
        dialog.SelectLine(IDC_FLOAT_FORMAT, nFormat);
        dialog.TypeText(IDC_FLOAT_TEXT, strText);
        dialog.Click(IDOK);
    }
};

// Like a recall: only the number changes; the operation stays pending, nothing is logged.
TEST_F(EnterFloatTest, OkSetsOnlyTheNumber) {
    std::vector<std::string> tape;
    Run([&](CHeadlessPlatform& platform) {
        platform.MainFrame()->ChooseMenuItem(ID_VIEW_32BIT);
        for (const char16_t ch : std::u16string_view(u"1+")) platform.MainForm()->SendChar(ch);
        // Taken after the keys, so anything they logged belongs to the expected tape.
        tape.assign(m_calc.m_tape.begin(), m_calc.m_tape.end());
        EXPECT_TRUE(Enter(platform, [](CHeadlessDialog& dialog) {
            EXPECT_EQ(dialog.Lines(IDC_FLOAT_FORMAT), std::vector<std::string>{"binary32"});
            // With a single format for the width there is nothing to choose, so the list is
            // disabled.
            EXPECT_FALSE(dialog.IsControlEnabled(IDC_FLOAT_FORMAT));
            TypeAndOk(dialog, "-1.5e-3");
            EXPECT_FALSE(dialog.IsOpen());
        }));
        // The binary32 pattern of -0.0015: sign bit 1, exponent field 117 for 2 to the power of
        // -10, and the fraction of 1.536.
        EXPECT_EQ(m_calc.m_nValue, 0xBAC49BA6u);
        EXPECT_EQ(m_calc.m_nPendingOp, OP_ADD);
        EXPECT_EQ(std::vector<std::string>(m_calc.m_tape.begin(), m_calc.m_tape.end()), tape);
        EXPECT_EQ(Frame().PaneText(), LoadResString(IDS_HINT_ENTER_FLOAT));
        EXPECT_EQ(Form().GetControlText(IDC_HEX), "0x BAC4 9BA6");
    });
}

TEST_F(EnterFloatTest, BadTextSaysWhatIsWrongAndChangesNothing) {
    Run([&](CHeadlessPlatform& platform) {
        platform.MainForm()->SendChar(u'7');
        EXPECT_TRUE(Enter(platform, [](CHeadlessDialog& dialog) {
            TypeAndOk(dialog, "1.5x");
            // Bad input keeps the dialog open with the reason shown in it, so the user can correct
            // the text; no message box appears.
            EXPECT_TRUE(dialog.IsOpen());
            EXPECT_EQ(dialog.GetControlText(IDC_FLOAT_ERROR),
                      FormatResString(IDS_FLOAT_ERROR_UNEXPECTED, {"4", "x"}));
            // A second attempt in the same dialog must replace the earlier error text.
            TypeAndOk(dialog, "");
            EXPECT_EQ(dialog.GetControlText(IDC_FLOAT_ERROR), LoadResString(IDS_FLOAT_ERROR_EMPTY));
            dialog.HelpRequest();
            dialog.Escape();
        }));
        // Escape after failed attempts leaves the 7 that was typed before.
        EXPECT_EQ(m_calc.m_nValue, 7u);
        ASSERT_FALSE(Starts().empty());
        EXPECT_EQ(Starts().back().strArgument, "file:Hexsmith.htm#float");
        EXPECT_TRUE(m_platform.Messages().empty());
    });
}

TEST_F(EnterFloatTest, SixteenBitsChooseBetweenTwoFormats) {
    Run([&](CHeadlessPlatform& platform) {
        platform.MainFrame()->ChooseMenuItem(ID_VIEW_16BIT);
        EXPECT_TRUE(Enter(platform, [](CHeadlessDialog& dialog) {
            EXPECT_EQ(dialog.Lines(IDC_FLOAT_FORMAT),
                      (std::vector<std::string>{"binary16", "bfloat16"}));
            EXPECT_EQ(dialog.ListGetCurSel(IDC_FLOAT_FORMAT), 0);
            EXPECT_TRUE(dialog.IsControlEnabled(IDC_FLOAT_FORMAT));
            TypeAndOk(dialog, "1", 1);
        }));
        EXPECT_EQ(m_calc.m_nValue, 0x3F80u);
        EXPECT_TRUE(Enter(platform, [](CHeadlessDialog& dialog) { TypeAndOk(dialog, "1"); }));
        EXPECT_EQ(m_calc.m_nValue, 0x3C00u);
    });
}

// Each message names the character to look at, counted from 1 as the field shows it.
TEST(EnterFloatErrorText, NamesTheCharacterToLookAt) {
    struct SCase {
        const char* pszText;
        const char* pszMessage;
    };
    // An empty message means the text was accepted. Leading spaces count towards the position, so
    // the p in the padded hex case is character 8. A space or a character outside ASCII is named
    // by its position alone and not quoted.
    const SCase cases[] = {
        {"1.5", ""},
        {" ", "Type a number, such as -1.5e-3, 0x1.8p3, inf or nan."},
        {"-", "The number has no digits."},
        {"0x", "The number has no digits."},
        {"1.5e", "The exponent at character 4 (e) has no digits."},
        {"1E+", "The exponent at character 2 (E) has no digits."},
        {"  0x1.8p-", "The exponent at character 8 (p) has no digits."},
        {"1.5x", "Character 4 (x) is not part of a number."},
        {"1e+x", "Character 4 (x) is not part of a number."},
        {"-infx", "Character 5 (x) is not part of a number."},
        {"1 5", "Character 2 is not part of a number."},
        {"1\xC2\xB5", "Character 2 is not part of a number."},
        {"\xF0\x9F\x98\x80"
         "1",
         "Character 1 is not part of a number."},
    };
    for (const SCase& c : cases) {
        const std::string_view strText = c.pszText;
        // ErrorText needs the typed text as well as the result, because the message quotes a
        // character from it.
        EXPECT_EQ(
            CEnterFloatDlg::ErrorText(hexsmith::floats::Encode(FLOAT_BINARY32, strText), strText),
            c.pszMessage)
            << strText;
    }
}

// A width without a format greys the item, and its command does nothing.
TEST_F(EnterFloatTest, WidthWithoutAFormatGreysTheItem) {
    // 12 bits matches none of the formats, which is what greys the item.
    Preset("NumBits", 12);
    Run([&](CHeadlessPlatform& platform) {
        platform.MainForm()->SendChar(u'5');
        EXPECT_FALSE(Enter(platform, [](CHeadlessDialog&) {}));
        // Sends the command directly, without going through the greyed menu item, so the command
        // has to check the width itself.
        platform.MainFrame()->Command(ID_EDIT_ENTER_FLOAT);
        EXPECT_TRUE(platform.Dialogs().empty());
        platform.MainFrame()->OpenMenu(1);
        EXPECT_FALSE(platform.MainFrame()->IsMenuItemEnabled(ID_EDIT_ENTER_FLOAT));
        EXPECT_EQ(m_calc.m_nValue, 5u);
    });
}

TEST_F(EnterFloatTest, OctalRadixFromTheMenuShowsThePanelAndIsStored) {
    Run([&](CHeadlessPlatform& platform) {
        EXPECT_FALSE(platform.MainForm()->IsPanelShown());
        EXPECT_TRUE(platform.MainFrame()->ChooseMenuItem(ID_VIEW_OCTAL));
        // Choosing octal also brings up the bit panel, which was hidden just before.
        EXPECT_TRUE(platform.MainForm()->IsPanelShown());
        EXPECT_EQ(m_calc.m_nRadix, 8u);
        platform.MainFrame()->OpenMenu(0);
        EXPECT_EQ(platform.MainFrame()->Mark(ID_VIEW_OCTAL), EMenuMark::Radio);
        // The radix items form a radio group, so marking octal must leave hex unmarked.
        EXPECT_EQ(platform.MainFrame()->Mark(ID_VIEW_HEX), EMenuMark::None);
    });
    EXPECT_EQ(m_platform.MemoryStore().Value(Key("Radix")),
              std::optional<std::optional<std::uint32_t>>(8u));
}

// 8 is a radix of its own now; the values around it are still repaired to ASCII.
TEST_F(EnterFloatTest, StoredOctalRadixIsKept) {
    Preset("Radix", 8);
    Run([&](CHeadlessPlatform& platform) {
        EXPECT_EQ(m_calc.m_nRadix, 8u);
        EXPECT_TRUE(platform.MainForm()->IsControlEnabled(IDC_BINARY));
        // Octal digits end at 7, so the button for 8 has to be disabled.
        EXPECT_FALSE(platform.MainForm()->IsControlEnabled(DigitButtonId(8)));
    });
    // The stored 8 must also survive the write at the end of the run.
    EXPECT_EQ(m_platform.MemoryStore().Value(Key("Radix")),
              std::optional<std::optional<std::uint32_t>>(8u));
}

}  // namespace
