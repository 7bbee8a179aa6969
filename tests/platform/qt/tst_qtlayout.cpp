// SPDX-License-Identifier: GPL-3.0-or-later
// The layout on a face and a screen of the run's choosing:
//   HEXSMITH_TEST_FACE     the face the template's sans serif resolves to, through a fontconfig
//                          file of the test's own that also hides the recommended faces
//   HEXSMITH_TEST_NO_MONO  also hides the pick list's fixed-pitch face
//   HEXSMITH_TEST_SCREEN   WIDTHxHEIGHT of the one offscreen screen, in device pixels
//   QT_SCALE_FACTOR        as set by the run
// clang-format off
// First: Qt's X11 interface declares a global "Display" that the command kinds would shadow.
#include "ui/CommandTable.h"
// clang-format on

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "QtSuiteFixture.h"
#include "platform/qt/DisplayText.h"
#include "platform/qt/QtDialogWindow.h"
#include "platform/qt/TemplateLayout.h"
#include "tests/common/IdleDialog.h"

namespace {

QString Face() {
    return QString::fromUtf8(qgetenv("HEXSMITH_TEST_FACE"));
}

// Text as a control shows it: "&&" is one "&", a lone "&" marks the mnemonic.
QString Shown(QString strText) {
    strText.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    strText.remove(u'&');
    strText.replace(u'\x01', u'&');
    return strText;
}

// Why a control's text does not fit it, or an empty string.
QString TextMisfit(QWidget& widget) {
    QString strText;
    int nRoom = widget.width();
    int nLinesRoom = widget.height();
    if (auto* pButton = qobject_cast<QPushButton*>(&widget)) {
        strText = Shown(pButton->text());
        nRoom -= 2 * widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
    } else if (auto* pLabel = qobject_cast<QLabel*>(&widget)) {
        strText = pLabel->text();
    } else if (auto* pDisplay = dynamic_cast<CDisplayText*>(&widget)) {
        strText = pDisplay->Text();
        nRoom = pDisplay->contentsRect().width();
        nLinesRoom = pDisplay->contentsRect().height();
    }
    if (strText.isEmpty()) {
        return {};
    }
    const QFontMetrics fm(widget.font());
    const QStringList lines = strText.split(u'\n');
    for (const QString& strLine : lines) {
        if (fm.horizontalAdvance(strLine) > nRoom) {
            return QStringLiteral("\"%1\" needs %2 px, has %3")
                .arg(strLine)
                .arg(fm.horizontalAdvance(strLine))
                .arg(nRoom);
        }
    }
    if (fm.height() + (lines.size() - 1) * fm.lineSpacing() > nLinesRoom) {
        return QStringLiteral("\"%1\" needs %2 lines, has %3 px")
            .arg(strText)
            .arg(lines.size())
            .arg(nLinesRoom);
    }
    return {};
}

// Every child lies inside its parent and its text fits it.
void CheckChildren(QWidget& parent, const QString& strWhere) {
    for (QWidget* pChild : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pChild->isHidden() || pChild->isWindow()) continue;
        const QString strName = strWhere + QLatin1Char('/') + pChild->objectName();
        QVERIFY2(parent.rect().contains(pChild->geometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                                .arg(strName)
                                .arg(pChild->x())
                                .arg(pChild->y())
                                .arg(pChild->width())
                                .arg(pChild->height())
                                .arg(parent.width())
                                .arg(parent.height())));
        const QString strMisfit = TextMisfit(*pChild);
        QVERIFY2(strMisfit.isEmpty(), qPrintable(strName + QStringLiteral(": ") + strMisfit));
    }
}

}  // namespace

class CQtLayoutTest : public QObject, private CQtSuiteFixture {
    Q_OBJECT

  private:
    void Start(bool bPanel) { QVERIFY(StartForm(bPanel)); }

    // The size of "=" at the form's default scale.
    static QSize DefaultButtonSize() {
        const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
        const CTemplateLayout layout(form.strFontFace, form.nPointSize, form.cx, form.cy);
        for (const SControlTemplate& ctl : form.controls) {
            if (ctl.nId == IDC_BTN_EQUALS) {
                return layout.MapRect(QRect(ctl.x, ctl.y, ctl.cx, ctl.cy), 2.0).size();
            }
        }
        return {};
    }

    // The size of a bit cell at the panel's template size, the least it may shrink to.
    static QSize SmallestCellSize() {
        const SDialogTemplate& panel = *FindDialogTemplate(IDD_BITPANEL);
        const CTemplateLayout layout(panel.strFontFace, panel.nPointSize, panel.cx, panel.cy);
        const SControlTemplate& cell = *FindControl(panel, BitCellId(0));
        return layout.MapRect(QRect(cell.x, cell.y, cell.cx, cell.cy), 1.0).size();
    }

    // The whole window, status line included, is on the screen's free area, the form has its
    // default scale, and every text of form and panel is whole and inside its parent.
    void CheckFitsTheScreen(const char* pszWhen) {
        QTRY_VERIFY(H().Frame().isVisible());
        QTest::qWait(20);
        const QRect rcAvail = H().Frame().screen()->availableGeometry();
        const QRect rcFrame = H().Frame().frameGeometry();
        QVERIFY2(rcAvail.contains(rcFrame),
                 qPrintable(QStringLiteral("%1: window %2x%3 at %4,%5 on %6x%7")
                                .arg(QLatin1String(pszWhen))
                                .arg(rcFrame.width())
                                .arg(rcFrame.height())
                                .arg(rcFrame.x())
                                .arg(rcFrame.y())
                                .arg(rcAvail.width())
                                .arg(rcAvail.height())));
        QWidget* pPane = H().Frame().statusBar();
        QVERIFY2(H().Frame().rect().contains(
                     QRect(pPane->mapTo(&H().Frame(), QPoint(0, 0)), pPane->size())),
                 pszWhen);
        QCOMPARE(H().Control(IDC_BTN_EQUALS)->size(), DefaultButtonSize());
        CheckChildren(H().Form(), QString::fromLatin1(pszWhen));
        if (QWidget* pPanel = H().Form().Panel(); pPanel != nullptr && pPanel->isVisible()) {
            QVERIFY2(H().Form().rect().contains(pPanel->geometry()), pszWhen);
            CheckChildren(*pPanel, QString::fromLatin1(pszWhen) + QStringLiteral("/panel"));
            const QSize cell = H().Control(BitCellId(0))->size();
            QVERIFY2(cell.width() >= SmallestCellSize().width() &&
                         cell.height() >= SmallestCellSize().height(),
                     qPrintable(QStringLiteral("%1: cell %2x%3")
                                    .arg(QLatin1String(pszWhen))
                                    .arg(cell.width())
                                    .arg(cell.height())));
        }
    }

    void ToggleWithKeys() {
        QTest::keyClick(H().Frame().windowHandle(), Qt::Key_B, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

  private Q_SLOTS:
    void initTestCase() {
        if (!Face().isEmpty()) {
            QFont font = TemplateFont();
            if (QFontInfo(font).family() != Face()) {
                QSKIP(qPrintable(Face() + QStringLiteral(" is not installed")));
            }
        }
    }
    void cleanup() { StopForm(); }

    // Window, form, panel and dialogs grow with the face: nothing is cut off, no text is
    // wider than its control, the pick list keeps a fixed pitch.
    void everyControlFitsTheFace() {
        Start(false);
        H().Frame().resize(H().Frame().sizeHint());
        QTest::keyClicks(&H().Form(), QStringLiteral("FFFFFFFFFFFFFFFF"));
        QTRY_VERIFY(H().Form().Panel() == nullptr);
        QVERIFY(H().m_view.ShowBitPanel(true));
        H().Form().repaint();
        QCoreApplication::processEvents();
        QVERIFY(H().Frame().rect().contains(H().Form().geometry()));
        CheckChildren(H().Form(), QStringLiteral("form"));
        CheckChildren(*H().Form().Panel(), QStringLiteral("panel"));
        auto* pCombo = qobject_cast<QComboBox*>(H().Control(IDC_ASCII_LIST));
        pCombo->showPopup();
        QTRY_VERIFY(pCombo->view()->isVisible());
        QVERIFY2(QFontInfo(pCombo->font()).fixedPitch(),
                 qPrintable(QFontInfo(pCombo->font()).family()));
        QVERIFY2(QFontInfo(pCombo->view()->font()).fixedPitch(),
                 qPrintable(QFontInfo(pCombo->view()->font()).family()));
        pCombo->hidePopup();
    }

    void dialogsFitTheFace_data() {
        QTest::addColumn<int>("nTemplate");
        QTest::newRow("About") << IDD_ABOUTBOX;
        QTest::newRow("Memory") << IDD_MEMORY;
        QTest::newRow("Enter Float") << IDD_ENTER_FLOAT;
    }
    void dialogsFitTheFace() {
        QFETCH(int, nTemplate);
        CIdleDialog sink;
        CQtDialogWindow dialog(sink, *FindDialogTemplate(nTemplate), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CheckChildren(dialog, QStringLiteral("dialog"));
    }

    // The OK button stands a line's gap below the last line of text.
    void aboutOkStandsClearOfTheText() {
        CIdleDialog sink;
        CQtDialogWindow dialog(sink, *FindDialogTemplate(IDD_ABOUTBOX), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QList<QLabel*> lines;
        for (QLabel* pLabel : dialog.findChildren<QLabel*>()) {
            if (!pLabel->text().isEmpty()) lines << pLabel;
        }
        std::sort(lines.begin(), lines.end(),
                  [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
        QVERIFY(lines.size() >= 2);
        const int nLineGap = lines.last()->y() - lines[lines.size() - 2]->geometry().bottom();
        auto* pOk = dialog.findChild<QPushButton*>(QStringLiteral("IDOK"));
        QVERIFY(pOk->y() - lines.last()->geometry().bottom() >= nLineGap);
    }

    // Labels keep clear of the controls beside them at any width.
    void labelsKeepClearAtEveryWidth_data() {
        QTest::addColumn<double>("dWidth");
        for (const double dWidth : {1.0, 1.2, 1.5, 1.7, 2.0, 2.5})
            QTest::newRow(qPrintable(QString::number(dWidth))) << dWidth;
    }
    void labelsKeepClearAtEveryWidth() {
        QFETCH(double, dWidth);
        Start(false);
        const QSize hint = H().Frame().sizeHint();
        H().Frame().resize(static_cast<int>(hint.width() * dWidth / 2), hint.height());
        QTest::qWait(20);
        const QList<QWidget*> children =
            H().Form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* pChild : children) {
            auto* pLabel = qobject_cast<QLabel*>(pChild);
            if (pLabel == nullptr || pLabel->text().isEmpty() || pLabel->isHidden()) continue;
            for (QWidget* pOther : children) {
                if (pOther == pChild || pOther->isHidden() || qobject_cast<QLabel*>(pOther))
                    continue;
                QVERIFY2(!pLabel->geometry().intersects(pOther->geometry()),
                         qPrintable(pLabel->text() + QStringLiteral(" touches ") +
                                    pOther->objectName()));
            }
        }
    }

    // With the panel the window fits the screen at the start and after every toggle, and the
    // form keeps its default scale; where the two do not fit at that scale the panel gives
    // way, its texts whole, with a number that fills every display and line.
    void windowWithThePanelFitsTheScreen() {
        if (qEnvironmentVariableIsEmpty("HEXSMITH_TEST_SCREEN")) {
            QSKIP("no screen size chosen for this run");
        }
        Start(true);
        QTest::keyClicks(&H().Form(), QStringLiteral("FFFFFFFFFFFFFFFF+"));
        CheckFitsTheScreen("start");
        if (QTest::currentTestFailed()) return;
        ToggleWithKeys();
        QTRY_VERIFY(!H().Form().Panel()->isVisible());
        CheckFitsTheScreen("hidden");
        if (QTest::currentTestFailed()) return;
        ToggleWithKeys();
        QTRY_VERIFY(H().Form().Panel()->isVisible());
        CheckFitsTheScreen("shown again");
        if (QTest::currentTestFailed()) return;
        cleanup();
        Start(false);
        QTest::keyClicks(&H().Form(), QStringLiteral("FFFFFFFFFFFFFFFF+"));
        ToggleWithKeys();
        QTRY_VERIFY(H().Form().Panel() != nullptr && H().Form().Panel()->isVisible());
        CheckFitsTheScreen("first shown");
    }

  private:
    static QFont TemplateFont() {
        const SDialogTemplate& form = *FindDialogTemplate(IDD_HEXSMITH_FORM);
        return CTemplateLayout(form.strFontFace, form.nPointSize, form.cx, form.cy).BaseFont();
    }
};

namespace {

// A fontconfig file on top of the system's that hides the faces the form asks for first and
// sends its "Tahoma" to the face chosen.
bool WriteFontConfig(const QString& strPath, const QString& strFace, bool bNoMono) {
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QString strReject = QStringLiteral("<glob>*/DejaVuSansCondensed*</glob>");
    if (bNoMono) strReject += QStringLiteral("<glob>*/LiberationMono*</glob>");
    const QString strConfig =
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
            "  <selectfont><rejectfont>%1</rejectfont></selectfont>\n"
            "  <match target=\"pattern\">\n"
            "    <test name=\"family\"><string>Tahoma</string></test>\n"
            "    <edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>%2</string>"
            "</edit>\n  </match>\n</fontconfig>\n")
            .arg(strReject, strFace);
    return file.write(strConfig.toUtf8()) > 0;
}

// One offscreen screen of that many device pixels.
bool WriteScreenConfig(const QString& strPath, const QByteArray& size) {
    const QList<QByteArray> parts = size.split('x');
    if (parts.size() != 2) return false;
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray config =
        "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": " + parts[0] +
        ", \"height\": " + parts[1] + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}\n";
    return file.write(config) > 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Fontconfig and the platform plugin read their settings when the application starts.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    if (!Face().isEmpty()) {
        const QString strPath = scratch.filePath(QStringLiteral("fonts.conf"));
        if (!WriteFontConfig(strPath, Face(),
                             !qEnvironmentVariableIsEmpty("HEXSMITH_TEST_NO_MONO")))
            return 1;
        qputenv("FONTCONFIG_FILE", QFile::encodeName(strPath));
    }
    const QByteArray screen = qgetenv("HEXSMITH_TEST_SCREEN");
    if (!screen.isEmpty() && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString strPath = scratch.filePath(QStringLiteral("screen.json"));
        if (!WriteScreenConfig(strPath, screen)) return 1;
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(strPath));
    }
    QApplication app(argc, argv);
    CQtLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtlayout.moc"
