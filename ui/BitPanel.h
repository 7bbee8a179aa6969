// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Calculator.h"
#include "platform/FormWindow.h"

// The bit panel below the form: whether it is shown, and its part of every refresh.
class CBitPanel {
  public:
    // Built from its template when first shown; false when it cannot be.
    bool Show(IFormWindow& form, bool bShow);
    bool IsShown() const { return m_bShown; }

    // Hands over only what changed since the last refresh: the cells whose bit flipped, the
    // enable states when the width changes, the information line when something it tells
    // changed. Call it only while the panel is shown.
    void Refresh(IFormWindow& form, const CCalculator& calc);

    // The information line as the refresh writes it, with the pending operation's text as
    // PendingText gives it.
    static void FormatInfo(const CCalculator& calc, std::string_view strPending,
                           std::string& strOut);

    // The float line: the bits of the width read as each of its float formats, a line each;
    // empty for a width without one.
    static void FormatFloat(const CCalculator& calc, std::string& strOut);

    // The field of the width's first float format a bit is part of; none outside the format
    // or for a width without one.
    static EControlMark FieldOfBit(std::uint32_t nBits, std::uint32_t nBit);

  private:
    void MarkFields(IFormWindow& form, std::uint32_t nBits);

    bool m_bShown = false;
    // What the panel shows, as the last refresh handed it over.
    struct SShown {
        bool bValid = false;  // false: hand over everything at the next refresh
        std::uint32_t nBits = 0;
        std::uint64_t nValue = 0;  // within the width
        std::uint64_t nOperand = 0;
        std::uint32_t nPendingOp = OP_NONE;
        std::uint64_t nRadix = 0;
        bool bSigned = false;
    } m_shown;
    std::array<IFormWindow::SControlText, BIT_CELL_COUNT> m_texts;  // room for the cells' texts
    std::string m_strPending;  // the pending operation's text, kept while it stays
    std::string m_strInfo;     // kept, so a refresh reuses its room
    std::string m_strFloat;
    std::array<std::string, 4> m_fieldTexts;  // by EControlMark: what a cell's mark says
};
