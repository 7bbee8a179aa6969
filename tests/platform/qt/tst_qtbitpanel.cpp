// SPDX-License-Identifier: GPL-3.0-or-later
// clang-format off
// First: Qt's X11 interface declares a global "Display" that the command kinds would shadow.
#include "ui/CommandTable.h"
// clang-format on

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <set>

#include "PixelProbe.h"
#include "QtSuiteFixture.h"
#include "ResText.h"
#include "platform/qt/KeyChars.h"
#include "platform/qt/QtText.h"

namespace {

// WCAG's contrast ratio of two colours.
double Luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class CQtBitPanelTest : public QObject, private CQtSuiteFixture {
    Q_OBJECT

  private:
    QWidget* Cell(int nBit) { return H().Control(BitCellId(nBit)); }

    // As the View command does: the frame repaints the form afterwards.
    void Show(bool bShow) {
        QVERIFY(H().m_view.ShowBitPanel(bShow));
        H().Form().repaint();
        QCoreApplication::processEvents();
    }
    void Type(const QString& strKeys) { QTest::keyClicks(&H().Form(), strKeys); }

  private Q_SLOTS:
    void init() { QVERIFY(StartForm()); }
    void cleanup() { StopForm(); }

    void builtOnFirstShowingBelowTheFormWhichStaysPut() {
        QVERIFY(H().Form().Panel() == nullptr);
        QVERIFY(Cell(0) == nullptr);
        // Room below the window on any test screen, so it can grow by the whole panel.
        H().Frame().resize(H().Frame().minimumSizeHint());
        QTRY_VERIFY(H().Frame().height() < 400);
        QTest::qWait(50);
        const QSize before = H().Frame().size();
        QWidget* pEquals = H().Control(IDC_BTN_EQUALS);
        const QRect rcEquals(pEquals->mapTo(&H().Frame(), QPoint(0, 0)), pEquals->size());
        const QRect rcHex = H().Control(IDC_HEX)->geometry();

        Show(true);
        QWidget* pPanel = H().Form().Panel();
        QVERIFY(pPanel != nullptr);
        QTRY_VERIFY(pPanel->isVisible());
        QCOMPARE(H().Frame().width(), before.width());
        QVERIFY(H().Frame().height() > before.height());
        // The form keeps its place and size; the window grew by the panel's height.
        QCOMPARE(QRect(pEquals->mapTo(&H().Frame(), QPoint(0, 0)), pEquals->size()), rcEquals);
        QCOMPARE(H().Control(IDC_HEX)->geometry(), rcHex);
        QVERIFY(std::abs(H().Frame().height() - before.height() - pPanel->height()) <= 1);
        QVERIFY(pPanel->geometry().top() >=
                rcEquals.bottom() - H().Form().mapTo(&H().Frame(), QPoint(0, 0)).y());

        Show(false);
        QVERIFY(!pPanel->isVisible());
        QCOMPARE(H().Frame().size(), before);
        Show(true);
        QCOMPARE(H().Form().Panel(), pPanel);  // built once
    }

    // A window that cannot grow by the whole panel stops at the screen's edge; the form and the
    // panel then share its height and both stay whole.
    void aWindowAsTallAsTheScreenKeepsToIt() {
        const int nAvailable = H().Frame().screen()->availableGeometry().height();
        H().Frame().resize(H().Frame().width(), nAvailable - 20);
        QTRY_COMPARE(H().Frame().height(), nAvailable - 20);
        Show(true);
        QVERIFY(H().Frame().height() <= nAvailable);
        QWidget* pPanel = H().Form().Panel();
        QVERIFY(H().Form().rect().contains(pPanel->geometry()));
        QVERIFY(pPanel->rect().contains(H().Control(IDC_BIT_INFO)->geometry()));
        const QRect rcBack = H().Control(IDC_BTN_EQUALS)->geometry();
        const QRect rcPanel = pPanel->geometry();
        QVERIFY(rcBack.bottom() <= rcPanel.top() || rcBack.right() <= rcPanel.left());
    }

    void cellsStandInFourRowsOfSixteenGroupedByNybble() {
        Show(true);
        std::set<int> rows;
        for (int nBit = 0; nBit < 64; ++nBit) {
            QWidget* pCell = Cell(nBit);
            QVERIFY(pCell != nullptr);
            QVERIFY(pCell->isVisible());
            rows.insert(pCell->geometry().top());
            if (nBit % 16 != 15) {
                // The higher bit stands to the left, with a gap between nybbles.
                const QRect rcLeft = Cell(nBit + 1)->geometry();
                QCOMPARE(rcLeft.top(), pCell->geometry().top());
                const int nGap = pCell->geometry().left() - rcLeft.right();
                QVERIFY2((nGap > 2) == (nBit % 4 == 3), qPrintable(QString::number(nBit)));
            }
        }
        QCOMPARE(rows.size(), std::size_t{4});
        QVERIFY(Cell(63)->geometry().top() < Cell(47)->geometry().top());
        QVERIFY(Cell(16)->geometry().top() < Cell(0)->geometry().top());
        // Bit numbers every fourth bit, readable under the cells.
        QStringList numbers;
        for (QLabel* pLabel : H().Form().Panel()->findChildren<QLabel*>()) {
            if (pLabel->objectName() != QString::number(IDC_BIT_INFO)) numbers << pLabel->text();
        }
        for (int nBit = 0; nBit < 64; nBit += 4) QVERIFY(numbers.contains(QString::number(nBit)));
    }

    void atEightBitsOneRowShows() {
        H().m_calc.m_nBits = 8;
        Show(true);
        Type(QStringLiteral("A5"));
        QString strBits;
        for (int nBit = 7; nBit >= 0; --nBit) {
            QVERIFY(Cell(nBit)->isEnabled());
            strBits += qobject_cast<QPushButton*>(Cell(nBit))->text();
        }
        QCOMPARE(strBits, QStringLiteral("10100101"));
        for (int nBit = 8; nBit < 64; ++nBit) {
            QVERIFY(!Cell(nBit)->isEnabled());
            QVERIFY(qobject_cast<QPushButton*>(Cell(nBit))->text().isEmpty());
        }
        QVERIFY(!ClickVisible(Cell(8)));
    }

    void clickTogglesTheBitAndKeepsTheKeyboardWithTheForm() {
        Show(true);
        Type(QStringLiteral("5+"));
        QVERIFY(ClickVisible(Cell(1)));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{7});
        QCOMPARE(H().Pane(), ResText(IDS_HINT_TOGGLE_BIT, {"1"}));
        QCOMPARE(qobject_cast<QPushButton*>(Cell(1))->text(), QStringLiteral("1"));
        QTRY_COMPARE(H().Text(IDC_HEX), FromUtf8(H().m_calc.m_strHex));
        QCOMPARE(QApplication::focusWidget(), &H().Form());
        Type(QStringLiteral("="));
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{12});
        QVERIFY(H().Text(IDC_BIT_INFO).startsWith(QStringLiteral("2 set, 60 leading zeros")));
    }

    // One Tab stop after the form's buttons; the arrow keys move among the cells, Space
    // toggles the focused one and the keyboard stays there. The shifts by a count are the
    // next stop.
    void keyboardReachesAndWorksTheCells() {
        Show(true);
        H().Control(IDC_BTN_CLEAR)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Cell(63));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Cell(62));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Cell(46));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), Cell(47));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), Cell(63));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Up);  // no row above
        QCOMPARE(QApplication::focusWidget(), Cell(63));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Space);
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{1} << 63);
        QCOMPARE(H().Pane(), ResText(IDS_HINT_TOGGLE_BIT, {"63"}));
        QCOMPARE(QApplication::focusWidget(), Cell(63));
        // Keys the cell does not use go to the form as typed characters.
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Equal);
        QCOMPARE(H().Pane(), ResText(IDS_HINT_EQUALS));
        // Tab leaves the cells at once for the shifts by a count, a stop of their own with the
        // arrows among them, then the panel; Shift+Tab comes back the same way.
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_LSH));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_RSH));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_ROR_N));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
        QWidget* pAfter = QApplication::focusWidget();
        QVERIFY(pAfter != nullptr && !H().Form().Panel()->isAncestorOf(pAfter));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_ROR_N));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Cell(63));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), H().Control(IDC_BTN_CLEAR));
    }

    // Home and End go to the first and the last cell that holds a bit of the width.
    void homeAndEndGoToTheEndsOfTheWidth_data() {
        QTest::addColumn<int>("nBits");
        QTest::newRow("64") << 64;
        QTest::newRow("8") << 8;
    }
    void homeAndEndGoToTheEndsOfTheWidth() {
        QFETCH(int, nBits);
        H().m_calc.m_nBits = static_cast<std::uint32_t>(nBits);
        Show(true);
        Cell(2)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Home);
        QCOMPARE(QApplication::focusWidget(), Cell(nBits - 1));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), Cell(0));
    }

    // A group's number shows only while one of its cells holds a bit of the width.
    void numbersOnlyUnderCellsOfTheWidth_data() {
        QTest::addColumn<int>("nBits");
        for (const int nBits : {8, 16, 32, 64})
            QTest::newRow(qPrintable(QString::number(nBits))) << nBits;
    }
    void numbersOnlyUnderCellsOfTheWidth() {
        QFETCH(int, nBits);
        H().m_calc.m_nBits = static_cast<std::uint32_t>(nBits);
        Show(true);
        QStringList numbers;
        for (QLabel* pLabel : H().Form().Panel()->findChildren<QLabel*>()) {
            bool bNumber = false;
            static_cast<void>(pLabel->text().toInt(&bNumber));
            if (bNumber && pLabel->objectName() != QString::number(IDC_BIT_INFO) &&
                pLabel->isVisible())
                numbers << pLabel->text();
        }
        QStringList expected;
        for (int nBit = 0; nBit < nBits; nBit += 4) expected << QString::number(nBit);
        numbers.sort();
        expected.sort();
        QCOMPARE(numbers, expected);
    }

    // The cells span the button block above them, edge to edge. At its smallest the window
    // has room below on any test screen.
    void cellsSpanTheButtonBlock() {
        H().Frame().resize(H().Frame().minimumSizeHint());
        QTRY_VERIFY(H().Frame().height() < 400);
        Show(true);
        QCOMPARE(H().Form().Panel()->geometry().left(), 0);
        const auto rectIn = [this](QWidget* pWidget) {
            return QRect(pWidget->mapTo(&H().Form(), QPoint(0, 0)), pWidget->size());
        };
        const int nLeft = H().Form().Panel()->geometry().left();
        QCOMPARE(rectIn(Cell(0)).right() - nLeft, rectIn(H().Control(IDC_BTN_D)).right());
        QCOMPARE(rectIn(Cell(15)).left() - nLeft, rectIn(H().Control(IDC_BTN_EQUALS)).left());
    }

    // Shown and hidden again the window has its size back, whatever size it had.
    void hideAfterShowGivesTheSizeBack_data() {
        QTest::addColumn<QSize>("grow");
        QTest::newRow("default") << QSize(0, 0);
        QTest::newRow("wider") << QSize(101, 0);
        QTest::newRow("taller") << QSize(0, 77);
        QTest::newRow("larger") << QSize(97, 61);
    }
    void hideAfterShowGivesTheSizeBack() {
        QFETCH(QSize, grow);
        const QSize target = H().Frame().sizeHint() + grow;
        H().Frame().resize(target);
        QTRY_COMPARE(H().Frame().size(), target);
        const QSize before = H().Frame().size();
        Show(true);
        const QSize shown = H().Frame().size();
        Show(false);
        QCOMPARE(H().Frame().size(), before);
        Show(true);
        QCOMPARE(H().Frame().size(), shown);
        Show(false);
        QCOMPARE(H().Frame().size(), before);
    }

    // The pick list's key is the form's: a cell with the keyboard passes it on.
    void pickListKeyWorksFromACell() {
        Show(true);
        H().Control(IDC_BTN_CLEAR)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Cell(63));
        QWidget* pList = qobject_cast<QComboBox*>(H().Control(IDC_ASCII_LIST))->view();
        QTest::keyClick(H().Frame().windowHandle(), CKeyChars::PICK_LIST_KEY);
        QTRY_VERIFY(pList->isVisible());
        QTest::keyClick(pList, Qt::Key_Home);
        QTest::keyClick(pList, Qt::Key_Down);
        QTest::keyClick(pList, Qt::Key_Return);
        QTRY_VERIFY(!pList->isVisible());
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{1});
        QCOMPARE(qobject_cast<QPushButton*>(Cell(0))->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), &H().Form());
    }

    void tabSkipsCellsOutsideTheWidth() {
        H().m_calc.m_nBits = 8;
        Show(true);
        H().Control(IDC_BTN_CLEAR)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Cell(7));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), Cell(7));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), Cell(7));
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Cell(6));
    }

    // Each cell is a toggle a screen reader names and reads as checked while its bit is set,
    // a click and Space included; the panel and the form it hangs from have names.
    void screenReaderNamesEachCellAndItsState() {
        Show(true);
        Type(QStringLiteral("2"));
        const auto checkCells = [this](std::uint64_t nValue) {
            for (const int nBit : {0, 1, 63}) {
                QAccessibleInterface* pAccessible =
                    QAccessible::queryAccessibleInterface(Cell(nBit));
                QVERIFY(pAccessible != nullptr);
                const bool bSet = ((nValue >> nBit) & 1U) != 0;
                QCOMPARE(pAccessible->text(QAccessible::Name),
                         ResText(IDS_BIT_CELL_NAME, {std::to_string(nBit)}));
                // Its value, and the field of the float line's first format it is part of.
                const std::string strField =
                    FormatResString(nBit == 63 ? IDS_FIELD_SIGN : IDS_FIELD_FRACTION, {"binary64"});
                QCOMPARE(pAccessible->text(QAccessible::Description),
                         ResText(IDS_CELL_WITH_FIELD, {bSet ? "1" : "0", strField}));
                QCOMPARE(pAccessible->role(), QAccessible::CheckBox);
                QVERIFY(pAccessible->state().checkable);
                QCOMPARE(bool(pAccessible->state().checked), bSet);
            }
        };
        checkCells(2);
        QTest::mouseClick(Cell(0), Qt::LeftButton);
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{3});
        checkCells(3);
        Cell(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Cell(1), Qt::Key_Space);
        QCOMPARE(H().m_calc.m_nValue, std::uint64_t{1});
        checkCells(1);
        QCOMPARE(H().Form().Panel()->accessibleName(), ResText(IDS_BIT_PANEL_NAME));
        QCOMPARE(H().Form().accessibleName(), ResText(IDS_FORM_NAME));
        QWidget* pInfo = H().Control(IDC_BIT_INFO);
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pInfo);
        QVERIFY(pAccessible != nullptr);
        QVERIFY(pAccessible->text(QAccessible::Name).contains(QStringLiteral("1 set")) ||
                pAccessible->text(QAccessible::Description).contains(QStringLiteral("1 set")));
        QVERIFY(qobject_cast<QLabel*>(pInfo)->text().contains(QStringLiteral("64-bit, Hex")));
    }

    void shortcutsReachTheirCommands() {
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(H().m_commands,
                 (std::vector<int>{ID_VIEW_BITPANEL, ID_EDIT_COPY_LITERAL, ID_EDIT_COPY}));
    }

    // The focused cell stands out at 3:1 or more from its own face and from the faces of the
    // cells around it, set or not, on every palette. The indication is what its pixels show
    // that they did not show without the focus; it must go all round the cell.
    void focusedCellStandsOutFromItsFaceAndItsNeighbours_data() {
        QTest::addColumn<int>("nDesktop");
        QTest::addColumn<int>("nBit");
        for (std::size_t n = 0; n < pixel::DESKTOPS.size(); ++n) {
            for (const int nBit : {5, 6}) {
                QTest::addRow("%s, %s cell", pixel::DESKTOPS[n].pszName,
                              nBit == 5 ? "unset" : "set")
                    << static_cast<int>(n) << nBit;
            }
        }
    }
    void focusedCellStandsOutFromItsFaceAndItsNeighbours() {
        QFETCH(int, nDesktop);
        QFETCH(int, nBit);
        const pixel::SDesktop& desktop = pixel::DESKTOPS[static_cast<std::size_t>(nDesktop)];
        const QPalette light = QApplication::palette();
        const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
        const QPalette palette = desktop.scheme ? pixel::PaletteOf(*desktop.scheme) : light;
        QApplication::setPalette(palette);
        const QColor unset = palette.color(QPalette::Active, QPalette::Button);
        // The palette reaches the widgets from the event loop; showing the panel repaints the
        // form, which refreshes its colours on it.
        QTRY_COMPARE(H().Form().palette().color(QPalette::Active, QPalette::Button), unset);
        Show(true);
        // Bits 4 and 6 set: the unset cell 5 has set cells on both sides, the set cell 6 an
        // unset one; the cells above and below are unset.
        Type(QStringLiteral("50"));
        QTRY_VERIFY(Cell(6)->palette().color(QPalette::Active, QPalette::Button) != unset);
        const QImage without = pixel::Grab(*Cell(nBit));
        // There as a user gets there: Tab to the panel's first cell, bit 63, then the arrows.
        H().Control(IDC_BTN_CLEAR)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Tab);
        for (int n = 0; n < 3; ++n) QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Down);
        for (int n = 15; n > nBit; --n) QTest::keyClick(H().Frame().windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Cell(nBit));
        const QImage with = pixel::Grab(*Cell(nBit));
        QCOMPARE(with.size(), without.size());

        struct SFace {
            QString strWhose;
            QColor colour;
        };
        std::vector<SFace> faces{{QStringLiteral("own"), pixel::MostCommon(without)}};
        for (const int nNeighbour : {nBit - 1, nBit + 1, nBit + 16}) {
            faces.push_back({QStringLiteral("bit %1").arg(nNeighbour),
                             pixel::MostCommon(pixel::Grab(*Cell(nNeighbour)))});
        }
        // The indication's contrast against a face is the highest ratio at which the pixels
        // that reach it still go round the cell: along most of each side.
        const auto ringContrast = [&with, &without](const QColor& face) {
            std::vector<std::pair<double, QPoint>> changed;
            for (int y = 0; y < with.height(); ++y) {
                for (int x = 0; x < with.width(); ++x) {
                    if (with.pixel(x, y) != without.pixel(x, y)) {
                        changed.emplace_back(pixel::Contrast(QColor(with.pixel(x, y)), face),
                                             QPoint(x, y));
                    }
                }
            }
            std::sort(changed.begin(), changed.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            std::set<int> top, bottom, left, right;
            const auto along = [](const std::set<int>& side, int nLength) {
                return static_cast<int>(side.size()) * 10 >= nLength * 6;
            };
            for (const auto& [dContrast, pt] : changed) {
                if (pt.y() < with.height() / 3) top.insert(pt.x());
                if (pt.y() >= with.height() * 2 / 3) bottom.insert(pt.x());
                if (pt.x() < with.width() / 3) left.insert(pt.y());
                if (pt.x() >= with.width() * 2 / 3) right.insert(pt.y());
                if (along(top, with.width()) && along(bottom, with.width()) &&
                    along(left, with.height()) && along(right, with.height())) {
                    return dContrast;
                }
            }
            return 1.0;
        };
        QStringList faults;
        for (const SFace& face : faces) {
            const double dContrast = ringContrast(face.colour);
            const QString strWhat = QStringLiteral("%1 face %2: %3:1")
                                        .arg(face.strWhose, face.colour.name())
                                        .arg(dContrast, 0, 'f', 2);
            qInfo("%s", qPrintable(strWhat));
            if (dContrast < 3.0) {
                faults << strWhat;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void setCellsAreFilledAndReadableOnLightAndDark() {
        Show(true);
        Type(QStringLiteral("1"));
        QTRY_COMPARE(Cell(0)->palette().color(QPalette::Button), QColor(0, 0, 255));
        const QColor light = Cell(0)->palette().color(QPalette::Button);
        QVERIFY(Cell(1)->palette().color(QPalette::Button) != light);
        QVERIFY(Contrast(Cell(0)->palette().color(QPalette::ButtonText), light) >= 4.5);

        QPalette dark = H().Form().palette();
        dark.setColor(QPalette::Button, QColor(53, 53, 53));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        H().Form().setPalette(dark);
        QTRY_VERIFY(Cell(0)->palette().color(QPalette::Button) != light);
        const QColor fill = Cell(0)->palette().color(QPalette::Button);
        const QColor face = Cell(1)->palette().color(QPalette::Button);
        QVERIFY(fill.blue() > fill.red());
        QVERIFY2(Contrast(fill, face) >= 4.5, qPrintable(fill.name() + " on " + face.name()));
        QVERIFY(Contrast(Cell(0)->palette().color(QPalette::ButtonText), fill) >= 4.5);
    }
};

QTEST_MAIN(CQtBitPanelTest)
#include "tst_qtbitpanel.moc"
