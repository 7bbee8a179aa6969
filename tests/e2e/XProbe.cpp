// SPDX-License-Identifier: GPL-3.0-or-later
#include "XProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <QElapsedTimer>

// Queries an X server over connections of its own, separate from the program under test. The
// lookup by process id opens a connection for one pass over the root window's direct children, and
// sets its two outputs only when it returns true. The monitor instead keeps one connection from
// construction to destruction, so events queue up between calls to Next. It must exist before the
// message of interest is sent, since the server does not replay earlier ones.
bool WindowClassOfPid(const QByteArray& display, qint64 nPid, QByteArray& instance,
                      QByteArray& windowClass) {
    Display* pDisplay = XOpenDisplay(display.constData());
    if (pDisplay == nullptr) return false;
    const Atom nPidAtom = XInternAtom(pDisplay, "_NET_WM_PID", False);
    Window root = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    bool bFound = false;
    if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &nChildren) !=
        0) {
        for (unsigned int i = 0; i < nChildren && !bFound; ++i) {
            Atom nType = 0;
            int nFormat = 0;
            unsigned long nItems = 0;
            unsigned long nAfter = 0;
            unsigned char* pData = nullptr;
            // A missing property also returns Success, with no items, hence the nItems test. Xlib
            // hands 32-bit property data back as longs, so the value is read as unsigned long.
            if (XGetWindowProperty(pDisplay, pChildren[i], nPidAtom, 0, 1, False, XA_CARDINAL,
                                   &nType, &nFormat, &nItems, &nAfter, &pData) == Success &&
                pData != nullptr && nItems == 1 &&
                static_cast<qint64>(*reinterpret_cast<unsigned long*>(pData)) == nPid) {
                XClassHint hint{};
                if (XGetClassHint(pDisplay, pChildren[i], &hint) != 0) {
                    instance = hint.res_name;
                    windowClass = hint.res_class;
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                    bFound = true;
                }
            }
            if (pData != nullptr) XFree(pData);
        }
        if (pChildren != nullptr) XFree(pChildren);
    }
    XCloseDisplay(pDisplay);
    return bFound;
}

struct CStartupMonitor::SState {
    Display* pDisplay = nullptr;
    Atom nBegin = 0;
    Atom nMore = 0;
    QByteArray pending;
};

CStartupMonitor::CStartupMonitor(const QByteArray& display) : m_pState(std::make_unique<SState>()) {
    m_pState->pDisplay = XOpenDisplay(display.constData());
    if (m_pState->pDisplay == nullptr) return;
    m_pState->nBegin = XInternAtom(m_pState->pDisplay, "_NET_STARTUP_INFO_BEGIN", False);
    m_pState->nMore = XInternAtom(m_pState->pDisplay, "_NET_STARTUP_INFO", False);
    XSelectInput(m_pState->pDisplay, DefaultRootWindow(m_pState->pDisplay), PropertyChangeMask);
    // Waits until the server has handled the selection, so a message sent after construction is
    // not missed.
    XSync(m_pState->pDisplay, False);
}

CStartupMonitor::~CStartupMonitor() {
    if (m_pState->pDisplay != nullptr) XCloseDisplay(m_pState->pDisplay);
}

QByteArray CStartupMonitor::Next(int nWaitMs) {
    Display* pDisplay = m_pState->pDisplay;
    QElapsedTimer timer;
    timer.start();
    while (pDisplay != nullptr && timer.elapsed() < nWaitMs) {
        while (XPending(pDisplay) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            if (event.type != ClientMessage || event.xclient.format != 8) continue;
            const Atom nType = event.xclient.message_type;
            if (nType != m_pState->nBegin && nType != m_pState->nMore) continue;
            if (nType == m_pState->nBegin) m_pState->pending.clear();
            // A format 8 event carries 20 bytes, and a NUL ends the message: 45 characters arrive
            // as 20, 20 and 5. A text of exactly 20 needs a second event, whose leading NUL adds
            // nothing.
            const QByteArray piece(event.xclient.data.b, 20);
            const qsizetype nEnd = piece.indexOf('\0');
            m_pState->pending += nEnd < 0 ? piece : piece.left(nEnd);
            if (nEnd >= 0) return std::exchange(m_pState->pending, QByteArray());
        }
        // Sleeps at most 20 ms at a time, so the deadline is checked again even when nothing
        // arrives.
        pollfd pfd{ConnectionNumber(pDisplay), POLLIN, 0};
        ::poll(&pfd, 1, 20);
    }
    return {};
}
