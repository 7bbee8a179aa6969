// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "FormHarness.h"
#include "engine/Calculator.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtPlatform.h"
#include "shell/HexsmithApp.h"

// What the Qt suites share: each test starts from a fresh window and a reset calculator.
//
// The form suites drive the real form on a frame of the test's own (StartForm); the program
// suites run the whole program, guard and settings included, with a config folder of the
// suite's own (SetUpSuite, SetUpTest, RunProgram).

// Keys, and F1 as a window's shortcut, count once it is the application's active window.
// qWaitForWindowActive does not wait for that: a dialog counts as active while its owner
// still has the focus. Without a window manager an activation can get lost on a loaded X
// server: ask again.
inline bool WaitUntilActive(QWidget& window) {
    const auto Active = [&window] { return QApplication::activeWindow() == &window; };
    if (QTest::qWaitFor(Active)) return true;
    window.activateWindow();
    return QTest::qWaitFor(Active, 10000);
}

enum class EWaitFor { Active, Exposed };

// Runs the whole program (guard, frame, loop, settings) and fnBody inside its event loop;
// the window is closed afterwards whatever fnBody did. A body that sends no keys waits only
// for the window to show: without a window manager the X server may never hand the focus
// to a second window of the same process.
inline int RunProgram(CQtPlatform& platform, const std::function<void(CQtFrameWindow&)>& fnBody,
                      EWaitFor eWaitFor = EWaitFor::Active) {
    QTimer::singleShot(0, qApp, [&, eWaitFor] {
        CQtFrameWindow* pFrame = platform.MainWindow();
        const bool bReady = pFrame != nullptr &&
                            (eWaitFor == EWaitFor::Active ? WaitUntilActive(*pFrame)
                                                          : QTest::qWaitForWindowExposed(pFrame));
        // Recorded without returning, so the window is still closed below.
        if (QTest::qVerify(bReady, "bReady", "the main window never became ready", __FILE__,
                           __LINE__)) {
            fnBody(*pFrame);
        }
        platform.CloseMainWindow();
    });
    return theApp.Run(platform, {});
}

// Calls fnInside once the next modal dialog or box is up. It polls rather than waits, so
// the event that opens the dialog is not held up behind it.
inline void WhenModal(const std::function<void(QWidget&)>& fnInside) {
    QWidget* pBefore = QApplication::activeModalWidget();
    auto* pTimer = new QTimer(qApp);
    pTimer->setInterval(10);
    QObject::connect(pTimer, &QTimer::timeout, pTimer, [pTimer, pBefore, fnInside] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal == nullptr || pModal == pBefore || !pModal->isVisible()) return;
        pTimer->stop();
        pTimer->deleteLater();
        fnInside(*pModal);
    });
    pTimer->start();
}

class CQtSuiteFixture {
  protected:
    // The form on a frame of the test's own, shown and active; false when it is not.
    bool StartForm(bool bPanelAtStart = false) {
        QGuiApplication::clipboard()->clear();
        m_pHarness = std::make_unique<CFormHarness>();
        m_pHarness->m_bPanelAtStart = bPanelAtStart;
        return m_pHarness->Start() && QTest::qWaitForWindowActive(&m_pHarness->Frame());
    }
    void StopForm() { m_pHarness.reset(); }
    CFormHarness& H() { return *m_pHarness; }

    // The program's config folder is the suite's own for the whole run. A box or dialog a
    // mistake left open is closed, so the test fails instead of hanging: only one seen on two
    // ticks in a row, as one that has just opened is the test's own, waiting for its turn on a
    // loaded machine.
    bool SetUpSuite(std::string strName) {
        m_strName = std::move(strName) + "-" + std::to_string(::getpid());
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toLocal8Bit());
        QObject::connect(&m_watchdog, &QTimer::timeout, &m_watchdog, [this] {
            QWidget* pModal = QApplication::activeModalWidget();
            if (pModal != nullptr && pModal == m_pLastModal) pModal->close();
            m_pLastModal = pModal;
        });
        m_watchdog.start(4000);
        return m_dir.isValid();
    }
    void TearDownSuite() {
        if (m_oldConfigHome.isEmpty()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        }
    }
    // A platform of the program's name and no settings file yet.
    void SetUpTest() {
        QFile::remove(ConfFile());
        m_pPlatform = std::make_unique<CQtPlatform>();
        m_pPlatform->SetProgramName(m_strName);
    }
    // The program's calculator lives for the whole process; each test starts afresh.
    void TearDownTest() {
        m_pPlatform.reset();
        theCalculator.ClearCalculation();
        theCalculator.ClearTape();
    }
    QString ConfFile() const {
        return m_dir.path() + "/config/Qorv/" + QString::fromStdString(m_strName) + ".conf";
    }

    QTemporaryDir m_dir;
    std::string m_strName;
    std::unique_ptr<CQtPlatform> m_pPlatform;

  private:
    std::unique_ptr<CFormHarness> m_pHarness;
    QByteArray m_oldConfigHome;
    QTimer m_watchdog;
    QPointer<QWidget> m_pLastModal;
};
