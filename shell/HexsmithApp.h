// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CommandTarget.h"
#include "engine/Calculator.h"
#include "platform/CommandMap.h"

class CHexsmithDoc;
class CMainFrame;
class CSettingsStore;
class IPlatform;

// Exit status of a start that handed over to the running instance (-1 as a process status).
inline constexpr int EXIT_HANDED_OVER = 255;
// Exit status of a start that failed (no window, or a document that cannot be opened).
inline constexpr int EXIT_START_FAILED = 1;
// The registry key word: the company level of the settings path.
inline constexpr const char* REGISTRY_KEY = "Qorv";

// The application: start-up and end of a run, the About and Exit commands.
class CHexsmithApp final : public ICommandTarget {
  public:
    explicit CHexsmithApp(CCalculator& calc);
    ~CHexsmithApp() override;

    CHexsmithApp(const CHexsmithApp&) = delete;
    CHexsmithApp& operator=(const CHexsmithApp&) = delete;

    // The whole run: single-instance guard, InitInstance, the window shown, the message loop,
    // the window gone, the settings written once (only when they were loaded) and flushed.
    // args are the command-line arguments after the program name: "-x" and "/x" are flags
    // (ignored; "/dir/file" is a path, not a flag), the first plain argument names a
    // document file. Returns the exit status:
    // 0, EXIT_HANDED_OVER or EXIT_START_FAILED.
    int Run(IPlatform& platform, const std::vector<std::string>& args);

    bool OnCommand(int nId) override;  // About, Exit

    // Empty outside a run.
    const std::string& GetRegistryKey() const { return m_strRegistryKey; }
    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }

  private:
    static std::span<const SCommandEntry<CHexsmithApp>> CommandMap();
    void OnAppAbout(std::uint64_t nArg);
    void OnAppExit(std::uint64_t nArg);

    bool InitInstance(const std::vector<std::string>& args);
    bool ProcessShellCommand(const std::string* pDocumentPath);
    void ExitInstance(bool bStarted);

    CCalculator& m_calc;
    IPlatform* m_pPlatform = nullptr;
    std::string m_strRegistryKey;
    std::unique_ptr<CSettingsStore> m_pSettings;
    std::unique_ptr<CHexsmithDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
};

// The one instance of the program, working on theCalculator.
extern CHexsmithApp theApp;
