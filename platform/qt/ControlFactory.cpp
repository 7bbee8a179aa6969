// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlFactory.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <array>
#include <limits>

#include "CellButton.h"
#include "DisplayLine.h"
#include "DisplayText.h"
#include "PickListCombo.h"
#include "QtText.h"

namespace {

using SHandlers = CControlFactory::SHandlers;

constexpr int CLOSED_COMBO_DLU = 12;
constexpr int LABEL_LINE_DLU = 8;

Qt::Alignment HorizontalAlignment(std::uint32_t nStyle) {
    if (nStyle & CS_RIGHT) {
        return Qt::AlignRight;
    }
    if (nStyle & CS_CENTER) {
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// A handler bound to the control's id, or nothing when the window has none.
std::function<void()> Bound(const std::function<void(int)>& fn, int nId) {
    if (!fn) {
        return {};
    }
    return [fn, nId] { fn(nId); };
}

QWidget* CreateButton(const SControlTemplate& ctl, QWidget* pParent, const SHandlers& handlers,
                      bool bCells) {
    // The panel's other buttons are buttons as the form's are.
    QPushButton* pButton = bCells && BitOfCell(ctl.nId) >= 0
                               ? new CCellButton(FromUtf8(ControlCaption(ctl)), pParent)
                               : new QPushButton(FromUtf8(ControlCaption(ctl)), pParent);
    if (std::function<void()> fn = Bound(handlers.fnClicked, ctl.nId)) {
        QObject::connect(pButton, &QPushButton::clicked, handlers.pContext, std::move(fn));
    }
    return pButton;
}

QWidget* CreateEdit(const SControlTemplate& ctl, QWidget* pParent, const SHandlers& handlers,
                    bool /*bCells*/) {
    std::function<void()> fnFocus = Bound(handlers.fnEditFocus, ctl.nId);
    if (ctl.nStyle & CS_MULTILINE) {
        auto* pText =
            new CDisplayText(pParent, HorizontalAlignment(ctl.nStyle), std::move(fnFocus));
        if (!(ctl.nStyle & CS_BORDER)) {
            pText->setFrameShape(QFrame::NoFrame);
        }
        return pText;
    }
    if (!(ctl.nStyle & CS_READONLY)) {
        // A dialog's text field, for the user to type in.
        auto* pField = new QLineEdit(pParent);
        pField->setAlignment(HorizontalAlignment(ctl.nStyle) | Qt::AlignVCenter);
        // Qt cuts what is typed or pasted at 32767 characters without a word; a number's
        // exact decimal may be longer, and only the whole text reads as the user meant.
        pField->setMaxLength(std::numeric_limits<int>::max());
        return pField;
    }
    auto* pLine = new CDisplayLine(pParent, std::move(fnFocus));
    pLine->setAlignment(HorizontalAlignment(ctl.nStyle) | Qt::AlignVCenter);
    pLine->setFrame((ctl.nStyle & CS_BORDER) != 0);
    return pLine;
}

QWidget* CreateComboBox(const SControlTemplate& ctl, QWidget* pParent, const SHandlers& handlers,
                        bool /*bCells*/) {
    auto* pCombo = new CPickListCombo(pParent, Bound(handlers.fnDropDown, ctl.nId));
    for (std::size_t nCode = 0; nCode < PICK_LIST_ITEM_COUNT; ++nCode) {
        pCombo->addItem(FromUtf8(PickListItem(nCode)));
    }
    pCombo->setCurrentIndex(-1);
    // Only the user's choices count; the fill above already reported index 0.
    if (std::function<void()> fn = Bound(handlers.fnSelChange, ctl.nId)) {
        QObject::connect(pCombo, &QComboBox::currentIndexChanged, handlers.pContext,
                         [fn = std::move(fn)](int) { fn(); });
    }
    return pCombo;
}

QWidget* CreateListBox(const SControlTemplate& /*ctl*/, QWidget* pParent,
                       const SHandlers& /*handlers*/, bool /*bCells*/) {
    auto* pList = new QListWidget(pParent);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    pList->setUniformItemSizes(true);
    return pList;
}

QWidget* CreateLabel(const SControlTemplate& ctl, QWidget* pParent, const SHandlers& /*handlers*/,
                     bool /*bCells*/) {
    auto* pLabel = new QLabel(StaticText(ControlCaption(ctl)), pParent);
    pLabel->setTextFormat(Qt::PlainText);
    // A box of several lines wraps a line too long for it rather than cut it off: a text
    // set at run time, such as a dialog's complaint, is not measured with the template.
    if (ctl.cy >= 2 * LABEL_LINE_DLU) {
        pLabel->setWordWrap(true);
    }
    pLabel->setAlignment(HorizontalAlignment(ctl.nStyle) | Qt::AlignTop);
    return pLabel;
}

QWidget* CreateGroupBox(const SControlTemplate& ctl, QWidget* pParent,
                        const SHandlers& /*handlers*/, bool /*bCells*/) {
    auto* pGroup = new QGroupBox(FromUtf8(ControlCaption(ctl)), pParent);
    pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    pGroup->lower();  // the frame sits behind what it frames
    return pGroup;
}

QWidget* CreateIcon(const SControlTemplate& /*ctl*/, QWidget* pParent,
                    const SHandlers& /*handlers*/, bool /*bCells*/) {
    auto* pIcon = new QLabel(pParent);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) {
        icon = pParent->style()->standardIcon(QStyle::SP_ComputerIcon);
    }
    pIcon->setPixmap(icon.pixmap(64, 64));
    pIcon->setScaledContents(true);
    return pIcon;
}

using FnCreate = QWidget* (*)(const SControlTemplate&, QWidget*, const SHandlers&, bool);
// In the order of EControlKind.
constexpr std::array<FnCreate, 7> CREATORS{{CreateButton, CreateEdit, CreateComboBox, CreateListBox,
                                            CreateLabel, CreateGroupBox, CreateIcon}};
static_assert(static_cast<std::size_t>(EControlKind::Icon) + 1 == CREATORS.size());

}  // namespace

QWidget* CControlFactory::Create(const SControlTemplate& ctl, QWidget* pParent,
                                 const SHandlers& handlers, bool bCells) {
    QWidget* pWidget =
        CREATORS[static_cast<std::size_t>(ctl.eKind)](ctl, pParent, handlers, bCells);
    // Displays and the pick list answer a click but are not reached with Tab.
    if (ctl.eKind == EControlKind::Edit || ctl.eKind == EControlKind::ComboBox) {
        pWidget->setFocusPolicy((ctl.nStyle & CS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return pWidget;
}

QRect CControlFactory::DluRect(const SControlTemplate& ctl) {
    const int cy =
        ctl.eKind == EControlKind::ComboBox ? std::min(ctl.cy, CLOSED_COMBO_DLU) : ctl.cy;
    return QRect(ctl.x, ctl.y, ctl.cx, cy);
}
