// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as the desktop program reads it: any bytes in place of the file, read
// through the store into a calculator, saved back, and read again.
//
// What must hold: nothing crashes; whatever was read, the calculator renders; the saved file
// reads back as exactly the four values the calculator held; and a second round changes
// nothing, neither the values nor the file.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/Calculator.h"
#include "platform/inifile/IniProfileStore.h"
#include "shell/SettingsStore.h"

namespace {

constexpr const char* COMPANY = "Qorv";

std::filesystem::path g_configHome;

[[noreturn]] void Broken(const char* pszWhat) {
    std::fprintf(stderr, "invariant broken: %s\n", pszWhat);
    std::abort();
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

using Settings = std::array<std::uint32_t, SETTINGS.size()>;

Settings Held(const CCalculator& calc) {
    Settings values{};
    for (std::size_t i = 0; i < SETTINGS.size(); ++i)
        values[i] = calc.GetSetting(static_cast<ESetting>(i));
    return values;
}

// One start and end of the program: load, render, save, flush.
Settings LoadAndSave(const std::string& strApplication) {
    CIniProfileStore store;
    CCalculator calc;
    {
        CSettingsStore settings(store, COMPANY, strApplication);
        settings.Load(calc);
        static_cast<void>(calc.RenderDisplay());
        // The values as loaded, before the refresh turned a radix it cannot show into 256.
        calc.SaveSettings();
    }
    static_cast<void>(store.Flush());
    return Held(calc);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/) {
    // In memory where there is such a folder: every save ends with an fsync.
    const bool bShm = std::filesystem::is_directory("/dev/shm");
    std::string strTemplate =
        ((bShm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
         "hexsmith-fuzz-settings.XXXXXX")
            .string();
    char* szTemplate = strTemplate.data();
    if (mkdtemp(szTemplate) == nullptr) Broken("no folder for the settings files");
    g_configHome = szTemplate;
    setenv("XDG_CONFIG_HOME", szTemplate, 1);
    setenv("HOME", szTemplate, 1);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(g_configHome, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::string strApplication = "fuzz";
    const std::filesystem::path folder = g_configHome / COMPANY;
    const std::filesystem::path path = folder / (strApplication + ".conf");
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
    }
    const Settings first = LoadAndSave(strApplication);
    const std::string strSaved = ReadFile(path);

    // What was saved reads back as the values the calculator held.
    {
        CIniProfileStore store;
        for (std::size_t i = 0; i < SETTINGS.size(); ++i) {
            const std::optional<std::uint32_t> nValue =
                store.ReadInt(COMPANY, strApplication, SETTINGS_SECTION, SETTINGS[i].pszName);
            if (!nValue) Broken("a saved value does not read back");
            if (*nValue != first[i]) Broken("a saved value reads back as another value");
        }
    }
    const Settings second = LoadAndSave(strApplication);
    if (second != first) Broken("a second round changed the values");
    if (ReadFile(path) != strSaved) Broken("a second round changed the file");

    std::error_code error;
    std::filesystem::remove(path, error);
    return 0;
}
