// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <cstdio>
#include <optional>

#include "HelpRequest.h"
#include "app/common/DisplayFailure.h"
#include "app/common/PluginNoteFilter.h"
#include "app/common/SessionBus.h"
#include "app/common/StandardOptions.h"
#include "platform/guard/QtInstanceGuard.h"
#include "res/Resources.h"

namespace {

// Shows one help page in a Qt text browser, scrolled to the anchor given in the program's single
// argument. Help and version requests, a missing argument and a missing display are dealt with
// before the QApplication exists. Building that object removes Qt's own options from argv, so the
// exact argument count is checked only afterwards. The remaining argument is parsed, the file is
// searched for in three folders, and the event loop starts only once a path is found. Messages go
// to stderr; a wrong argument or a missing page ends with 2, a missing display with 1.
constexpr const char* USAGE =
    "Usage: hexsmith-help [OPTION]... file:Hexsmith.htm#ANCHOR\n"
    "Shows the Hexsmith help page, scrolled to ANCHOR (for example Main_Contents,\n"
    "tools_memory or about); hexsmith starts it for every help request. The page is\n"
    "looked for next to this program, then in the data folder relative to it\n"
    "(" HEXSMITH_HELP_RELDIR "), then in " HEXSMITH_HELP_DATADIR
    ".\n"
    "  -h, --help      show this text\n"
    "  -v, --version   show the version and the licence\n"
    "  -platform NAME  the Qt window system: xcb, wayland or offscreen\n"
    "  -style NAME     the Qt widget style, e.g. Fusion or Windows\n"
    "Hexsmith is free software under the GNU GPL, version 3 or later.\n";

// Used both before and after the QApplication is built, so it relies on plain stdio alone. The
// result is meant to be returned from main as the exit status.
int UsageError() {
    std::fputs("hexsmith-help: expected exactly one argument, file:Hexsmith.htm#ANCHOR\n", stderr);
    std::fputs(USAGE, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    switch (FindStandardOption(argc, argv)) {
        case EStandardOption::Help:
            return PrintStandardAnswer("hexsmith-help", USAGE);
        case EStandardOption::Version:
            return PrintStandardAnswer("hexsmith-help",
                                       VersionText("hexsmith-help", HEXSMITH_VERSION));
        case EStandardOption::None:
            break;
    }
    // Qt takes its own options (-platform, -style) out of argv when the application object is
    // built; with no argument at all nothing it could leave would do.
    if (argc < 2) {
        return UsageError();
    }
    if (!CDisplayFailure::HasDisplay(argc, argv)) {
        std::fputs(
            "hexsmith-help: no display to show the help on (DISPLAY is not set); run it "
            "from a desktop session\n",
            stderr);
        return 1;
    }
    CDisplayFailure::PreferWayland();
    // Bounded as the program's own start is.
    HideSessionBusIfSilent(SGuardTiming{}.nBusTimeoutMs);
    const CPluginNoteFilter pluginNotes;
    // Held in an optional so that it covers just the construction of the QApplication: the reset
    // right after ends it there instead of at the end of main.
    std::optional<CDisplayFailure> displayFailure(std::in_place, argc, argv, "hexsmith-help",
                                                  "run it from a desktop session");
    QApplication app(argc, argv);
    displayFailure.reset();
    // QApplication holds argc by reference and lowers it as it takes its options. For
    // "hexsmith-help -style Fusion file:Hexsmith.htm#about" argc falls from 4 to 2, and argv[1] is
    // then the reference.
    if (argc != 2) {
        return UsageError();
    }
    const std::optional<SHelpRequest> request =
        CHelpRequest::Parse(QString::fromLocal8Bit(argv[1]));
    if (!request) {
        std::fprintf(stderr,
                     "hexsmith-help: \"%s\" is not a help reference; expected "
                     "file:NAME#ANCHOR with a plain file name, e.g. file:Hexsmith.htm#about\n",
                     argv[1]);
        return 2;
    }
    // Grouped with the calculator's window: the same X11 window class and Wayland app_id.
    QCoreApplication::setApplicationName(QStringLiteral("hexsmith"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qorv.hexsmith"));
    // The data folder relative to this program comes before the configured one, so an
    // installation unpacked or installed under another prefix shows its own page.
    const QString strRelativeData = QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                                                    QStringLiteral(HEXSMITH_HELP_RELDIR));
    const QString strPath = CHelpRequest::Locate(
        request->strFile, {QCoreApplication::applicationDirPath(), strRelativeData,
                           QStringLiteral(HEXSMITH_HELP_DATADIR)});
    if (strPath.isEmpty()) {
        std::fprintf(
            stderr,
            "hexsmith-help: the help file %s was found neither in %s, nor in %s, nor in %s; "
            "reinstall Hexsmith to restore it\n",
            qPrintable(request->strFile), qPrintable(QCoreApplication::applicationDirPath()),
            qPrintable(strRelativeData), HEXSMITH_HELP_DATADIR);
        return 2;
    }
    QTextBrowser browser;
    browser.setObjectName(QStringLiteral("HexsmithHelp"));
    const std::string_view strCaption = LoadResString(IDS_HELP_CAPTION);
    browser.setWindowTitle(
        QString::fromUtf8(strCaption.data(), static_cast<qsizetype>(strCaption.size())));
    // Links with a scheme other than file or qrc go to the desktop's own handler; the browser
    // would otherwise try to load them itself.
    browser.setOpenExternalLinks(true);
    QUrl url = QUrl::fromLocalFile(strPath);
    // Without an anchor the URL stays free of a fragment and the page opens at its top.
    if (!request->strAnchor.isEmpty()) {
        url.setFragment(request->strAnchor);
    }
    browser.setSource(url);
    browser.resize(640, 720);
    browser.show();
    browser.activateWindow();
    // Returns once the last window is closed, Qt's default; the browser, declared after the
    // application object, is then destroyed before it.
    return QApplication::exec();
}
