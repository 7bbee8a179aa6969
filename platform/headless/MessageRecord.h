// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Who owned a message box.
enum class EMessageOwner { Form, Dialog, Application };

// One message box as it was shown. Every box of the program has the error icon and a single
// OK button, and the headless layer answers it with OK at once.
struct SMessageRecord {
    EMessageOwner eOwner;
    std::string strCaption;
    std::string strText;
    bool bErrorIcon = true;
    int nDialogTemplate = 0;  // the owning dialog's template, when a dialog owned it
    bool operator==(const SMessageRecord&) const = default;
};
