// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateReport.h"

#include <array>
#include <string_view>

#include "engine/Calculator.h"
#include "engine/FloatFormat.h"
#include "engine/Radix.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Utf16Text.h"
#include "res/Resources.h"
#include "ui/CommandTable.h"

namespace {

// Takes a snapshot of the calculator and its headless window and writes it out as labelled lines.
// Capture reads the numbers from the engine, and the texts and enabled controls from the form as
// far as there is one. The result is plain data, so FormatHuman needs neither of them. Capture
// also changes state: it moves the message texts out and advances m_nHelpSeen, so a help start is
// reported by one snapshot only.
constexpr std::size_t DIGIT_COUNT = 16;

// Must not be less than the longest label, because AppendBlock subtracts the label's size from it
// without a check. "Message" has 7 characters and leaves 2 blanks.
constexpr std::size_t LABEL_WIDTH = 9;

// The classes as scripts read them, by EFloatClass.
constexpr std::array<std::string_view, 6> FLOAT_CLASS_NAMES{
    "zero", "subnormal", "normal", "infinity", "quiet NaN", "signalling NaN"};

// A labelled block; continuation lines (a display's "\r\n", further entries) line up.
void AppendBlock(std::string& strOut, std::string_view strLabel, std::string_view strText) {
    std::string strPad(LABEL_WIDTH, ' ');
    strOut += strLabel;
    strOut.append(LABEL_WIDTH - strLabel.size(), ' ');
    for (std::size_t i = 0; i < strText.size(); ++i) {
        const char ch = strText[i];
        // Drops a '\r' only when a '\n' follows; a lone one is kept. "1\r\n2" becomes "1", a line
        // break, nine blanks and "2".
        if (ch == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n') continue;
        if (ch == '\n') {
            strOut += '\n';
            strOut += strPad;
            continue;
        }
        strOut += ch;
    }
    strOut += '\n';
}

void AppendList(std::string& strOut, std::string_view strLabel,
                const std::vector<std::string>& lines) {
    // Only the first entry carries the label. An empty list writes nothing, not even the label.
    for (std::size_t i = 0; i < lines.size(); ++i)
        AppendBlock(strOut, i == 0 ? strLabel : "", lines[i]);
}

}  // namespace

// Both references must outlive the reporter. Use one reporter for a whole run, since it remembers
// which help starts it has reported.
CStateReporter::CStateReporter(CHeadlessPlatform& platform, const CCalculator& calc)
    : m_platform(platform), m_calc(calc) {}

SCliState CStateReporter::Capture(bool bExited) {
    SCliState state;
    state.nValue = m_calc.m_nValue;
    state.nOperand = m_calc.m_nOperand;
    state.nRadix = m_calc.m_nRadix;
    state.nBits = m_calc.m_nBits;
    state.bSigned = m_calc.m_bSigned;
    state.bBit7 = m_calc.m_bAsciiBit7;
    state.bNewEntry = m_calc.m_bNewEntry;
    state.nPendingOp = m_calc.m_nPendingOp;
    state.strLabel = m_calc.m_strOpLabel;
    state.displays.resize(RADICES.size());
    // A display the form does not show (the panel's, while it is hidden) reads as the engine
    // rendered it.
    for (std::size_t i = 0; i < RADICES.size(); ++i)
        state.displays[i] = m_calc.*RADICES[i].pstrText;
    // Without a form the engine's texts stay in displays, and the list of enabled controls is
    // empty.
    if (const CHeadlessForm* pForm = m_platform.MainForm()) {
        const bool bPanel = pForm->IsPanelShown();
        // The same index is used for RADIX_RESOURCES, RADICES and displays, so the two tables must
        // keep the same order.
        for (std::size_t i = 0; i < RADIX_RESOURCES.size(); ++i)
            if (bPanel || !RADIX_RESOURCES[i].bInPanel)
                state.displays[i] = pForm->GetControlText(RADIX_RESOURCES[i].nDisplayId);
        state.strShr = pForm->GetControlText(IDC_BTN_SHR);
        // All sixteen digit buttons are listed, whatever the radix, so a reader finds the same ids
        // each time.
        for (std::size_t nDigit = 0; nDigit < DIGIT_COUNT; ++nDigit) {
            const int nId = DigitButtonId(nDigit);
            state.enabled.emplace_back(nId, pForm->IsControlEnabled(nId));
        }
        state.enabled.emplace_back(IDC_ASCII_LIST, pForm->IsControlEnabled(IDC_ASCII_LIST));
        for (const SRadixResource& radix : RADIX_RESOURCES)
            if (bPanel || !radix.bInPanel)
                state.enabled.emplace_back(radix.nDisplayId,
                                           pForm->IsControlEnabled(radix.nDisplayId));
        state.bBitPanel = bPanel;
        if (state.bBitPanel) {
            state.strBitInfo = pForm->GetControlText(IDC_BIT_INFO);
            state.strFloatInfo = pForm->GetControlText(IDC_FLOAT_INFO);
        }
    }
    const SBitCounts counts = m_calc.CountBits();
    state.nPopcount = counts.nSet;
    state.nClz = counts.nLeading;
    state.nCtz = counts.nTrailing;
    state.strPending = m_calc.PendingText();
    // The same bits are read once for each format of the width: 0x3C00 is 1 as binary16 but
    // 0.0078125 as bfloat16. If the width has no format, the list stays empty.
    for (const SFloatFormatDecl& format : hexsmith::floats::FormatsOfWidth(m_calc.m_nBits)) {
        const SFloatValue v = hexsmith::floats::Decode(format.eFormat, m_calc.m_nValue);
        state.floats.push_back({std::string(format.strName), v.strText,
                                std::string(FLOAT_CLASS_NAMES[static_cast<std::size_t>(v.eClass)]),
                                v.bNegative, v.nExponent, v.nFraction});
    }
    if (const CHeadlessFrame* pFrame = m_platform.MainFrame()) state.strHint = pFrame->PaneText();
    state.tape.assign(m_calc.m_tape.begin(), m_calc.m_tape.end());
    for (SMessageRecord& message : m_platform.TakeMessages())
        state.messages.push_back({std::move(message.strCaption), std::move(message.strText)});
    if (const auto& text = m_platform.HeadlessClipboard().Text())
        state.clipboard = Utf16ToUtf8(*text);
    const std::vector<SProcessStart>& starts = m_platform.HeadlessLauncher().Starts();
    // Goes on where the last snapshot ended: with 1 seen and 3 starts now, entries 1 and 2 are
    // added.
    for (; m_nHelpSeen < starts.size(); ++m_nHelpSeen)
        state.help.push_back(starts[m_nHelpSeen].strArgument);
    state.bExited = bExited;
    return state;
}

// Relies on RADICES and RADIX_RESOURCES having the same order. Blocks without content are mostly
// left out, but the hint and the tape have a line even when empty.
std::string FormatHuman(const SCliState& state) {
    std::string strOut;
    for (std::size_t i = 0; i < RADICES.size(); ++i) {
        // A display of the panel: shown with it, or while its radix is the entry radix.
        if (RADIX_RESOURCES[i].bInPanel && !state.bBitPanel && state.nRadix != RADICES[i].nRadix)
            continue;
        AppendBlock(strOut, RADICES[i].strName, i < state.displays.size() ? state.displays[i] : "");
    }
    if (state.bBitPanel) AppendBlock(strOut, "Bits", state.strBitInfo);
    if (state.bBitPanel && !state.strFloatInfo.empty())
        AppendBlock(strOut, "Float", state.strFloatInfo);
    AppendBlock(strOut, "Hint", state.strHint);
    if (state.tape.empty())
        AppendBlock(strOut, "Tape", "(empty)");
    else
        AppendList(strOut, "Tape", state.tape);
    std::vector<std::string> messages;
    // Caption and text are joined first, so that line breaks in either are aligned by AppendBlock.
    for (const SCliMessage& message : state.messages)
        messages.push_back(message.strCaption + ": " + message.strText);
    AppendList(strOut, "Message", messages);
    AppendList(strOut, "Help", state.help);
    if (state.bExited) AppendBlock(strOut, "Exited", "yes");
    return strOut;
}
