// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateReport.h"

#include <array>
#include <string_view>

#include "engine/Calculator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Utf16Text.h"
#include "res/Resources.h"

namespace {

// Takes a snapshot of the calculator and its headless window, and lays such a snapshot out as
// labelled text. Capture gathers numbers from the calculator and displayed strings from the form,
// and the formatter then works from the snapshot alone. Capturing is not a pure read: it takes the
// waiting messages and moves a marker past the help calls already reported. A second capture
// therefore does not repeat those help entries.
constexpr std::array<int, 16> DIGIT_BUTTONS{
    IDC_BTN_0, IDC_BTN_1, IDC_BTN_2, IDC_BTN_3, IDC_BTN_4, IDC_BTN_5, IDC_BTN_6, IDC_BTN_7,
    IDC_BTN_8, IDC_BTN_9, IDC_BTN_A, IDC_BTN_B, IDC_BTN_C, IDC_BTN_D, IDC_BTN_E, IDC_BTN_F};
constexpr std::array<int, 5> OTHER_ENABLE_IDS{IDC_ASCII_LIST, IDC_BINARY, IDC_DECIMAL, IDC_HEX,
                                              IDC_ASCII};

// Must not be less than the longest label, or the unsigned subtraction in AppendBlock wraps
// around. "Decimal" and "Message" have 7 letters, leaving two blanks.
constexpr std::size_t LABEL_WIDTH = 9;

// A labelled block; continuation lines (a display's "\r\n", further entries) line up.
void AppendBlock(std::string& strOut, std::string_view strLabel, std::string_view strText) {
    std::string strPad(LABEL_WIDTH, ' ');
    strOut += strLabel;
    strOut.append(LABEL_WIDTH - strLabel.size(), ' ');
    for (std::size_t i = 0; i < strText.size(); ++i) {
        const char ch = strText[i];
        // Only a '\r' that belongs to a "\r\n" is dropped; a lone one is kept. "1\r\n2" gives "1",
        // a line break, nine blanks and "2".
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
    // Only the first entry carries the label. An empty list writes nothing at all, so FormatHuman
    // handles an empty tape itself.
    for (std::size_t i = 0; i < lines.size(); ++i)
        AppendBlock(strOut, i == 0 ? strLabel : "", lines[i]);
}

}  // namespace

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
    // Without a form the display strings and the list of enabled controls keep the values
    // SCliState starts with, while the calculator's own values are still filled in.
    if (const CHeadlessForm* pForm = m_platform.MainForm()) {
        state.strDec = pForm->GetControlText(IDC_DECIMAL);
        state.strHex = pForm->GetControlText(IDC_HEX);
        state.strBin = pForm->GetControlText(IDC_BINARY);
        state.strAscii = pForm->GetControlText(IDC_ASCII);
        state.strShr = pForm->GetControlText(IDC_BTN_SHR);
        for (const int nId : DIGIT_BUTTONS)
            state.enabled.emplace_back(nId, pForm->IsControlEnabled(nId));
        for (const int nId : OTHER_ENABLE_IDS)
            state.enabled.emplace_back(nId, pForm->IsControlEnabled(nId));
        state.bBitPanel = pForm->IsPanelShown();
        // The text of the bit panel is read only while the panel is shown, and FormatHuman prints
        // it under the same condition.
        if (state.bBitPanel) state.strBitInfo = pForm->GetControlText(IDC_BIT_INFO);
    }
    const SBitCounts counts = m_calc.CountBits();
    state.nPopcount = counts.nSet;
    state.nClz = counts.nLeading;
    state.nCtz = counts.nTrailing;
    state.strPending = m_calc.PendingText();
    if (const CHeadlessFrame* pFrame = m_platform.MainFrame()) state.strHint = pFrame->PaneText();
    state.tape.assign(m_calc.m_tape.begin(), m_calc.m_tape.end());
    for (SMessageRecord& message : m_platform.TakeMessages())
        state.messages.push_back({std::move(message.strCaption), std::move(message.strText)});
    // With no text on the clipboard the field stays unset, so callers can tell that from an empty
    // text.
    if (const auto& text = m_platform.HeadlessClipboard().Text())
        state.clipboard = Utf16ToUtf8(*text);
    const std::vector<SProcessStart>& starts = m_platform.HeadlessLauncher().Starts();
    // m_nHelpSeen is kept between captures: if it is 2 and there are now 3 starts, only the third
    // is reported.
    for (; m_nHelpSeen < starts.size(); ++m_nHelpSeen)
        state.help.push_back(starts[m_nHelpSeen].strArgument);
    state.bExited = bExited;
    return state;
}

std::string FormatHuman(const SCliState& state) {
    std::string strOut;
    AppendBlock(strOut, "Binary", state.strBin);
    AppendBlock(strOut, "Decimal", state.strDec);
    AppendBlock(strOut, "Hex", state.strHex);
    AppendBlock(strOut, "ASCII", state.strAscii);
    if (state.bBitPanel) AppendBlock(strOut, "Bits", state.strBitInfo);
    AppendBlock(strOut, "Hint", state.strHint);
    if (state.tape.empty())
        AppendBlock(strOut, "Tape", "(empty)");
    else
        AppendList(strOut, "Tape", state.tape);
    std::vector<std::string> messages;
    for (const SCliMessage& message : state.messages)
        messages.push_back(message.strCaption + ": " + message.strText);
    AppendList(strOut, "Message", messages);
    AppendList(strOut, "Help", state.help);
    // The line appears only after an exit; there is no "no" form of it.
    if (state.bExited) AppendBlock(strOut, "Exited", "yes");
    return strOut;
}
