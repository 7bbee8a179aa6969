// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "engine/Calculator.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtPlatform.h"
#include "res/Resources.h"
#include "ui/HexsmithView.h"

// A real click in the middle of a control the user can see.
inline bool ClickVisible(QWidget* pWidget) {
    if (pWidget == nullptr || !pWidget->isVisible() || !pWidget->isEnabled() ||
        pWidget->width() < 2 || pWidget->height() < 2) {
        return false;
    }
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, pWidget->rect().center());
    return true;
}

// A main window with the real calculator form, on a frame handler of the test's own that
// builds the frame the way the program does and records what reaches it.
class CFormHarness final : public IFrameSink {
  public:
    CFormHarness() : m_view(m_calc, m_platform) {}

    bool Start() {
        m_pFrame = dynamic_cast<CQtFrameWindow*>(m_platform.CreateFrameWindow(*this));
        if (m_pFrame == nullptr) {
            return false;
        }
        m_platform.ShowMainWindow();
        return QTest::qWaitForWindowExposed(m_pFrame);
    }

    int OnCreate(IFrameWindow& window) override {
        m_pWindow = &window;
        if (!m_view.Create(window)) {
            return -1;
        }
        const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME);
        if (pMenu == nullptr || !window.CreateMenuBar(*pMenu, {LoadResString(IDS_VIEW_TOOLTIP),
                                                               LoadResString(IDS_EDIT_TOOLTIP),
                                                               LoadResString(IDS_TOOLS_TOOLTIP)})) {
            return -1;
        }
        window.LoadAccelerators(FindAcceleratorTable(IDR_MAINFRAME));
        window.CreateStatusLine(ID_INDICATOR_HINT, LoadResString(ID_INDICATOR_HINT));
        window.SetPaneText(0, LoadResString(IDS_STATUS_GREETING));
        const std::string_view strDoc = LoadResString(IDR_MAINFRAME);
        window.SetTitle(strDoc.substr(0, strDoc.find('\n')));
        // As the program does when the last run ended with the panel shown.
        if (m_bPanelAtStart && !m_view.ShowBitPanel(true)) {
            return -1;
        }
        return 0;
    }
    void OnDestroyed() override {}
    bool OnCommand(int nId) override {
        m_commands.push_back(nId);
        // The program's frame handles this one, as here.
        if (nId == ID_VIEW_BITPANEL) {
            return m_view.ShowBitPanel(!m_view.IsBitPanelShown());
        }
        return m_view.OnCommand(nId);
    }
    bool OnUpdateCommandUI(ICmdUI& cmdUI) override {
        m_updated.push_back(cmdUI.GetId());
        if (cmdUI.GetId() == ID_VIEW_SIGNED) {
            cmdUI.SetCheck(m_calc.m_bSigned);
            return true;
        }
        return m_view.OnUpdateCommandUI(cmdUI);
    }
    void OnChar(char16_t ch) override {
        m_frameChars.push_back(ch);
        m_pWindow->SetFocusToSelf();
    }
    void OnHelpInfo() override { ++m_nHelpRequests; }

    CQtFrameWindow& Frame() const { return *m_pFrame; }
    CQtFormWindow& Form() const { return *m_pFrame->Form(); }
    QWidget* Control(int nId) const { return Form().ControlWidget(nId); }
    QString Pane() const { return m_pFrame->StatusPane()->text(); }
    QString Text(int nId) const { return QString::fromStdString(Form().GetControlText(nId)); }

    CQtPlatform m_platform;
    CCalculator m_calc;
    CHexsmithView m_view;
    std::vector<int> m_commands;
    std::vector<int> m_updated;
    std::u16string m_frameChars;
    int m_nHelpRequests = 0;
    bool m_bPanelAtStart = false;

  private:
    CQtFrameWindow* m_pFrame = nullptr;
    IFrameWindow* m_pWindow = nullptr;
};

// Closes whatever modal box or dialog appears, so a mistake fails instead of hanging.
class CModalWatchdog {
  public:
    CModalWatchdog() {
        m_timer.setInterval(3000);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [] {
            if (QWidget* pModal = QApplication::activeModalWidget()) {
                pModal->close();
            }
        });
        m_timer.start();
    }

  private:
    QTimer m_timer;
};
