// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "CommandTarget.h"
#include "platform/CommandMap.h"

class IFrameWindow;
class IPlatform;

// The document the single-document set-up asks for. It holds no data, reads nothing and is
// never marked as changed; its one command is Save, which writes an empty document.
class CHexsmithDoc final : public ICommandTarget {
  public:
    explicit CHexsmithDoc(IPlatform& platform);

    bool OnNewDocument();
    // A file named on the command line; its content is not read. An unopenable file is
    // reported with a message naming it, and false.
    bool OnOpenDocument(std::string_view strPath);
    // The document's name for the title: empty for a new document, else the file's name.
    const std::string& GetTitle() const { return m_strTitle; }

    void SetFrameWindow(IFrameWindow* pWindow) { m_pWindow = pWindow; }
    bool OnCommand(int nId) override;

  private:
    static std::span<const SCommandEntry<CHexsmithDoc>> CommandMap();
    void OnFileSave(std::uint64_t nArg);

    IPlatform& m_platform;
    IFrameWindow* m_pWindow = nullptr;
    std::string m_strTitle;
};
