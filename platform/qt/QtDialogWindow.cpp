// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtDialogWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <utility>
#include <vector>

#include "ControlFactory.h"
#include "ErrorBox.h"
#include "QtText.h"

namespace {

constexpr double DIALOG_SCALE = 2.0;
// The OK button stands in a row of its own, a line's gap below every control.
constexpr int OK_GAP_DLU = 8;
constexpr int OK_CY_DLU = 14;
constexpr int OK_BOTTOM_DLU = 3;

int OkTop(const SDialogTemplate& tmpl) {
    int nTop = tmpl.cy + 3;
    for (const SControlTemplate& ctl : tmpl.controls) {
        nTop = std::max(nTop, ctl.y + ctl.cy + OK_GAP_DLU);
    }
    return nTop;
}

}  // namespace

CQtDialogWindow::CQtDialogWindow(IDialogSink& sink, const SDialogTemplate& tmpl, QWidget* pOwner)
    : QDialog(pOwner),
      m_sink(sink),
      m_layout(tmpl.strFontFace, tmpl.nPointSize, tmpl.cx,
               OkTop(tmpl) + OK_CY_DLU + OK_BOTTOM_DLU) {
    setObjectName(QStringLiteral("HexsmithDialog%1").arg(tmpl.nId));
    setWindowTitle(FromUtf8(LoadResString(tmpl.nCaption)));
    // A dialog to the window manager: a title and a close button, nothing to minimise or
    // maximise; Qt places it over its owner.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QPushButton* pFirstButton = nullptr;
    std::vector<std::pair<QRect, QGroupBox*>> groups;
    std::vector<std::pair<QRect, QListWidget*>> lists;
    const CControlFactory::SHandlers handlers{
        this, [this](int nClicked) { m_sink.OnButtonClicked(nClicked); }, {}, {}, {}};
    for (const SControlTemplate& ctl : tmpl.controls) {
        QWidget* pWidget = CControlFactory::Create(ctl, this, handlers, false);
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget)) {
            // Return presses the focused button, else the first one.
            pButton->setAutoDefault(true);
            if (pFirstButton == nullptr) {
                pFirstButton = pButton;
            }
        } else if (auto* pList = qobject_cast<QListWidget*>(pWidget)) {
            m_lists[ctl.nId] = pList;
            lists.emplace_back(CControlFactory::DluRect(ctl), pList);
        } else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget)) {
            groups.emplace_back(CControlFactory::DluRect(ctl), pGroup);
        }
        pWidget->setObjectName(ctl.nId == IDC_STATIC ? QString() : QString::number(ctl.nId));
        m_layout.Add(pWidget, CControlFactory::DluRect(ctl));
    }
    // A list is named by the group around it, as a screen reader would name it by its label.
    for (const auto& [rcList, pList] : lists) {
        for (const auto& [rcGroup, pGroup] : groups) {
            if (rcGroup.contains(rcList)) {
                pList->setAccessibleName(pGroup->title());
            }
        }
    }
    // Every dialog closes with an OK button in a row below its template.
    m_pOk = new QPushButton(FromUtf8(LoadResString(IDS_OK)), this);
    m_pOk->setObjectName(QStringLiteral("IDOK"));
    m_pOk->setAutoDefault(true);
    (pFirstButton != nullptr ? pFirstButton : m_pOk)->setDefault(true);
    m_layout.Add(m_pOk, QRect(tmpl.cx - 44, OkTop(tmpl), 40, OK_CY_DLU));
    QObject::connect(m_pOk, &QPushButton::clicked, this, [this] { m_sink.OnOK(); });
    if (tmpl.nStyle & DS_CANCEL) {
        // Left of OK, as Escape does.
        auto* pCancel = new QPushButton(FromUtf8(LoadResString(IDS_CANCEL)), this);
        pCancel->setObjectName(QStringLiteral("IDCANCEL"));
        pCancel->setAutoDefault(true);
        m_layout.Add(pCancel, QRect(tmpl.cx - 88, OkTop(tmpl), 40, OK_CY_DLU));
        QObject::connect(pCancel, &QPushButton::clicked, this, [this] { m_sink.OnCancel(); });
    }

    auto* pHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    pHelp->setContext(Qt::WindowShortcut);
    QObject::connect(pHelp, &QShortcut::activated, this, [this] { m_sink.OnHelpInfo(); });

    const QSize natural = m_layout.NaturalSize();
    resize(static_cast<int>(natural.width() * DIALOG_SCALE),
           static_cast<int>(natural.height() * DIALOG_SCALE));
    setMinimumSize(natural);
    m_layout.Apply(DIALOG_SCALE, QPoint(0, 0));
    // The templates were measured with another face: a text that needs more room than its
    // box gets it, and the dialog grows to hold it rather than cut it off.
    int nRight = width();
    for (QLabel* pLabel : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!pLabel->text().isEmpty()) {
            nRight = std::max(nRight, pLabel->x() + pLabel->sizeHint().width() + pLabel->x() / 2);
        }
    }
    resize(nRight, height());
}

int CQtDialogWindow::RunModal() {
    // Its answer only says whether the dialog set the focus itself; Qt's default focus stands.
    m_sink.OnInitDialog(*this);
    if (m_bEnded) {
        return result();
    }
    // Over the owner at the size the dialog finally has, before it is mapped: Qt's own
    // placement only guesses at the window frame.
    ensurePolished();
    CenterWindow();
    // The focus frame shows from the first key on, not only after a Tab.
    qApp->installEventFilter(this);
    const int nResult = exec();
    qApp->removeEventFilter(this);
    return nResult;
}

bool CQtDialogWindow::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::FocusIn) {
        SelectOnTab(qobject_cast<QListWidget*>(pWatched),
                    static_cast<QFocusEvent*>(pEvent)->reason());
    }
    if (pEvent->type() == QEvent::KeyPress && !testAttribute(Qt::WA_KeyboardFocusChange)) {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (pWidget != nullptr && pWidget->window() == this) {
            setAttribute(Qt::WA_KeyboardFocusChange);
            if (QWidget* pFocus = focusWidget()) {
                pFocus->update();
            }
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CQtDialogWindow::SelectOnTab(QListWidget* pList, Qt::FocusReason eReason) {
    // A list reached from the keyboard shows its current line focused; the buttons act on the
    // selected one, so that line is selected too, or Return would find nothing chosen.
    if (pList == nullptr || pList->window() != this || pList->count() == 0 ||
        (eReason != Qt::TabFocusReason && eReason != Qt::BacktabFocusReason) ||
        !pList->selectedItems().isEmpty()) {
        return;
    }
    pList->setCurrentRow(std::max(pList->currentRow(), 0), QItemSelectionModel::ClearAndSelect);
}

QListWidget* CQtDialogWindow::List(int nId) const {
    const auto it = m_lists.find(nId);
    return it == m_lists.end() ? nullptr : it->second;
}

void CQtDialogWindow::ListAddString(int nId, std::string_view strText) {
    if (QListWidget* pList = List(nId)) {
        pList->addItem(FromUtf8(strText));
    }
}

void CQtDialogWindow::ListDeleteString(int nId, int nIndex) {
    QListWidget* pList = List(nId);
    if (pList == nullptr || nIndex < 0 || nIndex >= pList->count()) {
        return;
    }
    delete pList->takeItem(nIndex);
    // The list would move the selection to a neighbour; the line is gone, so is the choice.
    pList->clearSelection();
    pList->setCurrentIndex(QModelIndex());
}

void CQtDialogWindow::ListResetContent(int nId) {
    if (QListWidget* pList = List(nId)) {
        pList->clear();
    }
}

int CQtDialogWindow::ListGetCurSel(int nId) const {
    QListWidget* pList = List(nId);
    if (pList == nullptr) {
        return -1;
    }
    const QList<QListWidgetItem*> selected = pList->selectedItems();
    return selected.isEmpty() ? -1 : pList->row(selected.constFirst());
}

int CQtDialogWindow::ListGetCount(int nId) const {
    QListWidget* pList = List(nId);
    return pList ? pList->count() : 0;
}

void CQtDialogWindow::ListSetCurSel(int nId, int nIndex) {
    if (QListWidget* pList = List(nId)) {
        pList->setCurrentRow(nIndex);
    }
}

QWidget* CQtDialogWindow::Control(int nId) const {
    return nId == IDC_STATIC
               ? nullptr
               : findChild<QWidget*>(QString::number(nId), Qt::FindDirectChildrenOnly);
}

void CQtDialogWindow::SetControlText(int nId, std::string_view strText) {
    QWidget* pWidget = Control(nId);
    if (auto* pLine = qobject_cast<QLineEdit*>(pWidget)) {
        pLine->setText(FromUtf8(strText));
    } else if (auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
        pLabel->setText(FromUtf8(strText));
    }
}

std::string CQtDialogWindow::GetControlText(int nId) const {
    QWidget* pWidget = Control(nId);
    if (auto* pLine = qobject_cast<QLineEdit*>(pWidget)) {
        return pLine->text().toStdString();
    }
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
        return pLabel->text().toStdString();
    }
    return {};
}

void CQtDialogWindow::EnableControl(int nId, bool bEnable) {
    if (QWidget* pWidget = Control(nId)) {
        pWidget->setEnabled(bEnable);
    }
}

void CQtDialogWindow::CenterWindow() {
    const QWidget* pOwner = parentWidget();
    QRect rcOver;
    if (pOwner != nullptr && pOwner->isVisible()) {
        rcOver = pOwner->window()->frameGeometry();
    } else if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
        rcOver = pScreen->availableGeometry();
    }
    if (rcOver.isValid()) {
        QRect rc = frameGeometry();
        rc.moveCenter(rcOver.center());
        // Never partly off the screen, which a dialog larger than a window near its edge
        // would be.
        const QScreen* pScreen = pOwner != nullptr ? pOwner->screen() : screen();
        if (pScreen != nullptr) {
            const QRect rcScreen = pScreen->availableGeometry();
            rc.moveLeft(
                std::max(rcScreen.left(), std::min(rc.left(), rcScreen.right() - rc.width() + 1)));
            rc.moveTop(
                std::max(rcScreen.top(), std::min(rc.top(), rcScreen.bottom() - rc.height() + 1)));
        }
        move(rc.topLeft());
    }
}

void CQtDialogWindow::EndDialog(int nResult) {
    m_bEnded = true;
    setResult(nResult);
    if (isVisible()) {
        done(nResult);
    }
}

void CQtDialogWindow::ShowErrorBox(std::string_view strText, std::string_view strCaption) {
    CErrorBox::Show(this, strText, strCaption);
}

void CQtDialogWindow::reject() {
    m_sink.OnCancel();
}

void CQtDialogWindow::resizeEvent(QResizeEvent* pEvent) {
    QDialog::resizeEvent(pEvent);
    const double dScale = m_layout.FitScale(size());
    const QSize natural = m_layout.NaturalSize();
    // Left-aligned, so extra width is room for texts longer than the template planned.
    m_layout.Apply(dScale, QPoint(0, static_cast<int>((height() - natural.height() * dScale) / 2)));
    for (QLabel* pLabel : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const int nNeeded = pLabel->sizeHint().width();
        if (!pLabel->text().isEmpty() && nNeeded > pLabel->width()) {
            pLabel->resize(std::min(nNeeded, width() - pLabel->x()), pLabel->height());
        }
    }
}
