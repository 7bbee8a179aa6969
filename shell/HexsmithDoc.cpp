// SPDX-License-Identifier: GPL-3.0-or-later
#include "HexsmithDoc.h"

#include <array>

#include "platform/FrameWindow.h"
#include "platform/Platform.h"
#include "res/Resources.h"

namespace {

// Supplies the document name for the window title and answers the Save command. OnOpenDocument
// keeps only what follows the last slash, so "/tmp/a.txt" gives "a.txt" and a path without a slash
// stays whole. Save goes through the window given to SetFrameWindow and does nothing while that is
// null.
std::string_view FileName(std::string_view strPath) {
    const std::size_t nSlash = strPath.find_last_of('/');
    return nSlash == std::string_view::npos ? strPath : strPath.substr(nSlash + 1);
}

}  // namespace

CHexsmithDoc::CHexsmithDoc(IPlatform& platform) : m_platform(platform) {}

bool CHexsmithDoc::OnNewDocument() {
    m_strTitle.clear();
    return true;
}

bool CHexsmithDoc::OnOpenDocument(std::string_view strPath) {
    // A refusal returns before the title is assigned, so the previous title stays.
    if (strPath.empty() || !m_platform.CanOpenDocument(strPath)) {
        m_platform.ShowErrorBox(FormatResString(IDS_OPEN_FAILED, {strPath}),
                                LoadResString(IDS_OPEN_FAILED_CAPTION));
        return false;
    }
    m_strTitle = std::string(FileName(strPath));
    return true;
}

std::span<const SCommandEntry<CHexsmithDoc>> CHexsmithDoc::CommandMap() {
    using C = CHexsmithDoc;
    static constexpr std::array<SCommandEntry<C>, 1> ENTRIES{{
        {ID_FILE_SAVE, &C::OnFileSave, nullptr},
    }};
    return ENTRIES;
}

bool CHexsmithDoc::OnCommand(int nId) {
    return DispatchCommand(*this, CommandMap(), nId);
}

void CHexsmithDoc::OnFileSave(std::uint64_t /*nArg*/) {
    if (m_pWindow != nullptr) m_pWindow->SaveEmptyDocument();
}
