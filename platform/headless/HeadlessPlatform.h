// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessClipboard.h"
#include "HeadlessDialog.h"
#include "HeadlessForm.h"
#include "HeadlessFrame.h"
#include "HeadlessInstanceGuard.h"
#include "HeadlessLauncher.h"
#include "MemoryProfileStore.h"
#include "MessageRecord.h"
#include "platform/Platform.h"

// The window layer in memory, for the tests and hexsmith-cli.
//
// There is no real message loop. RunMessageLoop runs the event driver (SetEventDriver) once,
// which plays the user: it reaches the frame and the form through MainFrame() and sends
// clicks, characters, commands. Without a driver RunMessageLoop returns at once. Either way
// the caller then ends as after the main window closed.
//
// A modal dialog is handed to the modal driver (SetModalDriver) right after its OnInitDialog;
// whatever is still open when the driver returns is closed with Done (the OK handling).
// Every message box is recorded and answered with OK at once. Windows and dialogs stay
// readable after they closed, until the platform goes.
class CHeadlessPlatform final : public IPlatform {
  public:
    explicit CHeadlessPlatform(std::string strProgramName = "hexsmith");
    ~CHeadlessPlatform() override;

    CHeadlessPlatform(const CHeadlessPlatform&) = delete;
    CHeadlessPlatform& operator=(const CHeadlessPlatform&) = delete;

    // IPlatform
    IFrameWindow* CreateFrameWindow(IFrameSink& sink) override;
    void ShowMainWindow() override;
    int RunMessageLoop() override;
    int RunModalDialog(IDialogSink& sink, const SDialogTemplate& tmpl) override;
    IClipboard& Clipboard() override { return m_clipboard; }
    IProcessLauncher& Launcher() override { return m_launcher; }
    IProfileStore& ProfileStore() override { return m_store; }
    IInstanceGuard& InstanceGuard() override { return m_guard; }
    std::string ProgramName() const override { return m_strProgramName; }
    bool CanOpenDocument(std::string_view strPath) override;
    void ShowErrorBox(std::string_view strText, std::string_view strCaption) override;

    // Set-up.
    void SetProgramName(std::string strName) { m_strProgramName = std::move(strName); }
    void SetEventDriver(std::function<void(CHeadlessPlatform&)> fnDriver);
    void SetModalDriver(std::function<void(CHeadlessDialog&)> fnDriver);
    // Creation steps of the next frames that fail.
    void SetFrameFailures(const SFrameFailures& failures) { m_frameFailures = failures; }
    // Decides CanOpenDocument; by default a file that can be opened for reading can be.
    void SetDocumentCheck(std::function<bool(std::string_view)> fnCheck);

    // The concrete parts.
    CHeadlessClipboard& HeadlessClipboard() { return m_clipboard; }
    CHeadlessLauncher& HeadlessLauncher() { return m_launcher; }
    CMemoryProfileStore& MemoryStore() { return m_store; }
    CHeadlessInstanceGuard& HeadlessGuard() { return m_guard; }

    // Records.
    CHeadlessFrame* MainFrame() const;  // the last frame created; null before
    CHeadlessForm* MainForm() const;    // its form; null when there is none
    std::size_t FrameCount() const { return m_frames.size(); }
    int ShowCount() const { return m_nShows; }
    int MessageLoopRuns() const { return m_nLoopRuns; }
    const std::vector<std::unique_ptr<CHeadlessDialog>>& Dialogs() const { return m_dialogs; }
    CHeadlessDialog* ActiveDialog() const { return m_pActiveDialog; }  // while one runs
    const std::vector<SMessageRecord>& Messages() const { return m_messages; }
    std::vector<SMessageRecord> TakeMessages();  // the messages so far, and forgets them
    const std::vector<std::string>& DocumentChecks() const { return m_documentChecks; }

    void RecordMessage(SMessageRecord message) { m_messages.push_back(std::move(message)); }

  private:
    std::string m_strProgramName;
    CHeadlessClipboard m_clipboard;
    CHeadlessLauncher m_launcher;
    CMemoryProfileStore m_store;
    CHeadlessInstanceGuard m_guard;
    SFrameFailures m_frameFailures;
    std::function<void(CHeadlessPlatform&)> m_fnEventDriver;
    std::function<void(CHeadlessDialog&)> m_fnModalDriver;
    std::function<bool(std::string_view)> m_fnDocumentCheck;
    std::vector<std::unique_ptr<CHeadlessFrame>> m_frames;
    std::vector<std::unique_ptr<CHeadlessDialog>> m_dialogs;
    CHeadlessDialog* m_pActiveDialog = nullptr;
    std::vector<SMessageRecord> m_messages;
    std::vector<std::string> m_documentChecks;
    int m_nShows = 0;
    int m_nLoopRuns = 0;
};
