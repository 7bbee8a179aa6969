// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessPlatform.h"

#include <fstream>
#include <utility>

// Plays the window layer without a screen: frames and dialogs are objects kept in lists, and
// callbacks stand in for the user. Creating a frame calls its sink at once, and the message loop
// and each modal dialog run their driver synchronously before they return, so a driver has to be
// set before the call that needs it. Nothing is taken out of the two lists, so pointers to frames
// and dialogs hold until the platform is destroyed.
CHeadlessPlatform::CHeadlessPlatform(std::string strProgramName)
    : m_strProgramName(std::move(strProgramName)) {}

CHeadlessPlatform::~CHeadlessPlatform() = default;

IFrameWindow* CHeadlessPlatform::CreateFrameWindow(IFrameSink& sink) {
    // Stays in the list even when creation fails below, so a failed frame is still counted and is
    // what MainFrame returns.
    m_frames.push_back(std::make_unique<CHeadlessFrame>(*this, sink, m_frameFailures));
    CHeadlessFrame& frame = *m_frames.back();
    if (sink.OnCreate(frame) == -1) {
        // The window is destroyed again, its children first, as a failed creation does.
        frame.Close();
        return nullptr;
    }
    return &frame;
}

void CHeadlessPlatform::ShowMainWindow() {
    // Counts the call even when there is no open frame to show.
    ++m_nShows;
    CHeadlessFrame* pFrame = MainFrame();
    if (pFrame == nullptr || pFrame->IsClosed()) return;
    // Showing gives the window the focus, which the frame hands to the form.
    pFrame->SetFocusToSelf();
    if (CHeadlessForm* pForm = pFrame->Form()) pForm->Paint();
}

int CHeadlessPlatform::RunMessageLoop() {
    ++m_nLoopRuns;
    if (m_fnEventDriver) m_fnEventDriver(*this);
    return 0;
}

int CHeadlessPlatform::RunModalDialog(IDialogSink& sink, const SDialogTemplate& tmpl) {
    m_dialogs.push_back(std::make_unique<CHeadlessDialog>(*this, sink, tmpl));
    CHeadlessDialog& dialog = *m_dialogs.back();
    // The driver may open another dialog from inside this one; the outer dialog is kept here and
    // becomes the active one again at the end.
    CHeadlessDialog* pOuter = std::exchange(m_pActiveDialog, &dialog);
    sink.OnInitDialog(dialog);
    // OnInitDialog may already have ended the dialog, and then the driver does not get it.
    if (dialog.IsOpen() && m_fnModalDriver) m_fnModalDriver(dialog);
    dialog.Done();
    // A sink whose OK handling does not end the dialog still ends here.
    dialog.EndDialog(IDOK);
    m_pActiveDialog = pOuter;
    return dialog.Result();
}

bool CHeadlessPlatform::CanOpenDocument(std::string_view strPath) {
    // Noted before the decision, so refused paths are recorded too.
    m_documentChecks.emplace_back(strPath);
    if (m_fnDocumentCheck) return m_fnDocumentCheck(strPath);
    const std::ifstream file{std::string(strPath)};
    return file.is_open();
}

void CHeadlessPlatform::ShowErrorBox(std::string_view strText, std::string_view strCaption) {
    RecordMessage(
        {EMessageOwner::Application, std::string(strCaption), std::string(strText), true, 0});
}

void CHeadlessPlatform::SetEventDriver(std::function<void(CHeadlessPlatform&)> fnDriver) {
    m_fnEventDriver = std::move(fnDriver);
}

void CHeadlessPlatform::SetModalDriver(std::function<void(CHeadlessDialog&)> fnDriver) {
    m_fnModalDriver = std::move(fnDriver);
}

void CHeadlessPlatform::SetDocumentCheck(std::function<bool(std::string_view)> fnCheck) {
    m_fnDocumentCheck = std::move(fnCheck);
}

CHeadlessFrame* CHeadlessPlatform::MainFrame() const {
    return m_frames.empty() ? nullptr : m_frames.back().get();
}

CHeadlessForm* CHeadlessPlatform::MainForm() const {
    CHeadlessFrame* pFrame = MainFrame();
    return pFrame == nullptr ? nullptr : pFrame->Form();
}

std::vector<SMessageRecord> CHeadlessPlatform::TakeMessages() {
    return std::exchange(m_messages, {});
}
