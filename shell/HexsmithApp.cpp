// SPDX-License-Identifier: GPL-3.0-or-later
#include "HexsmithApp.h"

#include <array>
#include <string_view>

#include "AboutDlg.h"
#include "HexsmithDoc.h"
#include "MainFrame.h"
#include "SettingsStore.h"
#include "platform/FrameWindow.h"
#include "platform/InstanceGuard.h"
#include "platform/Platform.h"
#include "platform/ProfileStore.h"
#include "res/Resources.h"

CHexsmithApp theApp(theCalculator);

namespace {

// The first field of the document string is the window title.
std::string_view AppTitle() {
    const std::string_view strDoc = LoadResString(IDR_MAINFRAME);
    return strDoc.substr(0, strDoc.find('\n'));
}

// "-x" and "/x" are flags. An absolute path also starts with "/", so "/" followed by
// another "/" (a path with a directory) names a document instead.
bool IsFlag(const std::string& strArg) {
    if (strArg.empty()) return false;
    if (strArg.front() == '-') return true;
    return strArg.front() == '/' && strArg.find('/', 1) == std::string::npos;
}

}  // namespace

CHexsmithApp::CHexsmithApp(CCalculator& calc) : m_calc(calc) {}

CHexsmithApp::~CHexsmithApp() = default;

int CHexsmithApp::Run(IPlatform& platform, const std::vector<std::string>& args) {
    m_pPlatform = &platform;
    if (platform.InstanceGuard().Claim(platform.ProgramName()) ==
        IInstanceGuard::EResult::HandedOver) {
        m_pPlatform = nullptr;
        return EXIT_HANDED_OVER;
    }
    const bool bStarted = InitInstance(args);
    if (bStarted) {
        platform.InstanceGuard().SetMainWindow(m_pFrame->GetWindow());
        platform.ShowMainWindow();
        static_cast<void>(platform.RunMessageLoop());
    }
    ExitInstance(bStarted);
    return bStarted ? 0 : EXIT_START_FAILED;
}

bool CHexsmithApp::InitInstance(const std::vector<std::string>& args) {
    m_strRegistryKey = REGISTRY_KEY;
    m_pSettings = std::make_unique<CSettingsStore>(m_pPlatform->ProfileStore(), m_strRegistryKey,
                                                   m_pPlatform->ProgramName());
    const std::string* pDocumentPath = nullptr;
    for (const std::string& strArg : args) {
        if (!IsFlag(strArg)) {
            pDocumentPath = &strArg;
            break;
        }
    }
    return ProcessShellCommand(pDocumentPath);
}

bool CHexsmithApp::ProcessShellCommand(const std::string* pDocumentPath) {
    m_pDoc = std::make_unique<CHexsmithDoc>(*m_pPlatform);
    // The document is checked before any window exists, so a refused file leaves none.
    const bool bDocument =
        pDocumentPath == nullptr ? m_pDoc->OnNewDocument() : m_pDoc->OnOpenDocument(*pDocumentPath);
    if (!bDocument) return false;

    m_pFrame = std::make_unique<CMainFrame>(m_calc, *m_pPlatform, *m_pSettings);
    m_pFrame->SetCommandRoute({this, m_pDoc.get()});
    if (!m_pFrame->Create()) return false;

    IFrameWindow* pWindow = m_pFrame->GetWindow();
    m_pDoc->SetFrameWindow(pWindow);
    const std::string_view strApp = AppTitle();
    pWindow->SetTitle(m_pDoc->GetTitle().empty()
                          ? std::string(strApp)
                          : FormatResString(IDS_TITLE_WITH_DOCUMENT, {m_pDoc->GetTitle(), strApp}));
    return true;
}

void CHexsmithApp::ExitInstance(bool bStarted) {
    // The window goes first, then the frame, the form and the document.
    if (m_pFrame && m_pFrame->GetWindow() != nullptr) m_pFrame->GetWindow()->Close();
    m_pPlatform->InstanceGuard().SetMainWindow(nullptr);
    if (m_pDoc) m_pDoc->SetFrameWindow(nullptr);
    m_pFrame.reset();
    m_pDoc.reset();

    // Written here rather than from the calculator's static destructor: the store of the
    // desktop back end cannot be used once main has returned. A start that failed never
    // loaded the settings, so it writes nothing over them.
    if (bStarted && m_pSettings && m_pSettings->IsLoaded()) {
        m_calc.SaveSettings();
        m_pSettings->SaveBitPanel();
        static_cast<void>(m_pPlatform->ProfileStore().Flush());
    }
    m_pSettings.reset();
    m_strRegistryKey.clear();
    m_pPlatform = nullptr;
}

std::span<const SCommandEntry<CHexsmithApp>> CHexsmithApp::CommandMap() {
    using C = CHexsmithApp;
    static constexpr std::array<SCommandEntry<C>, 2> ENTRIES{{
        {ID_APP_ABOUT, &C::OnAppAbout, nullptr},
        {ID_APP_EXIT, &C::OnAppExit, nullptr},
    }};
    return ENTRIES;
}

bool CHexsmithApp::OnCommand(int nId) {
    // Outside a run there is nothing to answer with.
    if (m_pPlatform == nullptr) return false;
    return DispatchCommand(*this, CommandMap(), nId);
}

void CHexsmithApp::OnAppAbout(std::uint64_t /*nArg*/) {
    CAboutDlg dlg(*m_pPlatform);
    static_cast<void>(dlg.DoModal());
}

void CHexsmithApp::OnAppExit(std::uint64_t /*nArg*/) {
    if (m_pFrame && m_pFrame->GetWindow() != nullptr) m_pFrame->GetWindow()->Close();
}
