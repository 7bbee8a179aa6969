// SPDX-License-Identifier: GPL-3.0-or-later
// clang-format off
// First: Qt's X11 interface declares a global "Display" that the command kinds would shadow.
#include "ui/CommandTable.h"
// clang-format on

#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <utility>

#include "PixelProbe.h"
#include "QtSuiteFixture.h"
#include "ResText.h"
#include "platform/qt/CellButton.h"
#include "platform/qt/PaletteColours.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "shell/HexsmithApp.h"
#include "tests/common/TestFiles.h"

// The bit panel's rows below the cells, and the Enter Float dialog, in the whole program: the
// octal display, the four shifts by a count, the float line with the cells' field marks.

namespace {

QWidget* Control(CQtFrameWindow& frame, int nId) {
    return frame.Form()->ControlWidget(nId);
}

QString Text(CQtFrameWindow& frame, int nId) {
    return QString::fromStdString(frame.Form()->GetControlText(nId));
}

QString Pane(CQtFrameWindow& frame) {
    return frame.StatusPane()->text();
}

void Type(const QString& strKeys) {
    QTest::keyClicks(QApplication::focusWidget(), strKeys);
}

// What a display's text stands on.
QColor Face(QWidget* pDisplay) {
    return pDisplay->palette().color(QPalette::Base);
}

// The whole text of a label fits its box, wrapped as the label wraps it.
bool LabelShowsAll(const QLabel& label) {
    const int nFlags = Qt::AlignLeft | Qt::AlignTop | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect rcNeeded =
        label.fontMetrics().boundingRect(label.contentsRect(), nFlags, label.text());
    return rcNeeded.width() <= label.contentsRect().width() &&
           rcNeeded.height() <= label.contentsRect().height();
}

}  // namespace

class CQtPanelRowsTest : public QObject, private CQtSuiteFixture {
    Q_OBJECT

    // Starts with these settings and the panel shown.
    void Store(int nBits, int nRadix, bool bSigned = false) {
        QVERIFY(WriteFile(ConfFile(), QStringLiteral("[Hexsmith]\nNumBits=%1\nRadix=%2\nSigned=%3\n"
                                                     "[BitPanel]\nShown=1\n")
                                          .arg(nBits)
                                          .arg(nRadix)
                                          .arg(bSigned ? 1 : 0)
                                          .toUtf8()));
    }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(SetUpSuite("tst-qtpanelrows")); }
    void cleanupTestCase() { TearDownSuite(); }
    void init() { SetUpTest(); }
    void cleanup() { TearDownTest(); }

    // View, Octal Radix brings the hidden panel with it and marks its display as the entry
    // radix's; a click on another display and back on it chooses again.
    void viewOctalRadixShowsThePanelAndOctalEntry() {
        const int nResult = RunProgram(*m_pPlatform, [](CQtFrameWindow& frame) {
            QVERIFY(frame.Form()->Panel() == nullptr);
            const QColor markedFace = Face(Control(frame, IDC_HEX));
            const QColor plainFace = Face(Control(frame, IDC_DECIMAL));
            QVERIFY(markedFace != plainFace);
            frame.MenuAction(ID_VIEW_OCTAL)->trigger();
            QVERIFY(frame.Form()->Panel() != nullptr);
            QTRY_VERIFY(frame.Form()->Panel()->isVisible());
            QCOMPARE(theCalculator.m_nRadix, std::uint64_t{8});
            QTRY_COMPARE(Face(Control(frame, IDC_OCTAL)), markedFace);
            QCOMPARE(Face(Control(frame, IDC_HEX)), plainFace);
            QVERIFY(Control(frame, IDC_BTN_7)->isEnabled());
            QVERIFY(!Control(frame, IDC_BTN_8)->isEnabled());
            QVERIFY(!Control(frame, IDC_BTN_A)->isEnabled());
            Type(QStringLiteral("17"));
            QCOMPARE(theCalculator.m_nValue, std::uint64_t{15});
            QTRY_COMPARE(Text(frame, IDC_OCTAL), FromUtf8(theCalculator.m_strOct));
            QVERIFY(Text(frame, IDC_OCTAL).endsWith(QStringLiteral("017")));

            QVERIFY(ClickVisible(Control(frame, IDC_HEX)));
            QCOMPARE(theCalculator.m_nRadix, std::uint64_t{16});
            QVERIFY(ClickVisible(Control(frame, IDC_OCTAL)));
            QCOMPARE(theCalculator.m_nRadix, std::uint64_t{8});
            QCOMPARE(Pane(frame), ResText(IDS_HINT_OCTAL));
            // A display, not a field: typing goes to the form, Tab passes it by.
            QWidget* pOctal = Control(frame, IDC_OCTAL);
            QVERIFY(typeid(*pOctal) == typeid(*Control(frame, IDC_HEX)));
            QVERIFY(!(pOctal->focusPolicy() & Qt::TabFocus));
            QTest::keyClicks(pOctal, QStringLiteral("7"));
            QCOMPARE(theCalculator.m_nValue, std::uint64_t{0177});
            QTRY_COMPARE(Text(frame, IDC_OCTAL), FromUtf8(theCalculator.m_strOct));
            QCOMPARE(pOctal->accessibleName(), ResText(IDS_LABEL_OCTAL));
        });
        QCOMPARE(nResult, 0);
        QVERIFY(ReadFile(ConfFile()).contains("Radix=8"));
    }

    // Each shift by a count waits for its count and "=", shows its label in the panel's
    // pending line meanwhile, and says its hint; Space on the focused button presses it.
    void shiftButtonsWaitForTheirCount_data() {
        QTest::addColumn<int>("nId");
        QTest::addColumn<bool>("bSigned");
        QTest::addColumn<QString>("strLabel");
        QTest::addColumn<qulonglong>("nExpected");
        // 0x81 by 1 at 8 bits: each moves the top and the bottom bit differently.
        QTest::newRow("Lsh") << IDC_BTN_LSH << false << "<<" << qulonglong{0x02};
        QTest::newRow("Rsh logical") << IDC_BTN_RSH << false << ">>" << qulonglong{0x40};
        QTest::newRow("Rsh arithmetic") << IDC_BTN_RSH << true << ">>" << qulonglong{0xC0};
        QTest::newRow("RoL n") << IDC_BTN_ROL_N << false << "ROL" << qulonglong{0x03};
        QTest::newRow("RoR n") << IDC_BTN_ROR_N << false << "ROR" << qulonglong{0xC0};
    }
    void shiftButtonsWaitForTheirCount() {
        QFETCH(int, nId);
        QFETCH(bool, bSigned);
        QFETCH(QString, strLabel);
        QFETCH(qulonglong, nExpected);
        Store(8, 16, bSigned);
        RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            QVERIFY(frame.Form()->Panel() != nullptr);
            QWidget* pButton = Control(frame, nId);
            QVERIFY(pButton != nullptr);
            Type(QStringLiteral("81"));
            QVERIFY(ClickVisible(pButton));
            QVERIFY(Text(frame, IDC_BIT_INFO).contains(strLabel));
            // Its hint, in the status line and as its tool tip.
            QVERIFY(Pane(frame) != ResText(IDS_STATUS_GREETING));
            QTRY_COMPARE(pButton->toolTip(), Pane(frame));
            Type(QStringLiteral("1="));
            QCOMPARE(theCalculator.m_nValue, std::uint64_t{nExpected});
            QVERIFY(!Text(frame, IDC_BIT_INFO).contains(strLabel));

            // From the keyboard: the button's own Tab stop, Space presses it.
            pButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(pButton, Qt::Key_Space);
            QVERIFY(Text(frame, IDC_BIT_INFO).contains(strLabel));
        });
    }

    // The float line reads the width's bits in each of its formats, whole within its box.
    void floatLineReadsTheBits_data() {
        QTest::addColumn<int>("nBits");
        QTest::addColumn<QString>("strKeys");
        QTest::addColumn<QString>("strLine");
        QTest::newRow("binary32") << 32 << "3FC00000"
                                  << "binary32: 1.5\nnormal";
        QTest::newRow("binary64 signalling NaN")
            << 64 << "FFF7FFFFFFFFFFFF"
            << "binary64: -nan\nsignalling NaN 0x7FFFFFFFFFFFF";
        QTest::newRow("binary64 longest") << 64 << "800FFFFFFFFFFFFF"
                                          << "binary64: -2.225073858507201e-308\nsubnormal";
        QTest::newRow("16 bits, two formats")
            << 16 << "FBFF"
            << "binary16: -65504 normal\nbfloat16: -2.65e+36 normal";
        QTest::newRow("8 bits, two formats") << 8 << "FF"
                                             << "e4m3: -nan NaN\ne5m2: -nan quiet NaN 0x1";
    }
    void floatLineReadsTheBits() {
        QFETCH(int, nBits);
        QFETCH(QString, strKeys);
        QFETCH(QString, strLine);
        Store(nBits, 16);
        RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            Type(strKeys);
            auto* pLine = qobject_cast<QLabel*>(Control(frame, IDC_FLOAT_INFO));
            QVERIFY(pLine != nullptr && pLine->isVisible());
            QTRY_COMPARE(pLine->text(), strLine);
            QVERIFY2(LabelShowsAll(*pLine), qPrintable(pLine->text()));
            QVERIFY(frame.Form()->Panel()->rect().contains(pLine->geometry()));
            QCOMPARE(pLine->accessibleName(), ResText(IDS_FLOAT_INFO_NAME));
        });
    }

    // While the float line is shown the cells mark the fields of the width's first format,
    // in bars that stand out from the face as the digits do, on a light, a dark and a mid-grey
    // palette, set or not; a screen reader hears the field after the value. The shift buttons'
    // captions keep the form's contrast.
    void cellsMarkTheFieldsOfTheFirstFormat_data() { pixel::AddDesktopRows(); }
    void cellsMarkTheFieldsOfTheFirstFormat() {
        QFETCH(int, nDesktop);
        Store(32, 16);
        const QPalette before = QApplication::palette();
        const auto& scheme = pixel::DESKTOPS[static_cast<std::size_t>(nDesktop)].scheme;
        if (scheme) QApplication::setPalette(pixel::PaletteOf(*scheme));
        RunProgram(*m_pPlatform, [&](CQtFrameWindow& frame) {
            Type(QStringLiteral("C0000001"));  // sign, an exponent bit and a fraction bit set
            const auto cell = [&frame](int nBit) {
                return dynamic_cast<CCellButton*>(Control(frame, BitCellId(nBit)));
            };
            QTRY_COMPARE(cell(0)->text(), QStringLiteral("1"));
            struct SExpect {
                int nBit;
                EControlMark eMark;
                int nField;
            };
            for (const SExpect& e : {SExpect{31, EControlMark::Sign, IDS_FIELD_SIGN},
                                     SExpect{30, EControlMark::Exponent, IDS_FIELD_EXPONENT},
                                     SExpect{24, EControlMark::Exponent, IDS_FIELD_EXPONENT},
                                     SExpect{23, EControlMark::Exponent, IDS_FIELD_EXPONENT},
                                     SExpect{22, EControlMark::Fraction, IDS_FIELD_FRACTION},
                                     SExpect{0, EControlMark::Fraction, IDS_FIELD_FRACTION}}) {
                CCellButton* pCell = cell(e.nBit);
                QVERIFY(pCell != nullptr);
                QCOMPARE(pCell->Mark(), e.eMark);
                const bool bSet = ((theCalculator.m_nValue >> e.nBit) & 1U) != 0;
                const std::string strField = FormatResString(e.nField, {"binary32"});
                QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pCell);
                // Told once the window is up, as the tool tips are.
                QTRY_COMPARE(pAccessible->text(QAccessible::Description),
                             ResText(IDS_CELL_WITH_FIELD, {bSet ? "1" : "0", strField}));
                // The bars as painted, against the face beside them.
                const QImage image = pCell->grab().toImage();
                const double dRatio = image.devicePixelRatio();
                const auto pixel = [&image, dRatio](const QPoint& pt) {
                    return image.pixelColor(QPoint(static_cast<int>(pt.x() * dRatio),
                                                   static_cast<int>(pt.y() * dRatio)));
                };
                const QColor face =
                    pixel(QPoint(pCell->BottomBar().left() + 1, pCell->height() / 2));
                const bool bBelow = e.eMark != EControlMark::Fraction;
                QCOMPARE(pCell->BottomBar().isEmpty(), !bBelow);
                QCOMPARE(pCell->TopBar().isEmpty(), e.eMark != EControlMark::Sign);
                for (const QRect& rcBar : {pCell->TopBar(), pCell->BottomBar()}) {
                    if (rcBar.isEmpty()) continue;
                    const double dContrast =
                        CPaletteColours::ContrastRatio(pixel(rcBar.center()), face);
                    QVERIFY2(dContrast >= CPaletteColours::MIN_KEPT_CONTRAST,
                             qPrintable(QStringLiteral("bit %1: %2:1").arg(e.nBit).arg(dContrast)));
                }
            }
            // The shift buttons' captions as painted, as the form's buttons are measured.
            for (const int nId : {IDC_BTN_LSH, IDC_BTN_RSH, IDC_BTN_ROL_N, IDC_BTN_ROR_N}) {
                auto* pButton = qobject_cast<QPushButton*>(Control(frame, nId));
                QVERIFY(pButton != nullptr);
                const pixel::SCaption caption = pixel::MeasureCaption(*pButton);
                QVERIFY2(caption.dContrast >= CPaletteColours::MIN_TEXT_CONTRAST,
                         qPrintable(QStringLiteral("%1: %2:1").arg(nId).arg(caption.dContrast)));
            }
            // Cells outside the width mark nothing; a width change marks the new width's fields.
            QCOMPARE(cell(32)->Mark(), EControlMark::None);
            frame.MenuAction(ID_VIEW_8BIT)->trigger();
            QCOMPARE(cell(7)->Mark(), EControlMark::Sign);
            QCOMPARE(cell(3)->Mark(), EControlMark::Exponent);
            QCOMPARE(cell(2)->Mark(), EControlMark::Fraction);
            QCOMPARE(cell(31)->Mark(), EControlMark::None);
        });
        QApplication::setPalette(before);
    }

    // Edit, Enter Float... shows its key and is greyed at a width without a format; the
    // dialog sets the number to the bits in the format chosen, says what is wrong with a bad
    // text whole, and Cancel and Escape leave the number alone.
    void enterFloatMenuItemAndDialog() {
        Store(16, 16);
        RunProgram(*m_pPlatform, [](CQtFrameWindow& frame) {
            QAction* pItem = frame.MenuAction(ID_EDIT_ENTER_FLOAT);
            QVERIFY(pItem != nullptr);
            QCOMPARE(pItem->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
            QMenu* pEdit = frame.menuBar()->findChild<QMenu*>(ResText(IDS_MENU_EDIT));
            pEdit->popup(QPoint(0, 0));
            QVERIFY(pItem->isEnabled());
            pEdit->close();

            // A bad text, then bfloat16's 1.5, chosen in the list.
            bool bChecked = false;
            WhenModal([&bChecked](QWidget& dialog) {
                auto* pField = dialog.findChild<QLineEdit*>(QStringLiteral("1000"));
                auto* pFormats = dialog.findChild<QListWidget*>(QStringLiteral("1001"));
                auto* pProblem = dialog.findChild<QLabel*>(QStringLiteral("1002"));
                QVERIFY(pField != nullptr && pFormats != nullptr && pProblem != nullptr);
                QVERIFY(pFormats->isEnabled());
                QCOMPARE(pFormats->count(), 2);
                QCOMPARE(pFormats->item(1)->text(), QStringLiteral("bfloat16"));
                pField->setFocus(Qt::OtherFocusReason);
                // The longest messages too, with a position of two digits.
                const std::pair<QString, QString> bad[] = {
                    {QStringLiteral("1.5x"), ResText(IDS_FLOAT_ERROR_UNEXPECTED, {"4", "x"})},
                    {QStringLiteral("-1.25390625e+"),
                     ResText(IDS_FLOAT_ERROR_NO_EXPONENT, {"12", "e"})},
                    {QStringLiteral("1.25390625 x"),
                     ResText(IDS_FLOAT_ERROR_UNEXPECTED_CODE, {"11"})},
                    {QString(), ResText(IDS_FLOAT_ERROR_EMPTY)},
                };
                for (const auto& [strText, strProblem] : bad) {
                    pField->clear();
                    QTest::keyClicks(pField, strText);
                    QTest::keyClick(pField, Qt::Key_Return);
                    QVERIFY(dialog.isVisible());
                    QCOMPARE(pProblem->text(), strProblem);
                    QVERIFY2(LabelShowsAll(*pProblem), qPrintable(pProblem->text()));
                    QVERIFY(dialog.rect().contains(pProblem->geometry()));
                }
                pField->clear();
                QTest::keyClicks(pField, QStringLiteral("1.5"));
                pFormats->setCurrentRow(1);
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("IDOK")),
                                  Qt::LeftButton);
                bChecked = true;
            });
            pItem->trigger();
            QTRY_VERIFY(bChecked);
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            QCOMPARE(theCalculator.m_nValue, std::uint64_t{0x3FC0});
            QCOMPARE(Pane(frame), ResText(IDS_HINT_ENTER_FLOAT));

            // Cancel and Escape change nothing.
            for (const bool bEscape : {false, true}) {
                bChecked = false;
                WhenModal([&bChecked, bEscape](QWidget& dialog) {
                    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("1000")),
                                     QStringLiteral("2"));
                    if (bEscape) {
                        QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
                    } else {
                        QTest::mouseClick(
                            dialog.findChild<QPushButton*>(QStringLiteral("IDCANCEL")),
                            Qt::LeftButton);
                    }
                    bChecked = true;
                });
                pItem->trigger();
                QTRY_VERIFY(bChecked);
                QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
                QCOMPARE(theCalculator.m_nValue, std::uint64_t{0x3FC0});
            }

            // At 32 bits the one format is not to choose; Return is OK.
            frame.MenuAction(ID_VIEW_32BIT)->trigger();
            bChecked = false;
            WhenModal([&bChecked](QWidget& dialog) {
                auto* pFormats = dialog.findChild<QListWidget*>(QStringLiteral("1001"));
                QVERIFY(!pFormats->isEnabled());
                QCOMPARE(pFormats->count(), 1);
                auto* pField = dialog.findChild<QLineEdit*>(QStringLiteral("1000"));
                QTest::keyClicks(pField, QStringLiteral("-0x1.8p1"));
                QTest::keyClick(pField, Qt::Key_Return);
                bChecked = true;
            });
            pItem->trigger();
            QTRY_VERIFY(bChecked);
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            QCOMPARE(theCalculator.m_nValue, std::uint64_t{0xC0400000});
        });
    }

    void enterFloatIsGreyedAtAWidthWithoutAFormat() {
        QVERIFY(WriteFile(ConfFile(), "[Hexsmith]\nNumBits=12\n"));
        RunProgram(*m_pPlatform, [](CQtFrameWindow& frame) {
            QMenu* pEdit = frame.menuBar()->findChild<QMenu*>(ResText(IDS_MENU_EDIT));
            pEdit->popup(QPoint(0, 0));
            QVERIFY(!frame.MenuAction(ID_EDIT_ENTER_FLOAT)->isEnabled());
            pEdit->close();
        });
    }
};

QTEST_MAIN(CQtPanelRowsTest)
#include "tst_qtpanelrows.moc"
