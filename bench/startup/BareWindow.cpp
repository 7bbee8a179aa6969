// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up bench: a plain Qt main window with the same 55 controls,
// menu bar and status line as the calculator, and nothing behind them.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include <cstring>
#include <string_view>

#include "res/Resources.h"

namespace {

// The length is passed on explicitly because a string_view need not end in a null byte; the
// QString holds its own converted copy of the text.
QString FromView(std::string_view str) {
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

// The same fixed mapping of dialog units the calculator uses when no font metrics apply.
constexpr int BASE_X = 7;
constexpr int BASE_Y = 13;

// Multiplies before it divides, so integer division drops only the final fraction: a width of 50
// units gives 50 * 7 / 4 = 87 pixels, a height of 14 gives 14 * 13 / 8 = 22. Position and size are
// rounded separately.
QRect MapDlu(const SControlTemplate& control) {
    return {control.x * BASE_X / 4, control.y * BASE_Y / 8, control.cx * BASE_X / 4,
            control.cy * BASE_Y / 8};
}

// The widget belongs to pParent, which deletes it through Qt's parent ownership, so the caller
// must not. Geometry and font are left to main.
QWidget* MakeControl(const SControlTemplate& control, QWidget* pParent) {
    switch (control.eKind) {
        case EControlKind::PushButton:
            return new QPushButton(FromView(ControlCaption(control)), pParent);
        case EControlKind::Edit: {
            auto* pEdit = new QLineEdit(pParent);
            pEdit->setReadOnly(true);
            return pEdit;
        }
        case EControlKind::ComboBox: {
            auto* pCombo = new QComboBox(pParent);
            for (std::size_t nCode = 0; nCode < PICK_LIST_ITEM_COUNT; ++nCode) {
                pCombo->addItem(FromView(PickListItem(nCode)));
            }
            return pCombo;
        }
        default:
            return new QLabel(FromView(ControlCaption(control)), pParent);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before QApplication exists, so the help text needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts(
            "Usage: hexsmith-bare-window [--faces]\nA plain Qt window with the calculator's "
            "controls, the reference of the start-up bench.\n"
            "--faces  also load the faces the form uses (Wine's Tahoma, Courier New for the list)");
        return 0;
    }
    const bool bFaces = argc == 2 && std::strcmp(argv[1], "--faces") == 0;
    QApplication app(argc, argv);
    if (bFaces) {
        for (const char* pszPath :
             {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            // A face that is not installed is skipped, and Qt's font matching then picks a
            // substitute for the family named further down.
            if (QFile::exists(QString::fromLatin1(pszPath))) {
                QFontDatabase::addApplicationFont(QString::fromLatin1(pszPath));
            }
        }
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));

    if (const SMenuResource* pMenu = FindMenu(IDR_MAINFRAME)) {
        for (const SMenuPopup& popup : pMenu->popups) {
            QMenu* pPopup = window.menuBar()->addMenu(FromView(LoadResString(popup.nName)));
            for (const SMenuItem& item : popup.items) {
                // An item with id 0 has no text to load; it stands for a separator line.
                if (item.nId == 0) {
                    pPopup->addSeparator();
                } else {
                    pPopup->addAction(FromView(LoadResString(item.nText)));
                }
            }
        }
    }
    window.statusBar()->addWidget(new QLabel(FromView(LoadResString(65008)), &window));

    auto* pForm = new QWidget(&window);
    if (bFaces) {
        // Set on the parent before the controls are made, so they inherit it; the combo box then
        // gets a fixed-pitch font of its own in the loop.
        pForm->setFont(QFont(QStringLiteral("Tahoma"), 8));
    }
    if (const SDialogTemplate* pTemplate = FindDialogTemplate(IDD_HEXSMITH_FORM)) {
        for (const SControlTemplate& control : pTemplate->controls) {
            QWidget* pControl = MakeControl(control, pForm);
            pControl->setGeometry(MapDlu(control));
            if (bFaces && control.eKind == EControlKind::ComboBox) {
                QFont font(QStringLiteral("Courier New"), 8);
                font.setStyleHint(QFont::TypeWriter);
                pControl->setFont(font);
            }
        }
        // Uses the same factors and rounding as MapDlu, so the form's edge stays in step with the
        // controls placed on it.
        pForm->setFixedSize(pTemplate->cx * BASE_X / 4, pTemplate->cy * BASE_Y / 8);
    }
    window.setCentralWidget(pForm);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
