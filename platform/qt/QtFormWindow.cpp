// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtFormWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "AccessibleHold.h"
#include "CellButton.h"
#include "ControlFactory.h"
#include "DisplayLine.h"
#include "DisplayText.h"
#include "ErrorBox.h"
#include "KeyChars.h"
#include "PanelKeys.h"
#include "PickListCombo.h"
#include "QtText.h"

namespace {

// GUI tests find the displays and the pick list by their id names, the buttons by number.
QString ObjectNameOf(int nId) {
    for (const SRadixResource& radix : RADIX_RESOURCES) {
        if (radix.nDisplayId == nId) {
            return QString::fromLatin1(radix.strDisplayName.data(),
                                       static_cast<qsizetype>(radix.strDisplayName.size()));
        }
    }
    if (nId == IDC_ASCII_LIST) {
        return QStringLiteral("IDC_ASCII_LIST");
    }
    return QString::number(nId);
}

}  // namespace

CQtFormWindow::CQtFormWindow(IFormSink& sink, const SDialogTemplate& tmpl, QWidget* pParent)
    : QWidget(pParent),
      m_sink(sink),
      m_layout(tmpl.strFontFace, tmpl.nPointSize, tmpl.cx, tmpl.cy, this) {
    setObjectName(QStringLiteral("HexsmithForm"));
    // The form's own Tab stop, where the keys go, as a screen reader names it.
    setAccessibleName(FromUtf8(LoadResString(IDS_FORM_NAME)));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_KeyCompression, false);
    m_controls.reserve(tmpl.controls.size());
    for (const SControlTemplate& ctl : tmpl.controls) {
        CreateControl(ctl, this, m_layout, false);
    }
    ApplyLayout(DEFAULT_SCALE, QPoint(0, 0));
    resize(sizeHint());
    m_pasteTimer.setSingleShot(true);
    m_pasteTimer.setInterval(0);
    QObject::connect(&m_pasteTimer, &QTimer::timeout, this, [this] { RunPasteSlice(); });
}

CQtFormWindow::~CQtFormWindow() = default;

void CQtFormWindow::NotifyCreated() {
    if (!m_bCreated) {
        m_bCreated = true;
        m_sink.OnCreated(*this);
        ApplyColours();
    }
}

void CQtFormWindow::NotifyDestroyed() {
    if (m_bCreated) {
        m_bCreated = false;
        m_sink.OnDestroyed();
    }
}

void CQtFormWindow::CreateControl(const SControlTemplate& ctl, QWidget* pParent,
                                  CTemplateLayout& layout, bool bInPanel) {
    const int nId = ctl.nId;
    const CControlFactory::SHandlers handlers{
        this,
        [this](int nClicked) { m_sink.OnButtonClicked(nClicked); },
        [this](int nFocused) { m_sink.OnEditSetFocus(nFocused); },
        [this](int nDropped) { m_sink.OnComboDropDown(nDropped); },
        [this](int nChanged) { m_sink.OnComboSelChange(nChanged); },
    };
    QWidget* pWidget = CControlFactory::Create(ctl, pParent, handlers, bInPanel);
    if (auto* pButton = qobject_cast<QPushButton*>(pWidget)) {
        // In the tab order, but a click leaves the keyboard with the form. The panel's
        // cells share one Tab stop, the panel's own, and take the arrow keys.
        pButton->setFocusPolicy(bInPanel ? Qt::NoFocus : Qt::TabFocus);
        pButton->setAutoDefault(false);
        // Tab, and in the panel the arrow keys, are handled before a focused button sees
        // them as keys.
        pButton->installEventFilter(this);
    }
    pWidget->setObjectName(ObjectNameOf(nId));
    const std::string_view strCaption = ControlCaption(ctl);
    const std::string strName = ControlName(ctl);
    const bool bNamed = !strName.empty();
    pWidget->setAccessibleName(bNamed ? FromUtf8(strName) : StaticText(strCaption));
    if (bNamed) {
        pWidget->setAccessibleDescription(StaticText(strCaption));
    }
    layout.Add(pWidget, CControlFactory::DluRect(ctl));
    if (ctl.nStyle & CS_GROUP) {
        ++m_nGroups;
    }
    if (bInPanel) {
        m_pPanelKeys->Add(nId, ctl.eKind, pWidget, m_nGroups, QPoint(ctl.x, ctl.y));
    }
    m_controls.push_back(
        SControl{nId,
                 ctl.eKind,
                 pWidget,
                 std::string(strCaption),
                 ctl.eKind == EControlKind::Edit ? std::string(strCaption) : std::string(),
                 {},
                 0,
                 ctl.cy,
                 false,
                 bNamed,
                 bInPanel,
                 m_nGroups,
                 QPoint(ctl.x, ctl.y),
                 true,
                 std::nullopt,
                 {},
                 {},
                 false});
    if (nId != IDC_STATIC) {
        // Ids are small and close together; a dense index is the cheapest lookup, and a paste
        // looks up some twenty controls per character.
        if (nId >= 0) {
            const auto nSlot = static_cast<std::size_t>(nId);
            if (m_byId.size() <= nSlot) {
                m_byId.resize(nSlot + 1, NO_CONTROL);
            }
            m_byId[nSlot] = m_controls.size() - 1;
        }
    }
}

CQtFormWindow::SControl* CQtFormWindow::Find(int nId) {
    const std::size_t nIndex = IndexOf(nId);
    return nIndex == NO_CONTROL ? nullptr : &m_controls[nIndex];
}

const CQtFormWindow::SControl* CQtFormWindow::Find(int nId) const {
    const std::size_t nIndex = IndexOf(nId);
    return nIndex == NO_CONTROL ? nullptr : &m_controls[nIndex];
}

QWidget* CQtFormWindow::ControlWidget(int nId) const {
    const SControl* pCtl = Find(nId);
    return pCtl ? pCtl->pWidget : nullptr;
}

bool CQtFormWindow::HasControl(int nId) const {
    return Find(nId) != nullptr;
}

void CQtFormWindow::SetControlText(int nId, std::string_view strText) {
    SControl* pCtl = Find(nId);
    if (pCtl == nullptr) {
        return;
    }
    // A paste refreshes the displays once per character; their widgets take only the last
    // text, when the event loop runs again or the form paints. Until then a display's text
    // is only kept, not compared.
    if (pCtl->bTextPending) {
        pCtl->strText.assign(strText);
        return;
    }
    if (pCtl->strText == strText) {
        return;
    }
    pCtl->strText.assign(strText);
    if (pCtl->eKind == EControlKind::Edit) {
        pCtl->bTextPending = true;
        ScheduleRefresh();
        return;
    }
    ApplyText(*pCtl);
}

void CQtFormWindow::ApplyText(SControl& ctl) {
    ctl.bTextPending = false;
    if (ctl.eKind == EControlKind::Edit) {
        // A run of refreshes may end on the text the display already shows.
        if (ctl.strOnWidget == ctl.strText) {
            return;
        }
        ctl.strOnWidget = ctl.strText;
    }
    const QString strQt = FromUtf8(ctl.strText);
    if (auto* pLine = qobject_cast<QLineEdit*>(ctl.pWidget)) {
        pLine->setText(strQt);
        pLine->setCursorPosition(0);
    } else if (auto* pText = dynamic_cast<CDisplayText*>(ctl.pWidget)) {
        QString strShown = strQt;
        strShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        pText->SetText(strShown);
    } else if (auto* pButton = qobject_cast<QPushButton*>(ctl.pWidget)) {
        // The panel's shifts by a count are plain buttons.
        if (auto* pCell = ctl.bInPanel ? dynamic_cast<CCellButton*>(pButton) : nullptr) {
            pCell->SetFace(strQt);
        } else {
            pButton->setText(strQt);
        }
        // A named control keeps its name; its caption is what it holds.
        if (ctl.bNamed) {
            DescribeValue(ctl);
        } else {
            pButton->setAccessibleName(StaticText(ctl.strText));
        }
    } else if (auto* pGroup = qobject_cast<QGroupBox*>(ctl.pWidget)) {
        pGroup->setTitle(strQt);
    } else if (auto* pLabel = qobject_cast<QLabel*>(ctl.pWidget)) {
        QString strShown = StaticText(ctl.strText);
        strShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        pLabel->setText(strShown);
        if (ctl.bNamed) {
            pLabel->setAccessibleDescription(strShown);
        }
    }
}

void CQtFormWindow::DescribeValue(SControl& ctl) {
    ctl.bMarkPending = false;
    if (ctl.pWidget == nullptr) {
        return;
    }
    ctl.pWidget->setAccessibleDescription(
        ctl.strMark.empty()
            ? StaticText(ctl.strText)
            : FromUtf8(FormatResString(IDS_CELL_WITH_FIELD, {ctl.strText, ctl.strMark})));
}

void CQtFormWindow::SetControlMarks(std::span<const SControlMark> marks) {
    for (const SControlMark& mark : marks) {
        SControl* pCtl = Find(mark.nId);
        auto* pCell = pCtl != nullptr ? dynamic_cast<CCellButton*>(pCtl->pWidget) : nullptr;
        if (pCell == nullptr) {
            continue;
        }
        pCell->SetMark(mark.eMark);
        if (pCtl->strMark != mark.strDescription) {
            pCtl->strMark.assign(mark.strDescription);
            // Until the window is up the descriptions wait, as the tool tips do.
            if (m_bDescribed) {
                DescribeValue(*pCtl);
            } else {
                pCtl->bMarkPending = true;
            }
        }
    }
}

std::string CQtFormWindow::GetControlText(int nId) const {
    const SControl* pCtl = Find(nId);
    if (pCtl == nullptr) {
        return {};
    }
    if (auto* pCombo = qobject_cast<QComboBox*>(pCtl->pWidget)) {
        return pCombo->currentText().toStdString();
    }
    return pCtl->strText;
}

void CQtFormWindow::EnableControl(int nId, bool bEnable) {
    // Every refresh sets every state; only a change reaches the widget.
    SControl* pCtl = Find(nId);
    if (pCtl == nullptr || pCtl->bEnabled == bEnable) {
        return;
    }
    pCtl->bEnabled = bEnable;
    pCtl->pWidget->setEnabled(bEnable);
    for (std::vector<SControlState>& last : m_lastStates) {
        last.clear();
    }
    if (pCtl->bInPanel) {
        UpdatePanelNumbers();
    }
}

void CQtFormWindow::EnableControls(std::span<const SControlState> states) {
    // A refresh hands over the same seventeen states as the one before it, most often
    // unchanged.
    const auto sameAs = [&states](const std::vector<SControlState>& last) {
        return std::equal(states.begin(), states.end(), last.begin(), last.end(),
                          [](const SControlState& a, const SControlState& b) {
                              return a.nId == b.nId && a.bEnabled == b.bEnabled;
                          });
    };
    for (const std::vector<SControlState>& last : m_lastStates) {
        if (sameAs(last)) {
            return;
        }
    }
    bool bPanelChanged = false;
    for (const SControlState& state : states) {
        SControl* pCtl = Find(state.nId);
        if (pCtl != nullptr && pCtl->bEnabled != state.bEnabled) {
            pCtl->bEnabled = state.bEnabled;
            pCtl->pWidget->setEnabled(state.bEnabled);
            bPanelChanged = bPanelChanged || pCtl->bInPanel;
        }
    }
    if (bPanelChanged) {
        UpdatePanelNumbers();
    }
    // The form's refresh hands over two sets (the form's, the panel's): both are kept while
    // every state in them still holds. This one replaces a set of the same controls.
    const auto sameControls = [&states](const std::vector<SControlState>& last) {
        return std::equal(
            states.begin(), states.end(), last.begin(), last.end(),
            [](const SControlState& a, const SControlState& b) { return a.nId == b.nId; });
    };
    std::size_t nSlot = m_nNextLastStates;
    for (std::size_t n = 0; n < m_lastStates.size(); ++n) {
        if (sameControls(m_lastStates[n])) {
            nSlot = n;
        }
    }
    for (std::vector<SControlState>& last : m_lastStates) {
        const bool bHolds = std::all_of(last.begin(), last.end(), [this](const SControlState& st) {
            const SControl* pCtl = Find(st.nId);
            return pCtl != nullptr && pCtl->bEnabled == st.bEnabled;
        });
        if (!bHolds) {
            last.clear();
        }
    }
    m_lastStates[nSlot].assign(states.begin(), states.end());
    m_nNextLastStates = (nSlot + 1) % m_lastStates.size();
}

bool CQtFormWindow::IsControlEnabled(int nId) const {
    const SControl* pCtl = Find(nId);
    return pCtl != nullptr && pCtl->pWidget->isEnabledTo(this);
}

void CQtFormWindow::SetControlFont(int nId, const SFontSpec& font) {
    SControl* pCtl = Find(nId);
    if (pCtl == nullptr) {
        return;
    }
    // The form hands the same font over on every paint; only a change costs anything.
    if (pCtl->strFontFace == font.strFace && pCtl->nFontSize10 == font.nPointSize10) {
        return;
    }
    pCtl->strFontFace.assign(font.strFace);
    pCtl->nFontSize10 = font.nPointSize10;
    // The pick list hands its font on to its dropped list itself, once it has one: asking
    // for the list here would build it during the first paint.
    m_layout.SetOwnFont(pCtl->pWidget, font.strFace, font.nPointSize10 / 10.0);
    pCtl->pWidget->update();
}

bool CQtFormWindow::ShowPanel(const SDialogTemplate& tmpl, bool bShow) {
    if (m_pPanel == nullptr) {
        if (!bShow) {
            return true;
        }
        m_pPanel = new QWidget(this);
        m_pPanel->setObjectName(QStringLiteral("HexsmithBitPanel"));
        m_pPanel->setAccessibleName(FromUtf8(LoadResString(IDS_BIT_PANEL_NAME)));
        // Its Tab stop is one of its cells (see CPanelKeys).
        m_pPanel->setFocusPolicy(Qt::NoFocus);
        m_pPanel->installEventFilter(this);
        m_pPanel->hide();
        m_pPanelKeys = std::make_unique<CPanelKeys>(m_pPanel);
        m_pPanelLayout = std::make_unique<CTemplateLayout>(tmpl.strFontFace, tmpl.nPointSize,
                                                           tmpl.cx, tmpl.cy, m_pPanel);
        const std::size_t nFirst = m_controls.size();
        m_controls.reserve(m_controls.size() + tmpl.controls.size());
        for (const SControlTemplate& ctl : tmpl.controls) {
            CreateControl(ctl, m_pPanel, *m_pPanelLayout, true);
        }
        m_pPanelKeys->UpdateStop();
        FindPanelNumbers(tmpl, nFirst);
        UpdatePanelNumbers();
        m_nPanelTemplateId = tmpl.nId;
        ApplyColours();
    } else if (tmpl.nId != m_nPanelTemplateId) {
        return false;
    }
    if (m_pPanel->isHidden() != bShow) {
        return true;
    }
    SetPanelShown(bShow);
    return true;
}

void CQtFormWindow::FitPanelToFrame() {
    // The window's frame is known only once the window manager has framed it; a panel shown
    // from the start, placed without it, goes again where a toggle would put it now when the
    // framed window turns out too large for the screen.
    QWidget* pTop = window();
    if (m_pPanel == nullptr || m_pPanel->isHidden() || pTop == this || pTop->isMaximized() ||
        pTop->isFullScreen() || pTop->screen() == nullptr) {
        return;
    }
    const QSize avail = pTop->screen()->availableGeometry().size();
    const QSize framed = pTop->frameGeometry().size();
    if (framed.width() <= avail.width() && framed.height() <= avail.height()) {
        return;
    }
    SetPanelShown(false);
    SetPanelShown(true);
}

void CQtFormWindow::SetPanelShown(bool bShow) {
    QWidget* pTop = window();
    // Until the window is up, its frame places the panel for the screen, as it sizes itself.
    if (pTop != this && !pTop->isVisible()) {
        m_pPanel->setVisible(bShow);
        updateGeometry();
        Relayout();
        return;
    }
    // A resize just before may have given the menu bar or the status line a new height that
    // the window has not laid out yet; the form's share of it is measured once it has.
    if (QLayout* pLayout = pTop->layout()) {
        pLayout->activate();
    }
    const double dScale = m_layout.Scale() > 0.0 ? m_layout.Scale() : DEFAULT_SCALE;
    const QSize formBefore = size();
    QSize form = formBefore;
    if (bShow) {
        // The panel goes where the form keeps its scale on the screen, below it when it can;
        // the form grows by the panel at its present scale, so it keeps its place and size.
        const QSize room = RoomOnScreen();
        const SPlacement place = PlaceFor(room, dScale);
        m_bPanelBeside = place.bBeside;
        m_dPanelShare = place.dPanelShare;
        m_pPanel->setVisible(true);
        if (place.dScale < dScale) {
            form = SizeAt(place.dScale);
        } else if (m_bPanelBeside) {
            form.rwidth() += PanelExtent(dScale);
        } else {
            form.rheight() += PanelExtent(dScale);
        }
        if (room.isValid()) {
            // A window taller or wider than its form gives up its empty band first.
            form = form.boundedTo(room);
        }
        m_sizeWithoutPanel = pTop->size();
    } else {
        // Hidden, it gives back what it took, unless the window was resized meanwhile.
        const int nExtent = m_bPanelBeside ? m_pPanel->width() : m_pPanel->height();
        m_pPanel->setVisible(false);
        if (pTop->size() == m_sizeWithPanel && m_sizeWithoutPanel.isValid()) {
            form += m_sizeWithoutPanel - pTop->size();
        } else if (m_bPanelBeside) {
            form.rwidth() -= nExtent;
        } else {
            form.rheight() -= nExtent;
        }
        // The panel's edges are rounded, the form's size is rounded up: taking the one from
        // the other can leave the form a pixel short of its scale.
        form = form.expandedTo(SizeAt(dScale));
    }
    updateGeometry();
    if (pTop != this && !pTop->isMaximized() && !pTop->isFullScreen()) {
        // The window's minimum follows the form's at once, so it may shrink by the panel.
        if (QLayout* pLayout = pTop->layout(); pLayout != nullptr && !bShow) {
            pLayout->activate();
        }
        pTop->resize(pTop->size() + (form - formBefore));
    } else if (pTop == this) {
        resize(form);
    }
    Relayout();
    m_sizeWithPanel = bShow ? pTop->size() : QSize();
}

void CQtFormWindow::FindPanelNumbers(const SDialogTemplate& tmpl, std::size_t nFirst) {
    // A static text that stands right under a row of cells numbers them.
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const SControlTemplate& label = tmpl.controls[i];
        if (label.eKind != EControlKind::Label || label.nId != IDC_STATIC) {
            continue;
        }
        SPanelNumber number{m_controls[nFirst + i].pWidget, {}};
        for (std::size_t j = 0; j < tmpl.controls.size(); ++j) {
            const SControlTemplate& cell = tmpl.controls[j];
            if (cell.eKind == EControlKind::PushButton && cell.y + cell.cy == label.y &&
                cell.x >= label.x && cell.x < label.x + label.cx) {
                number.cells.push_back(m_controls[nFirst + j].pWidget);
            }
        }
        if (!number.cells.empty()) {
            m_panelNumbers.push_back(std::move(number));
        }
    }
}

void CQtFormWindow::UpdatePanelNumbers() {
    // Under cells that are all blank a number would name bits the width does not have.
    for (const SPanelNumber& number : m_panelNumbers) {
        const bool bShown = std::any_of(number.cells.begin(), number.cells.end(),
                                        [](const QWidget* pCell) { return pCell->isEnabled(); });
        if (number.pLabel->isHidden() == bShown) {
            number.pLabel->setVisible(bShown);
        }
    }
}

QSize CQtFormWindow::RoomOnScreen() const {
    // The screen's free area less the window's frame and what the window holds besides the
    // form (menu bar, status line).
    const QWidget* pTop = window();
    const QScreen* pScreen = pTop->screen();
    if (pScreen == nullptr) {
        return QSize();
    }
    const QSize frame = pTop->frameGeometry().size() - pTop->size();
    const QSize around = pTop == this ? QSize(0, 0) : pTop->size() - size();
    return pScreen->availableGeometry().size() - frame - around;
}

CQtFormWindow::SPlacement CQtFormWindow::PlaceFor(const QSize& room, double dScale) const {
    // Below when the form keeps as much of its scale there as beside it.
    const auto bestAt = [&](double dPanelShare) {
        SPlacement best{false, 0.0, dPanelShare};
        for (const bool bBeside : {false, true}) {
            const QSizeF natural = NaturalSizeF(true, bBeside, dPanelShare);
            double dFit = dScale;
            if (room.isValid() && !natural.isEmpty()) {
                dFit = std::min(
                    {dScale, room.width() / natural.width(), room.height() / natural.height()});
            }
            if (dFit > best.dScale + 1e-6) {
                best = SPlacement{bBeside, dFit, dPanelShare};
            }
        }
        return best;
    };
    const SPlacement whole = bestAt(1.0);
    if (whole.dScale >= dScale - 1e-6) {
        return whole;
    }
    // A shrunken form would cut its texts, a smaller panel only makes its cells smaller: the
    // panel gives way first, on the side where it keeps the most of its scale.
    const double dFloor = std::min(1.0, PANEL_MIN_SCALE / dScale);
    SPlacement best{false, dScale, 0.0};
    for (const bool bBeside : {false, true}) {
        const double dShare = PanelShareFor(room, dScale, bBeside);
        if (dShare > best.dPanelShare + 1e-6) {
            best = SPlacement{bBeside, dScale, dShare};
        }
    }
    return best.dPanelShare >= dFloor ? best : bestAt(dFloor);
}

double CQtFormWindow::PanelShareFor(const QSize& room, double dScale, bool bBeside) const {
    // The panel takes the whole pixels the form at its scale leaves on that side, so the two
    // end on the window's edge without a pixel of the form's lost to rounding.
    const QSize form = m_layout.SizeAt(dScale);
    const QSizeF panel = m_pPanelLayout->NaturalSizeF() * dScale;
    if (panel.isEmpty() || form.width() > room.width() || form.height() > room.height()) {
        return 0.0;
    }
    const double dAlong = bBeside ? (room.width() - form.width()) / panel.width()
                                  : (room.height() - form.height()) / panel.height();
    const double dAcross = bBeside ? room.height() / panel.height() : room.width() / panel.width();
    return std::min({1.0, dAlong, dAcross});
}

void CQtFormWindow::PlacePanelFor(const QSize& room) {
    if (m_pPanel == nullptr || m_pPanel->isHidden()) {
        return;
    }
    const SPlacement place = PlaceFor(room, DEFAULT_SCALE);
    if (place.bBeside != m_bPanelBeside || place.dPanelShare != m_dPanelShare) {
        m_bPanelBeside = place.bBeside;
        m_dPanelShare = place.dPanelShare;
        updateGeometry();
        Relayout();
    }
}

int CQtFormWindow::PanelExtent(double dScale) const {
    const QSizeF panel = m_pPanelLayout->NaturalSizeF();
    return static_cast<int>(
        std::lround((m_bPanelBeside ? panel.width() : panel.height()) * dScale * m_dPanelShare));
}

void CQtFormWindow::SetEditSelection(int nId, int nStart, int nEnd) {
    SControl* pCtl = Find(nId);
    if (pCtl == nullptr) {
        return;
    }
    if (pCtl->bTextPending) {
        ApplyText(*pCtl);
    }
    if (auto* pLine = qobject_cast<QLineEdit*>(pCtl->pWidget)) {
        if (nStart < 0) {
            pLine->deselect();
        } else if (nEnd < 0) {
            pLine->selectAll();
        } else {
            pLine->setSelection(nStart, nEnd - nStart);
        }
    } else if (auto* pText = dynamic_cast<CDisplayText*>(pCtl->pWidget)) {
        pText->Select(nStart, nEnd);
    }
}

void CQtFormWindow::ScrollEditCaret(int nId) {
    SControl* pCtl = Find(nId);
    if (pCtl == nullptr) {
        return;
    }
    // The displays always show their whole text; there is nothing to scroll to.
    if (pCtl->bTextPending) {
        ApplyText(*pCtl);
    }
}

void CQtFormWindow::CopyEditSelection(int nId) {
    SControl* pCtl = Find(nId);
    if (pCtl == nullptr) {
        return;
    }
    if (pCtl->bTextPending) {
        ApplyText(*pCtl);
    }
    QString strSelected;
    if (auto* pLine = qobject_cast<QLineEdit*>(pCtl->pWidget)) {
        strSelected = pLine->selectedText();
    } else if (auto* pText = dynamic_cast<CDisplayText*>(pCtl->pWidget)) {
        strSelected = pText->SelectedText();
        // The display shows the line breaks it was given; the copy carries them as given.
        strSelected.replace(u'\n', QStringLiteral("\r\n"));
    }
    if (!strSelected.isEmpty()) {
        QGuiApplication::clipboard()->setText(strSelected);
    }
}

int CQtFormWindow::GetComboSelection(int nId) const {
    const SControl* pCtl = Find(nId);
    if (pCtl == nullptr) {
        return -1;
    }
    auto* pCombo = qobject_cast<QComboBox*>(pCtl->pWidget);
    return pCombo ? pCombo->currentIndex() : -1;
}

void CQtFormWindow::FocusMainWindow() {
    // A button or the menu bar taking the focus repaints the form, so the paint's refresh
    // would take the keyboard straight back from a button just reached with Tab, or from
    // the menu bar just reached with Alt or F10.
    QWidget* pFocus = QApplication::focusWidget();
    if (pFocus == this) {
        // Every refresh lands here, most often with the keyboard already on the form.
        ScheduleRefresh();
        return;
    }
    const bool bKeyboardElsewhere =
        (qobject_cast<QPushButton*>(pFocus) != nullptr && pFocus->parentWidget() == this) ||
        (qobject_cast<QMenuBar*>(pFocus) != nullptr && pFocus->window() == window());
    // A cell of the panel keeps the keyboard: the arrow keys and Space work on from it, and
    // the keys it does not use reach the form through it.
    const bool bInPanel =
        m_pPanel != nullptr && pFocus != nullptr && m_pPanel->isAncestorOf(pFocus);
    // Never activates the window: a modal box may be up and keeps the activation.
    if (!(m_bInPaint && bKeyboardElsewhere) && !bInPanel) {
        setFocus(Qt::OtherFocusReason);
    }
    ScheduleRefresh();
}

void CQtFormWindow::ShowErrorBox(std::string_view strText, std::string_view strCaption) {
    CErrorBox::Show(this, strText, strCaption);
}

QSizeF CQtFormWindow::NaturalSizeF(bool bWithPanel, bool bBeside, double dPanelShare) const {
    QSizeF natural = m_layout.NaturalSizeF();
    if (bWithPanel && m_pPanelLayout != nullptr) {
        const QSizeF panel = m_pPanelLayout->NaturalSizeF() * dPanelShare;
        natural = bBeside ? QSizeF(natural.width() + panel.width(),
                                   std::max(natural.height(), panel.height()))
                          : QSizeF(std::max(natural.width(), panel.width()),
                                   natural.height() + panel.height());
    }
    return natural;
}

QSizeF CQtFormWindow::NaturalSizeF() const {
    return NaturalSizeF(m_pPanel != nullptr && !m_pPanel->isHidden(), m_bPanelBeside,
                        m_dPanelShare);
}

QSize CQtFormWindow::SizeAt(double dScale) const {
    // Rounded up, so the scale that fits the form to it is the one asked for.
    const QSizeF natural = NaturalSizeF() * dScale;
    return QSize(static_cast<int>(std::ceil(natural.width() - 1e-6)),
                 static_cast<int>(std::ceil(natural.height() - 1e-6)));
}

void CQtFormWindow::ReplayPaste(IFormSink& /*sink*/) {
    // The sink is the form's own; the slices report to it.
    m_pasteClock.start();
    m_pasteTimer.start();
    m_pAccessibleHold = std::make_unique<CAccessibleHold>(window());
}

void CQtFormWindow::EndAccessibleHold() {
    // A screen reader hears the controls as the paste left them, each once.
    if (m_pAccessibleHold != nullptr) {
        ApplyPending();
        m_pAccessibleHold.reset();
    }
}

void CQtFormWindow::RunPasteSlice() {
    // A closed window is about to go, and its going ends the paste; nothing more goes in.
    if (!isVisible()) {
        m_pAccessibleHold.reset();
        return;
    }
    // Characters in small groups until the slice's time is up: a clock read per character
    // would cost more than many a character.
    constexpr std::size_t CHARS_PER_CHECK = 64;
    QElapsedTimer slice;
    slice.start();
    bool bMore = true;
    do {
        bMore = m_sink.OnPasteSlice(CHARS_PER_CHECK);
    } while (bMore && slice.nsecsElapsed() < m_nPasteSliceNs);
    if (!bMore) {
        EndAccessibleHold();
        return;
    }
    if (m_pasteClock.elapsed() >= m_nPasteProgressAfterMs) {
        m_sink.OnPasteProgress();
    }
    m_pasteTimer.start();
}

QSize CQtFormWindow::sizeHint() const {
    return SizeAt(DEFAULT_SCALE);
}

QSize CQtFormWindow::minimumSizeHint() const {
    return SizeAt(1.0);
}

void CQtFormWindow::paintEvent(QPaintEvent* /*pEvent*/) {
    // The form draws nothing itself; a paint is its cue to refresh. Setting texts from here
    // repaints the children once, and unchanged texts are not set again, so it settles.
    if (!m_bCreated || m_bInPaint) {
        return;
    }
    m_bInPaint = true;
    m_sink.OnPaint();
    ApplyPending();
    m_bInPaint = false;
    if (!m_bDescribeQueued) {
        // Tool tips and descriptions for screen readers wait until the window is up.
        m_bDescribeQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_bDescribed = true;
            DescribeControls();
            FitPanelToFrame();
        });
    }
}

void CQtFormWindow::DescribeControls() {
    for (SControl& ctl : m_controls) {
        if (ctl.bMarkPending) {
            DescribeValue(ctl);
        }
        // Buttons say what they do; a named control's description is what it holds.
        const bool bDescribed = (ctl.eKind == EControlKind::PushButton && !ctl.bNamed) ||
                                ctl.eKind == EControlKind::ComboBox;
        if (!bDescribed || ctl.nId == IDC_STATIC) {
            continue;
        }
        const std::string_view strHint = m_sink.HintOf(ctl.nId);
        if (strHint == ctl.strHint) {
            continue;
        }
        ctl.strHint.assign(strHint);
        QString strQt = FromUtf8(strHint);
        // The pick list is reached only by its key, so its tip and what a screen reader says
        // of it tell the key.
        if (ctl.eKind == EControlKind::ComboBox) {
            const std::string strKey = QKeySequence(CKeyChars::PICK_LIST_KEY)
                                           .toString(QKeySequence::NativeText)
                                           .toStdString();
            strQt = FromUtf8(FormatResString(IDS_TIP_WITH_KEY, {strHint, strKey}));
        }
        ctl.pWidget->setToolTip(strQt);
        ctl.pWidget->setAccessibleDescription(strQt);
    }
}

void CQtFormWindow::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    Relayout();
}

void CQtFormWindow::Relayout() {
    // The form and the panel beside or below it scale as one template.
    const QSizeF natural = NaturalSizeF();
    double dScale = 1.0;
    if (!natural.isEmpty() && !size().isEmpty()) {
        dScale = std::min(width() / natural.width(), height() / natural.height());
    }
    const QPoint ptOrigin(static_cast<int>((width() - natural.width() * dScale) / 2),
                          static_cast<int>((height() - natural.height() * dScale) / 2));
    ApplyLayout(dScale, ptOrigin);
    if (m_pPanel != nullptr && !m_pPanel->isHidden()) {
        // Edges rounded, not sizes, as the controls' are: the panel ends where the form does.
        const QSizeF form = m_layout.NaturalSizeF();
        const QSizeF panel = m_pPanelLayout->NaturalSizeF() * m_dPanelShare;
        const auto edge = [dScale](double d) { return static_cast<int>(std::lround(d * dScale)); };
        const QRect rcPanel =
            m_bPanelBeside
                ? QRect(QPoint(edge(form.width()), 0),
                        QPoint(edge(form.width() + panel.width()), edge(panel.height())))
                : QRect(QPoint(0, edge(form.height())),
                        QPoint(edge(panel.width()), edge(form.height() + panel.height())));
        m_pPanel->setGeometry(rcPanel.adjusted(0, 0, -1, -1).translated(ptOrigin));
        // Beside, the cells reach the panel's right edge: they round where they stand in the
        // window, as the form's columns do, or the last of them would stand out of the panel
        // by the pixel that rounding the form and the panel apart adds. Below, the panel's
        // last line keeps a margin to its edge.
        const QPointF ptPhase =
            m_bPanelBeside ? QPointF(form.width() * dScale - rcPanel.left(), 0.0) : QPointF();
        m_pPanelLayout->Apply(dScale * m_dPanelShare, QPoint(0, 0), ptPhase);
    }
}

void CQtFormWindow::ApplyLayout(double dScale, const QPoint& ptOrigin) {
    m_layout.Apply(dScale, ptOrigin);
    for (const SControl& ctl : m_controls) {
        if (auto* pCombo = dynamic_cast<CPickListCombo*>(ctl.pWidget)) {
            pCombo->SetDroppedHeight(
                m_layout.MapRect(QRect(0, 0, 1, ctl.nTemplateHeight), dScale).height());
        }
    }
}

bool CQtFormWindow::event(QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress && OfferTab(*static_cast<QKeyEvent*>(pEvent))) {
        return true;
    }
    return QWidget::event(pEvent);
}

bool CQtFormWindow::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress && OfferTab(*static_cast<QKeyEvent*>(pEvent))) {
        return true;
    }
    if (m_pPanelKeys != nullptr && m_pPanelKeys->Filter(pWatched, pEvent)) {
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

bool CQtFormWindow::DropPickList() {
    // The list is out of the Tab order; its key opens it wherever the keyboard is in the form,
    // the arrows and Return pick. The open list has the keyboard; closed, picked or not, it
    // hands it back to the form, as a refresh would.
    for (const SControl& ctl : m_controls) {
        if (ctl.eKind == EControlKind::ComboBox && ctl.pWidget->isEnabled() &&
            ctl.pWidget->isVisible()) {
            setFocus(Qt::OtherFocusReason);
            static_cast<QComboBox*>(ctl.pWidget)->showPopup();
            return true;
        }
    }
    return false;
}

bool CQtFormWindow::OfferTab(QKeyEvent& event) {
    // Tab is a character like any other to the form; only when the form leaves it unused
    // does it move the focus.
    const int nKey = event.key();
    if (!m_bCreated || (nKey != Qt::Key_Tab && nKey != Qt::Key_Backtab) ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    if (!m_sink.OnChar(u'\t')) {
        return false;
    }
    event.accept();
    return true;
}

void CQtFormWindow::keyPressEvent(QKeyEvent* pEvent) {
    // Keys no focused button or cell uses come here, so this works from anywhere in the form.
    if (m_bCreated && CKeyChars::OpensPickList(*pEvent) && DropPickList()) {
        pEvent->accept();
        return;
    }
    if (const std::optional<EFormKey> key = CKeyChars::DesktopKey(*pEvent); key && m_bCreated) {
        if (m_sink.OnKey(*key)) {
            pEvent->accept();
            return;
        }
    }
    const std::u16string strUnits = CKeyChars::FromEvent(*pEvent);
    if (strUnits.empty() || !m_bCreated) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    // What the form leaves to default processing ends here: nothing else uses it.
    for (const char16_t ch : strUnits) {
        m_sink.OnChar(ch);
    }
    pEvent->accept();
}

void CQtFormWindow::changeEvent(QEvent* pEvent) {
    QWidget::changeEvent(pEvent);
    if (pEvent->type() == QEvent::PaletteChange || pEvent->type() == QEvent::StyleChange) {
        ScheduleRefresh();
    }
}

void CQtFormWindow::ScheduleRefresh() {
    // A paste replays many refreshes in a row; the widgets follow once, afterwards.
    if (m_bRefreshPending) {
        return;
    }
    m_bRefreshPending = true;
    QTimer::singleShot(0, this, [this] { ApplyPending(); });
}

void CQtFormWindow::ApplyPending() {
    m_bRefreshPending = false;
    if (m_bDescribed) {
        DescribeControls();  // the shift button's hint follows the signed mode
    }
    for (SControl& ctl : m_controls) {
        if (ctl.bTextPending) {
            ApplyText(ctl);
        }
    }
    ApplyColours();
}

void CQtFormWindow::ApplyColours() {
    if (!m_bCreated) {
        return;
    }
    if (m_colours.Follow(palette(), *style())) {
        for (SControl& ctl : m_controls) {
            ctl.colour.reset();
        }
    }
    for (SControl& ctl : m_controls) {
        if (ctl.nId == IDC_STATIC ||
            (ctl.eKind != EControlKind::PushButton && ctl.eKind != EControlKind::Edit)) {
            continue;
        }
        const SCtlColor colour = m_sink.OnCtlColor(ctl.nId, ctl.eKind);
        // Each refresh asks again; the palette is built only when something changed.
        if (ctl.colour && ctl.colour->bSetTextColor == colour.bSetTextColor &&
            ctl.colour->rgbText == colour.rgbText &&
            ctl.colour->bSetTextBkColor == colour.bSetTextBkColor &&
            ctl.colour->rgbTextBk == colour.rgbTextBk) {
            continue;
        }
        ctl.colour = colour;
        const QPalette pal = ctl.eKind == EControlKind::Edit ? m_colours.ForDisplay(colour)
                             : ctl.bInPanel                  ? m_colours.ForCell(colour)
                                                             : m_colours.ForButton(colour);
        if (ctl.pWidget->palette() != pal) {
            ctl.pWidget->setPalette(pal);
        }
    }
}
