// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <string>
#include <utility>

#include "QtClipboard.h"
#include "QtFrameWindow.h"
#include "QtProcessLauncher.h"
#include "platform/Platform.h"
#include "platform/guard/QtInstanceGuard.h"
#include "platform/inifile/IniProfileStore.h"

// The window layer on Qt Widgets. Create it after the QApplication and destroy it before.
class CQtPlatform final : public IPlatform {
  public:
    CQtPlatform();
    ~CQtPlatform() override;
    CQtPlatform(const CQtPlatform&) = delete;
    CQtPlatform& operator=(const CQtPlatform&) = delete;

    IFrameWindow* CreateFrameWindow(IFrameSink& sink) override;
    void ShowMainWindow() override;
    int RunMessageLoop() override;
    int RunModalDialog(IDialogSink& sink, const SDialogTemplate& tmpl) override;

    IClipboard& Clipboard() override { return m_clipboard; }
    IProcessLauncher& Launcher() override { return m_launcher; }
    IProfileStore& ProfileStore() override { return m_store; }
    IInstanceGuard& InstanceGuard() override { return m_guard; }

    std::string ProgramName() const override;
    // Runs under another program name (its settings file and single-instance name); tests
    // use it to keep apart from each other and from a running program. Empty: the file name.
    void SetProgramName(std::string strName) { m_strProgramName = std::move(strName); }
    bool CanOpenDocument(std::string_view strPath) override;
    void ShowErrorBox(std::string_view strText, std::string_view strCaption) override;

    // The main window, for tests and for the single-instance guard; null before creation.
    CQtFrameWindow* MainWindow() const { return m_pFrame; }
    CQtProcessLauncher& QtLauncher() { return m_launcher; }
    // Closes any open dialog or box, then the main window: how the system ends the program.
    void CloseMainWindow();
    // Destroys the main window after telling its form and frame; done by RunMessageLoop too.
    void DestroyMainWindow();

  private:
    CQtClipboard m_clipboard;
    CQtProcessLauncher m_launcher;
    CIniProfileStore m_store;
    CQtInstanceGuard m_guard;
    QPointer<CQtFrameWindow> m_pFrame;
    std::string m_strProgramName;
    bool m_bCloseRequested = false;  // a signal may come before the loop runs
};
