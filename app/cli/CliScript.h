// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CHeadlessPlatform;
class CHeadlessDialog;

// Plays the user of hexsmith-cli on the headless window layer: the TEXT arguments pasted,
// then the script, one command a line. Stops at the first error or at Exit.
class CCliScript {
  public:
    CCliScript(CHeadlessPlatform& platform, std::function<void()> fnPrint);

    void Run(const std::vector<std::u16string>& pastes, std::string_view strScript);

    bool Failed() const { return !m_strError.empty(); }
    // "line N: reason"
    const std::string& Error() const { return m_strError; }
    bool Exited() const { return m_bExited; }
    bool LastCommandPrinted() const { return m_bLastWasPrint; }

  private:
    struct SMemoryAction {
        enum class EKind { Recall, Erase, Clear, Done } eKind;
        int nLine;  // -1: no line selected
    };

    // False when the line is in error (m_strError says why).
    bool RunLine(std::string_view strLine);
    bool RunCommand(const std::vector<std::string_view>& args);
    bool RunMemory(const std::vector<std::string_view>& args);
    bool PerformMemory(CHeadlessDialog& dialog, const std::vector<SMemoryAction>& actions);
    // The Enter Float dialog: the text typed in, the format chosen, OK.
    bool RunFloat(const std::vector<std::string_view>& args);
    bool PerformFloat(CHeadlessDialog& dialog, std::string_view strText,
                      std::string_view strFormat);
    bool Fail(std::string strReason);
    bool NoArguments(const std::vector<std::string_view>& args);
    bool OneNumber(const std::vector<std::string_view>& args, int& nValue);

    CHeadlessPlatform& m_platform;
    std::function<void()> m_fnPrint;
    std::size_t m_nLine = 0;
    std::string m_strReason;
    std::string m_strError;
    bool m_bExited = false;
    bool m_bLastWasPrint = false;
};
