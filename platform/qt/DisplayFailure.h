// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// While the application object is built, Qt ends the process with an abort (and advice to
// reinstall) when it cannot reach the display. This turns that into one plain line and
// exit status 1; the guard is meant to live only around the QApplication constructor.
class CDisplayFailure final {
  public:
    CDisplayFailure(const char* pszProgram, const char* pszHowTo) {
        s_pszProgram = pszProgram;
        s_pszHowTo = pszHowTo;
        m_pPrevious = qInstallMessageHandler(&CDisplayFailure::OnMessage);
        s_pPrevious = m_pPrevious;
    }
    ~CDisplayFailure() { qInstallMessageHandler(m_pPrevious); }
    CDisplayFailure(const CDisplayFailure&) = delete;
    CDisplayFailure& operator=(const CDisplayFailure&) = delete;

    // Whether there is any window system to try; without one Qt would only abort. Qt's
    // -platform option (also written --platform) names one as QT_QPA_PLATFORM does.
    static bool HasDisplay(int argc, char** argv) {
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
                return true;
            }
        }
        return std::getenv("QT_QPA_PLATFORM") != nullptr || std::getenv("DISPLAY") != nullptr ||
               std::getenv("WAYLAND_DISPLAY") != nullptr;
    }

  private:
    static void OnMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& strMessage) {
        // The platform plugin's own lines only repeat the failure less clearly.
        if (context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0) {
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
        if (pszPlatform != nullptr && *pszPlatform != '\0') {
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

    inline static const char* s_pszProgram = "";
    inline static const char* s_pszHowTo = "";
    inline static QtMessageHandler s_pPrevious = nullptr;
    QtMessageHandler m_pPrevious = nullptr;
};
