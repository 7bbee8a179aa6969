// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The persistent store: 32-bit numbers by company key, application, section and name.
class IProfileStore {
  public:
    virtual ~IProfileStore() = default;

    // Nothing when the value is missing or unreadable (not a number, negative, too wide).
    virtual std::optional<std::uint32_t> ReadInt(std::string_view strCompany,
                                                 std::string_view strApplication,
                                                 std::string_view strSection,
                                                 std::string_view strName) = 0;
    virtual bool WriteInt(std::string_view strCompany, std::string_view strApplication,
                          std::string_view strSection, std::string_view strName,
                          std::uint32_t nValue) = 0;
    // Makes the writes so far durable; false when they could not be stored.
    virtual bool Flush() = 0;
};
