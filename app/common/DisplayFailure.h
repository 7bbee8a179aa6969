// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// While the application object is built, Qt ends the process with an abort (and advice to
// reinstall) when it cannot reach the display. This turns that into one plain line and
// exit status 1; the guard is meant to live only around the QApplication constructor.
class CDisplayFailure final {
  public:
    CDisplayFailure(int argc, char** argv, const char* pszProgram, const char* pszHowTo) {
        s_pszProgram = pszProgram;
        s_pszHowTo = pszHowTo;
        s_pszAskedPlatform = AskedPlatform(argc, argv);
        m_pPrevious = qInstallMessageHandler(&CDisplayFailure::OnMessage);
        s_pPrevious = m_pPrevious;
    }
    ~CDisplayFailure() { qInstallMessageHandler(m_pPrevious); }
    CDisplayFailure(const CDisplayFailure&) = delete;
    CDisplayFailure& operator=(const CDisplayFailure&) = delete;

    // Whether there is any window system to try; without one Qt would only abort. Qt's
    // -platform option (also written --platform) names one as QT_QPA_PLATFORM does.
    static bool HasDisplay(int argc, char** argv) {
        return AskedPlatform(argc, argv) != nullptr || std::getenv("QT_QPA_PLATFORM") != nullptr ||
               std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    }

    // Qt picks X11 unless told otherwise; with only a Wayland display to go to, it would
    // fail on the missing X display instead of using (or missing) its Wayland plugin.
    static void PreferWayland() {
        const char* pszWayland = std::getenv("WAYLAND_DISPLAY");
        const char* pszDisplay = std::getenv("DISPLAY");
        if (std::getenv("QT_QPA_PLATFORM") == nullptr && pszWayland != nullptr &&
            *pszWayland != '\0' && (pszDisplay == nullptr || *pszDisplay == '\0')) {
            qputenv("QT_QPA_PLATFORM", "wayland");
        }
    }

    // The plugin named on the command line, which Qt takes before QT_QPA_PLATFORM; the last
    // one counts, as in Qt.
    static const char* AskedPlatform(int argc, char** argv) {
        const char* pszName = nullptr;
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
                pszName = argv[++i];
            }
        }
        return pszName;
    }

  private:
    static void OnMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& strMessage) {
        // The platform plugin's own lines only repeat the failure less clearly; one of them
        // is the only word that the Wayland plugin is not there at all.
        if (context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0) {
            const QByteArray line = strMessage.toUtf8();
            if (line.contains("platform plugin \"wayland")) {
                s_bWaylandMissing = line.contains("Could not find");
                s_bWaylandFailed = !s_bWaylandMissing;
            }
            return;
        }
        // The Wayland plugin's word that it found no compositor, outside its category.
        if (strMessage.startsWith(QLatin1String("Failed to create wl_display"))) {
            s_bWaylandFailed = true;
            return;
        }
        if (type != QtFatalMsg) {
            if (s_pPrevious != nullptr) {
                s_pPrevious(type, context, strMessage);
            } else {
                std::fprintf(stderr, "%s\n", qPrintable(strMessage));
            }
            return;
        }
        const char* pszPlatform = std::getenv("QT_QPA_PLATFORM");
        const char* pszDisplay = std::getenv("DISPLAY");
        const char* pszWayland = std::getenv("WAYLAND_DISPLAY");
        if (s_bWaylandMissing) {
            std::fprintf(stderr,
                         "%s: the Qt platform plugin \"wayland\" (libqwayland-generic.so) is "
                         "missing; install the package qt6-wayland, or run on X11 with "
                         "QT_QPA_PLATFORM=xcb\n",
                         s_pszProgram);
        } else if (s_bWaylandFailed && pszWayland != nullptr && *pszWayland != '\0') {
            std::fprintf(stderr, "%s: cannot connect to the Wayland display \"%s\"; %s\n",
                         s_pszProgram, pszWayland, s_pszHowTo);
        } else if (const char* pszAsked =
                       s_pszAskedPlatform != nullptr ? s_pszAskedPlatform : pszPlatform;
                   pszAsked != nullptr && *pszAsked != '\0' && !IsX11(pszAsked)) {
            // Not a display that failed but a plugin that is missing or cannot run here.
            const bool bOption = s_pszAskedPlatform != nullptr;
            std::fprintf(
                stderr,
                "%s: the Qt platform plugin \"%s\" (%s) could not be started%s; use "
                "xcb (X11), wayland or offscreen instead, e.g. %s\n",
                s_pszProgram, pszAsked, bOption ? "-platform" : "QT_QPA_PLATFORM",
                s_bWaylandFailed ? " (no Wayland display: WAYLAND_DISPLAY is not set)" : "",
                bOption ? "-platform xcb" : "QT_QPA_PLATFORM=xcb");
        } else if (s_pszAskedPlatform == nullptr && pszPlatform != nullptr &&
                   *pszPlatform != '\0') {
            std::fprintf(
                stderr, "%s: the window system \"%s\" (QT_QPA_PLATFORM) could not be started; %s\n",
                s_pszProgram, pszPlatform, s_pszHowTo);
        } else if (pszDisplay != nullptr && *pszDisplay != '\0') {
            std::fprintf(stderr, "%s: cannot open the display \"%s\"; %s\n", s_pszProgram,
                         pszDisplay, s_pszHowTo);
        } else {
            std::fprintf(stderr, "%s: cannot open a display (DISPLAY is not set); %s\n",
                         s_pszProgram, s_pszHowTo);
        }
        std::fflush(stderr);
        std::_Exit(1);
    }

    // X11's failures are the display's, and are told as such.
    static bool IsX11(const char* pszPlatform) {
        return std::strncmp(pszPlatform, "xcb", 3) == 0 &&
               (pszPlatform[3] == '\0' || pszPlatform[3] == ':');
    }

    inline static const char* s_pszProgram = "";
    inline static const char* s_pszAskedPlatform = nullptr;
    inline static const char* s_pszHowTo = "";
    inline static QtMessageHandler s_pPrevious = nullptr;
    inline static bool s_bWaylandMissing = false;
    inline static bool s_bWaylandFailed = false;
    QtMessageHandler m_pPrevious = nullptr;
};
