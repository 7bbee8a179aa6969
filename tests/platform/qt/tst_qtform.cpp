// SPDX-License-Identifier: GPL-3.0-or-later
// clang-format off
// First: Qt's X11 interface declares a global "Display" that the command kinds would shadow.
#include "ui/CommandTable.h"
// clang-format on

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "PixelProbe.h"
#include "QtSuiteFixture.h"
#include "ResText.h"
#include "platform/qt/KeyChars.h"
#include "platform/qt/PaletteColours.h"
#include "platform/qt/QtText.h"

namespace {

void TypeAtFocus(const QString& strKeys) {
    QTest::keyClicks(QApplication::focusWidget(), strKeys);
}

void PressAccelerator(QWidget& window, Qt::Key key) {
    QTest::keyClick(window.windowHandle(), key, Qt::ControlModifier);
}

// The hint of a command as the status line shows it.
QString HintText(const SCommand& command, bool bSigned) {
    std::string strRoom;
    return FromUtf8(CommandHint(command, bSigned, strRoom));
}

QMenu* PopupNamed(CQtFrameWindow& frame, const QString& strName) {
    return frame.menuBar()->findChild<QMenu*>(strName);
}

// Opens a menu the way the user does and closes it again; the marks are set on opening.
void OpenAndCloseMenu(QMenu* pMenu) {
    pMenu->popup(QPoint(0, 0));
    QTRY_VERIFY(pMenu->isVisible());
    pMenu->close();
}

// Counts the events of one type that reach a widget.
class CEventCounter final : public QObject {
  public:
    CEventCounter(QWidget& widget, QEvent::Type eType, int& nCount)
        : m_eType(eType), m_nCount(nCount) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
        if (pEvent->type() == m_eType) ++m_nCount;
        return false;
    }

  private:
    QEvent::Type m_eType;
    int& m_nCount;
};

}  // namespace

class CQtFormTest : public QObject, private CQtSuiteFixture {
    Q_OBJECT

  private:
    // Paced by the test: one group of characters a slice and the progress at once, so the
    // paste takes tens of thousands of turns of the event loop, with a repaint each, in any
    // build; the time it takes never decides the outcome.
    static constexpr std::uint64_t LONG_SUM_TERMS = 2'000'000;
    bool StartLongPaste() {
        H().Form().SetPastePace(0, 0);
        QGuiApplication::clipboard()->setText(
            QStringLiteral("+1").repeated(static_cast<qsizetype>(LONG_SUM_TERMS)));
        if (!QTest::qWaitFor([] { return QGuiApplication::clipboard()->mimeData()->hasText(); }))
            return false;
        PressAccelerator(H().Frame(), Qt::Key_V);
        return H().m_view.IsPasting();
    }

  private Q_SLOTS:
    void init() { QVERIFY(StartForm()); }
    void cleanup() { StopForm(); }

    void firstPaintFillsDisplaysAndFocusesForm() {
        QCOMPARE(H().Text(IDC_HEX), FromUtf8(H().m_calc.m_strHex));
        QVERIFY(!H().Text(IDC_HEX).isEmpty());
        QCOMPARE(QApplication::focusWidget(), &H().Form());
        QCOMPARE(H().Frame().windowTitle(), ResText(IDR_MAINFRAME).section(u'\n', 0, 0));
        QCOMPARE(H().Pane(), ResText(IDS_STATUS_GREETING));
    }

    void refusedCreationLeavesNoWindow() {
        struct SRefusing final : IFrameSink {
            int OnCreate(IFrameWindow& window) override {
                window.SetTitle("refused");
                return -1;
            }
            void OnDestroyed() override { ++nDestroyed; }
            bool OnCommand(int) override { return false; }
            bool OnUpdateCommandUI(ICmdUI&) override { return false; }
            void OnChar(char16_t) override {}
            void OnHelpInfo() override {}
            int nDestroyed = 0;
        } sink;
        CQtPlatform platform;
        QVERIFY(platform.CreateFrameWindow(sink) == nullptr);
        QCOMPARE(sink.nDestroyed, 1);
        QVERIFY(platform.MainWindow() == nullptr);
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            QVERIFY(pWidget->windowTitle() != QStringLiteral("refused"));
        }
    }

    void layoutFollowsTemplateAndScales() {
        const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_HEXSMITH_FORM);
        QVERIFY(pTemplate != nullptr);
        QWidget* pOr = H().Control(IDC_BTN_OR);
        QWidget* pAnd = H().Control(IDC_BTN_AND);
        QVERIFY(pOr->width() > pAnd->width());  // 19 against 18 dialog units
        QCOMPARE(pOr->height(), pAnd->height());
        for (const SControlTemplate& ctl : pTemplate->controls) {
            if (ctl.eKind != EControlKind::PushButton) continue;
            QWidget* pButton = H().Control(ctl.nId);
            QVERIFY2(H().Form().rect().contains(pButton->geometry()),
                     std::string(ControlCaption(ctl)).c_str());
            // Comfortable to hit with a mouse at the default size.
            QVERIFY2(pButton->height() >= 20 && pButton->width() >= 30,
                     std::string(ControlCaption(ctl)).c_str());
        }
        // Tahoma where fontconfig has it, else its narrow stand-in; never a face loaded by path.
        const QString strFamily = QFontInfo(pAnd->font()).family();
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
            QCOMPARE(strFamily, QStringLiteral("Tahoma"));
        } else if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed"))) {
            QCOMPARE(strFamily, QStringLiteral("DejaVu Sans Condensed"));
        }
        // Tab order is creation order: "=" first, then "0".
        QCOMPARE(H().Control(IDC_BTN_EQUALS)->nextInFocusChain(), H().Control(IDC_BTN_0));

        const int nOldWidth = pAnd->width();
        const qreal dOldPoint = pAnd->font().pointSizeF();
        H().Frame().resize(H().Frame().size() * 3 / 2);
        QTRY_VERIFY(pAnd->width() > nOldWidth * 5 / 4);
        QVERIFY(pAnd->font().pointSizeF() > dOldPoint * 1.25);
    }

    void clickEveryButton_data() {
        QTest::addColumn<int>("nId");
        const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_HEXSMITH_FORM);
        int nButtons = 0;
        for (const SControlTemplate& ctl : pTemplate->controls) {
            if (ctl.eKind == EControlKind::PushButton) {
                QTest::newRow(std::string(ControlCaption(ctl)).c_str()) << ctl.nId;
                ++nButtons;
            }
        }
        QCOMPARE(nButtons, 45);
    }
    void clickEveryButton() {
        QFETCH(int, nId);
        const SCommand* pCommand = FindCommand(nId);
        QVERIFY(pCommand != nullptr);
        QVERIFY(ClickVisible(H().Control(IDC_BTN_5)));
        H().m_view.ShowHint("-");
        const std::uint64_t nBefore = H().m_calc.m_nValue;

        QVERIFY(ClickVisible(H().Control(nId)));

        QCOMPARE(H().Pane(), HintText(*pCommand, H().m_calc.m_bSigned));
        QCOMPARE(H().Text(IDC_HEX), FromUtf8(H().m_calc.m_strHex));
        QCOMPARE(H().Text(IDC_DECIMAL), FromUtf8(H().m_calc.m_strDec));
        if (pCommand->eKind == ECommandKind::Digit) {
            QCOMPARE(H().m_calc.m_nValue, nBefore * 16 + pCommand->nArg);
        }
        // The click leaves the keyboard with the form.
        QCOMPARE(QApplication::focusWidget(), &H().Form());
    }

    // What each display shows, as a screen reader reads it, follows the calculator.
    void displaysShowTheirTextsReadOnly() {
        TypeAtFocus(QStringLiteral("1f"));
        for (const int nId : {IDC_BINARY, IDC_DECIMAL, IDC_HEX, IDC_ASCII}) {
            QAccessibleInterface* pAccessible =
                QAccessible::queryAccessibleInterface(H().Control(nId));
            QVERIFY(pAccessible != nullptr);
            QCOMPARE(pAccessible->role(), QAccessible::EditableText);
            QVERIFY(pAccessible->state().readOnly);
            QString strShown = H().Text(nId);
            strShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QVERIFY(!strShown.isEmpty());
            QTRY_COMPARE(pAccessible->text(QAccessible::Value), strShown);
        }
        QVERIFY(H().Text(IDC_HEX).endsWith(QStringLiteral("001F")));
    }

    // What a screen reader finds: displays named by their labels with their whole text;
    // every button's hint as its description and tool tip;
    // a named pick list; a readable status line. (The View marks: tst_qtprogram.)
    void screenReaderSeesNamesTextsAndStates() {
        // Tells the window a screen reader has started; the events themselves are seen on
        // the accessibility bus (tests/e2e).
        QAccessible::setActive(true);
        const auto restore = qScopeGuard([] { QAccessible::setActive(false); });

        TypeAtFocus(QStringLiteral("1f+"));
        const struct {
            int nId;
            const char* pszName;
        } displays[] = {{IDC_BINARY, "Binary"},
                        {IDC_ASCII, "ASCII"},
                        {IDC_DECIMAL, "Decimal"},
                        {IDC_HEX, "Hex"}};
        for (const auto& display : displays) {
            QAccessibleInterface* pAcc =
                QAccessible::queryAccessibleInterface(H().Control(display.nId));
            QVERIFY(pAcc != nullptr);
            QCOMPARE(pAcc->text(QAccessible::Name), QString::fromLatin1(display.pszName));
            QCOMPARE(pAcc->role(), QAccessible::EditableText);
            QVERIFY(pAcc->state().readOnly);
            QAccessibleTextInterface* pText = pAcc->textInterface();
            QVERIFY(pText != nullptr);
            QString strShown = H().Text(display.nId);
            strShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QTRY_COMPARE(pText->text(0, pText->characterCount()), strShown);
        }
        TypeAtFocus(QStringLiteral("2"));
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(H().Control(IDC_DECIMAL))
                         ->textInterface()
                         ->text(0, -1),
                     QStringLiteral("2"));

        for (const SControlTemplate& ctl : FindDialogTemplate(IDD_HEXSMITH_FORM)->controls) {
            if (ctl.eKind != EControlKind::PushButton) continue;
            QWidget* pButton = H().Control(ctl.nId);
            const QString strHint = HintText(*FindCommand(ctl.nId), H().m_calc.m_bSigned);
            QTRY_COMPARE(pButton->toolTip(), strHint);
            QAccessibleInterface* pAcc = QAccessible::queryAccessibleInterface(pButton);
            QCOMPARE(pAcc->text(QAccessible::Description), strHint);
            QCOMPARE(pAcc->role(), QAccessible::Button);
        }
        // The shift button's hint follows the signed mode.
        H().m_calc.m_bSigned = true;
        H().Form().repaint();
        QTRY_COMPARE(H().Control(IDC_BTN_SHR)->accessibleDescription(), ResText(IDS_HINT_ASR));

        // Hovering a button shows its hint before any press; the status line keeps its own.
        H().m_view.ShowHint("before");
        QWidget* pXor = H().Control(IDC_BTN_XOR);
        QHelpEvent hover(QEvent::ToolTip, pXor->rect().center(),
                         pXor->mapToGlobal(pXor->rect().center()));
        QApplication::sendEvent(pXor, &hover);
        QTRY_COMPARE(QToolTip::text(), ResText(IDS_HINT_XOR));
        QToolTip::hideText();
        QCOMPARE(H().Pane(), QStringLiteral("before"));

        QAccessibleInterface* pList =
            QAccessible::queryAccessibleInterface(H().Control(IDC_ASCII_LIST));
        QCOMPARE(pList->text(QAccessible::Name), QStringLiteral("ASCII Hex Dec"));
        // Out of the Tab order, it is reached by its key: a screen reader is told it as the tip
        // shows it.
        QCOMPARE(pList->text(QAccessible::Description),
                 ResText(IDS_TIP_WITH_KEY, {LoadResString(IDS_HINT_PICK_LIST), "F4"}));
        QCOMPARE(pList->text(QAccessible::Description), H().Control(IDC_ASCII_LIST)->toolTip());

        QAccessibleInterface* pPane =
            QAccessible::queryAccessibleInterface(H().Frame().StatusPane());
        QCOMPARE(pPane->text(QAccessible::Name), H().Pane());
        QVERIFY(!H().Pane().isEmpty());
    }

    void typedCharsAfterRefreshReachForm() {
        QVERIFY(ClickVisible(H().Control(IDC_BTN_C)));
        TypeAtFocus(QStringLiteral("1f"));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0xC1F});
        QCOMPARE(H().Text(IDC_HEX), FromUtf8(H().m_calc.m_strHex));
        TypeAtFocus(QStringLiteral("+2="));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0xC21});
        QCOMPARE(H().Pane(), ResText(IDS_HINT_EQUALS));
    }

    void keyAtFrameOnlyMovesFocus() {
        H().Frame().setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), &H().Frame());
        QTest::keyClick(&H().Frame(), Qt::Key_7);
        QCOMPARE(H().m_frameChars, std::u16string(u"7"));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0});
        QCOMPARE(QApplication::focusWidget(), &H().Form());
        TypeAtFocus(QStringLiteral("7"));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{7});
        QCOMPARE(H().m_frameChars, std::u16string(u"7"));
    }

    void buttonsTakeTabFocusButCharsStillReachForm() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_EQUALS));
        // The button draws its focus frame, which repaints the form beneath it; the focus
        // stays, and Space presses the button.
        H().Control(IDC_BTN_EQUALS)->repaint();
        H().Form().repaint();
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_EQUALS));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(H().Pane(), ResText(IDS_HINT_EQUALS));
        QCOMPARE(QApplication::focusWidget(), &H().Form());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_EQUALS));
        TypeAtFocus(QStringLiteral("5"));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{5});
        QCOMPARE(QApplication::focusWidget(), &H().Form());
    }

    // Forwards Tab visits every button once in template order, Erase and Clear included,
    // and never a display or the pick list, so it never changes the radix.
    void tabVisitsEveryButtonAndNothingElse() {
        QStringList expected;
        for (const SControlTemplate& ctl : FindDialogTemplate(IDD_HEXSMITH_FORM)->controls) {
            if (ctl.eKind == EControlKind::PushButton) expected << QString::number(ctl.nId);
        }
        H().m_view.ShowHint("before");
        QStringList visited;
        for (qsizetype n = 0; n <= expected.size(); ++n) {
            QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited.mid(0, expected.size()), expected);
        // Round again through the form itself, where typing goes on as before.
        QCOMPARE(visited.last(), QStringLiteral("HexsmithForm"));
        QCOMPARE(H().m_calc.m_nRadix, std::uint64_t{16});
        QCOMPARE(H().Pane(), QStringLiteral("before"));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_CLEAR));
        // A click on a display still chooses its radix.
        QVERIFY(ClickVisible(H().Control(IDC_BINARY)));
        QCOMPARE(H().m_calc.m_nRadix, std::uint64_t{2});
    }

    // In ASCII radix every key that types a character below 128 enters its code, also the
    // keys that move the focus or run a command in other radices.
    void asciiRadixEntersEveryKeyAsItsCode_data() {
        QTest::addColumn<int>("nKey");
        QTest::addColumn<int>("nModifiers");
        QTest::addColumn<bool>("bFromButton");
        QTest::addColumn<int>("nCode");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << false << 9;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false << 9;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << 13;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 13;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false << 27;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << false << 8;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << false << 127;
        QTest::newRow("plus") << int(Qt::Key_Plus) << 0 << false << 43;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << false << 1;
        QTest::newRow("Tab from a button") << int(Qt::Key_Tab) << 0 << true << 9;
        QTest::newRow("Return from a button") << int(Qt::Key_Return) << 0 << true << 13;
    }
    void asciiRadixEntersEveryKeyAsItsCode() {
        QFETCH(int, nKey);
        QFETCH(int, nModifiers);
        QFETCH(bool, bFromButton);
        QFETCH(int, nCode);
        if (bFromButton) {
            // A button reached with Tab keeps the focus while a menu switches the radix.
            QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_EQUALS));
        }
        H().m_calc.m_nRadix = 256;
        H().Form().repaint();
        H().m_view.ShowHint("before");
        QTest::keyClick(H().Frame().windowHandle(), static_cast<Qt::Key>(nKey),
                        Qt::KeyboardModifiers(nModifiers));
        QCOMPARE(H().m_calc.m_nValue, static_cast<std::uint64_t>(nCode));
        QCOMPARE(H().m_calc.m_nPendingOp, std::uint32_t{OP_NONE});
        QCOMPARE(H().Pane(), QStringLiteral("before"));
        QCOMPARE(H().Text(IDC_HEX), FromUtf8(H().m_calc.m_strHex));
        if (!bFromButton) QCOMPARE(QApplication::focusWidget(), &H().Form());
    }

    // Outside ASCII radix the calculator keys press their buttons: hint, operation, refresh.
    void desktopKeysPressTheirButtons_data() {
        QTest::addColumn<int>("nKey");
        QTest::addColumn<int>("nModifiers");
        QTest::addColumn<bool>("bFromButton");
        QTest::addColumn<int>("nValue");
        QTest::addColumn<int>("nPendingOp");
        QTest::addColumn<QString>("strHint");
        const QString strEquals = ResText(IDS_HINT_EQUALS);
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << 0x15 << int(OP_NONE)
                                << strEquals;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false
                                      << 0x15 << int(OP_NONE) << strEquals;
        QTest::newRow("Return at a focused button")
            << int(Qt::Key_Return) << 0 << true << 0x15 << int(OP_NONE) << strEquals;
        QTest::newRow("Backspace")
            << int(Qt::Key_Backspace) << 0 << false << 0 << int(OP_ADD) << ResText(IDS_HINT_BACK);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << false << 0 << int(OP_ADD)
                                << ResText(IDS_HINT_ERASE);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false << 0 << int(OP_NONE)
                                << ResText(IDS_HINT_CLEAR);
        QTest::newRow("Escape at a focused button")
            << int(Qt::Key_Escape) << 0 << true << 0 << int(OP_NONE) << ResText(IDS_HINT_CLEAR);
    }
    void desktopKeysPressTheirButtons() {
        QFETCH(int, nKey);
        QFETCH(int, nModifiers);
        QFETCH(bool, bFromButton);
        QFETCH(int, nValue);
        QFETCH(int, nPendingOp);
        QFETCH(QString, strHint);
        TypeAtFocus(QStringLiteral("12+3"));
        if (bFromButton) {
            QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_EQUALS));
        }
        QTest::keyClick(H().Frame().windowHandle(), static_cast<Qt::Key>(nKey),
                        Qt::KeyboardModifiers(nModifiers));
        QCOMPARE(H().m_calc.m_nValue, static_cast<std::uint64_t>(nValue));
        QCOMPARE(H().m_calc.m_nPendingOp, static_cast<std::uint32_t>(nPendingOp));
        QCOMPARE(H().Pane(), strHint);
        QCOMPARE(H().Text(IDC_HEX), FromUtf8(H().m_calc.m_strHex));
        QCOMPARE(QApplication::focusWidget(), &H().Form());
        // Tab is no character here: it moves the focus and changes nothing.
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
        QCOMPARE(H().m_calc.m_nValue, static_cast<std::uint64_t>(nValue));
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_EQUALS));
    }

    // The menus open from the keyboard; a lone Alt and F10 put the keyboard in the menu bar.
    void menusOpenFromTheKeyboard_data() {
        QTest::addColumn<int>("nKey");
        QTest::addColumn<QString>("strMenu");
        QTest::newRow("Alt+V") << int(Qt::Key_V) << "View";
        QTest::newRow("Alt+E") << int(Qt::Key_E) << "Edit";
        QTest::newRow("Alt+T") << int(Qt::Key_T) << "Tools";
    }
    void menusOpenFromTheKeyboard() {
        QFETCH(int, nKey);
        QFETCH(QString, strMenu);
        QMenu* pMenu = PopupNamed(H().Frame(), strMenu);
        QTest::keyClick(H().Frame().windowHandle(), static_cast<Qt::Key>(nKey), Qt::AltModifier);
        QTRY_VERIFY(pMenu->isVisible());
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0});  // no character typed
        QTest::keyClick(pMenu->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!pMenu->isVisible());
    }

    void loneAltAndF10FocusTheMenuBar_data() {
        QTest::addColumn<bool>("bAlt");
        QTest::newRow("Alt") << true;
        QTest::newRow("F10") << false;
    }
    void loneAltAndF10FocusTheMenuBar() {
        QFETCH(bool, bAlt);
        QMenuBar* pBar = H().Frame().menuBar();
        if (bAlt) {
            QTest::keyPress(H().Frame().windowHandle(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(H().Frame().windowHandle(), Qt::Key_Alt, Qt::NoModifier);
        } else {
            QTest::keyClick(H().Frame().windowHandle(), Qt::Key_F10);
        }
        QTRY_COMPARE(QApplication::focusWidget(), pBar);
        QCOMPARE(pBar->activeAction(),
                 PopupNamed(H().Frame(), ResText(IDS_MENU_VIEW))->menuAction());
        // Down opens the marked menu; Escape twice gives the keyboard back to the form.
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Down);
        QMenu* pView = PopupNamed(H().Frame(), ResText(IDS_MENU_VIEW));
        QTRY_VERIFY(pView->isVisible());
        QTest::keyClick(pView->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!pView->isVisible());
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), &H().Form());
        TypeAtFocus(QStringLiteral("7"));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{7});
    }

    // The items with a key show it; no other text changes.
    void menuItemsShowTheirKeys() {
        const struct {
            int nId;
            int nText;
            QKeySequence key;
        } items[] = {
            {ID_EDIT_COPY, IDS_MENU_COPY, QKeySequence(Qt::CTRL | Qt::Key_C)},
            {ID_EDIT_PASTE, IDS_MENU_PASTE, QKeySequence(Qt::CTRL | Qt::Key_V)},
            {ID_HELP_CONTENTS, IDS_MENU_HELP, QKeySequence(Qt::Key_F1)},
            {ID_APP_ABOUT, IDS_MENU_ABOUT, QKeySequence()},
            {ID_VIEW_HEX, IDS_MENU_HEX, QKeySequence()},
        };
        for (const auto& item : items) {
            QAction* pAction = H().Frame().MenuAction(item.nId);
            QCOMPARE(pAction->text(), ResText(item.nText));
            QCOMPARE(pAction->shortcut(), item.key);
        }
        // The frame's accelerator still answers Ctrl+C once, with the menus closed.
        TypeAtFocus(QStringLiteral("2A"));
        PressAccelerator(H().Frame(), Qt::Key_C);
        QCOMPARE(H().m_commands, std::vector<int>{ID_EDIT_COPY});
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), FromUtf8(H().m_calc.m_strHex));
    }

    void displayClickSelectsRadix_data() {
        QTest::addColumn<int>("nDisplay");
        QTest::addColumn<QString>("strHint");
        QTest::addColumn<int>("nRadix");
        QTest::newRow("binary") << IDC_BINARY << ResText(IDS_HINT_BINARY) << 2;
        QTest::newRow("decimal") << IDC_DECIMAL << ResText(IDS_HINT_DECIMAL) << 10;
        QTest::newRow("hex, already current") << IDC_HEX << ResText(IDS_HINT_HEX) << 16;
        QTest::newRow("ascii") << IDC_ASCII << ResText(IDS_HINT_ASCII) << 256;
    }
    void displayClickSelectsRadix() {
        QFETCH(int, nDisplay);
        QFETCH(QString, strHint);
        QFETCH(int, nRadix);
        // Nothing can be selected in a display, so it shows the arrow, not an I-beam.
        QCOMPARE(H().Control(nDisplay)->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(ClickVisible(H().Control(nDisplay)));
        QCOMPARE(H().m_calc.m_nRadix, static_cast<std::uint64_t>(nRadix));
        QCOMPARE(H().Pane(), strHint);
        QCOMPARE(QApplication::focusWidget(), &H().Form());
        QCOMPARE(H().Control(IDC_BTN_A)->isEnabled(), nRadix == 16);
        QCOMPARE(H().Control(IDC_BTN_2)->isEnabled(), nRadix == 10 || nRadix == 16);
        QCOMPARE(H().Control(IDC_ASCII_LIST)->isEnabled(), nRadix != 10);
        // The display of the entry radix stands out from the others.
        const auto base = [this](int nId) {
            return H().Control(nId)->palette().color(QPalette::Active, QPalette::Base);
        };
        const int nOther = nDisplay == IDC_HEX ? IDC_DECIMAL : IDC_HEX;
        QTRY_VERIFY2(pixel::Contrast(base(nDisplay), base(nOther)) >= 3.0,
                     qPrintable(base(nDisplay).name() + u' ' + base(nOther).name()));
    }

    void buttonColours() {
        const auto text = [this](int nId) {
            return H().Control(nId)->palette().color(QPalette::Active, QPalette::ButtonText);
        };
        const QColor normal = H().Form().palette().color(QPalette::Active, QPalette::ButtonText);
        QTRY_COMPARE(text(IDC_BTN_7), QColor(0, 0, 255));
        QCOMPARE(text(IDC_BTN_F), QColor(0, 0, 255));
        QCOMPARE(text(IDC_BTN_ERASE), QColor(255, 0, 0));
        QCOMPARE(text(IDC_BTN_CLEAR), QColor(255, 0, 0));
        QCOMPARE(text(IDC_BTN_BACK), QColor(255, 0, 0));
        QCOMPARE(text(IDC_BTN_ADD), normal);

        // The display of the entry radix is marked as the desktop marks what is chosen, in
        // its selection colour and the selection's own text: on the style's light palette the
        // blue stands out from the window colour the others sit on, and is darkened in its hue
        // just enough for its white text to read.
        const auto colour = [this](int nId, QPalette::ColorRole role) {
            return H().Control(nId)->palette().color(QPalette::Active, role);
        };
        const QPalette& form = H().Form().palette();
        const QColor plain = form.color(QPalette::Active, QPalette::Window);
        const QColor highlight = form.color(QPalette::Active, QPalette::Highlight);
        const QColor highlightedText = form.color(QPalette::Active, QPalette::HighlightedText);
        QTRY_VERIFY(colour(IDC_HEX, QPalette::Base) != colour(IDC_DECIMAL, QPalette::Base));
        QCOMPARE(colour(IDC_DECIMAL, QPalette::Base), plain);
        QVERIFY2(pixel::Contrast(highlight, plain) >= 3.0,
                 qPrintable(highlight.name() + u' ' + plain.name()));
        const QColor mark = colour(IDC_HEX, QPalette::Base);
        const QColor markText = colour(IDC_HEX, QPalette::Text);
        const QString strMark = markText.name() + QStringLiteral(" on ") + mark.name();
        QCOMPARE(markText, highlightedText);
        QVERIFY2(pixel::Contrast(markText, mark) >= 4.5 && pixel::Contrast(markText, mark) < 4.8,
                 qPrintable(strMark));
        QVERIFY2(pixel::Contrast(mark, plain) >= 3.0 && pixel::SameHue(mark, highlight),
                 qPrintable(strMark));
        if (pixel::Contrast(highlightedText, highlight) >= 4.5) {
            QCOMPARE(mark, highlight);
        }
    }

    // A dark desktop palette: the digit and correction colours keep their hue and reach the
    // contrast text needs on the button face; the entry radix is marked in the palette's
    // selection colour, lightened in its hue where it is too dim to stand out from the window.
    // Back on a light palette, the exact colours return.
    void darkPaletteKeepsColoursReadable_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("button");
        QTest::addColumn<QColor>("highlight");
        QTest::newRow("dark grey, a blue that stands out")
            << QColor(53, 53, 53) << QColor(53, 53, 53) << QColor(48, 140, 198);
        QTest::newRow("near black, a dim blue")
            << QColor(20, 20, 24) << QColor(35, 35, 40) << QColor(18, 96, 138);
        QTest::newRow("blue-grey, a grey")
            << QColor(49, 54, 59) << QColor(59, 64, 69) << QColor(70, 70, 70);
    }
    void darkPaletteKeepsColoursReadable() {
        QFETCH(QColor, window);
        QFETCH(QColor, button);
        QFETCH(QColor, highlight);
        const QPalette light = QApplication::palette();
        const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
        const auto colour = [this](int nId, QPalette::ColorRole role) {
            return H().Control(nId)->palette().color(QPalette::Active, role);
        };
        QTRY_VERIFY(colour(IDC_HEX, QPalette::Base) != colour(IDC_DECIMAL, QPalette::Base));
        const QColor lightMark = colour(IDC_HEX, QPalette::Base);
        QPalette dark = light;
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            dark.setColor(group, QPalette::Window, window);
            dark.setColor(group, QPalette::WindowText, QColor(230, 230, 230));
            dark.setColor(group, QPalette::Button, button);
            dark.setColor(group, QPalette::ButtonText, QColor(230, 230, 230));
            dark.setColor(group, QPalette::Base, QColor(25, 25, 25));
            dark.setColor(group, QPalette::Text, QColor(240, 240, 240));
            dark.setColor(group, QPalette::Highlight, highlight);
        }
        QApplication::setPalette(dark);
        QTRY_VERIFY(colour(IDC_BTN_7, QPalette::ButtonText) != QColor(0, 0, 255));
        for (const int nId : {IDC_BTN_0, IDC_BTN_7, IDC_BTN_F}) {
            const QColor text = colour(nId, QPalette::ButtonText);
            QVERIFY2(CPaletteColours::ContrastRatio(text, button) >= 4.5, qPrintable(text.name()));
            QVERIFY(text.blue() > text.red() && text.blue() > text.green());
        }
        for (const int nId : {IDC_BTN_ERASE, IDC_BTN_CLEAR, IDC_BTN_BACK}) {
            const QColor text = colour(nId, QPalette::ButtonText);
            QVERIFY2(CPaletteColours::ContrastRatio(text, button) >= 4.5, qPrintable(text.name()));
            QVERIFY(text.red() > text.blue() && text.red() > text.green());
        }
        QCOMPARE(colour(IDC_BTN_ADD, QPalette::ButtonText), QColor(230, 230, 230));
        const QColor mark = colour(IDC_HEX, QPalette::Base);
        const QColor markText = colour(IDC_HEX, QPalette::Text);
        if (pixel::Contrast(highlight, window) >= 3.0 &&
            pixel::Contrast(markText, highlight) >= 4.5) {
            QCOMPARE(mark, highlight);
        } else {
            QVERIFY2(pixel::Contrast(mark, window) >= 3.0 && pixel::Contrast(mark, window) < 3.5 &&
                         pixel::Luminance(mark) > pixel::Luminance(highlight) &&
                         pixel::SameHue(mark, highlight),
                     qPrintable(mark.name()));
        }
        QCOMPARE(colour(IDC_DECIMAL, QPalette::Base), window);
        for (const int nId : {IDC_HEX, IDC_DECIMAL, IDC_BINARY, IDC_ASCII}) {
            QVERIFY(CPaletteColours::ContrastRatio(colour(nId, QPalette::Text),
                                                   colour(nId, QPalette::Base)) >= 4.5);
        }
        QApplication::setPalette(light);
        QTRY_COMPARE(colour(IDC_BTN_7, QPalette::ButtonText), QColor(0, 0, 255));
        QCOMPARE(colour(IDC_BTN_ERASE, QPalette::ButtonText), QColor(255, 0, 0));
        QCOMPARE(colour(IDC_HEX, QPalette::Base), lightMark);
    }

    // The coloured captions as they reach the screen, on the face the style paints (lighter
    // than the palette's button colour): exact on the light palette, at least 4.5:1 on a dark
    // and on a mid-grey one, keeping their hue.
    void colouredCaptionsReadOnTheFaceAsPainted_data() { pixel::AddDesktopRows(); }
    void colouredCaptionsReadOnTheFaceAsPainted() {
        QFETCH(int, nDesktop);
        const pixel::SDesktop& desktop = pixel::DESKTOPS[static_cast<std::size_t>(nDesktop)];
        const QPalette light = QApplication::palette();
        const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
        const QPalette palette = desktop.scheme ? pixel::PaletteOf(*desktop.scheme) : light;
        QApplication::setPalette(palette);
        const QColor plain = palette.color(QPalette::Active, QPalette::ButtonText);
        const auto button = [this](int nId) {
            return qobject_cast<QPushButton*>(H().Control(nId));
        };
        // The palette reaches the widgets from the event loop; a paint then refreshes the
        // form's colours on it at once.
        QTRY_COMPARE(H().Form().palette().color(QPalette::Active, QPalette::Button),
                     palette.color(QPalette::Active, QPalette::Button));
        H().Form().repaint();
        struct SCase {
            int nId;
            QColor design;
        };
        const QColor blue(0, 0, 255);
        const QColor red(255, 0, 0);
        QStringList faults;
        for (const SCase& item :
             {SCase{IDC_BTN_0, blue}, SCase{IDC_BTN_7, blue}, SCase{IDC_BTN_F, blue},
              SCase{IDC_BTN_CLEAR, red}, SCase{IDC_BTN_ERASE, red}, SCase{IDC_BTN_BACK, red}}) {
            QPushButton* pButton = button(item.nId);
            const pixel::SCaption caption = pixel::MeasureCaption(*pButton);
            const QString strWhat = QStringLiteral("%1: %2 at %3:1")
                                        .arg(pButton->text(), caption.colour.name())
                                        .arg(caption.dContrast, 0, 'f', 2);
            qInfo("%s, %s", desktop.pszName, qPrintable(strWhat));
            bool bRight = false;
            if (!desktop.scheme) {
                // Thin strokes never cover a whole pixel: the painted colour is the design's
                // blended a little with the face.
                bRight = pButton->palette().color(QPalette::Active, QPalette::ButtonText) ==
                             item.design &&
                         pixel::Contrast(caption.colour, item.design) < 1.1;
            } else {
                const auto own = item.design == blue ? &QColor::blue : &QColor::red;
                const auto other = item.design == blue ? &QColor::red : &QColor::blue;
                bRight = caption.dContrast >= 4.5 &&
                         (caption.colour.*own)() > (caption.colour.*other)() &&
                         (caption.colour.*own)() > caption.colour.green();
            }
            if (!bRight) {
                faults << strWhat;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // A caption without a colour of its own keeps the palette's.
        const pixel::SCaption add = pixel::MeasureCaption(*button(IDC_BTN_ADD));
        QVERIFY2(pixel::Contrast(add.colour, plain) < 1.2, qPrintable(add.colour.name()));
    }

    // The display of the entry radix stands out from the others as they reach the screen, on
    // every palette and in every radix: its background at 3:1 or more from each other
    // display's, its own text at 4.5:1 on it. It is marked in the palette's selection colour,
    // kept exactly wherever that stands out so much already and the selection's text reads on
    // it, else in its hue; its text is the selection's own wherever that reads at 4.5:1 there.
    void entryDisplayStandsOutAsPainted_data() { pixel::AddDesktopRows(); }
    void entryDisplayStandsOutAsPainted() {
        QFETCH(int, nDesktop);
        const pixel::SDesktop& desktop = pixel::DESKTOPS[static_cast<std::size_t>(nDesktop)];
        const QPalette light = QApplication::palette();
        const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
        const QPalette palette = desktop.scheme ? pixel::PaletteOf(*desktop.scheme) : light;
        const QColor wanted = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor wantedText = palette.color(QPalette::Active, QPalette::HighlightedText);
        QApplication::setPalette(palette);
        QTRY_COMPARE(H().Form().palette().color(QPalette::Active, QPalette::Window),
                     palette.color(QPalette::Active, QPalette::Window));
        // The octal display is in the panel.
        QVERIFY(H().m_view.ShowBitPanel(true));
        TypeAtFocus(QStringLiteral("C0DE"));
        struct SDisplay {
            int nId;
            const char* pszName;
        };
        const std::array<SDisplay, 5> displays{{{IDC_BINARY, "binary"},
                                                {IDC_OCTAL, "octal"},
                                                {IDC_DECIMAL, "decimal"},
                                                {IDC_HEX, "hex"},
                                                {IDC_ASCII, "ascii"}}};
        QStringList faults;
        for (const SDisplay& entry : displays) {
            QWidget* pEntry = H().Control(entry.nId);
            QVERIFY(ClickVisible(pEntry));
            // Marked once the others look alike again and it does not.
            const auto markedAlone = [&] {
                const QPalette* pOthers = nullptr;
                for (const SDisplay& other : displays) {
                    const QPalette& pal = H().Control(other.nId)->palette();
                    if (other.nId == entry.nId) continue;
                    if (pOthers != nullptr && pal != *pOthers) return false;
                    pOthers = &pal;
                }
                return pOthers != nullptr && pEntry->palette() != *pOthers;
            };
            QTRY_VERIFY(markedAlone());
            const pixel::SPaintedText marked = pixel::MeasureText(*pEntry);
            const QString strMarked =
                QStringLiteral("%1 entry: text %2 on %3 at %4:1")
                    .arg(QLatin1String(entry.pszName), marked.text.name(), marked.background.name())
                    .arg(marked.dContrast, 0, 'f', 2);
            if (marked.dContrast < 4.5) {
                faults << strMarked;
            }
            bool bWantedStandsOut = true;
            double dLeastApart = 21.0;
            for (const SDisplay& other : displays) {
                if (other.nId == entry.nId) {
                    continue;
                }
                const QColor behind = pixel::MeasureText(*H().Control(other.nId)).background;
                const double dApart = pixel::Contrast(marked.background, behind);
                dLeastApart = std::min(dLeastApart, dApart);
                bWantedStandsOut = bWantedStandsOut && pixel::Contrast(wanted, behind) >= 3.0;
                if (dApart < 3.0) {
                    faults << QStringLiteral("%1 entry on %2 beside %3 (%4) at %5:1")
                                  .arg(QLatin1String(entry.pszName), marked.background.name(),
                                       QLatin1String(other.pszName), behind.name())
                                  .arg(dApart, 0, 'f', 2);
                }
            }
            qInfo("%s, %s, apart from the others at %.2f:1", desktop.pszName, qPrintable(strMarked),
                  dLeastApart);
            const bool bWantedKept = bWantedStandsOut && pixel::Contrast(wantedText, wanted) >= 4.5;
            if ((bWantedKept && marked.background != wanted) ||
                !pixel::SameHue(marked.background, wanted)) {
                faults << QStringLiteral("%1 entry on %2, not %3 or its hue")
                              .arg(QLatin1String(entry.pszName), marked.background.name(),
                                   wanted.name());
            }
            if (pixel::Contrast(wantedText, marked.background) >= 4.5 &&
                marked.text != wantedText) {
                faults << QStringLiteral("%1 entry in %2, not %3")
                              .arg(QLatin1String(entry.pszName), marked.text.name(),
                                   wantedText.name());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The rule the form and its panels share: the design's colour where it is legible on a
    // light palette, else the nearest of its hue, lighter or darker, that reads at 4.5:1.
    void paletteColourRule_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<bool>("bLight");
        QTest::addColumn<int>("nExpected");  // 0 kept, 1 lighter, -1 darker
        QTest::newRow("blue on light grey")
            << QColor(0, 0, 255) << QColor(239, 239, 239) << true << 0;
        QTest::newRow("red on light grey, kept at 3.6:1")
            << QColor(255, 0, 0) << QColor(245, 245, 245) << true << 0;
        QTest::newRow("red on mid grey")
            << QColor(255, 0, 0) << QColor(138, 138, 138) << true << -1;
        QTest::newRow("blue on mid grey")
            << QColor(0, 0, 255) << QColor(138, 138, 138) << true << -1;
        QTest::newRow("blue on dark") << QColor(0, 0, 255) << QColor(53, 53, 53) << false << 1;
        QTest::newRow("red on dark") << QColor(255, 0, 0) << QColor(80, 80, 83) << false << 1;
        QTest::newRow("red on dark, 3.2:1 is not enough")
            << QColor(255, 0, 0) << QColor(30, 30, 30) << false << 1;
        QTest::newRow("light already") << QColor(200, 220, 255) << QColor(30, 30, 30) << false << 0;
    }
    void paletteColourRule() {
        QFETCH(QColor, wanted);
        QFETCH(QColor, face);
        QFETCH(bool, bLight);
        QFETCH(int, nExpected);
        const QColor got =
            CPaletteColours::Readable(wanted, CPaletteColours::FlatFace(face), bLight);
        const QString strWhat =
            got.name() + QStringLiteral(" at %1:1").arg(pixel::Contrast(got, face), 0, 'f', 2);
        if (nExpected == 0) {
            QCOMPARE(got, wanted);
            return;
        }
        // Just enough, and still its own hue, not plain white or black.
        QVERIFY2(pixel::Contrast(got, face) >= 4.5 && pixel::Contrast(got, face) < 5.0,
                 qPrintable(strWhat));
        QVERIFY2(got != QColor(Qt::white) && got != QColor(Qt::black), qPrintable(strWhat));
        QCOMPARE(got.hue(), wanted.hue());
        QCOMPARE(pixel::Luminance(got) > pixel::Luminance(wanted), nExpected > 0);
    }

    // The mark of the entry radix's display against the window colour the other displays sit
    // on: the palette's selection colour, kept where it stands out at 3:1, else the nearest of
    // its hue that just does; moved on in its hue, away from the selection's text colour, just
    // as far as that text needs to read at 4.5:1, where the mark still stands out; else black
    // or white text.
    void markBackgroundRule_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<QColor>("highlightedText");
        QTest::addColumn<QColor>("expected");  // invalid: changed, lighter or darker as below
        QTest::addColumn<int>("nDirection");   // 1 lighter, -1 darker than the highlight
        QTest::addColumn<QColor>("expectedText");
        QTest::addColumn<bool>("bForText");  // moved for its text, not for the window
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        const QColor blue(48, 140, 198);
        QTest::newRow("light grey window, blue darkened until its white text reads")
            << QColor(239, 239, 239) << blue << white << QColor() << -1 << white << true;
        QTest::newRow("light grey window, blue and its black text kept")
            << QColor(239, 239, 239) << blue << black << blue << 0 << black << false;
        QTest::newRow("white window, pale blue darkened, its black text kept")
            << white << QColor(205, 232, 255) << black << QColor() << -1 << black << false;
        QTest::newRow("light grey window, grey highlight darkened and still grey")
            << QColor(239, 239, 239) << QColor(192, 192, 192) << black << QColor() << -1 << black
            << false;
        QTest::newRow("mid-grey window, blue darkened, its white text kept")
            << QColor(127, 127, 127) << blue << white << QColor() << -1 << white << false;
        QTest::newRow("dark window, dim blue lightened, its near-white text kept")
            << QColor(34, 32, 32) << QColor(18, 96, 138) << QColor(249, 249, 249) << QColor() << 1
            << QColor(249, 249, 249) << false;
        QTest::newRow("dark window, bright blue kept, white text too pale and no room to darken")
            << QColor(49, 54, 59) << QColor(61, 174, 233) << QColor(252, 252, 252)
            << QColor(61, 174, 233) << 0 << black << false;
        QTest::newRow("dark window, black highlight lightened to a grey its white text reads on")
            << QColor(40, 40, 40) << black << white << QColor() << 1 << white << false;
    }
    void markBackgroundRule() {
        QFETCH(QColor, window);
        QFETCH(QColor, highlight);
        QFETCH(QColor, highlightedText);
        QFETCH(QColor, expected);
        QFETCH(int, nDirection);
        QFETCH(QColor, expectedText);
        QFETCH(bool, bForText);
        QPalette palette = QApplication::palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Window, window);
            palette.setColor(group, QPalette::Highlight, highlight);
            palette.setColor(group, QPalette::HighlightedText, highlightedText);
        }
        CPaletteColours colours;
        colours.Follow(palette, *QApplication::style());
        // The form asks for white; the desktop's selection colours stand in for it.
        SCtlColor asked;
        asked.bSetTextBkColor = true;
        asked.rgbTextBk = RGB(255, 255, 255);
        const QPalette marked = colours.ForDisplay(asked);
        const QColor got = marked.color(QPalette::Active, QPalette::Base);
        const QColor text = marked.color(QPalette::Active, QPalette::Text);
        const QString strWhat = QStringLiteral("%1 on %2 at %3:1 from %4")
                                    .arg(text.name(), got.name())
                                    .arg(pixel::Contrast(got, window), 0, 'f', 2)
                                    .arg(highlight.name());
        QVERIFY2(text == expectedText, qPrintable(strWhat));
        QVERIFY2(pixel::Contrast(text, got) >= 4.5, qPrintable(strWhat));
        if (expected.isValid()) {
            QVERIFY2(got == expected, qPrintable(strWhat));
            return;
        }
        QVERIFY2(pixel::Contrast(got, window) >= 3.0, qPrintable(strWhat));
        // Just as far as it has to go: for the window, or for its text.
        QVERIFY2(bForText ? pixel::Contrast(text, got) < 4.8 : pixel::Contrast(got, window) < 3.3,
                 qPrintable(strWhat));
        QVERIFY2((pixel::Luminance(got) > pixel::Luminance(highlight)) == (nDirection > 0),
                 qPrintable(strWhat));
        QVERIFY2(pixel::SameHue(got, highlight), qPrintable(strWhat));
    }

    // The enabled states follow the radix on every change, back and forth: a refresh that
    // finds them unchanged leaves the widgets alone, one that changes them reaches them all.
    void digitStatesFollowEveryRadixChange() {
        const std::array<int, 16> digits{
            IDC_BTN_0, IDC_BTN_1, IDC_BTN_2, IDC_BTN_3, IDC_BTN_4, IDC_BTN_5, IDC_BTN_6, IDC_BTN_7,
            IDC_BTN_8, IDC_BTN_9, IDC_BTN_A, IDC_BTN_B, IDC_BTN_C, IDC_BTN_D, IDC_BTN_E, IDC_BTN_F};
        const auto allowed = [](int nRadix, int nDigit) {
            return nRadix == 256 ? false : nDigit < (nRadix == 2 ? 2 : nRadix == 10 ? 10 : 16);
        };
        for (const auto& [nDisplay, nRadix] :
             std::initializer_list<std::pair<int, int>>{{IDC_BINARY, 2},
                                                        {IDC_HEX, 16},
                                                        {IDC_BINARY, 2},
                                                        {IDC_DECIMAL, 10},
                                                        {IDC_ASCII, 256},
                                                        {IDC_HEX, 16}}) {
            QVERIFY(ClickVisible(H().Control(nDisplay)));
            for (int nDigit = 0; nDigit < 16; ++nDigit) {
                QVERIFY2(H().Control(digits[static_cast<std::size_t>(nDigit)])->isEnabled() ==
                             allowed(nRadix, nDigit),
                         qPrintable(QStringLiteral("radix %1, digit %2").arg(nRadix).arg(nDigit)));
            }
            QCOMPARE(H().Control(IDC_ASCII_LIST)->isEnabled(), nRadix != 10);
        }
    }

    // A paste shows a hint per character; the pane ends on the last one.
    void pasteLeavesTheLastHintInThePane() {
        QGuiApplication::clipboard()->setText(QStringLiteral("1+2=3"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1+2=3"));
        PressAccelerator(H().Frame(), Qt::Key_V);
        QTRY_COMPARE(H().Pane(), ResText(IDS_HINT_DIGIT));
        QGuiApplication::clipboard()->setText(QStringLiteral("4+"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4+"));
        PressAccelerator(H().Frame(), Qt::Key_V);
        QTRY_COMPARE(H().Pane(), ResText(IDS_HINT_ADD));
        // A click after it shows its own hint at once again.
        QVERIFY(ClickVisible(H().Control(IDC_BTN_EQUALS)));
        QCOMPARE(H().Pane(), ResText(IDS_HINT_EQUALS));
    }

    void copyAndPasteThroughSystemClipboard() {
        TypeAtFocus(QStringLiteral("2A"));
        PressAccelerator(H().Frame(), Qt::Key_C);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), FromUtf8(H().m_calc.m_strHex));
        QVERIFY(ClickVisible(H().Control(IDC_BTN_CLEAR)));
        QVERIFY(ClickVisible(H().Control(IDC_DECIMAL)));
        QGuiApplication::clipboard()->setText(QStringLiteral("12+3="));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12+3="));
        PressAccelerator(H().Frame(), Qt::Key_V);
        // The replay runs from the event loop.
        QTRY_COMPARE(H().m_calc.m_nValue, std::uint64_t{15});
        QTRY_COMPARE(H().Text(IDC_DECIMAL), FromUtf8(H().m_calc.m_strDec));
    }

    void longPasteRepaintsShowsProgressAndStopsOnEscape() {
        QVERIFY(ClickVisible(H().Control(IDC_DECIMAL)));
        auto* pDecimal = H().Control(IDC_DECIMAL);
        int nPaints = 0;
        CEventCounter counter(*pDecimal, QEvent::Paint, nPaints);
        QVERIFY(StartLongPaste());
        QTRY_VERIFY(H().Pane().startsWith(ResText(IDS_PASTE_PROGRESS).section(u'%', 0, 0)));
        QVERIFY(H().Pane().endsWith(QStringLiteral("% (Esc stops)")));
        // The display follows while the paste goes on, and keys still arrive.
        QTRY_VERIFY(nPaints >= 2 && H().Text(IDC_DECIMAL) != QStringLiteral("0"));
        QVERIFY(H().m_view.IsPasting());
        QTest::keyClick(&H().Form(), Qt::Key_Escape);
        QVERIFY(!H().m_view.IsPasting());
        const std::uint64_t nStopped = H().m_calc.m_nValue;
        QVERIFY(nStopped > 0 && nStopped < LONG_SUM_TERMS);
        // The line tells how far it came, in characters of the whole text.
        const std::uint64_t nDone =
            QRegularExpression(QStringLiteral("\\d+")).match(H().Pane()).captured().toULongLong();
        QVERIFY(nDone > 0 && nDone < 2 * LONG_SUM_TERMS);
        QCOMPARE(H().Pane(), ResText(IDS_PASTE_STOPPED,
                                     {std::to_string(nDone), std::to_string(2 * LONG_SUM_TERMS)}));
        QTest::qWait(50);
        QCOMPARE(H().m_calc.m_nValue, nStopped);
        QTRY_COMPARE(H().Text(IDC_DECIMAL), QString::number(nStopped));
    }

    void closingTheWindowStopsAPaste() {
        QVERIFY(StartLongPaste());
        QTRY_VERIFY(H().m_calc.m_nValue > 0);
        H().Frame().close();
        const std::uint64_t nStopped = H().m_calc.m_nValue;
        QVERIFY(nStopped < LONG_SUM_TERMS);
        QTest::qWait(50);
        QCOMPARE(H().m_calc.m_nValue, nStopped);
        // The window's end, as the message loop's end brings it, ends the paste for good.
        H().m_platform.DestroyMainWindow();
        QVERIFY(!H().m_view.IsPasting());
        QCOMPARE(H().m_calc.m_nValue, nStopped);
    }

    void pasteShowsOneDivisionBoxAndGoesOnAfterOk() {
        CModalWatchdog watchdog;
        int nBoxes = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++nBoxes;
                pBox->button(QMessageBox::Ok)->click();
            }
        });
        poll.start();
        QVERIFY(ClickVisible(H().Control(IDC_DECIMAL)));
        // Divisions by zero across many slices, then a last number.
        QGuiApplication::clipboard()->setText(QStringLiteral("2/0=").repeated(20'000) +
                                              QStringLiteral("5"));
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasText());
        PressAccelerator(H().Frame(), Qt::Key_V);
        QTRY_VERIFY_WITH_TIMEOUT(!H().m_view.IsPasting(), 30'000);
        QCOMPARE(nBoxes, 1);
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{5});
        QCOMPARE(H().m_calc.m_tape.size(), MAX_TAPE_ENTRIES);
    }

    void binaryCopyKeepsItsLineBreak() {
        QVERIFY(ClickVisible(H().Control(IDC_BINARY)));
        H().Form().CopyEditSelection(IDC_BINARY);  // nothing selected: nothing copied
        H().Form().SetEditSelection(IDC_BINARY, 0, -1);
        H().Form().CopyEditSelection(IDC_BINARY);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), FromUtf8(H().m_calc.m_strBin));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("\r\n")));
    }

    void menusTextsToolTipsAndMarks() {
        QStringList titles;
        for (QAction* pAction : H().Frame().menuBar()->actions()) titles << pAction->text();
        QCOMPARE(titles, (QStringList{"&View", "&Edit", "&Tools"}));
        QCOMPARE(PopupNamed(H().Frame(), ResText(IDS_MENU_VIEW))->menuAction()->toolTip(),
                 ResText(IDS_VIEW_TOOLTIP));
        QCOMPARE(PopupNamed(H().Frame(), ResText(IDS_MENU_EDIT))->menuAction()->toolTip(),
                 ResText(IDS_EDIT_TOOLTIP));
        QCOMPARE(PopupNamed(H().Frame(), ResText(IDS_MENU_TOOLS))->menuAction()->toolTip(),
                 ResText(IDS_TOOLS_TOOLTIP));
        // Hovering a menu button shows its tip.
        QMenuBar* pBar = H().Frame().menuBar();
        for (const char* pszMenu : {"View", "Tools"}) {
            QMenu* pMenu = PopupNamed(H().Frame(), pszMenu);
            const QPoint ptAt = pBar->actionGeometry(pMenu->menuAction()).center();
            QHelpEvent hover(QEvent::ToolTip, ptAt, pBar->mapToGlobal(ptAt));
            QApplication::sendEvent(pBar, &hover);
            QTRY_COMPARE(QToolTip::text(), pMenu->menuAction()->toolTip());
            QToolTip::hideText();
        }
        QMenu* pView = PopupNamed(H().Frame(), ResText(IDS_MENU_VIEW));
        int nSeparators = 0;
        for (QAction* pAction : pView->actions()) nSeparators += pAction->isSeparator() ? 1 : 0;
        QCOMPARE(nSeparators, 4);
        QCOMPARE(H().Frame().MenuAction(ID_VIEW_BIT7)->text(), ResText(IDS_MENU_BIT7));

        H().m_calc.m_bSigned = true;
        OpenAndCloseMenu(pView);
        QVERIFY(H().Frame().MenuAction(ID_VIEW_SIGNED)->isChecked());
        H().m_calc.m_bSigned = false;
        OpenAndCloseMenu(pView);
        QVERIFY(!H().Frame().MenuAction(ID_VIEW_SIGNED)->isChecked());

        // The Paste item follows the clipboard each time the Edit menu opens.
        QMenu* pEdit = PopupNamed(H().Frame(), ResText(IDS_MENU_EDIT));
        OpenAndCloseMenu(pEdit);
        QVERIFY(!H().Frame().MenuAction(ID_EDIT_PASTE)->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("1"));
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasText());
        OpenAndCloseMenu(pEdit);
        QVERIFY(H().Frame().MenuAction(ID_EDIT_PASTE)->isEnabled());
    }

    void radioMarksAreExclusiveAndCanBeCleared() {
        CQtFrameWindow& frame = H().Frame();
        constexpr std::array<int, 4> RADIX_ITEMS{ID_VIEW_ASCII, ID_VIEW_HEX, ID_VIEW_DECIMAL,
                                                 ID_VIEW_BINARY};
        frame.CheckMenuRadioItem(RADIX_ITEMS, ID_VIEW_DECIMAL);
        QVERIFY(frame.MenuAction(ID_VIEW_DECIMAL)->isChecked());
        QVERIFY(frame.MenuAction(ID_VIEW_DECIMAL)->actionGroup() != nullptr);
        frame.CheckMenuRadioItem(RADIX_ITEMS, ID_VIEW_HEX);
        QVERIFY(frame.MenuAction(ID_VIEW_HEX)->isChecked());
        QVERIFY(!frame.MenuAction(ID_VIEW_DECIMAL)->isChecked());
        frame.CheckMenuRadioItem(RADIX_ITEMS, 0);
        for (int nId : RADIX_ITEMS) {
            QVERIFY(!frame.MenuAction(nId)->isChecked());
        }
        QVERIFY(!frame.MenuAction(ID_VIEW_64BIT)->isChecked());  // another group
    }

    void statusTipsNeverReachThePane() {
        QVERIFY(ClickVisible(H().Control(IDC_BTN_ADD)));
        QStatusTipEvent tip(QStringLiteral("Ready"));
        QApplication::sendEvent(&H().Frame(), &tip);
        OpenAndCloseMenu(PopupNamed(H().Frame(), ResText(IDS_MENU_EDIT)));
        QCOMPARE(H().Pane(), ResText(IDS_HINT_ADD));
        QVERIFY(H().Frame().StatusPane()->isVisible());
        QVERIFY(H().Frame().statusBar()->currentMessage().isEmpty());
        // As wide as its width text, whatever it shows.
        QVERIFY(H().Frame().StatusPane()->width() >
                H().Frame().StatusPane()->fontMetrics().horizontalAdvance(QString(58, u' ')));
    }

    // No hint is cut at the default size: the pane is at least as wide as its width text
    // and takes the window's width; the menu bar and the status line scale with the form.
    void statusPaneHoldsEveryHintAndScalesWithTheForm() {
        QLabel* pPane = H().Frame().StatusPane();
        QMenuBar* pBar = H().Frame().menuBar();
        QVERIFY(pPane->width() >=
                pPane->fontMetrics().horizontalAdvance(FromUtf8(LoadResString(ID_INDICATOR_HINT))));
        for (const SCommand& command : CommandTable()) {
            for (const bool bSigned : {false, true}) {
                const QString strHint = HintText(command, bSigned);
                QVERIFY2(pPane->fontMetrics().horizontalAdvance(strHint) <=
                             pPane->contentsRect().width(),
                         qPrintable(strHint));
            }
        }
        QVERIFY(pPane->width() >= H().Frame().width() * 9 / 10);
        const QSize defaultSize = H().Frame().size();
        const int nWidth = pPane->width();
        const qreal dBarPoints = pBar->font().pointSizeF();
        const qreal dPanePoints = pPane->font().pointSizeF();
        const qreal dFormPoints = H().Control(IDC_BTN_ADD)->font().pointSizeF();
        H().Frame().resize(defaultSize * 3 / 2);
        QTRY_VERIFY(pPane->width() > nWidth * 5 / 4);
        QTRY_VERIFY(pBar->font().pointSizeF() > dBarPoints * 1.3);
        QVERIFY(pPane->font().pointSizeF() > dPanePoints * 1.3);
        QVERIFY(H().Control(IDC_BTN_ADD)->font().pointSizeF() > dFormPoints * 1.3);
        H().Frame().resize(defaultSize);
        QTRY_COMPARE(pBar->font().pointSizeF(), dBarPoints);
        QCOMPARE(pPane->font().pointSizeF(), dPanePoints);
    }

    void acceleratorsWithoutHandlerChangeNothing_data() {
        QTest::addColumn<int>("nKey");
        QTest::addColumn<int>("nCommand");
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ID_FILE_NEW;
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ID_FILE_OPEN;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ID_EDIT_UNDO;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ID_EDIT_CUT;
    }
    void acceleratorsWithoutHandlerChangeNothing() {
        QFETCH(int, nKey);
        QFETCH(int, nCommand);
        TypeAtFocus(QStringLiteral("3"));
        const QString strHex = H().Text(IDC_HEX);
        const QString strPane = H().Pane();
        PressAccelerator(H().Frame(), static_cast<Qt::Key>(nKey));
        QCOMPARE(H().m_commands, std::vector<int>{nCommand});
        QCOMPARE(H().Text(IDC_HEX), strHex);
        QCOMPARE(H().Pane(), strPane);
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{3});  // not typed as a character either
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void f1IsTheHelpRequest() {
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_F1);
        QCOMPARE(H().m_nHelpRequests, 1);
    }

    void divideByZeroBoxIsModalCriticalWithOneOk() {
        CModalWatchdog watchdog;
        QString strText, strTitle;
        QWidget* pParent = nullptr;
        QMessageBox::Icon eIcon = QMessageBox::NoIcon;
        int nButtons = 0;
        bool bWideEnough = false;
        QTimer::singleShot(0, &H().Frame(), [&] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (pBox == nullptr) return;
            strText = pBox->text();
            strTitle = pBox->windowTitle();
            eIcon = pBox->icon();
            nButtons = static_cast<int>(pBox->buttons().size());
            pParent = pBox->parentWidget();
            // Wide enough for the whole caption in a bold title font, with room beside it.
            QFont title = pBox->font();
            title.setBold(true);
            bWideEnough =
                pBox->width() >= QFontMetrics(title).horizontalAdvance(pBox->windowTitle()) + 100;
            pBox->button(QMessageBox::Ok)->click();
        });
        TypeAtFocus(QStringLiteral("5/0="));
        QCOMPARE(strText, ResText(IDS_DIVIDE_BY_ZERO));
        QCOMPARE(strTitle, ResText(IDS_DIVIDE_BY_ZERO_CAPTION));
        QCOMPARE(eIcon, QMessageBox::Critical);
        QCOMPARE(nButtons, 1);
        QVERIFY(bWideEnough);
        QVERIFY(pParent != nullptr && pParent->window() == &H().Frame());
        QCOMPARE(H().Text(IDC_HEX), FromUtf8(H().m_calc.m_strHex));
    }

    // Out of the Tab order, the pick list has a key of its own that opens it from anywhere in
    // the form: the arrows choose, Return enters the code, Escape enters nothing, and either
    // way the keyboard comes back to the form.
    void pickListOpensFromTheKeyboard() {
        auto* pCombo = qobject_cast<QComboBox*>(H().Control(IDC_ASCII_LIST));
        QWidget* pList = pCombo->view();
        const auto press = [this](Qt::Key key) {
            QTest::keyClick(H().Frame().windowHandle(), key);
        };
        QTRY_COMPARE(pCombo->toolTip(),
                     ResText(IDS_TIP_WITH_KEY, {LoadResString(IDS_HINT_PICK_LIST), "F4"}));
        TypeAtFocus(QStringLiteral("4"));
        press(CKeyChars::PICK_LIST_KEY);
        QTRY_VERIFY(pList->isVisible());
        QCOMPARE(H().Pane(), ResText(IDS_HINT_PICK_LIST));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{4});
        QTest::keyClick(pList, Qt::Key_Home);
        for (int n = 0; n < 3; ++n) QTest::keyClick(pList, Qt::Key_Down);
        QTest::keyClick(pList, Qt::Key_Return);
        QTRY_VERIFY(!pList->isVisible());
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0x403});  // 4, then code 3 as two digits
        QCOMPARE(QApplication::focusWidget(), &H().Form());
        TypeAtFocus(QStringLiteral("1"));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0x4031});

        // From a button reached with Tab; Escape closes the list, not the calculation.
        press(Qt::Key_Tab);
        QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr);
        press(CKeyChars::PICK_LIST_KEY);
        QTRY_VERIFY(pList->isVisible());
        QTest::keyClick(pList, Qt::Key_Escape);
        QTRY_VERIFY(!pList->isVisible());
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0x4031});
        QCOMPARE(QApplication::focusWidget(), &H().Form());

        // With a modifier it is not the key; in decimal radix the list is off and stays shut.
        QTest::keyClick(H().Frame().windowHandle(), CKeyChars::PICK_LIST_KEY, Qt::ShiftModifier);
        QTest::qWait(50);
        QVERIFY(!pList->isVisible());
        QVERIFY(ClickVisible(H().Control(IDC_DECIMAL)));
        QVERIFY(!pCombo->isEnabled());
        press(CKeyChars::PICK_LIST_KEY);
        QTest::qWait(50);
        QVERIFY(!pList->isVisible());
        QCOMPARE(H().Pane(), ResText(IDS_HINT_DECIMAL));
    }

    void pickListItemsDropDownAndChoice() {
        auto* pCombo = qobject_cast<QComboBox*>(H().Control(IDC_ASCII_LIST));
        QVERIFY(pCombo != nullptr);
        QCOMPARE(pCombo->count(), 128);
        QCOMPARE(pCombo->itemText(65), QStringLiteral("A   41  65"));
        QCOMPARE(pCombo->currentIndex(), -1);
        QVERIFY(QFontInfo(pCombo->font()).fixedPitch());

        // The wheel passing over the list chooses nothing.
        QWheelEvent wheel(pCombo->rect().center(), pCombo->mapToGlobal(pCombo->rect().center()),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(pCombo, &wheel);
        QCOMPARE(pCombo->currentIndex(), -1);

        QVERIFY(ClickVisible(pCombo));
        QCOMPARE(H().Pane(), ResText(IDS_HINT_PICK_LIST));
        // The dropped list is as tall as the template gives it, which is the form's own
        // height there, and scrolls through the rest instead of filling the screen.
        QWidget* pList = pCombo->view()->window();
        QTRY_VERIFY(pList->isVisible());
        const QSize natural = H().Form().minimumSizeHint();
        const double dScale = std::min(double(H().Form().width()) / natural.width(),
                                       double(H().Form().height()) / natural.height());
        const int nTemplateHeight = qRound(natural.height() * dScale);
        const int nRowHeight = pCombo->view()->sizeHintForRow(0);
        QVERIFY2(pList->height() <= nTemplateHeight + 2 &&
                     pList->height() >= nTemplateHeight - 2 * nRowHeight,
                 qPrintable(QStringLiteral("list %1 px high, template %2 px")
                                .arg(pList->height())
                                .arg(nTemplateHeight)));
        QVERIFY(pCombo->view()->verticalScrollBar()->isVisible());
        // Its columns line up only in the list's own fixed-pitch face.
        QCOMPARE(pCombo->view()->font(), pCombo->font());
        pCombo->hidePopup();
        pCombo->setFocus();
        QTest::keyClick(pCombo, Qt::Key_End);
        QCOMPARE(pCombo->currentIndex(), 127);
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{0x7F});
        QCOMPARE(QApplication::focusWidget(), &H().Form());
    }
};

QTEST_MAIN(CQtFormTest)
#include "tst_qtform.moc"
