// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <cstdio>

// Window-system plugins that cannot pass size hints on or raise a window (offscreen among them)
// say so on every window they show or bring forward. The notes tell the user nothing, so they
// alone are dropped; every other message goes on to the handler that was there before.
class CPluginNoteFilter final {
  public:
    CPluginNoteFilter() { s_pPrevious = qInstallMessageHandler(&CPluginNoteFilter::OnMessage); }
    ~CPluginNoteFilter() { qInstallMessageHandler(s_pPrevious); }
    CPluginNoteFilter(const CPluginNoteFilter&) = delete;
    CPluginNoteFilter& operator=(const CPluginNoteFilter&) = delete;

  private:
    static void OnMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& strMessage) {
        if (type == QtWarningMsg &&
            (strMessage == QLatin1String("This plugin does not support propagateSizeHints()") ||
             strMessage == QLatin1String("This plugin does not support raise()"))) {
            return;
        }
        if (s_pPrevious != nullptr) {
            s_pPrevious(type, context, strMessage);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(strMessage));
        }
    }

    inline static QtMessageHandler s_pPrevious = nullptr;
};
