// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class CChildProcess;

using CBenchClock = std::chrono::steady_clock;

struct SDamageRect {
    int x, y, cx, cy;  // window coordinates
};

struct SPixelImage {
    int cx = 0;
    int cy = 0;
    std::vector<unsigned long> pixels;  // 0xRRGGBB, row by row
    unsigned long At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) +
                      static_cast<std::size_t>(x)];
    }
};

// The bench's own connection to the X server. It sees every top-level window that appears
// (substructure events of the root), tracks what is drawn into it with the DAMAGE extension
// and sends input with XTEST, so the programs are measured from outside, unchanged.
class CXSession {
  public:
    CXSession() = default;
    CXSession(const CXSession&) = delete;
    CXSession& operator=(const CXSession&) = delete;
    ~CXSession();

    // False, with the reason in strError, when there is no display or an extension is missing.
    bool Open(const char*& pszError);

    struct SFirstPaint {
        Window window;
        CBenchClock::time_point tMapped;
        CBenchClock::time_point tPainted;  // the first drawing of any kind
        CBenchClock::time_point tContent;  // the first drawing that left more than one colour
    };
    // Follows the top-level windows mapped after the call until one of them shows content:
    // on every drawing into a mapped window the window is read back through shared memory,
    // and the time of the drawing after which it first reads back with more than one colour
    // is the content's. A blank frame (the background, or a flush of an empty backing store)
    // is a drawing but no content. Nothing when the child ends first or the timeout passes.
    std::optional<SFirstPaint> WaitForFirstPaint(CChildProcess& child,
                                                 std::chrono::milliseconds timeout);

    // Waits for a drawing into the window that satisfies the predicate; gives its arrival time.
    std::optional<CBenchClock::time_point> WaitForDamage(
        Window window, const std::function<bool(const SDamageRect&)>& accept,
        std::chrono::milliseconds timeout);
    // Reads and drops the events that arrive within the given time.
    void Drain(std::chrono::milliseconds quiet);
    struct SDrawings {
        int nAll = 0;
        int nWhole = 0;  // those that covered the whole window
    };
    // The same, counting the drawings into one window meanwhile.
    SDrawings Drain(std::chrono::milliseconds quiet, Window window);

    bool Grab(Window window, SPixelImage& image);
    // Moves the pointer onto a point of the window and presses or releases button 1.
    void MovePointer(Window window, int x, int y);
    void Button(bool bPress);
    void Key(unsigned long nKeySym, bool bPress);
    void Flush();

  private:
    struct STracked {
        Window window;
        Damage damage;
        bool bMapped;
    };
    // True when the window reads back with more than one colour.
    bool ShowsContent(Window window, int cx, int cy);
    void ReleaseShm();
    STracked* Find(Window window);
    // Handles one event; returns the damaged rectangle and window when it was a damage event.
    std::optional<std::pair<Window, SDamageRect>> Handle(XEvent& event);
    bool WaitForEvent(CBenchClock::time_point tDeadline);
    void Forget();

    Display* m_pDisplay = nullptr;
    Window m_wndRoot = 0;
    int m_nDamageEvent = 0;
    std::vector<STracked> m_tracked;
    // The read-back buffer, shared with the server, grown to the largest window read.
    XImage* m_pShmImage = nullptr;
    XShmSegmentInfo m_shm{};
    Window m_wndShm = 0;  // the window whose visual m_pShmImage was made for
};
