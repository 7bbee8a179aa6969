// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StartIds.h"
#include "StartupWarmup.h"
#include "TerminationSignals.h"
#include "app/common/DisplayFailure.h"
#include "app/common/PluginNoteFilter.h"
#include "app/common/StandardOptions.h"
#include "platform/guard/QtInstanceGuard.h"
#include "platform/qt/QtPlatform.h"
#include "shell/HexsmithApp.h"

namespace {

constexpr const char* USAGE =
    "Usage: hexsmith [OPTION]... [FILE]\n"
    "A programmer's integer calculator: one 64-bit number shown in binary, decimal,\n"
    "hexadecimal and ASCII, with 8 to 64 bit widths, bit operations and a tape.\n"
    "  FILE            a Hexsmith document to open (documents hold no data)\n"
    "  -h, --help      show this text\n"
    "  -v, --version   show the version and the licence\n"
    "  -platform NAME  the Qt window system: xcb, wayland or offscreen\n"
    "  -style NAME     the Qt widget style, e.g. Fusion or Windows\n"
    "Settings are kept in $XDG_CONFIG_HOME/Qorv/hexsmith.conf (~/.config by default).\n"
    "Hexsmith is free software under the GNU GPL, version 3 or later.\n";

// Runs fn once, in the event loop, after the first window has been exposed and painted.
class CFirstExposeHook final : public QObject {
  public:
    CFirstExposeHook(QCoreApplication& app, std::function<void()> fn) : m_fn(std::move(fn)) {
        app.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Expose && m_fn) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so the exposure is painted first.
            QTimer::singleShot(0, this, [this] {
                if (m_fn) {
                    std::exchange(m_fn, nullptr)();
                }
            });
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

  private:
    std::function<void()> m_fn;
};

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so they work without a display.
    switch (FindStandardOption(argc, argv)) {
        case EStandardOption::Help:
            return PrintStandardAnswer("hexsmith", USAGE);
        case EStandardOption::Version:
            return PrintStandardAnswer("hexsmith", VersionText("hexsmith", HEXSMITH_VERSION));
        case EStandardOption::None:
            break;
    }
    if (!CDisplayFailure::HasDisplay(argc, argv)) {
        std::fputs(
            "hexsmith: no display to open the window on (DISPLAY is not set); start it "
            "from a desktop session, or without one under Xvfb: xvfb-run hexsmith\n",
            stderr);
        return 1;
    }
    CDisplayFailure::PreferWayland();
    const CPluginNoteFilter pluginNotes;
    // Out of the environment before the warm-up thread reads it.
    const CStartIds startIds;
    CQtInstanceGuard::KeepStartToken(startIds.Token());
    std::optional<CDisplayFailure> displayFailure(
        std::in_place, argc, argv, "hexsmith",
        "start it from a desktop session, or without one under Xvfb: xvfb-run hexsmith");
    std::optional<CStartupWarmup> warmup(std::in_place, argc, argv);
    QApplication app(argc, argv);
    displayFailure.reset();
    warmup.reset();
    startIds.RestoreActivationToken();
    const CQtBusWarmup qtBus;
    // The X11 window class, whatever the program file is called, so the desktop finds the
    // launcher entry (StartupWMClass) for the window and for the help viewer's.
    QCoreApplication::setApplicationName(QStringLiteral("hexsmith"));
    // Decoding the icons and handing them to the window system waits until the window has
    // painted once: the first paint does not need them. The launch feedback ends then too.
    CFirstExposeHook iconAfterFirstPaint(app, [&startIds] {
        startIds.EndLaunchFeedback();
        QIcon icon;
        for (const int nSize : {16, 32, 48, 64, 128}) {
            icon.addFile(QStringLiteral(":/icons/hexsmith-%1.png").arg(nSize));
        }
        QApplication::setWindowIcon(icon);
    });
    // Lets the desktop match the window to its launcher entry: the Wayland app_id.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qorv.hexsmith"));
    // Qt has taken its own options out of argv by now.
    std::vector<std::string> args;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        args.push_back(arguments[i].toStdString());
    }
    CQtPlatform platform;
    const CTerminationSignals termination([&platform] { platform.CloseMainWindow(); });
    return theApp.Run(platform, args);
}
