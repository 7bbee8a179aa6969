// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliScript.h"

#include <algorithm>
#include <utility>

#include "CliNumber.h"
#include "engine/Calculator.h"
#include "engine/FloatFormat.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Utf16Text.h"
#include "res/Resources.h"

namespace {

// Plays pasted texts and then a script of one command a line against the headless calculator.
// RunLine chooses by the first word and acts on the form, the frame or the clipboard. The commands
// that work in a modal dialog first install a driver on the platform, then send the command that
// opens the dialog, and remove the driver afterwards. An error travels up as false with its reason
// in m_strReason; Run puts the line number before it and stops. A command that closes the frame
// ends the script without an error.
constexpr int PICK_MIN = -1;
constexpr int PICK_MAX = static_cast<int>(PICK_LIST_ITEM_COUNT) - 1;
constexpr int CHAR_MAX_CODE = 0xFFFF;

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// The words are views into str and must not outlive it. Runs of blanks give no empty words: " 1\t
// 2 " gives "1" and "2".
std::vector<std::string_view> SplitWords(std::string_view str) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < str.size()) {
        while (i < str.size() && IsBlank(str[i])) ++i;
        const std::size_t nStart = i;
        while (i < str.size() && !IsBlank(str[i])) ++i;
        if (i > nStart) words.push_back(str.substr(nStart, i - nStart));
    }
    return words;
}

std::string Quoted(std::string_view str) {
    return "\"" + std::string(str) + "\"";
}

// Looks through the main menu first, then the accelerator table. Menu entries with id 0 are passed
// over, so 0 does not match through them.
bool IsMenuOrAccelerator(int nId) {
    if (const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME))
        for (const SMenuPopup& popup : pMenu->popups)
            for (const SMenuItem& item : popup.items)
                if (item.nId != 0 && item.nId == nId) return true;
    for (const SAccelerator& accel : FindAcceleratorTable(IDR_MAINFRAME))
        if (accel.nCommand == nId) return true;
    return false;
}

// The desktop program repaints the form when the View menu closes over it.
bool IsViewMenuItem(int nId) {
    if (const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME))
        for (const SMenuPopup& popup : pMenu->popups)
            if (popup.nName == IDS_MENU_VIEW)
                for (const SMenuItem& item : popup.items)
                    if (item.nId != 0 && item.nId == nId) return true;
    return false;
}

}  // namespace

// Keeps a reference to the platform, which must outlive the script. An empty fnPrint is allowed.
CCliScript::CCliScript(CHeadlessPlatform& platform, std::function<void()> fnPrint)
    : m_platform(platform), m_fnPrint(std::move(fnPrint)) {}

void CCliScript::Run(const std::vector<std::u16string>& pastes, std::string_view strScript) {
    for (const std::u16string& text : pastes) {
        // Looked up again for each text, since an earlier command may have closed the window. The
        // remaining texts and the script are then dropped without an error.
        CHeadlessFrame* pFrame = m_platform.MainFrame();
        if (pFrame == nullptr || pFrame->IsClosed()) return;
        // The text goes through the clipboard, replacing what it held, because the paste command
        // reads it there.
        m_platform.HeadlessClipboard().SetText(text);
        pFrame->Command(ID_EDIT_PASTE);
        m_bLastWasPrint = false;
    }
    std::size_t nPos = 0;
    // The "<=" lets an empty last line through: "print\n" counts as two lines, and RunLine ignores
    // the second. After the last line nPos is one past the size, which ends the loop.
    while (nPos <= strScript.size() && !m_bExited) {
        // On the last line find returns npos, and min brings that back to the end of the text.
        const std::size_t nEnd = std::min(strScript.find('\n', nPos), strScript.size());
        ++m_nLine;
        if (!RunLine(strScript.substr(nPos, nEnd - nPos))) {
            m_strError = "line " + std::to_string(m_nLine) + ": " + m_strReason;
            return;
        }
        nPos = nEnd + 1;
    }
}

// Returns false so that a caller can report and leave in one statement.
bool CCliScript::Fail(std::string strReason) {
    m_strReason = std::move(strReason);
    return false;
}

bool CCliScript::RunLine(std::string_view strLine) {
    // Scripts with "\r\n" line ends work too: Run cuts at '\n', and the '\r' left over goes here.
    if (!strLine.empty() && strLine.back() == '\r') strLine.remove_suffix(1);
    std::size_t nStart = 0;
    while (nStart < strLine.size() && IsBlank(strLine[nStart])) ++nStart;
    // A comment is skipped whatever bytes it holds.
    if (nStart == strLine.size() || strLine[nStart] == '#') return true;
    if (!Utf8ToUtf16(strLine)) return Fail("the line is not valid UTF-8");
    strLine.remove_prefix(nStart);

    std::size_t nWordEnd = 0;
    while (nWordEnd < strLine.size() && !IsBlank(strLine[nWordEnd])) ++nWordEnd;
    const std::string_view strWord = strLine.substr(0, nWordEnd);
    // The text of type and clipboard is the rest of the line after one blank, kept as it is.
    const std::string_view strRest =
        nWordEnd < strLine.size() ? strLine.substr(nWordEnd + 1) : std::string_view();

    // Checked anew for every command, so the Run... helpers may use the frame and the form without
    // a test of their own. Blank lines and comments have returned before this and pass even with
    // the window closed.
    CHeadlessFrame* pFrame = m_platform.MainFrame();
    CHeadlessForm* pForm = m_platform.MainForm();
    if (pFrame == nullptr || pForm == nullptr || pFrame->IsClosed())
        return Fail("the calculator window is closed");
    // Set again only by print. Comments and blank lines do not get here, so a print followed by
    // nothing else still counts as the last command.
    m_bLastWasPrint = false;

    // Handled before the line is split into words, which would lose the blanks: "type" followed by
    // two blanks and "a" sends " a".
    if (strWord == "type" || strWord == "clipboard") {
        // The line has passed the UTF-8 check and is cut at an ASCII blank, so the conversion has
        // a result here; the empty text is only a formal fallback.
        const std::u16string text = Utf8ToUtf16(strRest).value_or(u"");
        if (strWord == "clipboard") {
            m_platform.HeadlessClipboard().SetText(text);
        } else {
            // The whole line is one paste of typed keys: one error box at most.
            pForm->SendChars(text);
        }
        return true;
    }

    std::vector<std::string_view> args = SplitWords(strRest);
    if (strWord == "memory") return RunMemory(args);
    if (strWord == "float") return RunFloat(args);
    if (strWord == "command") return RunCommand(args);
    int nNumber = 0;
    if (strWord == "click") {
        if (!OneNumber(args, nNumber)) return false;
        // The bit panel's push buttons too; hidden, they do nothing.
        if (IsPushButton(nNumber))
            pForm->Click(nNumber);
        else if (IsFormDisplay(nNumber))
            pForm->Focus(nNumber);
        else
            return Fail("no push button or display of the form has the id " +
                        std::to_string(nNumber));
        return true;
    }
    if (strWord == "char") {
        if (!OneNumber(args, nNumber)) return false;
        if (nNumber < 0 || nNumber > CHAR_MAX_CODE)
            return Fail("character code " + std::to_string(nNumber) + " is outside 0..65535");
        // The range check above keeps this cast from cutting anything off.
        pForm->SendChar(static_cast<char16_t>(nNumber));
        return true;
    }
    if (strWord == "pick") {
        if (!OneNumber(args, nNumber)) return false;
        // The message spells its limits out, so it has to be kept in step with
        // PICK_LIST_ITEM_COUNT.
        if (nNumber < PICK_MIN || nNumber > PICK_MAX)
            return Fail("pick index " + std::to_string(nNumber) + " is outside -1..127");
        pForm->SelectComboItem(nNumber);
        return true;
    }
    if (strWord == "clipboard-clear") {
        if (!NoArguments(args)) return false;
        m_platform.HeadlessClipboard().Clear();
        return true;
    }
    if (strWord == "dropdown") {
        if (!NoArguments(args)) return false;
        pForm->DropDown();
        return true;
    }
    if (strWord == "paint") {
        if (!NoArguments(args)) return false;
        pForm->Paint();
        return true;
    }
    if (strWord == "print") {
        if (!NoArguments(args)) return false;
        if (m_fnPrint) m_fnPrint();
        m_bLastWasPrint = true;
        return true;
    }
    return Fail("unknown command " + Quoted(strWord) +
                " (commands: click, command, char, type, clipboard, clipboard-clear, pick, "
                "dropdown, memory, float, paint, print)");
}

bool CCliScript::NoArguments(const std::vector<std::string_view>& args) {
    if (args.empty()) return true;
    return Fail("unexpected " + Quoted(args[0]) + ": the command takes no arguments");
}

// Tells three mistakes apart: a wrong count of words, a number too large for int such as
// 99999999999, and text that is no number such as "abc". nValue is written only on success.
bool CCliScript::OneNumber(const std::vector<std::string_view>& args, int& nValue) {
    if (args.size() != 1) return Fail("the command takes one number");
    const std::optional<int> nParsed = ParseInt(args[0]);
    if (!nParsed && IsNumberText(args[0]))
        return Fail(Quoted(args[0]) + " is out of range for this command");
    if (!nParsed) return Fail(Quoted(args[0]) + " is not a number (decimal or 0x-hexadecimal)");
    nValue = *nParsed;
    return true;
}

// The id is checked before it is sent, so a mistyped one becomes a script error instead of
// reaching the frame.
bool CCliScript::RunCommand(const std::vector<std::string_view>& args) {
    int nId = 0;
    if (!OneNumber(args, nId)) return false;
    if (!IsMenuOrAccelerator(nId))
        return Fail("no menu item or shortcut of the program has the id " + std::to_string(nId));
    CHeadlessFrame& frame = *m_platform.MainFrame();
    frame.Command(nId);
    // Leaves before the form is touched. The result is true because closing is no mistake;
    // m_bExited is what stops the loop in Run.
    if (frame.IsClosed()) {
        m_bExited = true;
        return true;
    }
    if (IsViewMenuItem(nId)) m_platform.MainForm()->Paint();
    return true;
}

// Works in two steps: the whole line is read and checked first, and only then is the dialog
// opened. A mistake in the last word thus keeps the first action from being carried out.
bool CCliScript::RunMemory(const std::vector<std::string_view>& args) {
    using K = SMemoryAction::EKind;
    std::vector<SMemoryAction> actions;
    std::string_view strClosedBy;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view strAction = args[i];
        SMemoryAction action{K::Done, -1};
        if (strAction == "recall" || strAction == "erase") {
            action.eKind = strAction == "recall" ? K::Recall : K::Erase;
            // The line number is optional, and the next word is used up only if it is a number.
            // "erase 0 recall 1" makes two actions with a line each; "erase clear" makes an erase
            // without a line and then a clear.
            if (i + 1 < args.size()) {
                if (const std::optional<int> nLine = ParseInt(args[i + 1])) {
                    action.nLine = *nLine;
                    // A negative number must be refused, since -1 is the mark for "no line given".
                    if (*nLine < 0)
                        return Fail("memory: " + std::string(strAction) + " " +
                                    std::to_string(*nLine) + ": there is no such line");
                    ++i;
                } else if (IsNumberText(args[i + 1])) {
                    return Fail("memory: " + std::string(strAction) + " " +
                                std::string(args[i + 1]) + ": there is no such line");
                }
            }
        } else if (strAction == "clear") {
            action.eKind = K::Clear;
        } else if (strAction == "done") {
            action.eKind = K::Done;
        } else {
            return Fail("memory: unknown action " + Quoted(strAction) +
                        " (actions: recall N, erase N, recall, erase, clear, done)");
        }
        // In "recall 2 done" the recall has already closed the dialog, so "done" is refused here.
        if (!strClosedBy.empty())
            return Fail("memory: " + Quoted(strAction) + " after " + Quoted(strClosedBy) +
                        ", which closed the dialog");
        const bool bCloses = action.eKind == K::Clear || action.eKind == K::Done ||
                             (action.eKind == K::Recall && action.nLine >= 0);
        if (bCloses) strClosedBy = strAction;
        actions.push_back(action);
    }

    bool bOk = true;
    // The driver refers to local variables, so it has to run within the Command call and be
    // removed before this method returns.
    m_platform.SetModalDriver(
        [&](CHeadlessDialog& dialog) { bOk = PerformMemory(dialog, actions); });
    m_platform.MainFrame()->Command(ID_TOOLS_MEMORY);
    m_platform.SetModalDriver({});
    return bOk;
}

bool CCliScript::RunFloat(const std::vector<std::string_view>& args) {
    if (args.empty() || args.size() > 2)
        return Fail("float: give a number and, if you like, a format (float TEXT [FORMAT])");
    const std::string_view strText = args[0];
    const std::string_view strFormat = args.size() == 2 ? args[1] : std::string_view();
    // Refuses names that no format has. A known format that the current width does not offer is
    // found only in PerformFloat, from the dialog's own list.
    if (!strFormat.empty() && hexsmith::floats::FindFormat(strFormat) == nullptr) {
        std::string strNames;
        for (const SFloatFormatDecl& format : FLOAT_FORMATS)
            strNames += (strNames.empty() ? "" : ", ") + std::string(format.strName);
        return Fail("float: unknown format " + Quoted(strFormat) + " (formats: " + strNames + ")");
    }
    // Set by the driver. If it is still false after the command, no dialog came up, and that is
    // reported as a width without formats.
    bool bOpened = false;
    bool bOk = true;
    m_platform.SetModalDriver([&](CHeadlessDialog& dialog) {
        bOpened = true;
        bOk = PerformFloat(dialog, strText, strFormat);
        // Closes a dialog left open by a refused format or text. PerformFloat has read the error
        // text by then.
        if (dialog.IsOpen()) dialog.Escape();
    });
    m_platform.MainFrame()->Command(ID_EDIT_ENTER_FLOAT);
    m_platform.SetModalDriver({});
    // Tested before bOk, which is still true when the driver did not run.
    if (!bOpened)
        return Fail("float: the width has no floating-point format (8, 16, 32 or 64 bits)");
    return bOk;
}

bool CCliScript::PerformFloat(CHeadlessDialog& dialog, std::string_view strText,
                              std::string_view strFormat) {
    const std::vector<std::string>& formats = dialog.Lines(IDC_FLOAT_FORMAT);
    if (!strFormat.empty()) {
        const auto it = std::find(formats.begin(), formats.end(), strFormat);
        if (it == formats.end()) {
            std::string strNames;
            for (const std::string& strName : formats)
                strNames += (strNames.empty() ? "" : ", ") + strName;
            return Fail("float: the width has no format " + Quoted(strFormat) + " (it has " +
                        strNames + ")");
        }
        // The list index is the position of the name among the lines the dialog shows.
        dialog.SelectLine(IDC_FLOAT_FORMAT, static_cast<int>(it - formats.begin()));
    }
    dialog.TypeText(IDC_FLOAT_TEXT, strText);
    dialog.Click(IDOK);
    // A dialog still open after OK has refused the text, and its error field gives the reason for
    // the message.
    if (dialog.IsOpen())
        return Fail("float: " + Quoted(strText) + ": " + dialog.GetControlText(IDC_FLOAT_ERROR));
    return true;
}

// Runs inside the modal driver and stops at the first failure; the actions before it are not
// undone. A line number counts in the list as it stands when its action's turn comes.
bool CCliScript::PerformMemory(CHeadlessDialog& dialog, const std::vector<SMemoryAction>& actions) {
    using K = SMemoryAction::EKind;
    for (const SMemoryAction& action : actions) {
        // Recall with no line and a message box keeps it open; anything else that closes it
        // was refused before the dialog opened.
        if (!dialog.IsOpen()) return Fail("memory: the dialog has already closed");
        switch (action.eKind) {
            case K::Recall:
            case K::Erase: {
                const char* pszName = action.eKind == K::Recall ? "recall" : "erase";
                // The upper bound can be checked only here, against the open list. With two lines,
                // "recall 2" fails and the message says that it has 2 lines, numbered from 0.
                if (!dialog.SelectLine(IDC_MEMORY_LIST, action.nLine)) {
                    const int nCount = dialog.ListGetCount(IDC_MEMORY_LIST);
                    return Fail("memory: " + std::string(pszName) + " " +
                                std::to_string(action.nLine) + ": the list has no line " +
                                std::to_string(action.nLine) + " (it has " +
                                std::to_string(nCount) + (nCount == 1 ? " line" : " lines") +
                                ", numbered from 0)");
                }
                dialog.Click(action.eKind == K::Recall ? IDC_MEMORY_RECALL : IDC_MEMORY_ERASE);
                break;
            }
            case K::Clear:
                dialog.Click(IDC_MEMORY_CLEAR);
                break;
            case K::Done:
                dialog.Done();
                break;
        }
    }
    return true;
}
