// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <map>

#include "TemplateLayout.h"
#include "platform/DialogSink.h"
#include "platform/DialogWindow.h"

class QListWidget;
class QPushButton;

// A modal dialog laid out from its template, with an OK button below the template's area.
class CQtDialogWindow final : public QDialog, public IDialogWindow {
  public:
    CQtDialogWindow(IDialogSink& sink, const SDialogTemplate& tmpl, QWidget* pOwner);

    // OnInitDialog, then the modal loop; the EndDialog result.
    int RunModal();

    void ListAddString(int nId, std::string_view strText) override;
    void ListDeleteString(int nId, int nIndex) override;
    void ListResetContent(int nId) override;
    int ListGetCurSel(int nId) const override;
    int ListGetCount(int nId) const override;
    void ListSetCurSel(int nId, int nIndex) override;
    void SetControlText(int nId, std::string_view strText) override;
    std::string GetControlText(int nId) const override;
    void EnableControl(int nId, bool bEnable) override;
    void CenterWindow() override;
    void EndDialog(int nResult) override;
    void ShowErrorBox(std::string_view strText, std::string_view strCaption) override;

    void reject() override;  // Esc and the window's close button: the sink's Cancel

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

  private:
    void SelectOnTab(QListWidget* pList, Qt::FocusReason eReason);
    QListWidget* List(int nId) const;
    QWidget* Control(int nId) const;

    IDialogSink& m_sink;
    CTemplateLayout m_layout;
    QPushButton* m_pOk = nullptr;
    std::map<int, QListWidget*> m_lists;
    bool m_bEnded = false;
};
