// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowActivation.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <memory>

#include "QtFrameWindow.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* pConnection, const char* pszName) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(pConnection, 0, static_cast<uint16_t>(std::strlen(pszName)), pszName);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> pReply(
        xcb_intern_atom_reply(pConnection, cookie, nullptr), &std::free);
    return pReply ? pReply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The time stamp a launcher puts in the id ("..._TIME1234"); 0 when there is none.
uint32_t LaunchTime(const QByteArray& id) {
    const qsizetype nAt = id.lastIndexOf("_TIME");
    if (nAt < 0) {
        return 0;
    }
    bool bOk = false;
    const uint nTime = id.mid(nAt + 5).toUInt(&bOk);
    return bOk ? nTime : 0;
}

xcb_connection_t* X11Connection() {
    auto* pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return pX11 != nullptr ? pX11->connection() : nullptr;
}

const xcb_screen_t* RootScreen(xcb_connection_t* pConnection) {
    return xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data;
}

// The message goes to the root window in pieces of 20 bytes.
void SendRemoveMessage(xcb_connection_t* pConnection, xcb_window_t nRoot, xcb_window_t nWindow,
                       const QByteArray& id) {
    const QByteArray message = StartupRemoveMessage(id);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = nWindow;
    event.type = Atom(pConnection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t nMore = Atom(pConnection, "_NET_STARTUP_INFO");
    constexpr qsizetype PIECE = sizeof event.data.data8;
    for (qsizetype nSent = 0; nSent < message.size(); nSent += PIECE) {
        std::memset(event.data.data8, 0, PIECE);
        std::memcpy(event.data.data8, message.constData() + nSent,
                    static_cast<std::size_t>(std::min(PIECE, message.size() - nSent)));
        xcb_send_event(pConnection, 0, nRoot, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
        event.type = nMore;
    }
    xcb_flush(pConnection);
}

void ActivateOnX11(CQtFrameWindow& window, const QByteArray& id) {
    xcb_connection_t* pConnection = X11Connection();
    const xcb_screen_t* pScreen = pConnection != nullptr ? RootScreen(pConnection) : nullptr;
    if (pScreen == nullptr) {
        return;
    }
    const auto nWindow = static_cast<xcb_window_t>(window.winId());
    // Asked by an application, with the launch's own time: a window manager that prevents
    // focus stealing compares it with the user's last action.
    if (const uint32_t nTime = LaunchTime(id); nTime != 0) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = nWindow;
        event.type = Atom(pConnection, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 1;
        event.data.data32[1] = nTime;
        xcb_send_event(pConnection, 0, pScreen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
    }
    SendRemoveMessage(pConnection, pScreen->root, nWindow, id);
}

}  // namespace

QByteArray StartupRemoveMessage(const QByteArray& id) {
    QByteArray message("remove: ID=\"");
    for (const char c : id) {
        if (c == '"' || c == '\\') {
            message += '\\';
        }
        message += c;
    }
    message += '"';
    message += '\0';
    return message;
}

void EndX11LaunchFeedback(const QByteArray& id) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    xcb_connection_t* pConnection = X11Connection();
    const xcb_screen_t* pScreen = pConnection != nullptr ? RootScreen(pConnection) : nullptr;
    if (pScreen != nullptr) {
        SendRemoveMessage(pConnection, pScreen->root, pScreen->root, id);
    }
}

void ActivateForLaunch(CQtFrameWindow& window, const QByteArray& token) {
    const QString strPlatform = QGuiApplication::platformName();
    const bool bWayland = strPlatform.startsWith(QLatin1String("wayland"));
    // Qt's Wayland window reads the token from here when it asks to be activated, and takes
    // it out again; where the compositor cannot use it, it must not linger for the next
    // process this one starts.
    if (bWayland && !token.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", token);
    }
    window.BringToFront();
    if (bWayland) {
        qunsetenv("XDG_ACTIVATION_TOKEN");
    } else if (strPlatform == QLatin1String("xcb") && !token.isEmpty()) {
        ActivateOnX11(window, token);
    }
}
