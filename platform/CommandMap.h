// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "CmdUI.h"

// One menu or accelerator command a target answers: its id, its handler and, for an item
// with a mark or an enable state, its update rule. The view, the frame, the application and
// the document each keep a table of these; the frame routes a command along them in turn.
template <class TTarget>
struct SCommandEntry {
    int nId;
    void (TTarget::*pfnOnCommand)(std::uint64_t nArg);
    void (TTarget::*pfnOnUpdate)(ICmdUI& cmdUI, std::uint64_t nArg);  // null: no update rule
    std::uint64_t nArg = 0;  // what the handler sets, where one handler serves a group
};

template <class TTarget>
const SCommandEntry<TTarget>* FindCommandEntry(std::span<const SCommandEntry<TTarget>> entries,
                                               int nId) {
    for (const SCommandEntry<TTarget>& entry : entries)
        if (entry.nId == nId) return &entry;
    return nullptr;
}

// False when the table has no handler for the command.
template <class TTarget>
bool DispatchCommand(TTarget& target, std::span<const SCommandEntry<TTarget>> entries, int nId) {
    const SCommandEntry<TTarget>* pEntry = FindCommandEntry(entries, nId);
    if (pEntry == nullptr || pEntry->pfnOnCommand == nullptr) return false;
    (target.*pEntry->pfnOnCommand)(pEntry->nArg);
    return true;
}

// False when the table has no update rule for the item.
template <class TTarget>
bool DispatchUpdate(TTarget& target, std::span<const SCommandEntry<TTarget>> entries,
                    ICmdUI& cmdUI) {
    const SCommandEntry<TTarget>* pEntry = FindCommandEntry(entries, cmdUI.GetId());
    if (pEntry == nullptr || pEntry->pfnOnUpdate == nullptr) return false;
    (target.*pEntry->pfnOnUpdate)(cmdUI, pEntry->nArg);
    return true;
}
