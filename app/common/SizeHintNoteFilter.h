// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <cstdio>

// Window-system plugins that cannot pass size hints on (offscreen among them) say so on every
// window they show. The note tells the user nothing, so it alone is dropped; every other
// message goes on to the handler that was there before.
class CSizeHintNoteFilter final {
  public:
    CSizeHintNoteFilter() { s_pPrevious = qInstallMessageHandler(&CSizeHintNoteFilter::OnMessage); }
    ~CSizeHintNoteFilter() { qInstallMessageHandler(s_pPrevious); }
    CSizeHintNoteFilter(const CSizeHintNoteFilter&) = delete;
    CSizeHintNoteFilter& operator=(const CSizeHintNoteFilter&) = delete;

  private:
    static void OnMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& strMessage) {
        if (type == QtWarningMsg &&
            strMessage == QLatin1String("This plugin does not support propagateSizeHints()")) {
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
