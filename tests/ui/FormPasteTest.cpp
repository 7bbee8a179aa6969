// SPDX-License-Identifier: GPL-3.0-or-later
// Long pastes: replayed in slices as the desktop's event loop runs them, with the same result
// as typing; one division box per paste; Escape and closing stop the rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "ui/CommandTable.h"

namespace {

constexpr char16_t ESC = 0x1B;
constexpr std::size_t EDIT_POPUP = 1;  // View, Edit, Tools

// Everything a user can see or that the next key depends on.
struct SSnapshot {
    // Taken from the calculator itself, not from the displays, so an operand or a pending
    // operation that went wrong shows even where the form looks right.
    std::uint64_t nValue, nOperand, nRadix;
    std::uint32_t nPendingOp;
    bool bNewEntry;
    std::string strLabel;
    std::vector<std::string> tape;
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    std::string strHint;
    // Member by member, in the order above: a field added here takes part in the comparison, but
    // tells two forms apart only once Snapshot fills it.
    bool operator==(const SSnapshot&) const = default;
};

// A form of its own, so that one text can be typed into one and pasted into another.
struct SForm {
    // The window comes first, because creating it makes the form that Form() returns. The settings
    // are written next and the paint last, so that the first refresh already works with this width
    // and radix.
    SForm(std::uint32_t nBits, std::uint64_t nRadix, bool bAsciiBit7 = false) {
        platform.CreateFrameWindow(frameSink);
        calc.m_nBits = nBits;
        calc.m_nRadix = nRadix;
        calc.m_bAsciiBit7 = bAsciiBit7;
        Form().Paint();
    }
    CHeadlessForm& Form() { return *platform.MainForm(); }
    CHeadlessFrame& Frame() { return *platform.MainFrame(); }

    // Reads the state without sending a key or a refresh, so taking it changes nothing. The two
    // empty lists are filled below from the form's controls.
    SSnapshot Snapshot() {
        SSnapshot s{calc.m_nValue,
                    calc.m_nOperand,
                    calc.m_nRadix,
                    calc.m_nPendingOp,
                    calc.m_bNewEntry,
                    calc.m_strOpLabel,
                    {calc.m_tape.begin(), calc.m_tape.end()},
                    {},
                    {},
                    Frame().PaneText()};
        // The four displays, and the shift button because its caption depends on the calculator's
        // state too.
        for (const int nId : {IDC_BINARY, IDC_DECIMAL, IDC_HEX, IDC_ASCII, IDC_BTN_SHR})
            s.texts.push_back(Form().GetControlText(nId));
        // The digit buttons in order from 0 to F: which of them are enabled follows the entry
        // radix, so a replay that left the wrong digit rule behind differs here.
        for (std::size_t nDigit = 0; nDigit < 16; ++nDigit)
            s.enabled.push_back(Form().IsControlEnabled(DigitButtonId(nDigit)));
        s.enabled.push_back(Form().IsControlEnabled(IDC_ASCII_LIST));
        return s;
    }
    std::size_t Boxes() const { return platform.Messages().size(); }

    // The order of these members matters: the view is built from the calculator and the platform,
    // and the frame sink keeps a reference to the view. They are destroyed in reverse, the sink
    // first.
    CCalculator calc;
    CHeadlessPlatform platform;
    CHexsmithView view{calc, platform};
    CFormOnlyFrame frameSink{view};
};

struct SReplayCase {
    const char* pszName;
    std::uint32_t nBits;
    std::uint64_t nRadix;
    bool bAsciiBit7;
    std::u16string_view strText;
};

// Texts that change the radix's digit rule, the pending operation and the tape on the way,
// so that a character replayed with stale state would show.
const SReplayCase REPLAY_CASES[] = {
    {"DecimalChain", 64, 10, false, u"12+34*2-5=/3=%4="},
    {"HexWithOperators", 32, 16, false, u"dead&beef|F0^~<>=+1="},
    {"BinarySkipsOtherDigits", 8, 2, false, u"1021<1>>=+111="},
    {"AsciiCodes", 64, 256, true, u"Hi+1=\r\n\x7f\u00e9"},
    {"DivisionsByZeroGoOn", 16, 16, false, u"7/0=1+2=9%0=3/0+4="},
    {"WidthOverflow", 8, 16, false, u"FF*FF=+80+80=<"},
};

class ReplayTest : public ::testing::TestWithParam<SReplayCase> {};

// One form gets the text key by key and serves as the model. For each slice size a fresh form gets
// the same text as a held paste, which moves on only when ContinuePaste is called, and must end in
// an equal snapshot.
TEST_P(ReplayTest, PasteInSlicesEndsAsTypingTheTextDoes) {
    const SReplayCase& c = GetParam();
    SForm typed(c.nBits, c.nRadix, c.bAsciiBit7);
    for (const char16_t ch : c.strText) typed.Form().SendChar(ch);
    const SSnapshot expected = typed.Snapshot();

    // A size of 1 stops after every character, 2, 3 and 7 cut numbers and operators at changing
    // places, and 64 is longer than any of the texts, so one call runs the whole paste.
    for (const std::size_t nSlice :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
        SCOPED_TRACE("slices of " + std::to_string(nSlice));
        SForm pasted(c.nBits, c.nRadix, c.bAsciiBit7);
        pasted.Form().HoldPastes(true);
        pasted.platform.HeadlessClipboard().SetText(c.strText);
        pasted.Frame().Command(ID_EDIT_PASTE);
        std::size_t nSlices = 0;
        // ContinuePaste returns true while characters remain. The call that replays the last one
        // returns false and is not counted.
        while (pasted.Form().ContinuePaste(nSlice)) {
            ++nSlices;
            EXPECT_TRUE(pasted.platform.HeadlessClipboard().IsOpen()) << "held for the replay";
        }
        // With 20 characters and slices of 7 the calls reach 7, 14 and 20, and two return true: 19
        // / 7 = 2. Subtracting 1 matters when the text divides evenly: 14 characters need two
        // calls, of which one returns true, and 13 / 7 = 1.
        EXPECT_EQ(nSlices, (c.strText.size() - 1) / nSlice);
        EXPECT_FALSE(pasted.view.IsPasting());
        EXPECT_FALSE(pasted.platform.HeadlessClipboard().IsOpen());
        EXPECT_EQ(pasted.Snapshot(), expected);
        EXPECT_LE(pasted.Boxes(), 1u);
        // The counts may differ, since typing shows a box for each division by zero and a paste at
        // most one. What must agree is whether there was a box at all.
        EXPECT_EQ(pasted.Boxes() == 1, typed.Boxes() > 0);
    }

    // A scripted line of keys is one paste too, run at once.
    SForm line(c.nBits, c.nRadix, c.bAsciiBit7);
    line.Form().SendChars(std::u16string(c.strText));
    EXPECT_EQ(line.Snapshot(), expected);
    EXPECT_EQ(line.Boxes() == 1, typed.Boxes() > 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReplayTest, ::testing::ValuesIn(REPLAY_CASES),
                         CaseName<ReplayTest::ParamType>);

// The pastes run one after another on the same form. The box count is the sum over all of them,
// and the decimal text is what the display holds after the last.
struct SBoxCase {
    const char* pszName;
    std::vector<std::u16string_view> pastes;  // each its own paste
    std::size_t nBoxes;
    std::string_view strDec;
};

const SBoxCase BOX_CASES[] = {
    {"NoDivision", {u"5+3="}, 0, "8"},
    {"OneDivision", {u"1/0="}, 1, "0"},
    {"ManyDivisionsOneBox", {u"1/0=2/0=3%0=4/0+"}, 1, "0"},
    {"GoesOnAsAfterOk", {u"1/0+2="}, 1, "2"},
    {"EachPasteItsOwnBox", {u"1/0=", u"7%0=", u"4+4="}, 2, "8"},
};

class PasteBoxTest : public CFormTest, public ::testing::WithParamInterface<SBoxCase> {};

// Pastes are not held here, so each runs to its end inside Paste. For 1/0=, 7%0= and 4+4= the
// first two give a box each and the third none: 2 boxes, with 8 on the display.
TEST_P(PasteBoxTest, OnePasteShowsTheDivisionBoxAtMostOnce) {
    const SBoxCase& c = GetParam();
    Start(64, 10);
    for (const std::u16string_view text : c.pastes) Paste(text);
    EXPECT_EQ(Boxes().size(), c.nBoxes);
    for (const SMessageRecord& box : Boxes()) EXPECT_EQ(box, DIVIDE_BY_ZERO_BOX);
    EXPECT_EQ(Text(IDC_DECIMAL), c.strDec);
}

INSTANTIATE_TEST_SUITE_P(Pastes, PasteBoxTest, ::testing::ValuesIn(BOX_CASES),
                         CaseName<PasteBoxTest::ParamType>);

// The limit of one box belongs to a paste. Typed keys are separate events, so the same text shows
// one box for 1/0= and another for 2/0=.
TEST_F(CFormTest, TypedKeysShowEveryDivisionBox) {
    Start(64, 10);
    Type(u"1/0=2/0=");
    EXPECT_EQ(Boxes().size(), 2u);
}

class HeldPasteTest : public CFormTest {
  protected:
    // Holding has to be switched on before the paste, which would otherwise be over when Paste
    // returns. No character has been replayed yet when this returns.
    void StartHeld(std::uint64_t nRadix, std::u16string_view text) {
        Start(64, nRadix);
        Form().HoldPastes(true);
        Paste(text);
        ASSERT_TRUE(m_view.IsPasting());
    }
};

TEST_F(HeldPasteTest, EscapeStopsTheRestAndKeepsTheReplayedPart) {
    // A new form for each radix, so that nothing of the first round reaches the second. Escape has
    // no meaning as a hex digit but is a code like any other in ASCII radix, where a leak into the
    // number would show.
    for (const std::uint64_t nRadix : {std::uint64_t{16}, std::uint64_t{256}}) {
        SCOPED_TRACE(nRadix);
        SForm form(64, nRadix);
        form.Form().HoldPastes(true);
        // These characters are hex digits and ASCII codes alike, so one text serves both radices.
        form.platform.HeadlessClipboard().SetText(u"123456");
        form.Frame().Command(ID_EDIT_PASTE);
        ASSERT_TRUE(form.Form().ContinuePaste(3));
        EXPECT_TRUE(form.Form().SendChar(ESC));
        EXPECT_FALSE(form.view.IsPasting());
        EXPECT_FALSE(form.platform.HeadlessClipboard().IsOpen());
        EXPECT_FALSE(form.Form().ContinuePaste(3));
        // The line says so, with how far it came, instead of the last character's hint.
        EXPECT_EQ(form.Frame().PaneText(), FormatResString(IDS_PASTE_STOPPED, {"3", "6"}));
        // In ASCII radix Escape went nowhere: the number holds the three codes only.
        EXPECT_EQ(form.calc.m_nValue, nRadix == 16 ? 0x123u : 0x313233u);
        // With no paste running Escape is a character as before.
        form.Form().SendChar(ESC);
        // In ASCII radix the second Escape is appended as a code: 0x313233 moves up by 8 bits and
        // takes 0x1B, giving 0x3132331B. In hex the number stays 0x123.
        EXPECT_EQ(form.calc.m_nValue, nRadix == 16 ? 0x123u : 0x3132331Bu);
    }
}

// Four characters, 12+3, are replayed before the window goes. The calculator outlives it and keeps
// 3 with the addition pending; had the rest still run, it would hold 46.
TEST_F(HeldPasteTest, ClosingTheWindowStopsThePaste) {
    StartHeld(10, u"12+34=");
    ASSERT_TRUE(Form().ContinuePaste(4));
    Form().Destroy();
    EXPECT_FALSE(m_view.IsPasting());
    EXPECT_FALSE(Clipboard().IsOpen());
    EXPECT_FALSE(Form().ContinuePaste(4));
    EXPECT_EQ(m_calc.m_nValue, 3u);
    EXPECT_EQ(m_calc.m_nPendingOp, static_cast<std::uint32_t>(OP_ADD));
}

// The text has 10 characters, so slices of 3 give 30 and then 60 percent. Until progress is first
// shown the replayed keys write their hints as usual; from then on the line changes only with
// progress or at the end.
TEST_F(HeldPasteTest, ProgressHoldsTheStatusLineUntilThePasteEnds) {
    StartHeld(10, u"12+34+5678");
    ASSERT_TRUE(Form().ContinuePaste(3));  // "12+": the hint is Add's
    const std::string strAddHint = Hint();
    ASSERT_TRUE(Form().PasteProgress());
    EXPECT_EQ(Hint(), FormatResString(IDS_PASTE_PROGRESS, {"30"}));
    ASSERT_TRUE(Form().ContinuePaste(3));  // "34+"
    EXPECT_EQ(Hint(), FormatResString(IDS_PASTE_PROGRESS, {"30"})) << "the replay's hints wait";
    ASSERT_TRUE(Form().PasteProgress());
    EXPECT_EQ(Hint(), FormatResString(IDS_PASTE_PROGRESS, {"60"}));
    EXPECT_FALSE(Form().ContinuePaste(100));
    EXPECT_EQ(Hint(), LoadResString(IDS_HINT_DIGIT)) << "what typing the text would have left";
    EXPECT_EQ(Text(IDC_DECIMAL), "5678");
    // Guards the test itself: if the two hints had the same text, the line could not show whether
    // the last key's hint had replaced the one from the plus sign.
    EXPECT_NE(strAddHint, Hint());
}

// The clipboard gets another text and a second paste is asked for after the first character. The
// 1234 at the end shows that neither reached the running replay.
TEST_F(HeldPasteTest, PasteIsDisabledAndIgnoredWhileOneRuns) {
    StartHeld(10, u"1234");
    ASSERT_TRUE(Form().ContinuePaste(1));
    Clipboard().SetText(u"99");
    Frame().OpenMenu(EDIT_POPUP);
    EXPECT_FALSE(Frame().IsMenuItemEnabled(ID_EDIT_PASTE));
    Command(ID_EDIT_PASTE);
    EXPECT_FALSE(Form().ContinuePaste(100));
    EXPECT_EQ(Text(IDC_DECIMAL), "1234");
    Frame().OpenMenu(EDIT_POPUP);
    EXPECT_TRUE(Frame().IsMenuItemEnabled(ID_EDIT_PASTE));
}

// The 4 lands between the slices 12+ and 3=, so the calculator works out 12+43 = 55. Typed keys
// are neither dropped nor kept back until the paste ends.
TEST_F(HeldPasteTest, KeysTypedDuringAPasteTakeTheirTurnBetweenSlices) {
    StartHeld(10, u"12+3=");
    ASSERT_TRUE(Form().ContinuePaste(3));  // 12+
    Type(u"4");
    EXPECT_FALSE(Form().ContinuePaste(100));  // 3=
    EXPECT_EQ(Text(IDC_DECIMAL), "55");
}

}  // namespace
