// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ResText.h"
#include "platform/qt/QtDialogWindow.h"
#include "res/Resources.h"

namespace {

// Records what the dialog window reports; buttons 1021 and 1022 want a selected line.
class CRecordingDialog final : public IDialogSink {
  public:
    // Adds three lines and chooses none, so unless a test or the focus picks a line, the selection
    // index is negative and a button click ends in the error box.
    bool OnInitDialog(IDialogWindow& window) override {
        m_pWindow = &window;
        for (const char* pszLine : {"0xFF", "0x03", "0x10 +"}) {
            window.ListAddString(IDC_MEMORY_LIST, pszLine);
        }
        return true;
    }
    // The click is recorded before anything else, so a refused one counts too. With no line chosen
    // the box appears and the dialog stays; with one chosen, Recall ends the dialog with 0 and
    // another button, such as Erase, leaves it open.
    void OnButtonClicked(int nId) override {
        m_clicked.push_back(nId);
        if (m_pWindow->ListGetCurSel(IDC_MEMORY_LIST) < 0) {
            m_pWindow->ShowErrorBox(LoadResString(IDS_RECALL_NO_SELECTION),
                                    LoadResString(IDS_NO_SELECTION_CAPTION));
        } else if (nId == IDC_MEMORY_RECALL) {
            m_pWindow->EndDialog(0);
        }
    }
    void OnOK() override { m_pWindow->EndDialog(IDOK); }
    void OnCancel() override { m_pWindow->EndDialog(IDCANCEL); }
    void OnHelpInfo() override { ++m_nHelp; }

    // Null until OnInitDialog, and the other callbacks use it unchecked, so that call has to come
    // first. Not owned: it points at the dialog on RunWith's stack and must not be used once
    // RunWith has returned.
    IDialogWindow* m_pWindow = nullptr;
    std::vector<int> m_clicked;
    int m_nHelp = 0;
};

// Runs the dialog modally and calls fnInside from within its loop.
int RunWith(IDialogSink& sink, int nTemplate, QWidget* pOwner,
            const std::function<void(CQtDialogWindow&)>& fnInside) {
    // The template pointer is dereferenced unchecked, so nTemplate must be an ID that
    // FindDialogTemplate knows. The dialog dies when this function returns; callers copy what they
    // need out of it inside fnInside.
    CQtDialogWindow dialog(sink, *FindDialogTemplate(nTemplate), pOwner);
    // Ends a dialog that nobody closed after five seconds. The result -99 matches no expected one,
    // so the test fails instead of hanging.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-99); });
    safety.start(5000);
    // Queued before the loop exists and run by it as soon as RunModal starts. Capturing by
    // reference works because RunModal does not return before the dialog has ended.
    QTimer::singleShot(0, &dialog, [&] {
        // QVERIFY leaves just this lambda. The failure is recorded, fnInside is skipped and the
        // dialog stays open until the safety timer ends it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Keys, and F1 as the dialog's window shortcut, count once it is the application's
        // active window, which on X comes a moment after it is exposed (and may need asking
        // again); qWaitForWindowActive would already see it active while its owner is.
        const auto Active = [&dialog] { return QApplication::activeWindow() == &dialog; };
        // Two waits of 2000 ms at most, with a fresh request between them, together stay below the
        // 5000 ms of the safety timer. That timer is already running and covers fnInside as well.
        if (!QTest::qWaitFor(Active, 2000)) {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitFor(Active, 2000));
        }
        fnInside(dialog);
    });
    // Blocks until EndDialog or done, and hands back the code given there: IDOK, IDCANCEL, 0 for a
    // Recall, or -99 from the safety timer.
    return dialog.RunModal();
}

// The Enter Float dialog's side of the window: the text typed, the format chosen, the problem
// shown.
class CFloatFieldsDialog final : public IDialogSink {
  public:
    bool OnInitDialog(IDialogWindow& window) override {
        m_pWindow = &window;
        window.ListAddString(IDC_FLOAT_FORMAT, "binary16");
        window.ListAddString(IDC_FLOAT_FORMAT, "bfloat16");
        // Chooses the second line rather than the first, so a list that merely started at its top
        // would show up as 0 instead of 1 in m_nFormat.
        window.ListSetCurSel(IDC_FLOAT_FORMAT, 1);
        // m_bChoice is read once, here, so a test has to set it before it calls RunWith.
        window.EnableControl(IDC_FLOAT_FORMAT, m_bChoice);
        return true;
    }
    void OnButtonClicked(int /*nId*/) override {}
    // Refuses the text "bad" by returning without EndDialog, which keeps the dialog up with the
    // problem in its label; other text ends it with IDOK. Typing "bad", then "-1.5e-3", thus
    // leaves two entries in m_texts and one result.
    void OnOK() override {
        m_texts.push_back(m_pWindow->GetControlText(IDC_FLOAT_TEXT));
        m_nFormat = m_pWindow->ListGetCurSel(IDC_FLOAT_FORMAT);
        if (m_texts.back() == "bad") {
            m_pWindow->SetControlText(IDC_FLOAT_ERROR, "wrong");
            // Read back through the window interface, while the test reads the label widget
            // itself; both have to give "wrong".
            m_strError = m_pWindow->GetControlText(IDC_FLOAT_ERROR);
            return;
        }
        m_pWindow->EndDialog(IDOK);
    }
    void OnCancel() override { m_pWindow->EndDialog(IDCANCEL); }
    void OnHelpInfo() override {}

    IDialogWindow* m_pWindow = nullptr;
    bool m_bChoice = true;
    // One entry for each OK, refused ones included, in the order they came.
    std::vector<std::string> m_texts;
    std::string m_strError;
    // Starts at -2, which is neither a line nor the -1 of an empty selection, so an OnOK that
    // never ran cannot pass for a choice.
    int m_nFormat = -2;
};

// Finds a control at any depth by its object name: the decimal digits of its ID, or "IDOK" for the
// OK button. Gives null when no child has both that name and the type T, so a test can ask About
// for the list "1020" and skip it.
template <typename T>
T* Child(QWidget& dialog, const char* pszName) {
    return dialog.findChild<T*>(QString::fromLatin1(pszName));
}

}  // namespace

// The tests gather values inside the dialog's loop and mostly compare them after RunWith. A failed
// check inside leaves just the lambda, and the dialog then waits for the safety timer; the widgets
// no longer exist afterwards, so geometry and texts are copied out.
class CQtDialogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void memoryLayoutFromTemplate() {
        CRecordingDialog sink;
        QRect rcRecall, rcErase, rcList, rcGroup, rcOk;
        QString strTitle, strFocus, strOk;
        bool bModal = false;
        int nLines = 0;
        const int nResult = RunWith(sink, IDD_MEMORY, nullptr, [&](CQtDialogWindow& dialog) {
            strTitle = dialog.windowTitle();
            bModal = QApplication::activeModalWidget() == &dialog;
            rcRecall = Child<QPushButton>(dialog, "1021")->geometry();
            rcErase = Child<QPushButton>(dialog, "1022")->geometry();
            rcList = Child<QListWidget>(dialog, "1020")->geometry();
            rcGroup = dialog.findChild<QGroupBox*>()->geometry();
            rcOk = Child<QPushButton>(dialog, "IDOK")->geometry();
            strOk = Child<QPushButton>(dialog, "IDOK")->text();
            nLines = dialog.ListGetCount(IDC_MEMORY_LIST);
            // With no focus widget the name stays empty and the comparison with "1021" fails,
            // rather than a null pointer being followed.
            if (QWidget* pFocus = QApplication::focusWidget()) strFocus = pFocus->objectName();
            // Goes through the sink's OnOK, which ends the dialog with IDOK; without it the loop
            // would run until the safety timer.
            Child<QPushButton>(dialog, "IDOK")->click();
        });
        QCOMPARE(nResult, IDOK);
        QCOMPARE(strTitle, ResText(IDS_MEMORY_CAPTION));
        QCOMPARE(strOk, ResText(IDS_OK));
        QVERIFY(bModal);
        QCOMPARE(nLines, 3);
        QVERIFY(rcRecall.right() < rcErase.left());
        QCOMPARE(rcRecall.top(), rcErase.top());
        // Both rectangles are compared as they stand, which works while the list and the group box
        // share a parent; a list placed inside the box would have coordinates of its own.
        QVERIFY(rcGroup.contains(rcList));
        QVERIFY(rcOk.top() > rcRecall.bottom());     // the OK row sits below the template
        QCOMPARE(strFocus, QStringLiteral("1021"));  // the first tab stop, Recall
    }

    // The text field takes typing, Return is OK, a problem shows in its label and the dialog
    // stays; the format list starts where the dialog put it and can be turned off.
    void floatDialogTakesTypingAndReturnIsOk() {
        CFloatFieldsDialog sink;
        QString strLabel;
        bool bListEnabled = false;
        const int nResult = RunWith(sink, IDD_ENTER_FLOAT, nullptr, [&](CQtDialogWindow& dialog) {
            auto* pField = Child<QLineEdit>(dialog, "1000");
            QVERIFY(pField != nullptr);
            QVERIFY(!pField->isReadOnly());
            bListEnabled = Child<QListWidget>(dialog, "1001")->isEnabled();
            pField->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(pField, QStringLiteral("bad"));
            // OnOK refuses this text, so the dialog must still be visible on the next line and the
            // label already filled.
            QTest::keyClick(pField, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            strLabel = Child<QLabel>(dialog, "1002")->text();
            // Without this the second text would be typed behind the first, giving "bad-1.5e-3".
            pField->clear();
            QTest::keyClicks(pField, QStringLiteral("-1.5e-3"));
            QTest::keyClick(pField, Qt::Key_Return);
        });
        QCOMPARE(nResult, IDOK);
        QCOMPARE(sink.m_texts, (std::vector<std::string>{"bad", "-1.5e-3"}));
        QCOMPARE(sink.m_strError, std::string("wrong"));
        QCOMPARE(strLabel, QStringLiteral("wrong"));
        QCOMPARE(sink.m_nFormat, 1);
        QVERIFY(bListEnabled);

        // A second run with the list turned off. bListEnabled is true from the first run, so a
        // body that never got to read the list makes the last check fail.
        CFloatFieldsDialog lone;
        lone.m_bChoice = false;
        RunWith(lone, IDD_ENTER_FLOAT, nullptr, [&](CQtDialogWindow& dialog) {
            bListEnabled = Child<QListWidget>(dialog, "1001")->isEnabled();
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        });
        QVERIFY(!bListEnabled);
    }

    // A number's exact decimal can run to thousands of digits; a field that cut the paste at
    // Qt's default of 32767 characters turned 1 followed by 40000 zeros and e-40000 into
    // infinity without a word.
    void floatFieldTakesALongPasteWhole() {
        // 1 + 40000 + 7 = 40008 characters with the value 1. A cut anywhere in the zeros loses the
        // exponent, which is why the whole string is compared and not just its start.
        const std::string strLong = "1" + std::string(40000, '0') + "e-40000";
        CFloatFieldsDialog sink;
        RunWith(sink, IDD_ENTER_FLOAT, nullptr, [&](CQtDialogWindow& dialog) {
            auto* pField = Child<QLineEdit>(dialog, "1000");
            QVERIFY(pField != nullptr);
            pField->setFocus(Qt::OtherFocusReason);
            pField->insert(QString::fromStdString(strLong));  // what a paste does
            QTest::keyClick(pField, Qt::Key_Return);
        });
        QCOMPARE(sink.m_texts, std::vector<std::string>{strLong});
    }

    void escapeCancelsAndF1AsksForHelp() {
        CRecordingDialog sink;
        const int nResult = RunWith(sink, IDD_MEMORY, nullptr, [&](CQtDialogWindow& dialog) {
            // Help has to come first: it just raises the counter and leaves the dialog open, while
            // Escape ends it. Both keys go to the window, not to a widget, so its shortcuts take
            // part.
            QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        });
        QCOMPARE(nResult, IDCANCEL);
        QCOMPARE(sink.m_nHelp, 1);
    }

    // Return presses the focused button, or the dialog's default one: Recall in Memory when
    // the list has the focus, OK in About. The focus frame is drawn from the first key on.
    void returnPressesTheFocusedOrDefaultButton_data() {
        // An empty strFocus keeps the focus the dialog opened with. clicked lists what reaches
        // OnButtonClicked; it is empty in the OK rows because OK is reported through OnOK.
        QTest::addColumn<int>("nTemplate");
        QTest::addColumn<QString>("strFocus");
        QTest::addColumn<int>("nKey");
        QTest::addColumn<int>("nResult");
        QTest::addColumn<QList<int>>("clicked");
        QTest::newRow("About: OK")
            << IDD_ABOUTBOX << "" << int(Qt::Key_Return) << IDOK << QList<int>{};
        QTest::newRow("Memory: list gives Recall")
            << IDD_MEMORY << "1020" << int(Qt::Key_Return) << 0 << QList<int>{IDC_MEMORY_RECALL};
        QTest::newRow("Memory: keypad Enter on the list")
            << IDD_MEMORY << "1020" << int(Qt::Key_Enter) << 0 << QList<int>{IDC_MEMORY_RECALL};
        QTest::newRow("Memory: first focus is Recall")
            << IDD_MEMORY << "" << int(Qt::Key_Return) << 0 << QList<int>{IDC_MEMORY_RECALL};
        // Erase keeps the dialog open; Escape then closes it.
        QTest::newRow("Memory: focused Erase") << IDD_MEMORY << "1022" << int(Qt::Key_Return)
                                               << IDCANCEL << QList<int>{IDC_MEMORY_ERASE};
        QTest::newRow("Memory: focused OK")
            << IDD_MEMORY << "IDOK" << int(Qt::Key_Return) << IDOK << QList<int>{};
    }
    void returnPressesTheFocusedOrDefaultButton() {
        QFETCH(int, nTemplate);
        QFETCH(QString, strFocus);
        QFETCH(int, nKey);
        QFETCH(int, nResult);
        QFETCH(QList<int>, clicked);
        CRecordingDialog sink;
        // Both flags start as the opposite of what is expected, so a body that never ran fails the
        // checks at the end.
        bool bFrameBefore = true;
        bool bFrameAfter = false;
        const int nGot = RunWith(sink, nTemplate, nullptr, [&](CQtDialogWindow& dialog) {
            // A chosen line lets Recall end the dialog with 0; without one it would open the error
            // box, and the key press would not return until that closed. About has no list, hence
            // the test for null.
            if (auto* pList = Child<QListWidget>(dialog, "1020")) pList->setCurrentRow(1);
            if (!strFocus.isEmpty()) {
                // The reason given is not a keyboard one, since the focus frame must still be off
                // when bFrameBefore is read.
                dialog.findChild<QWidget*>(strFocus)->setFocus(Qt::OtherFocusReason);
            }
            bFrameBefore = dialog.testAttribute(Qt::WA_KeyboardFocusChange);
            // A real keypad Enter arrives with the keypad modifier, so the simulated one carries
            // it too.
            const Qt::KeyboardModifiers mods =
                nKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(dialog.windowHandle(), static_cast<Qt::Key>(nKey), mods);
            bFrameAfter = dialog.testAttribute(Qt::WA_KeyboardFocusChange);
            // Also catches a key that did nothing: the row then ends at once with IDCANCEL and no
            // click, instead of waiting for the safety timer. The dialog object outlives its
            // closing, so asking it here is valid.
            if (dialog.isVisible()) {
                QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
            }
        });
        QCOMPARE(nGot, nResult);
        QCOMPARE(QList<int>(sink.m_clicked.begin(), sink.m_clicked.end()), clicked);
        QVERIFY(!bFrameBefore);
        QVERIFY(bFrameAfter);
    }

    void buttonWithoutSelectionShowsBoxOwnedByDialog() {
        CRecordingDialog sink;
        QString strText, strCaption;
        QWidget* pBoxParent = nullptr;
        QWidget* pDialog = nullptr;
        QMessageBox::Icon eIcon = QMessageBox::NoIcon;
        bool bStillOpen = false;
        bool bWideEnough = false;
        const int nResult = RunWith(sink, IDD_MEMORY, nullptr, [&](CQtDialogWindow& dialog) {
            pDialog = &dialog;
            // Queued before the click because the click does not return while the box is up. The
            // box's own loop runs this, which reads the box and closes it, and the click below can
            // then finish.
            QTimer::singleShot(0, &dialog, [&] {
                auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (pBox == nullptr) return;
                strText = pBox->text();
                strCaption = pBox->windowTitle();
                eIcon = pBox->icon();
                // Kept as an address and compared with pDialog after the dialog is gone; neither
                // pointer is followed there.
                pBoxParent = pBox->parentWidget();
                // The caption is measured in a bold version of the box's font, with 100 pixels to
                // spare: one 180 pixels wide asks for a box of at least 280.
                QFont title = pBox->font();
                title.setBold(true);
                bWideEnough = pBox->width() >=
                              QFontMetrics(title).horizontalAdvance(pBox->windowTitle()) + 100;
                pBox->button(QMessageBox::Ok)->click();
            });
            QTest::mouseClick(Child<QPushButton>(dialog, "1021"), Qt::LeftButton);
            // A Recall that was refused must leave the dialog open, or there would be nothing left
            // for the second attempt.
            bStillOpen = dialog.isVisible();
            // Now with a line chosen: Recall ends the dialog with 0.
            auto* pList = Child<QListWidget>(dialog, "1020");
            // Item rectangles are in the coordinates of the list's viewport, so the click goes
            // there and not to the list itself.
            QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                              pList->visualItemRect(pList->item(1)).center());
            QCOMPARE(dialog.ListGetCurSel(IDC_MEMORY_LIST), 1);
            QTest::mouseClick(Child<QPushButton>(dialog, "1021"), Qt::LeftButton);
        });
        QCOMPARE(strText, ResText(IDS_RECALL_NO_SELECTION));
        QCOMPARE(strCaption, ResText(IDS_NO_SELECTION_CAPTION));
        QCOMPARE(eIcon, QMessageBox::Critical);
        QCOMPARE(pBoxParent, pDialog);
        QVERIFY(bWideEnough);  // the whole caption fits its title bar
        QVERIFY(bStillOpen);
        QCOMPARE(nResult, 0);
        QCOMPARE(sink.m_clicked, (std::vector<int>{IDC_MEMORY_RECALL, IDC_MEMORY_RECALL}));
    }

    // Reached with Tab, the list is named by its group for a screen reader and its focused
    // line is the chosen one, so Return recalls it instead of finding nothing selected.
    void memoryListIsNamedAndTabChoosesItsLine() {
        CRecordingDialog sink;
        QString strName;
        int nSelected = -1;
        const int nResult = RunWith(sink, IDD_MEMORY, nullptr, [&](CQtDialogWindow& dialog) {
            auto* pList = Child<QListWidget>(dialog, "1020");
            strName = pList->accessibleName();
            // The focus starts on a button, so Tab has to travel round to the list. Ten steps at
            // most: a list that Tab cannot reach ends the search and fails below rather than
            // looping on.
            for (int n = 0; n < 10 && QApplication::focusWidget() != pList; ++n) {
                QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
            }
            // No line has been chosen in code or by mouse here, so the 0 expected below can come
            // just from the focus arriving.
            nSelected = dialog.ListGetCurSel(IDC_MEMORY_LIST);
            // Without a chosen line Recall would answer with its box; it is closed, not waited on.
            QTimer::singleShot(0, &dialog, [] {
                // The cast gives null when there is no modal widget and also when it is the Memory
                // dialog itself, so nothing is pressed if Recall found its line.
                if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    pBox->button(QMessageBox::Ok)->click();
            });
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
            // Ends a dialog that Return left open, with -1 so that it cannot be taken for the 0 of
            // a Recall.
            if (dialog.isVisible()) dialog.done(-1);
        });
        QCOMPARE(strName, ResText(IDS_MEMORY_GROUP));
        QCOMPARE(nSelected, 0);
        QCOMPARE(sink.m_clicked, std::vector<int>{IDC_MEMORY_RECALL});
        QCOMPARE(nResult, 0);
    }

    // Qt's list moves its current line to a neighbour when the current one is removed. The
    // selection must be empty instead, or a second Erase would take a line nobody chose.
    void deletingALineLeavesNothingSelected() {
        CRecordingDialog sink;
        QStringList remaining;
        int nSelected = 0;
        RunWith(sink, IDD_MEMORY, nullptr, [&](CQtDialogWindow& dialog) {
            auto* pList = Child<QListWidget>(dialog, "1020");
            pList->setCurrentRow(0);
            dialog.ListDeleteString(IDC_MEMORY_LIST, 0);
            dialog.ListDeleteString(IDC_MEMORY_LIST, 7);  // no such line: nothing happens
            nSelected = dialog.ListGetCurSel(IDC_MEMORY_LIST);
            // The texts are copied before the reset below empties the list.
            for (int i = 0; i < pList->count(); ++i) remaining << pList->item(i)->text();
            dialog.ListResetContent(IDC_MEMORY_LIST);
            QCOMPARE(dialog.ListGetCount(IDC_MEMORY_LIST), 0);
            dialog.EndDialog(0);
        });
        QCOMPARE(nSelected, -1);
        QCOMPARE(remaining, (QStringList{"0x03", "0x10 +"}));
    }

    // Both dialogs are dialogs to the window manager, with nothing to minimise or maximise,
    // and open over their owner.
    void dialogsAreWindowManagerDialogsOverTheirOwner_data() {
        QTest::addColumn<int>("nTemplate");
        QTest::addColumn<bool>("bSmallInCorner");
        QTest::newRow("About") << IDD_ABOUTBOX << false;
        QTest::newRow("Memory") << IDD_MEMORY << false;
        // Centred over a small window in the corner it would start off the screen.
        QTest::newRow("Memory over a small window in the corner") << IDD_MEMORY << true;
    }
    void dialogsAreWindowManagerDialogsOverTheirOwner() {
        QFETCH(int, nTemplate);
        QFETCH(bool, bSmallInCorner);
        const QRect rcAvail = QGuiApplication::primaryScreen()->availableGeometry();
        // The large owner is the available area less 40 pixels left and right and 30 above and
        // below, so 1920x1080 becomes 1840x1020. Over the 200 wide one at x = 0, a centred dialog
        // 400 wide would start at 100 - 200 = -100.
        const QRect rcOwner = bSmallInCorner ? QRect(rcAvail.topLeft(), QSize(200, 150))
                                             : rcAvail.adjusted(40, 30, -40, -30);
        QWidget owner;
        owner.setGeometry(rcOwner);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        CRecordingDialog sink;
        Qt::WindowFlags flags;
        QRect rcDialog;
        bool bTransient = false;
        RunWith(sink, nTemplate, &owner, [&](CQtDialogWindow& dialog) {
            flags = dialog.windowFlags();
            rcDialog = dialog.frameGeometry();
            // The transient parent is what tells the window manager which window the dialog
            // belongs to and has to stay above.
            bTransient = dialog.windowHandle()->transientParent() == owner.windowHandle();
            dialog.EndDialog(IDOK);
        });
        // Qt's window types share bits, so the type is masked out and compared whole; testing for
        // a single bit would accept other types too.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(bTransient);
        const QRect rcScreen = owner.screen()->availableGeometry();
        QVERIFY(rcScreen.contains(rcDialog.topLeft()));
        // Over an owner narrower than itself the dialog may be moved to stay on the screen, so its
        // centre is not compared; the top left corner has been checked by then.
        if (rcOwner.width() < rcDialog.width()) return;
        // The distance is the sum of both axes: 5 across and 3 down passes, 5 and 4 does not.
        QVERIFY2((rcDialog.center() - owner.frameGeometry().center()).manhattanLength() <= 8,
                 qPrintable(QStringLiteral("dialog at %1,%2")
                                .arg(rcDialog.center().x())
                                .arg(rcDialog.center().y())));
    }

    void aboutShowsItsTextsAndCentresOverOwner() {
        QWidget owner;
        owner.setGeometry(100, 100, 900, 700);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        CRecordingDialog sink;
        QStringList texts;
        QPoint ptDialogCentre;
        const int nResult = RunWith(sink, IDD_ABOUTBOX, &owner, [&](CQtDialogWindow& dialog) {
            for (QLabel* pLabel : dialog.findChildren<QLabel*>()) {
                // A label without text has nothing to measure or to look up.
                if (pLabel->text().isEmpty()) continue;
                texts << pLabel->text();
                // Room for the whole text, unless the dialog's edge stops it.
                QVERIFY2(pLabel->width() >= pLabel->sizeHint().width() ||
                             pLabel->geometry().right() >= dialog.width() - 1,
                         qPrintable(pLabel->text()));
            }
            // Centred explicitly and read straight afterwards, so the closer limit of 4 below
            // applies to CenterWindow itself and not to where the dialog first opened.
            dialog.CenterWindow();
            ptDialogCentre = dialog.frameGeometry().center();
            QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
            Child<QPushButton>(dialog, "IDOK")->click();
        });
        QCOMPARE(nResult, IDOK);
        QCOMPARE(sink.m_nHelp, 1);
        // Compared in the form a label shows, since a raw text of the table may still carry "&&"
        // or a mnemonic mark.
        QVERIFY(texts.contains(ShownResText(IDS_ABOUT_NAME)));
        QVERIFY(texts.contains(ShownResText(IDS_ABOUT_DESCRIPTION)));
        QVERIFY(texts.contains(ShownResText(IDS_ABOUT_VERSION)));
        QVERIFY((ptDialogCentre - owner.frameGeometry().center()).manhattanLength() <= 4);
    }
};

// Supplies main with a QApplication and runs the slots above. The include after it is needed
// because the Q_OBJECT class is declared in a source file, so its generated code has to be
// compiled here.
QTEST_MAIN(CQtDialogTest)
#include "tst_qtdialog.moc"
