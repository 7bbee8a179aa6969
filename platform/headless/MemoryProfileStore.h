// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProfileStore.h"

struct SProfileKey {
    std::string strCompany;
    std::string strApplication;
    std::string strSection;
    std::string strName;
    auto operator<=>(const SProfileKey&) const = default;
};

struct SProfileWrite {
    SProfileKey key;
    std::uint32_t nValue;
    bool bStored;  // false when the store was set to fail
    bool operator==(const SProfileWrite&) const = default;
};

// A profile store in memory. Values can be preset, also as unreadable; every read and every
// write is recorded in order.
class CMemoryProfileStore final : public IProfileStore {
  public:
    std::optional<std::uint32_t> ReadInt(std::string_view strCompany,
                                         std::string_view strApplication,
                                         std::string_view strSection,
                                         std::string_view strName) override;
    bool WriteInt(std::string_view strCompany, std::string_view strApplication,
                  std::string_view strSection, std::string_view strName,
                  std::uint32_t nValue) override;
    bool Flush() override;

    void Preset(const SProfileKey& key, std::uint32_t nValue) { m_values[key] = nValue; }
    // A value that exists but cannot be read as a 32-bit number.
    void PresetUnreadable(const SProfileKey& key) { m_values[key] = std::nullopt; }
    // Nothing when missing; an empty optional inside when unreadable.
    std::optional<std::optional<std::uint32_t>> Value(const SProfileKey& key) const;

    const std::vector<SProfileKey>& Reads() const { return m_reads; }
    const std::vector<SProfileWrite>& Writes() const { return m_writes; }
    int FlushCount() const { return m_nFlushCount; }

    void SetWritesFail(bool bFail) { m_bWritesFail = bFail; }
    void SetFlushFails(bool bFail) { m_bFlushFails = bFail; }
    // For a store nobody looks at after the run: reads and writes are not recorded, and writes
    // are answered as usual but kept nowhere, which spares the write-back at exit.
    void SetThrowaway(bool bThrowaway) { m_bThrowaway = bThrowaway; }

  private:
    std::map<SProfileKey, std::optional<std::uint32_t>> m_values;
    std::vector<SProfileKey> m_reads;
    std::vector<SProfileWrite> m_writes;
    int m_nFlushCount = 0;
    bool m_bWritesFail = false;
    bool m_bFlushFails = false;
    bool m_bThrowaway = false;
};
