// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// Each test gets a config folder of its own as XDG_CONFIG_HOME; the one it had comes back.
class IniFileTest : public ::testing::Test {
  protected:
    static constexpr const char* COMPANY = "Qorv";
    static constexpr const char* APP = "hexsmith";

    void SetUp() override {
        const char* pszOld = std::getenv("XDG_CONFIG_HOME");
        // The value is copied because a later setenv may invalidate the pointer getenv gave. An
        // unset variable leaves m_oldConfigHome empty.
        if (pszOld != nullptr) m_oldConfigHome = pszOld;
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "hexsmith-inifile.XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
        // m_config can take the name only afterwards.
        ASSERT_NE(::mkdtemp(strTemplate.data()), nullptr);
        m_config = strTemplate;
        ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    }
    void TearDown() override {
        if (m_oldConfigHome) {
            ::setenv("XDG_CONFIG_HOME", m_oldConfigHome->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        std::error_code error;
        // A test may leave this folder at mode 0500, in which an ordinary user can delete nothing,
        // so the owner's rights come back before remove_all. The error code keeps a folder that
        // was never made from throwing.
        std::filesystem::permissions(m_config / COMPANY, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_config, error);
    }

    std::filesystem::path Folder(const char* pszCompany = COMPANY) const {
        return m_config / pszCompany;
    }
    std::filesystem::path ConfFile(const char* pszCompany = COMPANY) const {
        return Folder(pszCompany) / (std::string(APP) + ".conf");
    }

    // A file that can't be opened reads as an empty string, the same as an empty file.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // Missing parent folders are made first; if that fails, the open fails too and the result is
    // false. The explicit flush brings write errors into the result, which the destructor would
    // swallow.
    static bool WriteFile(const std::filesystem::path& path, const std::string& strText) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << strText;
        return static_cast<bool>(file.flush());
    }

    std::filesystem::path m_config;
    // Empty means the variable was unset, which TearDown restores with unsetenv; a variable set to
    // an empty string is kept as such.
    std::optional<std::string> m_oldConfigHome;
};
