// SPDX-License-Identifier: GPL-3.0-or-later
#include "XSession.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "ChildProcess.h"

namespace {

// Windows come and go while we track them (Qt makes short-lived helper windows); a request
// about one that is already gone fails harmlessly.
int IgnoreXError(Display*, XErrorEvent*) {
    // Returning is enough to carry on: Xlib ignores the value, whereas its default handler would
    // print the error and end the process.
    return 0;
}

}  // namespace

// Open may have failed after connecting, so the display pointer alone decides whether there is
// something to undo. The shared memory goes first because detaching it needs the open connection.
CXSession::~CXSession() {
    if (m_pDisplay != nullptr) {
        ReleaseShm();
        Forget();
        XCloseDisplay(m_pDisplay);
    }
}

bool CXSession::Open(const char*& pszError) {
    m_pDisplay = XOpenDisplay(nullptr);
    if (m_pDisplay == nullptr) {
        pszError =
            "cannot open the X display (is DISPLAY set? bench/startup/run starts one of its own)";
        return false;
    }
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(IgnoreXError);
    int nDamageError = 0;
    // Extension events have no fixed number. The server gives the base here, and Handle adds
    // XDamageNotify to it to recognise a drawing.
    if (XDamageQueryExtension(m_pDisplay, &m_nDamageEvent, &nDamageError) == 0) {
        pszError = "the X server has no DAMAGE extension";
        return false;
    }
    int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
    if (XTestQueryExtension(m_pDisplay, &nEvent, &nError, &nMajor, &nMinor) == 0) {
        pszError = "the X server has no XTEST extension";
        return false;
    }
    if (XShmQueryExtension(m_pDisplay) == 0) {
        pszError = "the X server has no MIT-SHM extension";
        return false;
    }
    m_wndRoot = XDefaultRootWindow(m_pDisplay);
    // Only direct children of the root are reported, with their creation, mapping and destruction.
    // The sync makes the server act on this before Open returns, so a program started afterwards
    // cannot create a window unseen.
    XSelectInput(m_pDisplay, m_wndRoot, SubstructureNotifyMask);
    XSync(m_pDisplay, False);
    return true;
}

// The pointer leads into m_tracked, so it is good only until Handle next adds or removes an entry.
CXSession::STracked* CXSession::Find(Window window) {
    auto it = std::find_if(m_tracked.begin(), m_tracked.end(),
                           [window](const STracked& t) { return t.window == window; });
    return it == m_tracked.end() ? nullptr : &*it;
}

void CXSession::Forget() {
    // The windows are gone with their program; the damage objects went with them.
    m_tracked.clear();
}

// Each event the wait and drain loops read has to pass through here, even when they look for
// something else, or m_tracked would miss windows being created, mapped or destroyed.
std::optional<std::pair<Window, SDamageRect>> CXSession::Handle(XEvent& event) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == m_wndRoot &&
        event.xcreatewindow.override_redirect == False) {
        // Tracked from creation on, so no drawing after the map can slip past us.
        const Window window = event.xcreatewindow.window;
        // With raw rectangles each drawing sends its own event. The other report levels stay
        // silent about areas already damaged until the damage is subtracted, which is never done
        // here.
        const Damage damage = XDamageCreate(m_pDisplay, window, XDamageReportRawRectangles);
        m_tracked.push_back({window, damage, false});
    } else if (event.type == MapNotify) {
        if (STracked* pTracked = Find(event.xmap.window)) {
            pTracked->bMapped = true;
        }
    } else if (event.type == DestroyNotify) {
        std::erase_if(m_tracked,
                      [&](const STracked& t) { return t.window == event.xdestroywindow.window; });
    } else if (event.type == m_nDamageEvent + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        return std::pair{damage.drawable, SDamageRect{damage.area.x, damage.area.y,
                                                      damage.area.width, damage.area.height}};
    }
    return std::nullopt;
}

// Events already queued win over a deadline that has passed. XPending also flushes our own
// requests, so the poll below never waits for an answer to something still in the buffer.
bool CXSession::WaitForEvent(CBenchClock::time_point tDeadline) {
    while (XPending(m_pDisplay) == 0) {
        const auto tNow = CBenchClock::now();
        if (tNow >= tDeadline) {
            return false;
        }
        const auto nMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(tDeadline - tNow).count();
        pollfd fd{XConnectionNumber(m_pDisplay), POLLIN, 0};
        // The count is rounded down, so with 0.4 ms left it is 0, and the added 1 makes poll sleep
        // instead of spin. Whatever ends the poll, the loop looks at the queue and the clock
        // again, after 50 ms at the latest.
        poll(&fd, 1, static_cast<int>(std::min<long long>(nMs + 1, 50)));
    }
    return true;
}

void CXSession::ReleaseShm() {
    if (m_pShmImage == nullptr) {
        return;
    }
    // The sync lets the server finish with the segment before it is unmapped. Destroying a shared
    // memory image frees only the structure, so the pixels need their own shmdt, through the
    // address kept in m_shm.
    XShmDetach(m_pDisplay, &m_shm);
    XSync(m_pDisplay, False);
    XDestroyImage(m_pShmImage);
    shmdt(m_shm.shmaddr);
    m_pShmImage = nullptr;
    m_wndShm = 0;
}

bool CXSession::ShowsContent(Window window, int cx, int cy) {
    if (cx <= 0 || cy <= 0) {
        return false;
    }
    // The buffer is kept from one call to the next while it belongs to the same window and is
    // large enough. Another window may have another visual or depth, so it gets a new one. At
    // least 1024 each way is allocated: an 800x600 window can grow to 1024x1024 before the buffer
    // has to be replaced.
    if (m_pShmImage == nullptr || m_wndShm != window || m_pShmImage->width < cx ||
        m_pShmImage->height < cy) {
        ReleaseShm();
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_pDisplay, window, &attributes) == 0) {
            return false;
        }
        m_pShmImage =
            XShmCreateImage(m_pDisplay, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &m_shm, static_cast<unsigned>(std::max(cx, 1024)),
                            static_cast<unsigned>(std::max(cy, 1024)));
        if (m_pShmImage == nullptr) {
            return false;
        }
        m_shm.shmid = shmget(IPC_PRIVATE,
                             static_cast<std::size_t>(m_pShmImage->bytes_per_line) *
                                 static_cast<std::size_t>(m_pShmImage->height),
                             IPC_CREAT | 0600);
        m_shm.shmaddr = m_pShmImage->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(m_pDisplay, &m_shm);
        // The server must have attached before the segment is marked for removal below, as
        // attaching to a marked segment does not work on every system.
        XSync(m_pDisplay, False);
        // Gone once both sides have let go of it, even if the bench is killed.
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
        m_wndShm = window;
    }
    // A sub-image of the buffer, the size of the window: XShmGetImage reads as much as the
    // image it is given, and the server packs the rows for that width.
    XImage part = *m_pShmImage;
    part.width = cx;
    part.height = cy;
    const int nPad = m_pShmImage->bitmap_pad;
    // Rows are rounded up to whole pad units. For 101 pixels of 16 bits and a pad of 32, 1616 bits
    // become 51 units of 4 bytes, 204 bytes in all.
    part.bytes_per_line = (cx * m_pShmImage->bits_per_pixel + nPad - 1) / nPad * (nPad / 8);
    // A refusal, for instance because the window has just gone, counts as no content, and
    // WaitForFirstPaint goes on to the next event.
    if (XShmGetImage(m_pDisplay, window, &part, 0, 0, AllPlanes) == 0) {
        return false;
    }
    // At depth 24 in 32-bit pixels the mask is 0xFFFFFF, so the unused top byte cannot pass for a
    // second colour. Depth 32 is a case of its own because a long may have only 32 bits to shift
    // in.
    const unsigned long nMask = m_pShmImage->depth >= 32
                                    ? 0xFFFFFFFFul
                                    : (1ul << static_cast<unsigned>(m_pShmImage->depth)) - 1;
    // One pixel that differs from the top left one proves a second colour, so only a blank window
    // is scanned to the end.
    const unsigned long nFirst = XGetPixel(&part, 0, 0) & nMask;
    if (part.bits_per_pixel == 32) {
        // The usual TrueColor layout, word by word: a 1280x1024 window in about 1 ms.
        const auto nFirstWord = static_cast<std::uint32_t>(nFirst);
        const auto nWordMask = static_cast<std::uint32_t>(nMask);
        for (int y = 0; y < cy; ++y) {
            const auto* pRow = reinterpret_cast<const std::uint32_t*>(
                part.data + static_cast<std::ptrdiff_t>(y) * part.bytes_per_line);
            for (int x = 0; x < cx; ++x) {
                if ((pRow[x] & nWordMask) != nFirstWord) {
                    return true;
                }
            }
        }
        return false;
    }
    // Other pixel sizes, such as 16 bits, go through XGetPixel, which is slower but knows the
    // layout.
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            if ((XGetPixel(&part, x, y) & nMask) != nFirst) {
                return true;
            }
        }
    }
    return false;
}

std::optional<CXSession::SFirstPaint> CXSession::WaitForFirstPaint(
    CChildProcess& child, std::chrono::milliseconds timeout) {
    const auto tDeadline = CBenchClock::now() + timeout;
    std::optional<CBenchClock::time_point> tMapped;
    std::optional<CBenchClock::time_point> tPainted;
    while (child.IsRunning()) {
        if (!WaitForEvent(tDeadline)) {
            return std::nullopt;
        }
        XEvent event;
        XNextEvent(m_pDisplay, &event);
        // Taken before the event is handled and the window read back, so the cost of ShowsContent
        // is not in the time reported for this drawing.
        const auto tNow = CBenchClock::now();
        const bool bWasMap = event.type == MapNotify && Find(event.xmap.window) != nullptr;
        const auto damage = Handle(event);
        // The first map of any tracked window counts. Override-redirect windows, such as menus and
        // tooltips, are never tracked and so cannot set it.
        if (bWasMap && !tMapped) {
            tMapped = tNow;
        }
        if (!damage) {
            continue;
        }
        STracked* pTracked = Find(damage->first);
        // Drawing into a window that is not mapped yet cannot be seen, so it counts neither as
        // paint nor as content.
        if (pTracked == nullptr || !pTracked->bMapped || damage->second.cx <= 0) {
            continue;
        }
        if (!tPainted) {
            tPainted = tNow;
        }
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (ShowsContent(damage->first, notify.geometry.width, notify.geometry.height)) {
            // A window whose map event was read before this call, by a Drain for example, has no
            // map time here, and the time of this drawing stands in.
            return SFirstPaint{damage->first, tMapped.value_or(tNow), *tPainted, tNow};
        }
    }
    return std::nullopt;
}

// Damage is reported only for windows that Handle tracked at their creation; for another window
// this runs into the timeout.
std::optional<CBenchClock::time_point> CXSession::WaitForDamage(
    Window window, const std::function<bool(const SDamageRect&)>& accept,
    std::chrono::milliseconds timeout) {
    const auto tDeadline = CBenchClock::now() + timeout;
    while (WaitForEvent(tDeadline)) {
        XEvent event;
        XNextEvent(m_pDisplay, &event);
        const auto tNow = CBenchClock::now();
        const auto damage = Handle(event);
        if (damage && damage->first == window && accept(damage->second)) {
            return tNow;
        }
    }
    return std::nullopt;
}

void CXSession::Drain(std::chrono::milliseconds quiet) {
    // No window has the id 0, so nothing is counted.
    Drain(quiet, 0);
}

CXSession::SDrawings CXSession::Drain(std::chrono::milliseconds quiet, Window window) {
    SDrawings drawings;
    // Sends our pending requests and fetches the events the server has already produced, so that
    // these are read too.
    XSync(m_pDisplay, False);
    const auto tDeadline = CBenchClock::now() + quiet;
    while (WaitForEvent(tDeadline)) {
        XEvent event;
        XNextEvent(m_pDisplay, &event);
        const auto damage = Handle(event);
        if (damage && window != 0 && damage->first == window && damage->second.cx > 0) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            ++drawings.nAll;
            // Only a single rectangle over the full window counts as whole. An 800x600 window
            // drawn in two halves adds 2 to nAll and nothing to nWhole.
            if (damage->second.x <= 0 && damage->second.y <= 0 &&
                damage->second.cx >= notify.geometry.width &&
                damage->second.cy >= notify.geometry.height) {
                ++drawings.nWhole;
            }
        }
    }
    return drawings;
}

bool CXSession::Grab(Window window, SPixelImage& image) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_pDisplay, window, &attributes) == 0) {
        return false;
    }
    XImage* pImage = XGetImage(m_pDisplay, window, 0, 0, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (pImage == nullptr) {
        return false;
    }
    image.cx = attributes.width;
    image.cy = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.cx) * static_cast<std::size_t>(image.cy));
    for (int y = 0; y < image.cy; ++y) {
        for (int x = 0; x < image.cx; ++x) {
            // Drops the bits above the low 24, alpha or padding, so that equal colours compare
            // equal.
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.cx) +
                         static_cast<std::size_t>(x)] = XGetPixel(pImage, x, y) & 0xFFFFFFul;
        }
    }
    XDestroyImage(pImage);
    return true;
}

void CXSession::MovePointer(Window window, int x, int y) {
    int xRoot = 0, yRoot = 0;
    Window wndChild = 0;
    // XTEST takes root coordinates, so the point is translated from the window's place at this
    // moment. The screen number -1 below stands for the screen the pointer is on.
    XTranslateCoordinates(m_pDisplay, window, m_wndRoot, x, y, &xRoot, &yRoot, &wndChild);
    XTestFakeMotionEvent(m_pDisplay, -1, xRoot, yRoot, 0);
    XFlush(m_pDisplay);
}

// The click lands wherever the pointer is, so MovePointer has to come first.
void CXSession::Button(bool bPress) {
    XTestFakeButtonEvent(m_pDisplay, 1, bPress ? True : False, 0);
    XFlush(m_pDisplay);
}

void CXSession::Key(unsigned long nKeySym, bool bPress) {
    // Only the key itself is sent, without modifiers: for a symbol that needs Shift, the caller
    // has to press Shift as well.
    const KeyCode nCode = XKeysymToKeycode(m_pDisplay, nKeySym);
    XTestFakeKeyEvent(m_pDisplay, nCode, bPress ? True : False, 0);
    XFlush(m_pDisplay);
}

void CXSession::Flush() {
    XFlush(m_pDisplay);
}
