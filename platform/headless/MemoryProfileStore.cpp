// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryProfileStore.h"

namespace {

// Copies the four views into strings of its own, because the key stays in the map and the records
// after the caller's text may be gone.
SProfileKey MakeKey(std::string_view strCompany, std::string_view strApplication,
                    std::string_view strSection, std::string_view strName) {
    return {std::string(strCompany), std::string(strApplication), std::string(strSection),
            std::string(strName)};
}

}  // namespace

std::optional<std::uint32_t> CMemoryProfileStore::ReadInt(std::string_view strCompany,
                                                          std::string_view strApplication,
                                                          std::string_view strSection,
                                                          std::string_view strName) {
    SProfileKey key = MakeKey(strCompany, strApplication, strSection, strName);
    if (!m_bThrowaway) m_reads.push_back(key);
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool CMemoryProfileStore::WriteInt(std::string_view strCompany, std::string_view strApplication,
                                   std::string_view strSection, std::string_view strName,
                                   std::uint32_t nValue) {
    if (m_bThrowaway) return !m_bWritesFail;
    SProfileKey key = MakeKey(strCompany, strApplication, strSection, strName);
    m_writes.push_back({key, nValue, !m_bWritesFail});
    if (m_bWritesFail) return false;
    m_values[std::move(key)] = nValue;
    return true;
}

bool CMemoryProfileStore::Flush() {
    ++m_nFlushCount;
    return !m_bFlushFails;
}

std::optional<std::optional<std::uint32_t>> CMemoryProfileStore::Value(
    const SProfileKey& key) const {
    const auto it = m_values.find(key);
    // Only a missing key empties the outer optional; an unreadable value comes back as an empty
    // optional inside a filled one.
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}
