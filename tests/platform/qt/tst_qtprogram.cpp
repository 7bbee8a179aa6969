// SPDX-License-Identifier: GPL-3.0-or-later
// clang-format off
// First: Qt's X11 interface declares a global "Display" that the command kinds would shadow.
#include "ui/CommandTable.h"
// clang-format on

#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include "QtSuiteFixture.h"
#include "ResText.h"
#include "app/desktop/TerminationSignals.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "shell/HexsmithApp.h"
#include "tests/common/TestFiles.h"
#include "tests/platform/guard/GuardProbe.h"

namespace {

// Opens a menu the way the user does, so its marks are computed, and closes it.
void OpenAndCloseMenu(CQtFrameWindow& frame, int nName) {
    // The menu is found by its object name, which is the resource text itself; without such a menu
    // the pointer is null and the next line crashes. popup() returns at once, where exec() would
    // block until the menu closes, so close() can follow directly.
    QMenu* pMenu = frame.menuBar()->findChild<QMenu*>(ResText(nName));
    pMenu->popup(QPoint(0, 0));
    pMenu->close();
}

// Asks the form for the control's text, not the widget, and reads the bytes as UTF-8.
QString Text(CQtFrameWindow& frame, int nId) {
    return QString::fromStdString(frame.Form()->GetControlText(nId));
}

// The keys go to whichever widget has the focus, not to a named one, so this belongs in a step
// that runs while the program's window is active.
void Type(const QString& strKeys) {
    QTest::keyClicks(QApplication::focusWidget(), strKeys);
}

}  // namespace

// Each test runs the whole program through RunProgram, whose lambda acts on the open window as a
// user would. A failed QVERIFY in a lambda leaves only that lambda, so what must hold for the run
// is often carried out in captured variables and checked afterwards. The settings file and the
// global theCalculator outlive a single run, which is how one run can be checked against the next.
class CQtProgramTest : public QObject, private CQtSuiteFixture {
    Q_OBJECT

    std::unique_ptr<CTerminationSignals> m_pSignals;

    // Must match the script that initTestCase() writes: it logs to "$0.log", its own path with
    // ".log" added.
    QString ViewerLog() const { return m_dir.path() + "/viewer.log"; }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(SetUpSuite("tst-qtprogram"));
        const QString strViewer = m_dir.path() + "/viewer";
        // Logs the number of arguments and the first of them, as in "1|file:Hexsmith.htm#about".
        // The count shows that the address arrived as one argument. Appending keeps the lines of
        // several viewers that run at the same time.
        QVERIFY(WriteFile(strViewer, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$0.log\"\n"));
        // Without the execute bit the script could not be started as a program.
        QFile::setPermissions(strViewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void cleanupTestCase() { TearDownSuite(); }
    void init() {
        SetUpTest();
        // The script only appends, so lines left by an earlier test would be counted in this one.
        // Where there is no log yet, remove() just returns false.
        QFile::remove(ViewerLog());
        // As the program's start installs them.
        m_pSignals =
            std::make_unique<CTerminationSignals>([this] { m_pPlatform->CloseMainWindow(); });
        // Help requests now start the logging script in place of a real viewer, so a test can
        // count and read them.
        m_pPlatform->QtLauncher().SetProgramOverride(m_dir.path() + "/viewer");
    }
    void cleanup() {
        // The callback reaches into m_pPlatform, so the handlers go before the fixture tears down.
        m_pSignals.reset();
        TearDownTest();
    }

    // The panel's state goes to a group of its own; the four settings stay as they were.
    void bitPanelChoiceIsKeptBesideTheFourSettings() {
        // Two runs share one settings file: the first opens the panel and must save Shown=1, the
        // second must start with the panel from that entry and, after hiding it, save Shown=0.
        int nResult = RunProgram(*m_pPlatform, [](CQtFrameWindow& frame) {
            QVERIFY(frame.Form()->Panel() == nullptr);
            const QSize before = frame.size();
            QTest::keyClick(frame.windowHandle(), Qt::Key_B, Qt::ControlModifier);
            QVERIFY(frame.Form()->Panel() != nullptr);
            QVERIFY(frame.Form()->Panel()->isVisible());
            // Below the form or beside it, where the screen has no room below.
            QVERIFY(frame.height() > before.height() || frame.width() > before.width());
            // Typing straight after the panel opens shows that the digits still reach the
            // calculator; the copy then yields them with the 0x prefix.
            Type(QStringLiteral("1F"));
            QTest::keyClick(frame.windowHandle(), Qt::Key_C,
                            Qt::ControlModifier | Qt::ShiftModifier);
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0x1F"));
            OpenAndCloseMenu(frame, IDS_MENU_VIEW);
            QVERIFY(frame.MenuAction(ID_VIEW_BITPANEL)->isChecked());
        });
        QCOMPARE(nResult, 0);
        const QByteArray saved = ReadFile(ConfFile());
        QVERIFY(saved.contains("[BitPanel]\nShown=1\n"));
        // The four keys are matched as one unbroken block, so a panel key written among them would
        // fail here as well as a changed value.
        QVERIFY(saved.contains("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=16\nSigned=0\n"));

        bool bShown = false;
        nResult = RunProgram(
            *m_pPlatform,
            [&](CQtFrameWindow& frame) {
                // Read before the trigger on the next line, which hides the panel again.
                bShown = frame.Form()->Panel() != nullptr && frame.Form()->Panel()->isVisible();
                frame.MenuAction(ID_VIEW_BITPANEL)->trigger();
            },
            EWaitFor::Exposed);
        QCOMPARE(nResult, 0);
        QVERIFY(bShown);
        QVERIFY(ReadFile(ConfFile()).contains("[BitPanel]\nShown=0\n"));
    }

    // A close asked for in one run is spent with that run's window: the next run's window
    // stays open until it is closed in turn.
    void closeOfOneRunDoesNotEndTheNext() {
        QCOMPARE(RunProgram(
                     *m_pPlatform, [](CQtFrameWindow&) {}, EWaitFor::Exposed),
                 0);
        bool bStillOpen = false;
        const int nResult = RunProgram(
            *m_pPlatform,
            [&](CQtFrameWindow& frame) {
                // The event loop runs during this wait, so a close left over from the first run
                // has time to arrive. Reading the visibility at once would pass even if one were
                // pending.
                QTest::qWait(200);
                bStillOpen = frame.isVisible();
            },
            EWaitFor::Exposed);
        QCOMPARE(nResult, 0);
        QVERIFY(bStillOpen);
    }

    // A screen reader reads the View items' marks even before the menu was ever opened.
    void viewItemsReportTheirMarksToScreenReaders() {
        QStringList checked;
        int nCheckable = 0;
        int nItems = 0;
        const int nResult = RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            // Set on the calculator directly, not through the menu item, so the mark can come only
            // from the program working out its marks again.
            theCalculator.m_bAsciiBit7 = true;
            // Tells Qt that an assistive tool is listening. Nothing in this test opens the menu,
            // so the marks must be brought up to date without that.
            QAccessible::setActive(true);
            QAccessibleInterface* pView = QAccessible::queryAccessibleInterface(
                frame.menuBar()->findChild<QMenu*>(ResText(IDS_MENU_VIEW)));
            QTRY_VERIFY(frame.MenuAction(ID_VIEW_HEX)->isChecked());
            for (int i = 0; i < pView->childCount(); ++i) {
                const QAccessible::State st = pView->child(i)->state();
                // Separators are children of the menu too and carry no mark; counting them would
                // break the comparison with nCheckable.
                nItems += pView->child(i)->role() == QAccessible::Separator ? 0 : 1;
                nCheckable += st.checkable ? 1 : 0;
                if (st.checked) checked << pView->child(i)->text(QAccessible::Name);
            }
            QAccessible::setActive(false);
        });
        // The calculator is global, so the flag would leak into later tests. It is put back before
        // the first check out here, because a failed check returns from the test at once.
        theCalculator.m_bAsciiBit7 = false;
        QCOMPARE(nResult, 0);
        // Without a lower bound, a menu that reported no children would pass the next check as 0
        // equal to 0.
        QVERIFY(nItems >= 10);
        QCOMPARE(nCheckable, nItems);  // every View item is a mark
        // The names are gathered in menu order, so this checks the order of the items as well as
        // which of them are marked.
        QCOMPARE(checked, (QStringList{ShownResText(IDS_MENU_BIT7), ShownResText(IDS_MENU_HEX),
                                       ShownResText(IDS_MENU_64BIT)}));
    }

    void viewMenuMarksAndImmediateEffect() {
        const int nResult = RunProgram(*m_pPlatform, [](CQtFrameWindow& frame) {
            OpenAndCloseMenu(frame, IDS_MENU_VIEW);
            QVERIFY(frame.MenuAction(ID_VIEW_HEX)->isChecked());
            QVERIFY(frame.MenuAction(ID_VIEW_64BIT)->isChecked());
            QVERIFY(!frame.MenuAction(ID_VIEW_SIGNED)->isChecked());
            QVERIFY(!frame.MenuAction(ID_VIEW_BIT7)->isChecked());

            // 0x1234 needs 13 bits, so the change to 8 bits must cut it to its low byte, 0x34.
            Type("1234");
            frame.MenuAction(ID_VIEW_8BIT)->trigger();
            // Shown at once, without another event.
            QCOMPARE(theCalculator.m_nValue, std::uint64_t{0x34});
            QCOMPARE(Text(frame, IDC_HEX), FromUtf8(theCalculator.m_strHex));
            frame.MenuAction(ID_VIEW_SIGNED)->trigger();
            // The same button changes its caption with the signed setting, since a right shift of
            // a signed number is arithmetic.
            QCOMPARE(Text(frame, IDC_BTN_SHR), ResText(IDS_BTN_ASR));
            frame.MenuAction(ID_VIEW_BINARY)->trigger();
            // In radix 2 only 0 and 1 are digits, so the 2 button is the first that must be
            // disabled.
            QVERIFY(!frame.Form()->ControlWidget(IDC_BTN_2)->isEnabled());

            OpenAndCloseMenu(frame, IDS_MENU_VIEW);
            QVERIFY(frame.MenuAction(ID_VIEW_8BIT)->isChecked());
            QVERIFY(!frame.MenuAction(ID_VIEW_64BIT)->isChecked());
            QVERIFY(frame.MenuAction(ID_VIEW_BINARY)->isChecked());
            QVERIFY(frame.MenuAction(ID_VIEW_SIGNED)->isChecked());
        });
        QCOMPARE(nResult, 0);
        // The whole file is compared, so this run, which never touches the panel, must not write a
        // [BitPanel] group either.
        QCOMPARE(ReadFile(ConfFile()),
                 QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=8\nRadix=2\nSigned=1\n"));
    }

    void storedOddWidthShowsNoWidthMark() {
        // 12 is none of the four widths the menu offers, so no width item may be marked, while the
        // radix still is. The check after the run shows that the width is kept and not rounded to
        // one on offer.
        QVERIFY(WriteFile(ConfFile(), "[Hexsmith]\nNumBits=12\n"));
        RunProgram(*m_pPlatform, [](CQtFrameWindow& frame) {
            OpenAndCloseMenu(frame, IDS_MENU_VIEW);
            for (int nId : {ID_VIEW_64BIT, ID_VIEW_32BIT, ID_VIEW_16BIT, ID_VIEW_8BIT}) {
                QVERIFY(!frame.MenuAction(nId)->isChecked());
            }
            QVERIFY(frame.MenuAction(ID_VIEW_HEX)->isChecked());
        });
        QVERIFY(ReadFile(ConfFile()).contains("NumBits=12"));
    }

    void saveWritesAnEmptyDocumentAndExitEndsTheRun() {
        const QString strDocument = m_dir.path() + "/saved.hexsmith";
        bool bClosedByExit = false;
        const int nResult = RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            // Set up before Ctrl+S is sent, because that key click returns only after the file
            // dialog has closed; the steps inside have to run while it is still open.
            WhenModal([&](QWidget& modal) {
                auto* pDialog = qobject_cast<QFileDialog*>(&modal);
                QVERIFY(pDialog != nullptr);
                // As a user does it: go to the folder, type the name over the proposed one,
                // press Save. (selectFile is ignored while the name field has the focus.)
                pDialog->setDirectory(m_dir.path());
                // This is the object name inside Qt's own file dialog; a native desktop dialog
                // would have no such child.
                auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(pName != nullptr);
                // Selects the proposed name so that the typed one replaces it. The comparison
                // below catches a name that was merely added to.
                QTest::keyClick(pName, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(pName, QFileInfo(strDocument).fileName());
                QCOMPARE(pName->text(), QFileInfo(strDocument).fileName());
                auto* pButtons = pDialog->findChild<QDialogButtonBox*>();
                QVERIFY(pButtons != nullptr && pButtons->button(QDialogButtonBox::Save) != nullptr);
                pButtons->button(QDialogButtonBox::Save)->click();
            });
            QTest::keyClick(frame.windowHandle(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(QFileInfo(strDocument).isFile());
            QCOMPARE(QFileInfo(strDocument).size(), 0);
            QVERIFY(WaitUntilActive(frame));  // back from the file dialog
            QTest::keyClick(frame.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
            // Read right after the key, with no wait: Exit must have closed the window by the time
            // the key click returns.
            bClosedByExit = !frame.isVisible();
        });
        QCOMPARE(nResult, 0);
        QVERIFY(bClosedByExit);
        QVERIFY(QFile::exists(ConfFile()));
    }

    // Four requests are made: F1 in the main window, the Help menu's contents item, and F1 in the
    // memory and About dialogs. Each dialog's steps are set up before the trigger that opens it
    // and end with OK, so that the trigger can return.
    void everyHelpRequestStartsTheViewer() {
        RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            QTest::keyClick(frame.windowHandle(), Qt::Key_F1);
            frame.MenuAction(ID_HELP_CONTENTS)->trigger();
            // F1 is the dialog's window shortcut: it counts once the dialog is the active
            // window, which on X comes a moment after it shows.
            WhenModal([](QWidget& dialog) {
                QVERIFY(WaitUntilActive(dialog));
                QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
                dialog.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
            });
            frame.MenuAction(ID_TOOLS_MEMORY)->trigger();
            WhenModal([](QWidget& dialog) {
                QVERIFY(WaitUntilActive(dialog));
                QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
                dialog.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
            });
            frame.MenuAction(ID_APP_ABOUT)->trigger();
        });
        // Four processes start one after another; on a loaded machine that took over 20 s.
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(ViewerLog()).count('\n'), 4, 60000);
        QStringList lines =
            QString::fromUtf8(ReadFile(ViewerLog())).split(u'\n', Qt::SkipEmptyParts);
        lines.sort();  // the viewers run side by side and may log in any order
        // The contents page appears twice because F1 in the main window and the menu item both ask
        // for it.
        QCOMPARE(
            lines,
            (QStringList{"1|file:Hexsmith.htm#Main_Contents", "1|file:Hexsmith.htm#Main_Contents",
                         "1|file:Hexsmith.htm#about", "1|file:Hexsmith.htm#tools_memory"}));
    }

    // raise() signals the test process itself, so the handlers installed in init() must be in
    // place; by default SIGTERM would end the whole test program.
    void terminationSignalClosesDialogAndWindowAndSaves() {
        QVERIFY(WriteFile(ConfFile(), "[Hexsmith]\nRadix=3\n"));
        bool bDialogWasOpen = false;
        const int nResult = RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            WhenModal([&](QWidget& dialog) {
                bDialogWasOpen = dialog.isVisible();
                ::raise(SIGTERM);  // the handler only notes it; the event loop acts
            });
            frame.MenuAction(ID_TOOLS_MEMORY)->trigger();
            // The trigger returns when the dialog is gone, but the main window may close a moment
            // later, so this polls.
            QTRY_VERIFY(!frame.isVisible());
        });
        QVERIFY(bDialogWasOpen);
        QCOMPARE(nResult, 0);
        // The stored Radix=3 comes back as 256, which shows that the settings were written anew on
        // this way out and not just left as they were.
        QCOMPARE(ReadFile(ConfFile()),
                 QByteArray("[Hexsmith]\nAscBit7=0\nNumBits=64\nRadix=256\nSigned=0\n"));
    }

    void memoryDialogMessagesAndRecall() {
        QStringList messages;
        QStringList lines;
        bool bRaisedWithDialog = false;
        RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            // Leaves three entries in the memory: FF, 3 with its "+", and the result 0x102. The 1
            // typed next makes the current value differ from all of them, so a recall that did
            // nothing would show.
            Type("ff+3=");
            Type("1");
            WhenModal([&](QWidget& dialog) {
                auto* pList = dialog.findChild<QListWidget*>();
                for (int i = 0; i < pList->count(); ++i) lines << pList->item(i)->text();
                // Nothing is selected yet, so recall (1021) and erase (1022) must each answer with
                // a message box.
                for (const char* pszButton : {"1021", "1022"}) {
                    // A modal box within a modal dialog: its steps are set up before the click,
                    // which does not return until OK closes the box.
                    WhenModal([&](QWidget& box) {
                        auto* pBox = qobject_cast<QMessageBox*>(&box);
                        QVERIFY(pBox != nullptr);
                        QCOMPARE(pBox->parentWidget(), &dialog);
                        QCOMPARE(pBox->icon(), QMessageBox::Critical);
                        messages << pBox->windowTitle() + ": " + pBox->text();
                        pBox->button(QMessageBox::Ok)->click();
                    });
                    dialog.findChild<QPushButton*>(QString::fromLatin1(pszButton))->click();
                }
                // A second start asks the program to come forward: the dialog comes too.
                const QByteArray reply = guard_probe::Ask(
                    dynamic_cast<CQtInstanceGuard&>(m_pPlatform->InstanceGuard()), m_strName);
                // The reply alone is not enough: the active window must be the dialog and not the
                // main window behind it.
                bRaisedWithDialog = reply == "raised\n" && QApplication::activeWindow() == &dialog;
                // Row 1 is the entry 3, as the newest is at row 0. With a row selected, the button
                // that just complained now recalls the entry and closes the dialog.
                pList->setCurrentRow(1);
                dialog.findChild<QPushButton*>(QStringLiteral("1021"))->click();
            });
            frame.MenuAction(ID_TOOLS_MEMORY)->trigger();
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            QCOMPARE(Text(frame, IDC_HEX), FromUtf8(theCalculator.m_strHex));
        });
        QCOMPARE(lines.size(), 3);  // newest first: the result, the 3 with its "+", the FF
        QVERIFY(lines[0].endsWith(QStringLiteral(" =")));
        // The order follows the clicks, recall before erase; both boxes share one caption and
        // differ in their text.
        QCOMPARE(messages, (QStringList{ResText(IDS_NO_SELECTION_CAPTION) + QStringLiteral(": ") +
                                            ResText(IDS_RECALL_NO_SELECTION),
                                        ResText(IDS_NO_SELECTION_CAPTION) + QStringLiteral(": ") +
                                            ResText(IDS_ERASE_NO_SELECTION)}));
        QVERIFY(bRaisedWithDialog);
        // 3 replaces the typed 1. A value of 0x102 or 0xFF would mean that the wrong row was
        // recalled.
        QCOMPARE(theCalculator.m_nValue, std::uint64_t{3});
    }
};

// Supplies main(), which creates the QApplication and runs the private slots. The class is
// declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(CQtProgramTest)
#include "tst_qtprogram.moc"
