// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QKeySequence>
#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "platform/FrameSink.h"
#include "platform/FrameWindow.h"

class CAnnouncer;
class CQtFormWindow;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;

// The main window on Qt: menu bar, a one-pane status line and the form as its client.
class CQtFrameWindow final : public QMainWindow,
                             public IFrameWindow,
                             private QAccessible::ActivationObserver {
  public:
    explicit CQtFrameWindow(IFrameSink& sink);
    ~CQtFrameWindow() override;

    // Runs the sink's creation; false when it refuses (the window is then not used).
    bool NotifyCreate();
    void NotifyDestroyed();

    CQtFormWindow* Form() const { return m_pForm; }
    QAction* MenuAction(int nId) const;  // for tests; null for an unknown id
    QLabel* StatusPane() const { return m_pPane; }
    // Null until the first announcement.
    CAnnouncer* Announcer() const { return m_pAnnouncer; }
    // Brings the window, and a dialog it has open, to the front.
    void BringToFront();

    IFormWindow* CreateForm(IFormSink& sink, const SDialogTemplate& tmpl) override;
    bool CreateMenuBar(const SMenuResource& menu,
                       const std::array<std::string_view, 3>& toolTips) override;
    bool LoadAccelerators(std::span<const SAccelerator> table) override;
    bool CreateStatusLine(int nPaneId, std::string_view strWidthText) override;
    void SetPaneText(int nPane, std::string_view strText) override;
    void Announce(std::string_view strText) override;
    std::string GetPaneText(int nPane) const override {
        return nPane == 0 ? m_strPaneText : std::string();
    }
    void SetTitle(std::string_view strTitle) override;
    void CheckMenuItem(int nId, bool bCheck) override;
    void CheckMenuRadioItem(std::span<const int> group, int nChecked) override;
    void EnableMenuItem(int nId, bool bEnable) override;
    bool BringForward(std::string_view strToken) override;
    void SetFocusToSelf() override;
    void Close() override;
    void SaveEmptyDocument() override;

  protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

  private:
    void FitPane();
    void ScaleBars();
    void RunCommand(int nId);
    void UpdateMenu(QMenu& menu);
    void ShowShortcut(int nId);
    // A screen reader reads the marks of menus that were never opened.
    void accessibilityActiveChanged(bool bActive) override;
    void FocusMenuBar();

    IFrameSink& m_sink;
    CQtFormWindow* m_pForm = nullptr;
    QLabel* m_pPane = nullptr;
    CAnnouncer* m_pAnnouncer = nullptr;
    std::string m_strPaneText;
    QString m_strPaneWidthText;
    QSize m_defaultSize;       // the size the window asked for at its start
    QSize m_formDefaultSize;   // the form's, then
    double m_dBarScale = 1.0;  // of the menu bar's and status line's fonts
    std::map<int, QAction*> m_actions;
    std::map<int, QKeySequence> m_shortcuts;     // the key of a command, shown in its menu
    std::map<int, QActionGroup*> m_radioGroups;  // by the first id of the group
    bool m_bCreated = false;
};
