// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "PaletteColours.h"
#include "TemplateLayout.h"
#include "platform/FormSink.h"
#include "platform/FormWindow.h"

class CPanelKeys;
class CAccessibleHold;
class QKeyEvent;

// The calculator form on Qt: the widgets of the form's template, and of the bit panel below it
// once shown (beside it where the screen has no room below), laid out in dialog units and
// scaled with the window. Texts reach the widgets once the event loop runs, a paste goes in
// slices from it, and a paint is the form's cue to refresh.

class CQtFormWindow final : public QWidget, public IFormWindow {
  public:
    CQtFormWindow(IFormSink& sink, const SDialogTemplate& tmpl, QWidget* pParent);
    ~CQtFormWindow() override;

    // Runs the sink's creation notification; separate so the frame can do it once placed.
    void NotifyCreated();
    void NotifyDestroyed();
    // The widget of a control, for the frame and for tests; null for an unknown id.
    QWidget* ControlWidget(int nId) const;

    bool HasControl(int nId) const override;
    void SetControlText(int nId, std::string_view strText) override;
    std::string GetControlText(int nId) const override;
    void EnableControl(int nId, bool bEnable) override;
    void EnableControls(std::span<const SControlState> states) override;
    bool IsControlEnabled(int nId) const override;
    void SetControlFont(int nId, const SFontSpec& font) override;
    void SetControlMarks(std::span<const SControlMark> marks) override;
    bool ShowPanel(const SDialogTemplate& tmpl, bool bShow) override;
    // The panel below or beside the form; null until it was first shown.
    QWidget* Panel() const { return m_pPanel; }
    // Before the window is up: the panel goes where the form keeps its default scale within
    // a room of that size, below it when it can, and shrinks where neither side holds it.
    void PlacePanelFor(const QSize& room);
    void SetEditSelection(int nId, int nStart, int nEnd) override;
    void ScrollEditCaret(int nId) override;
    void CopyEditSelection(int nId) override;
    int GetComboSelection(int nId) const override;
    void FocusMainWindow() override;
    void ShowErrorBox(std::string_view strText, std::string_view strCaption) override;
    void ReplayPaste(IFormSink& sink) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The form at its default size is this many times the template's size.
    static constexpr double DEFAULT_SCALE = 2.0;
    // Where the form and the panel do not fit side by side or one above the other, the panel
    // shrinks, down to this scale of its template, before the form does.
    static constexpr double PANEL_MIN_SCALE = 1.0;
    // A paste runs in slices of about this long from the event loop, and shows its progress
    // once it has taken longer than the second figure.
    static constexpr qint64 PASTE_SLICE_NS = 8'000'000;
    static constexpr qint64 PASTE_PROGRESS_AFTER_MS = 300;
    // Tests set the pace, so that a paste shows its progress and takes many slices whatever
    // the speed of the build; a slice replays one group of characters at least.
    void SetPastePace(qint64 nSliceNs, qint64 nProgressAfterMs) {
        m_nPasteSliceNs = nSliceNs;
        m_nPasteProgressAfterMs = nProgressAfterMs;
    }

  protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

  private:
    struct SControl {
        int nId;
        EControlKind eKind;
        QWidget* pWidget;
        std::string strText;      // as last set, with the line breaks as given
        std::string strOnWidget;  // a display's text as its widget has it
        std::string strFontFace;
        int nFontSize10 = 0;
        int nTemplateHeight = 0;    // dialog units; a drop-down list's is its dropped list's
        bool bTextPending = false;  // set on the control, not yet on its widget
        bool bNamed = false;        // its template names it; the caption is its value
        bool bInPanel = false;
        int nGroup = 0;        // controls of one group share it; the arrow keys move within
        QPoint ptDlu;          // its place in the template
        bool bEnabled = true;  // as last set
        std::optional<SCtlColor> colour;  // as last applied, on the colours in force
        std::string strHint;              // as its tool tip and description say it
        std::string strMark;              // what its mark says, said after its text
        bool bMarkPending = false;        // not yet in its description
    };
    void CreateControl(const SControlTemplate& ctl, QWidget* pParent, CTemplateLayout& layout,
                       bool bInPanel);
    std::size_t IndexOf(int nId) const {
        const auto nSlot = static_cast<std::size_t>(nId);
        return nId < 0 || nSlot >= m_byId.size() ? NO_CONTROL : m_byId[nSlot];
    }
    struct SPlacement {
        bool bBeside;
        double dScale;             // the form's, at most the one asked for
        double dPanelShare = 1.0;  // the panel's scale as a share of the form's
    };
    // The form with the panel, when shown, at scale 1.
    QSizeF NaturalSizeF(bool bWithPanel, bool bBeside, double dPanelShare) const;
    QSizeF NaturalSizeF() const;
    QSize SizeAt(double dScale) const;
    QSize RoomOnScreen() const;
    SPlacement PlaceFor(const QSize& room, double dScale) const;
    double PanelShareFor(const QSize& room, double dScale, bool bBeside) const;
    int PanelExtent(double dScale) const;  // how far the panel reaches from the form
    void SetPanelShown(bool bShow);
    void FitPanelToFrame();
    void FindPanelNumbers(const SDialogTemplate& tmpl, std::size_t nFirst);
    void UpdatePanelNumbers();
    void Relayout();
    bool OfferTab(QKeyEvent& event);
    bool DropPickList();  // false when it is disabled or hidden
    SControl* Find(int nId);
    const SControl* Find(int nId) const;
    void ApplyLayout(double dScale, const QPoint& ptOrigin);
    void ScheduleRefresh();
    void DescribeControls();
    void ApplyPending();
    void ApplyText(SControl& ctl);
    void DescribeValue(SControl& ctl);
    void ApplyColours();
    void RunPasteSlice();
    void EndAccessibleHold();

    IFormSink& m_sink;
    CTemplateLayout m_layout;
    CPaletteColours m_colours;
    std::vector<SControl> m_controls;
    static constexpr std::size_t NO_CONTROL = static_cast<std::size_t>(-1);
    std::vector<std::size_t> m_byId;  // by id: the control's index, or NO_CONTROL
    std::array<std::vector<SControlState>, 2> m_lastStates;  // the sets that are in force
    std::size_t m_nNextLastStates = 0;
    bool m_bCreated = false;
    bool m_bInPaint = false;
    bool m_bRefreshPending = false;
    bool m_bDescribeQueued = false;
    bool m_bDescribed = false;
    int m_nGroups = 0;
    QWidget* m_pPanel = nullptr;
    std::unique_ptr<CTemplateLayout> m_pPanelLayout;
    int m_nPanelTemplateId = 0;
    std::unique_ptr<CPanelKeys> m_pPanelKeys;
    bool m_bPanelBeside = false;
    double m_dPanelShare = 1.0;  // the panel's scale as a share of the form's
    struct SPanelNumber {
        QWidget* pLabel;
        std::vector<QWidget*> cells;  // the cells it numbers
    };
    std::vector<SPanelNumber> m_panelNumbers;
    QSize m_sizeWithoutPanel;    // the form's size before the panel was last shown
    QSize m_sizeWithPanel;       // and right after
    QTimer m_pasteTimer;         // zero interval: the next slice once the loop has run
    QElapsedTimer m_pasteClock;  // since the paste started
    std::unique_ptr<CAccessibleHold> m_pAccessibleHold;  // while a paste runs
    qint64 m_nPasteSliceNs = PASTE_SLICE_NS;
    qint64 m_nPasteProgressAfterMs = PASTE_PROGRESS_AFTER_MS;
};
