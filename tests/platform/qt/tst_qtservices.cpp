// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "HelpRequest.h"
#include "platform/qt/QtProcessLauncher.h"
#include "platform/qt/QtStyle.h"
#include "tests/common/TestFiles.h"

// Tests the Qt side of the calculator: how the installed style paints push buttons, how a viewer
// program is started, and how a help argument is parsed and its file found. QTEST_MAIN supplies
// the application object that the widgets need and runs each private slot as a test of its own.
// helpArgument_data is not a test but fills the table that helpArgument then runs through, one
// call a row. The slots share no members, so each builds its own widgets or temporary folders.
class CQtServicesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Buttons that differ from their form only in the caption's colour share the face the
    // style drew once; a button with a fill of its own keeps it.
    void buttonFacesFollowTheirOwnFill() {
        // Comes before any button exists, so that all the grabs below are made with the style in
        // place.
        CQtStyle::Install();
        QWidget form;
        form.resize(300, 60);
        auto* pPlain = new QPushButton(&form);
        auto* pBlue = new QPushButton(&form);
        auto* pFilled = new QPushButton(&form);
        QPalette blue = form.palette();
        blue.setColor(QPalette::ButtonText, Qt::blue);
        pBlue->setPalette(blue);
        QPalette filled = blue;
        filled.setColor(QPalette::Button, QColor(220, 0, 0));
        pFilled->setPalette(filled);
        int nLeft = 0;
        // All three get the same 90 by 40 size, because QImage comparison fails on a difference in
        // size as well as in pixels.
        for (QPushButton* pButton : {pPlain, pBlue, pFilled}) {
            pButton->setGeometry(nLeft, 0, 90, 40);
            nLeft += 100;
        }
        const QImage plain = pPlain->grab().toImage();
        // No button has a caption, so a blue caption colour must not change a single pixel.
        QCOMPARE(pBlue->grab().toImage(), plain);
        const QImage fill = pFilled->grab().toImage();
        // With no caption to hit, the centre pixel shows the fill. The margin of 100 leaves the
        // style room to shade the colour (220, 0, 0).
        const QColor centre = fill.pixelColor(fill.width() / 2, fill.height() / 2);
        QVERIFY2(centre.red() > centre.green() + 100, qPrintable(centre.name()));
        // Drawn again after the red button, to show that its fill did not get into the face the
        // plain one uses.
        QCOMPARE(pPlain->grab().toImage(), plain);
    }

    void launcherPassesOneArgumentWithoutShell() {
        QTemporaryDir dir;
        const QString strViewer = dir.path() + "/viewer";
        QVERIFY(WriteFile(strViewer, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n"));
        QFile::setPermissions(strViewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        CQtProcessLauncher launcher;
        launcher.SetProgramOverride(strViewer);
        // A shell would split this at the blanks and run what follows the semicolon.
        const char* pszArgument = "file:Hexsmith.htm#Main_Contents; touch injected";
        QVERIFY(launcher.StartProcess("hexsmith-help", pszArgument));
        // The viewer runs as a separate process, so the file is polled for until it matches. The
        // leading 1 is the argument count.
        QTRY_COMPARE(ReadFile(strViewer + ".args"),
                     QByteArray("1\nfile:Hexsmith.htm#Main_Contents; touch injected\n"));
        QVERIFY(!QFile::exists(dir.path() + "/injected"));

        // A start that fails must be reported through the return value, for a missing override as
        // for an unknown program name.
        launcher.SetProgramOverride(dir.path() + "/missing-viewer");
        QVERIFY(!launcher.StartProcess("hexsmith-help", "file:Hexsmith.htm#about"));
        launcher.SetProgramOverride(QString());
        QVERIFY(!launcher.StartProcess("hexsmith-no-such-viewer", "file:Hexsmith.htm#about"));
    }

    void helpArgument_data() {
        QTest::addColumn<QString>("strArgument");
        QTest::addColumn<bool>("bValid");
        QTest::addColumn<QString>("strAnchor");
        QTest::newRow("main") << "file:Hexsmith.htm#Main_Contents" << true << "Main_Contents";
        QTest::newRow("memory") << "file:Hexsmith.htm#tools_memory" << true << "tools_memory";
        // The anchor is optional, but a bad one, as in "odd anchor", makes the whole argument
        // invalid.
        QTest::newRow("no anchor") << "file:Hexsmith.htm" << true << "";
        QTest::newRow("no scheme") << "Hexsmith.htm#about" << false << "";
        QTest::newRow("other scheme") << "http://example.org/#about" << false << "";
        QTest::newRow("no file") << "file:#about" << false << "";
        QTest::newRow("folder") << "file:../etc/passwd#x" << false << "";
        QTest::newRow("absolute") << "file:/etc/passwd" << false << "";
        QTest::newRow("odd anchor") << "file:Hexsmith.htm#a b" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void helpArgument() {
        QFETCH(QString, strArgument);
        QFETCH(bool, bValid);
        QFETCH(QString, strAnchor);
        const std::optional<SHelpRequest> request = CHelpRequest::Parse(strArgument);
        QCOMPARE(request.has_value(), bValid);
        // Invalid rows stop here, so their anchor column is never read.
        if (request) {
            QCOMPARE(request->strFile, QStringLiteral("Hexsmith.htm"));
            QCOMPARE(request->strAnchor, strAnchor);
        }
    }

    void helpFileLookupOrder() {
        QTemporaryDir first, second;
        // Only the second folder has the file, so the search must go on past the first.
        QVERIFY(WriteFile(second.path() + "/Hexsmith.htm", "<html></html>"));
        QCOMPARE(CHelpRequest::Locate("Hexsmith.htm", {first.path(), second.path()}),
                 QFileInfo(second.path() + "/Hexsmith.htm").absoluteFilePath());
        // Now both folders have it, and the one listed first wins.
        QVERIFY(WriteFile(first.path() + "/Hexsmith.htm", "<html></html>"));
        QCOMPARE(CHelpRequest::Locate("Hexsmith.htm", {first.path(), second.path()}),
                 QFileInfo(first.path() + "/Hexsmith.htm").absoluteFilePath());
        QVERIFY(CHelpRequest::Locate("Missing.htm", {first.path(), second.path()}).isEmpty());
    }
};

QTEST_MAIN(CQtServicesTest)
#include "tst_qtservices.moc"
