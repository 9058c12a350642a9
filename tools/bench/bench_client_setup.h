#pragma once
// What the client benchmarks set up alike: a data folder of their own with
// the environment the client reads, and a session of the stand-in service
// stored there, so that the client starts on the desk.
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/base/utf16.h"
#include "fakes/standin_service.h"
#include "fakes/standin_signin.h"

namespace haulwyn::bench {

// A new empty folder under the temporary folder, made LOCALAPPDATA, with the
// device id, English and the default start view.
inline std::filesystem::path clientDataFolder(const std::wstring& name, const wchar_t* deviceId) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::filesystem::path folder =
        std::filesystem::path(temp) / (L"haulwyn-" + name + L"-" + std::to_wstring(GetCurrentProcessId()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    SetEnvironmentVariableW(L"LOCALAPPDATA", folder.wstring().c_str());
    SetEnvironmentVariableW(L"HAULWYN_DEVICE_ID", deviceId);
    SetEnvironmentVariableW(L"HAULWYN_LANG", L"en");
    SetEnvironmentVariableW(L"HAULWYN_TAB", nullptr);
    return folder;
}

// Points the client at the stand-in and stores its session; false when the
// stand-in refused the sign-in or the session could not be saved.
inline bool signInToStandin(const fakes::StandinService& service) {
    SetEnvironmentVariableW(L"HAULWYN_TEST_API_BASE", widen(service.baseUrl()).c_str());
    return static_cast<bool>(fakes::storeDemoSession(service.baseUrl()));
}

}  // namespace haulwyn::bench
