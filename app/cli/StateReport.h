// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CCalculator;
class CHeadlessPlatform;

// The bits of the width read as one of its float formats.
struct SCliFloat {
    std::string strFormat;
    std::string strText;
    std::string strClass;
    bool bNegative = false;
    std::uint32_t nExponent = 0;
    std::uint64_t nFraction = 0;
};

struct SCliMessage {
    std::string strCaption;
    std::string strText;
};

// What one print shows: the engine, the form's controls as shown, and what happened on the
// window layer since the previous print.
struct SCliState {
    std::uint64_t nValue = 0;
    std::uint64_t nOperand = 0;
    std::uint64_t nRadix = 0;
    std::uint32_t nBits = 0;
    bool bSigned = false;
    bool bBit7 = false;
    bool bNewEntry = false;
    std::uint32_t nPendingOp = 0;
    std::string strLabel;
    std::vector<std::string> displays;  // the text of each radix's display, as RADICES
    std::string strShr;
    bool bBitPanel = false;
    std::string strBitInfo;         // the panel's information line, "" while it is hidden
    std::string strFloatInfo;       // the panel's float line, "" while it is hidden
    std::vector<SCliFloat> floats;  // none for a width without a float format
    std::uint32_t nPopcount = 0, nClz = 0, nCtz = 0;
    std::string strPending;
    std::string strHint;
    std::vector<std::pair<int, bool>> enabled;  // digit buttons, pick list, displays
    std::vector<std::string> tape;
    std::vector<SCliMessage> messages;
    std::optional<std::string> clipboard;  // UTF-8; nothing when it holds no text
    std::vector<std::string> help;
    bool bExited = false;
};

// Takes the messages and help starts since the previous capture.
class CStateReporter {
  public:
    CStateReporter(CHeadlessPlatform& platform, const CCalculator& calc);
    SCliState Capture(bool bExited);

  private:
    CHeadlessPlatform& m_platform;
    const CCalculator& m_calc;
    std::size_t m_nHelpSeen = 0;
};

// For a person: the displays with their names, the hint, the tape, and any messages
// and help requests.
std::string FormatHuman(const SCliState& state);
// One JSON object on one line, without the line end.
std::string FormatJson(const SCliState& state);
