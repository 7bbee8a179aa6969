// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSessionManager>

#include "ErrorBox.h"
#include "QtDialogWindow.h"
#include "QtFormWindow.h"
#include "QtFrameWindow.h"
#include "QtStyle.h"
#include "QtText.h"

namespace {
constexpr int MAX_NESTED_MODALS = 16;
}  // namespace

CQtPlatform::CQtPlatform() {
    CQtStyle::Install();
}

CQtPlatform::~CQtPlatform() {
    // Window teardown without the sinks: they may already be gone when Run returns early.
    m_guard.SetMainWindow(nullptr);
    delete m_pFrame.data();
}

IFrameWindow* CQtPlatform::CreateFrameWindow(IFrameSink& sink) {
    if (m_pFrame) {
        return nullptr;
    }
    auto* pFrame = new CQtFrameWindow(sink);
    if (!pFrame->NotifyCreate()) {
        delete pFrame;
        return nullptr;
    }
    m_pFrame = pFrame;
    m_guard.SetMainWindow(pFrame);
    // The end of the desktop session closes the window like any other close.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, pFrame,
                     [this](QSessionManager&) { CloseMainWindow(); });
    return pFrame;
}

void CQtPlatform::ShowMainWindow() {
    if (!m_pFrame) {
        return;
    }
    m_pFrame->show();
    m_pFrame->raise();
    // Without a window manager nothing activates a new window, and keys go nowhere.
    m_pFrame->activateWindow();
    // The form refreshes on its first paint, when the window is first exposed: painting it
    // here, before the window system has shown it, would only paint it twice.
}

int CQtPlatform::RunMessageLoop() {
    if (!m_pFrame) {
        return 0;
    }
    const bool bQuitOnLastClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_pFrame.data(), &QObject::destroyed, qApp, &QCoreApplication::quit);
    // The loop ends when the main window closes, whatever else is still open.
    class CCloseWatcher final : public QObject {
      public:
        bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
            // A minimised window is hidden by the system (spontaneously); that is no end.
            if (pEvent->type() == QEvent::Hide && !pEvent->spontaneous()) {
                QMetaObject::invokeMethod(
                    qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
            }
            return false;
        }
    } watcher;
    m_pFrame->installEventFilter(&watcher);
    if (m_bCloseRequested) {
        CloseMainWindow();
    }
    const int nResult = m_pFrame->isVisible() ? QApplication::exec() : 0;
    if (m_pFrame) {
        m_pFrame->removeEventFilter(&watcher);
    }
    QApplication::setQuitOnLastWindowClosed(bQuitOnLastClosed);
    DestroyMainWindow();
    // A close asked for was for the window that is gone; a later run's window stays open.
    m_bCloseRequested = false;
    return nResult;
}

void CQtPlatform::DestroyMainWindow() {
    if (!m_pFrame) {
        return;
    }
    m_guard.SetMainWindow(nullptr);
    m_pFrame->hide();
    m_pFrame->NotifyDestroyed();
    delete m_pFrame.data();
}

int CQtPlatform::RunModalDialog(IDialogSink& sink, const SDialogTemplate& tmpl) {
    CQtDialogWindow dialog(sink, tmpl, m_pFrame.data());
    const int nResult = dialog.RunModal();
    // Without a window manager nothing gives the activation back to the main window.
    if (m_pFrame && m_pFrame->isVisible()) {
        m_pFrame->activateWindow();
    }
    return nResult;
}

std::string CQtPlatform::ProgramName() const {
    if (!m_strProgramName.empty()) {
        return m_strProgramName;
    }
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

bool CQtPlatform::CanOpenDocument(std::string_view strPath) {
    const QString strFile = FromUtf8(strPath);
    if (!QFileInfo(strFile).isFile()) {
        return false;
    }
    QFile file(strFile);
    return file.open(QIODevice::ReadOnly);
}

void CQtPlatform::ShowErrorBox(std::string_view strText, std::string_view strCaption) {
    CErrorBox::Show(m_pFrame.data(), strText, strCaption);
}

void CQtPlatform::CloseMainWindow() {
    m_bCloseRequested = true;
    // Boxes and dialogs run their own loops; they end first, then the window closes.
    for (int n = 0; n < MAX_NESTED_MODALS; ++n) {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal == nullptr || pModal == m_pFrame.data()) {
            break;
        }
        pModal->close();
        if (pModal->isVisible()) {
            pModal->hide();
        }
    }
    if (m_pFrame) {
        QMetaObject::invokeMethod(m_pFrame.data(), &QWidget::close, Qt::QueuedConnection);
    }
}
