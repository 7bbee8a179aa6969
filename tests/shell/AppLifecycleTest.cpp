// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "res/Resources.h"
#include "tests/common/CaseName.h"

// Runs the program from start to end on a headless platform and checks what a normal start, a
// hand-over, a failed start and a document argument leave behind. Run takes a driver, which acts
// while the main window is up, and the command-line arguments, and returns the exit status. Values
// that change or vanish with the window are copied out by the driver and compared afterwards.
// Presets, guard results, frame failures and the document check have to be set on m_platform
// before Run, because the start already depends on them.
TEST_F(ShellTest, StartShowsThePaintedWindowAndEndsWithStatusZero) {
    std::string strHexAtStart;
    // Starts at a value the test does not expect, so a driver that never ran cannot pass the focus
    // check.
    EFocus eFocus = EFocus::None;
    EXPECT_EQ(Run([&](CHeadlessPlatform& platform) {
                  strHexAtStart = platform.MainForm()->GetControlText(IDC_HEX);
                  eFocus = platform.MainFrame()->Focus();
              }),
              0);
    EXPECT_EQ(m_platform.ShowCount(), 1);
    EXPECT_EQ(m_platform.MessageLoopRuns(), 1);
    EXPECT_EQ(strHexAtStart, "0x 0000 0000 0000 0000");
    EXPECT_EQ(eFocus, EFocus::Form);
    EXPECT_EQ(m_platform.HeadlessGuard().Claims(), std::vector<std::string>{PROGRAM});
    // The window is gone at the end, and the guard no longer points at it.
    EXPECT_TRUE(Frame().IsClosed());
    EXPECT_TRUE(Form().IsDestroyed());
    EXPECT_EQ(m_platform.HeadlessGuard().MainWindow(), nullptr);
    // The key is empty again after the run, so it has to be read inside the driver to be seen at
    // all, as the next test does.
    EXPECT_TRUE(m_app.GetRegistryKey().empty());
}

TEST_F(ShellTest, RegistryKeyIsSetWhileTheProgramRuns) {
    std::string strKey;
    Run([&](CHeadlessPlatform&) { strKey = m_app.GetRegistryKey(); });
    EXPECT_EQ(strKey, "Qorv");
}

TEST_F(ShellTest, StartThatHandsOverEndsAtOnceAndTouchesNothing) {
    // Gives the store something to read, so the empty read list below shows that the guard's
    // answer comes before the settings are loaded.
    Preset("NumBits", 8);
    m_platform.HeadlessGuard().SetResult(IInstanceGuard::EResult::HandedOver);
    bool bDriverRan = false;
    EXPECT_EQ(Run([&](CHeadlessPlatform&) { bDriverRan = true; }), EXIT_HANDED_OVER);
    EXPECT_FALSE(bDriverRan);
    EXPECT_EQ(m_platform.FrameCount(), 0u);
    EXPECT_EQ(m_platform.ShowCount(), 0);
    EXPECT_TRUE(m_platform.MemoryStore().Reads().empty());
    EXPECT_TRUE(m_platform.MemoryStore().Writes().empty());
    EXPECT_EQ(m_platform.MemoryStore().FlushCount(), 0);
    // m_calc belongs to the fixture and outlives the run, so a sink left behind would still be
    // attached to it here.
    EXPECT_EQ(m_calc.GetSettingsSink(), nullptr);
}

TEST_F(ShellTest, SecondInstanceThatFoundNoWindowRunsNormally) {
    // Unlike HandedOver, this result does not end the start: the window is shown and the settings
    // are written as usual.
    m_platform.HeadlessGuard().SetResult(IInstanceGuard::EResult::Second);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_platform.ShowCount(), 1);
    // One write per entry of SETTINGS. The bit panel's own key is not among them, because the
    // panel was never used in this run.
    EXPECT_EQ(m_platform.MemoryStore().Writes().size(), SETTINGS.size());
}

namespace {

struct SFailureCase {
    const char* pszName;
    SFrameFailures failures;
};

}  // namespace

// Runs the same checks for each frame part whose failure must end the start.
class StartFailureTest : public ShellTest, public ::testing::WithParamInterface<SFailureCase> {};

TEST_P(StartFailureTest, FrameThatCannotBeCreatedEndsTheStartWithoutWritingSettings) {
    Preset("Radix", 2);
    m_platform.SetFrameFailures(GetParam().failures);
    bool bDriverRan = false;
    EXPECT_EQ(Run([&](CHeadlessPlatform&) { bDriverRan = true; }), EXIT_START_FAILED);
    EXPECT_FALSE(bDriverRan);
    EXPECT_EQ(m_platform.ShowCount(), 0);
    EXPECT_TRUE(m_platform.MemoryStore().Writes().empty());
    // The stored 2 has to survive: a start that fails must not replace the user's settings with
    // defaults.
    EXPECT_EQ(m_platform.MemoryStore().Value(Key("Radix")), std::optional<std::uint32_t>(2));
    EXPECT_EQ(m_calc.GetSettingsSink(), nullptr);
    EXPECT_TRUE(m_platform.Messages().empty());
    // A hand-over makes no frame, but here one was made before the failure and must be closed
    // again. The assertion also protects the Frame() call that follows.
    ASSERT_EQ(m_platform.FrameCount(), 1u);
    EXPECT_TRUE(Frame().IsClosed());
}

// The first flag fails the form and the second the menu bar. The fourth, the status line, is
// tested on its own below because the start tolerates it.
INSTANTIATE_TEST_SUITE_P(Steps, StartFailureTest,
                         ::testing::Values(SFailureCase{"Form", {true, false, false, false}},
                                           SFailureCase{"MenuBar", {false, true, false, false}}),
                         CaseName<SFailureCase>);

TEST_F(ShellTest, MissingStatusLineIsNoReasonToFail) {
    m_platform.SetFrameFailures({false, false, false, true});
    EXPECT_EQ(Run([](CHeadlessPlatform& platform) {
                  // The key must still reach the calculator although there is no pane to show a
                  // text in; the pending OP_ADD below proves that it did.
                  platform.MainForm()->SendChar(u'+');
                  EXPECT_EQ(platform.MainFrame()->PaneText(), "");
              }),
              0);
    EXPECT_EQ(m_calc.m_nPendingOp, OP_ADD);
}

TEST_F(ShellTest, DocumentThatCannotBeOpenedIsReportedByNameAndFailsTheStart) {
    // The check is replaced by a fixed answer, so the result does not depend on the disk of the
    // machine that runs the test.
    m_platform.SetDocumentCheck([](std::string_view) { return false; });
    EXPECT_EQ(Run({}, {"/no/such/dir/notes.hxs"}), EXIT_START_FAILED);
    ASSERT_EQ(m_platform.Messages().size(), 1u);
    const SMessageRecord& message = m_platform.Messages()[0];
    // The application owns the message, as no frame exists at this point; the frame count below is
    // 0.
    EXPECT_EQ(message.eOwner, EMessageOwner::Application);
    EXPECT_EQ(message.strCaption, LoadResString(IDS_OPEN_FAILED_CAPTION));
    EXPECT_EQ(message.strText, FormatResString(IDS_OPEN_FAILED, {"/no/such/dir/notes.hxs"}));
    EXPECT_EQ(m_platform.FrameCount(), 0u);
    EXPECT_TRUE(m_platform.MemoryStore().Writes().empty());
}

TEST_F(ShellTest, DocumentThatCanBeOpenedStartsNormallyAndFlagsAreIgnored) {
    m_platform.SetDocumentCheck([](std::string_view) { return true; });
    // The two flags are skipped, the first plain argument becomes the document, and "second" is
    // not even checked.
    EXPECT_EQ(Run({}, {"-nologo", "/x", "dir/notes.hxs", "second"}), 0);
    EXPECT_EQ(m_platform.DocumentChecks(), std::vector<std::string>{"dir/notes.hxs"});
    // The first field of the document string is the program's title.
    const std::string_view strDoc = LoadResString(IDR_MAINFRAME);
    // The title shows the file name without its directory, so "dir/notes.hxs" appears as
    // "notes.hxs".
    EXPECT_EQ(Frame().Title(), FormatResString(IDS_TITLE_WITH_DOCUMENT,
                                               {"notes.hxs", strDoc.substr(0, strDoc.find('\n'))}));
}

TEST_F(ShellTest, SaveOfTheDocumentGoesToTheWindowsSavePrompt) {
    Run([](CHeadlessPlatform& platform) {
        EXPECT_TRUE(platform.MainFrame()->Command(ID_FILE_SAVE));
    });
    EXPECT_EQ(Frame().SaveRequests(), 1);
}

TEST_F(ShellTest, AbsolutePathIsADocumentWhileSlashWordIsAFlag) {
    m_platform.SetDocumentCheck([](std::string_view) { return true; });
    // Both arguments begin with a slash, so the slash alone cannot decide. "/p" has no further
    // slash and counts as a flag, while the longer path is taken as the document.
    EXPECT_EQ(Run({}, {"/p", "/home/user/notes.hxs"}), 0);
    EXPECT_EQ(m_platform.DocumentChecks(), std::vector<std::string>{"/home/user/notes.hxs"});
}
