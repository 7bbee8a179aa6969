// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtFrameWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "Announcer.h"
#include "ErrorBox.h"
#include "KeyChars.h"
#include "QtCmdUI.h"
#include "QtFormWindow.h"
#include "QtText.h"
#include "WindowActivation.h"
#include "res/Resources.h"

namespace {

constexpr const char* PROPERTY_COMMAND = "hexsmithCommand";

}  // namespace

CQtFrameWindow::CQtFrameWindow(IFrameSink& sink) : m_sink(sink) {
    setObjectName(QStringLiteral("HexsmithFrame"));
    // A click on the frame's own parts gives it the focus; its next key hands it on.
    setFocusPolicy(Qt::ClickFocus);
    // The menu bar stays in the window. Said before the bar exists, Qt does not first ask
    // the session bus for a desktop menu bar it would not use (0.5 ms of the start).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    menuBar()->setNativeMenuBar(false);
    menuBar()->installEventFilter(this);
    auto* pHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    pHelp->setContext(Qt::WindowShortcut);
    QObject::connect(pHelp, &QShortcut::activated, this, [this] { m_sink.OnHelpInfo(); });
    m_shortcuts[ID_HELP_CONTENTS] = QKeySequence(Qt::Key_F1);
    QAccessible::installActivationObserver(this);
    auto* pMenuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    pMenuKey->setContext(Qt::WindowShortcut);
    QObject::connect(pMenuKey, &QShortcut::activated, this, [this] { FocusMenuBar(); });
}

CQtFrameWindow::~CQtFrameWindow() {
    QAccessible::removeActivationObserver(this);
}

void CQtFrameWindow::accessibilityActiveChanged(bool bActive) {
    if (!bActive) {
        return;
    }
    // The update rules run as if each menu opened, once the window is up.
    QTimer::singleShot(0, this, [this] {
        for (QMenu* pMenu : menuBar()->findChildren<QMenu*>()) {
            UpdateMenu(*pMenu);
        }
    });
}

bool CQtFrameWindow::NotifyCreate() {
    if (m_sink.OnCreate(*this) != 0) {
        // A window whose creation is refused is destroyed at once, and says so.
        if (m_pForm != nullptr) {
            m_pForm->NotifyDestroyed();
        }
        m_sink.OnDestroyed();
        return false;
    }
    m_bCreated = true;
    // Qt's own first size keeps a window within two thirds of the screen, which shrank the
    // form at a large scale factor. The window takes the size it asks for when that fits,
    // and shrinks evenly when it does not.
    const QScreen* pScreen = screen();
    if (pScreen != nullptr && m_pForm != nullptr) {
        // A panel shown from the start goes where the window fits the screen, as the View
        // item puts it.
        m_pForm->PlacePanelFor(pScreen->availableGeometry().size() -
                               (sizeHint() - m_pForm->sizeHint()));
        // The form is not shown yet, so its new hint does not reach the cached one by itself.
        layout()->invalidate();
    }
    m_defaultSize = sizeHint();
    m_formDefaultSize = m_pForm != nullptr ? m_pForm->sizeHint() : QSize();
    QSize size = m_defaultSize;
    if (pScreen != nullptr) {
        const QSize avail = pScreen->availableGeometry().size();
        if (!avail.isEmpty() && (size.width() > avail.width() || size.height() > avail.height())) {
            const double dFit = std::min(avail.width() / static_cast<double>(size.width()),
                                         avail.height() / static_cast<double>(size.height()));
            size = (QSizeF(size) * dFit).toSize();
        }
    }
    resize(size.expandedTo(minimumSizeHint()));
    if (QAccessible::isActive()) {
        accessibilityActiveChanged(true);
    }
    return true;
}

void CQtFrameWindow::NotifyDestroyed() {
    if (m_pForm != nullptr) {
        m_pForm->NotifyDestroyed();
    }
    if (m_bCreated) {
        m_bCreated = false;
        m_sink.OnDestroyed();
    }
}

QAction* CQtFrameWindow::MenuAction(int nId) const {
    const auto it = m_actions.find(nId);
    return it == m_actions.end() ? nullptr : it->second;
}

void CQtFrameWindow::BringToFront() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
    // A dialog the window has open comes along, on top.
    if (QWidget* pModal = QApplication::activeModalWidget(); pModal && pModal != this) {
        pModal->raise();
        pModal->activateWindow();
    }
}

bool CQtFrameWindow::BringForward(std::string_view strToken) {
    if (!isVisible()) {
        return false;
    }
    ActivateForLaunch(*this, QByteArray(strToken.data(), static_cast<qsizetype>(strToken.size())));
    return true;
}

IFormWindow* CQtFrameWindow::CreateForm(IFormSink& sink, const SDialogTemplate& tmpl) {
    if (m_pForm != nullptr) {
        return nullptr;
    }
    m_pForm = new CQtFormWindow(sink, tmpl, this);
    setCentralWidget(m_pForm);
    m_pForm->NotifyCreated();
    return m_pForm;
}

bool CQtFrameWindow::CreateMenuBar(const SMenuResource& menu,
                                   const std::array<std::string_view, 3>& toolTips) {
    if (menu.popups.empty()) {
        return false;
    }
    std::size_t nPopup = 0;
    for (const SMenuPopup& popup : menu.popups) {
        // The popup's first letter opens it with Alt, as in every desktop program.
        const QString strName = FromUtf8(LoadResString(popup.nName));
        QMenu* pMenu = menuBar()->addMenu(u'&' + strName);
        pMenu->setObjectName(strName);
        if (nPopup < toolTips.size()) {
            pMenu->menuAction()->setToolTip(FromUtf8(toolTips[nPopup]));
        }
        ++nPopup;
        for (const SMenuItem& item : popup.items) {
            if (item.nId == 0) {
                pMenu->addSeparator();
                continue;
            }
            QAction* pAction = pMenu->addAction(FromUtf8(LoadResString(item.nText)));
            const int nId = item.nId;
            pAction->setProperty(PROPERTY_COMMAND, nId);
            m_actions[nId] = pAction;
            ShowShortcut(nId);
            QObject::connect(pAction, &QAction::triggered, this, [this, nId] { RunCommand(nId); });
        }
        QObject::connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { UpdateMenu(*pMenu); });
    }
    return true;
}

void CQtFrameWindow::UpdateMenu(QMenu& menu) {
    for (QAction* pAction : menu.actions()) {
        const QVariant command = pAction->property(PROPERTY_COMMAND);
        if (!command.isValid()) {
            continue;
        }
        CQtCmdUI cmdUI(*pAction, command.toInt());
        m_sink.OnUpdateCommandUI(cmdUI);
    }
}

bool CQtFrameWindow::LoadAccelerators(std::span<const SAccelerator> table) {
    if (table.empty()) {
        return false;
    }
    for (const SAccelerator& accel : table) {
        if (accel.chKey < 'A' || accel.chKey > 'Z') {
            continue;
        }
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (accel.chKey - 'A'));
        const QKeyCombination keys = accel.bShift ? (Qt::CTRL | Qt::SHIFT | key) : (Qt::CTRL | key);
        auto* pShortcut = new QShortcut(QKeySequence(keys), this);
        pShortcut->setContext(Qt::WindowShortcut);
        const int nCommand = accel.nCommand;
        QObject::connect(pShortcut, &QShortcut::activated, this,
                         [this, nCommand] { RunCommand(nCommand); });
        m_shortcuts[nCommand] = pShortcut->key();
        ShowShortcut(nCommand);
    }
    return true;
}

void CQtFrameWindow::ShowShortcut(int nId) {
    QAction* pAction = MenuAction(nId);
    const auto it = m_shortcuts.find(nId);
    if (pAction == nullptr || it == m_shortcuts.end()) {
        return;
    }
    // Shown next to the item; the frame's own shortcut stays the one that answers the key
    // while the menu is closed.
    pAction->setShortcut(it->second);
    pAction->setShortcutContext(Qt::WidgetShortcut);
}

void CQtFrameWindow::FocusMenuBar() {
    // The same as a lone Alt: the menu bar takes the keyboard with its first menu marked.
    QMenuBar* pBar = menuBar();
    if (pBar->actions().isEmpty() || !pBar->isVisible()) {
        return;
    }
    // Qt offers no call for it, so F10 plays the Alt key to the menu bar.
    for (const QEvent::Type eType : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
        QKeyEvent alt(eType, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(this, &alt);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(this, &release);
}

void CQtFrameWindow::RunCommand(int nId) {
    m_sink.OnCommand(nId);
    // View commands change only the calculator; the form's paint shows the change at once.
    if (m_pForm != nullptr && m_pForm->isVisible()) {
        m_pForm->repaint();
    }
}

bool CQtFrameWindow::CreateStatusLine(int nPaneId, std::string_view strWidthText) {
    QStatusBar* pBar = statusBar();
    pBar->setSizeGripEnabled(false);
    m_pPane = new QLabel(pBar);
    m_pPane->setObjectName(QStringLiteral("HexsmithStatusPane"));
    m_pPane->setProperty("paneId", nPaneId);
    m_pPane->setTextFormat(Qt::PlainText);
    m_pPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_strPaneWidthText = FromUtf8(strWidthText);
    FitPane();
    // At least as wide as its width text, and as wide as the window allows, so a hint is
    // not cut where there is room for it.
    pBar->addWidget(m_pPane, 1);
    return true;
}

void CQtFrameWindow::FitPane() {
    const int nMargins = 2 * m_pPane->frameWidth() + 2 * m_pPane->margin() + 4;
    m_pPane->setMinimumWidth(m_pPane->fontMetrics().horizontalAdvance(m_strPaneWidthText) +
                             nMargins);
}

void CQtFrameWindow::resizeEvent(QResizeEvent* pEvent) {
    QMainWindow::resizeEvent(pEvent);
    ScaleBars();
}

void CQtFrameWindow::ScaleBars() {
    if (!m_defaultSize.isValid()) {
        return;
    }
    // The menu bar and the status line grow and shrink with the form, which scales with the
    // window from its default size; the panel shown or hidden changes that size by its own.
    QSize defaultSize = m_defaultSize;
    if (m_pForm != nullptr && m_formDefaultSize.isValid()) {
        defaultSize += m_pForm->sizeHint() - m_formDefaultSize;
    }
    const double dScale =
        std::max(0.5, std::min(width() / static_cast<double>(defaultSize.width()),
                               height() / static_cast<double>(defaultSize.height())));
    // In steps of 0.02, so small resizes cost no new fonts; a step, not a distance from the
    // last scale, so the bars' size follows from the window's alone and a size given back is
    // the size it was.
    const double dStep = std::round(dScale * 50.0) / 50.0;
    if (std::abs(dStep - m_dBarScale) < 1e-9) {
        return;
    }
    m_dBarScale = dStep;
    for (QWidget* pBar : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(statusBar())}) {
        QFont font = QApplication::font(pBar);
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * dStep);
        } else {
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * dStep)));
        }
        pBar->setFont(font);
    }
    if (m_pPane != nullptr) {
        FitPane();
    }
    // The status line takes the height of its new font only when it next lays itself out,
    // which a font change alone does not ask for; until then the form's share is wrong.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(statusBar(), &request);
}

void CQtFrameWindow::SetPaneText(int nPane, std::string_view strText) {
    if (nPane != 0 || m_pPane == nullptr) {
        return;
    }
    // A paste shows the same hint once per character.
    if (m_strPaneText == strText) {
        return;
    }
    m_strPaneText.assign(strText);
    const QString strQt = FromUtf8(m_strPaneText);
    m_pPane->setText(strQt);
    // The pane keeps the width of its template text, which cuts the longer hints in most
    // fonts; hovering shows the whole hint.
    m_pPane->setToolTip(strQt);
}

void CQtFrameWindow::Announce(std::string_view strText) {
    if (m_pAnnouncer == nullptr) {
        m_pAnnouncer = new CAnnouncer(statusBar());
    }
    m_pAnnouncer->Say(FromUtf8(strText));
}

void CQtFrameWindow::SetTitle(std::string_view strTitle) {
    setWindowTitle(FromUtf8(strTitle));
}

void CQtFrameWindow::CheckMenuItem(int nId, bool bCheck) {
    if (QAction* pAction = MenuAction(nId)) {
        pAction->setCheckable(true);
        pAction->setChecked(bCheck);
    }
}

void CQtFrameWindow::CheckMenuRadioItem(std::span<const int> group, int nChecked) {
    if (group.empty()) {
        return;
    }
    QActionGroup*& pGroup = m_radioGroups[group.front()];
    if (pGroup == nullptr) {
        // An exclusive group draws radio marks; it may still be left with none checked.
        pGroup = new QActionGroup(this);
        pGroup->setExclusive(true);
    }
    for (const int nId : group) {
        if (QAction* pAction = MenuAction(nId)) {
            pAction->setCheckable(true);
            if (pAction->actionGroup() != pGroup) {
                pGroup->addAction(pAction);
            }
        }
    }
    for (const int nId : group) {
        if (QAction* pAction = MenuAction(nId)) {
            pAction->setChecked(nId == nChecked);
        }
    }
}

void CQtFrameWindow::EnableMenuItem(int nId, bool bEnable) {
    if (QAction* pAction = MenuAction(nId)) {
        pAction->setEnabled(bEnable);
    }
}

void CQtFrameWindow::SetFocusToSelf() {
    if (m_pForm != nullptr) {
        m_pForm->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void CQtFrameWindow::Close() {
    close();
}

void CQtFrameWindow::SaveEmptyDocument() {
    QFileDialog dialog(this, FromUtf8(LoadResString(IDS_SAVE_AS_CAPTION)));
    dialog.setObjectName(QStringLiteral("HexsmithSaveAs"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(FromUtf8(LoadResString(IDS_SAVE_AS_FILE_NAME)));
    const bool bAccepted = dialog.exec() == QDialog::Accepted;
    activateWindow();  // nothing else does it without a window manager
    if (!bAccepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString strPath = dialog.selectedFiles().constFirst();
    // The document holds no data; the file is written whole or not at all.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || !file.commit()) {
        const std::string strText = FormatResString(
            IDS_SAVE_FAILED, {strPath.toStdString(), file.errorString().toStdString()});
        CErrorBox::Show(this, strText, LoadResString(IDS_SAVE_FAILED_CAPTION));
    }
}

bool CQtFrameWindow::event(QEvent* pEvent) {
    // Qt's status tips would replace the program's hint and hide the pane.
    if (pEvent->type() == QEvent::StatusTip) {
        return true;
    }
    return QMainWindow::event(pEvent);
}

bool CQtFrameWindow::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == menuBar() && pEvent->type() == QEvent::ToolTip) {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        QAction* pAction = menuBar()->actionAt(pHelp->pos());
        if (pAction != nullptr && !pAction->toolTip().isEmpty()) {
            QToolTip::showText(pHelp->globalPos(), pAction->toolTip(), menuBar());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CQtFrameWindow::keyPressEvent(QKeyEvent* pEvent) {
    const std::u16string strUnits = CKeyChars::FromEvent(*pEvent);
    if (QApplication::focusWidget() != this || strUnits.empty()) {
        QMainWindow::keyPressEvent(pEvent);
        return;
    }
    for (const char16_t ch : strUnits) {
        m_sink.OnChar(ch);
    }
    pEvent->accept();
}
