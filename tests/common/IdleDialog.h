// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DialogSink.h"

// A dialog sink that does nothing, so a dialog's window can be driven on its own.
class CIdleDialog final : public IDialogSink {
  public:
    bool OnInitDialog(IDialogWindow& /*window*/) override { return true; }
    void OnButtonClicked(int /*nId*/) override {}
    void OnOK() override {}
    void OnCancel() override {}
    void OnHelpInfo() override {}
};
