// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "PasteCursor.h"

class IFormSink;
class IFormWindow;
class IFrameWindow;
class IPlatform;

// A paste typed into the form as keys, in slices between which the window repaints and
// takes keys: the clipboard held meanwhile, the progress in the status line, and the hints,
// of which only a slice's last can ever be seen. Every hint of the form goes through here,
// since a paste decides when the status line shows it.
class CPasteReplay {
  public:
    // fnType types one character as a key would.
    CPasteReplay(IPlatform& platform, std::function<void(char16_t)> fnType);

    CPasteReplay(const CPasteReplay&) = delete;
    CPasteReplay& operator=(const CPasteReplay&) = delete;

    void SetFrame(IFrameWindow* pFrame) { m_pFrame = pFrame; }
    bool IsActive() const { return m_paste.IsActive(); }

    // The clipboard's text (nothing when it holds none), or a text typed in together. One
    // paste at a time: a second start while one runs does nothing. The form's window runs
    // the slices through sink; without a window the paste ends at once.
    void StartFromClipboard(IFormWindow* pForm, IFormSink& sink);
    void StartFromText(std::u16string text, IFormWindow* pForm, IFormSink& sink);

    bool Slice(std::size_t nMaxChars);  // false once the paste is over
    void ShowProgress();
    void Stop();  // the replayed part stays
    // Escape between slices stops the paste; within one it is a character like any other.
    // True when it stopped a paste.
    bool StopByKey();

    void ShowHint(std::string_view strText);  // pane 0 of the frame's status line
    void FlushSliceHint();
    // False when this paste has already shown its division-by-zero box.
    bool MayShowErrorBox();

  private:
    void Start(std::u16string text, IFormWindow* pForm, IFormSink& sink);
    void SetHint(std::string_view strText);

    IPlatform& m_platform;
    std::function<void(char16_t)> m_fnType;
    IFrameWindow* m_pFrame = nullptr;
    CPasteCursor m_paste;
    bool m_bHoldsClipboard = false;  // the running paste came from the clipboard
    bool m_bInSlice = false;         // characters now come from the paste, not the user
    bool m_bProgressShown = false;
    std::string m_strHintUnderProgress;  // what the status line shows once the paste ends
    std::string m_strSliceHint;          // the last hint of the slice under way
    bool m_bSliceHint = false;
};
