// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>

class IClipboard;
class IDialogSink;
class IFrameSink;
class IFrameWindow;
class IInstanceGuard;
class IProcessLauncher;
class IProfileStore;
struct SDialogTemplate;

// The window layer as the form, the frame and the dialogs see it. One back end per program.
class IPlatform {
  public:
    virtual ~IPlatform() = default;

    // Creates the main frame window; runs sink.OnCreate inside. Null when creation fails.
    virtual IFrameWindow* CreateFrameWindow(IFrameSink& sink) = 0;
    // Shows the main window (always shown, whatever the process was asked) and paints it.
    virtual void ShowMainWindow() = 0;
    // Runs the platform's message loop until the main window is closed.
    virtual int RunMessageLoop() = 0;
    // Runs a modal dialog owned by the main window; returns its EndDialog result.
    virtual int RunModalDialog(IDialogSink& sink, const SDialogTemplate& tmpl) = 0;

    virtual IClipboard& Clipboard() = 0;
    virtual IProcessLauncher& Launcher() = 0;
    virtual IProfileStore& ProfileStore() = 0;
    virtual IInstanceGuard& InstanceGuard() = 0;

    // The program file's name without directory and extension.
    virtual std::string ProgramName() const = 0;
    // A document file named on the command line: true when it can be opened (it is not read).
    virtual bool CanOpenDocument(std::string_view strPath) = 0;
    // A modal error box with no owning window (start-up failures).
    virtual void ShowErrorBox(std::string_view strText, std::string_view strCaption) = 0;
};
