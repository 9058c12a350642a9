// The settings file, the autostart value and the settings actions of the
// desk's views.
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <system_error>

#include "core/base/data_folder.h"
#include "core/base/file_replace.h"
#include "core/base/win_handles.h"
#include "drawing/i18n_translate.h"
#include "ui/module_path.h"
#include "window/shell/app_window.h"
#include "window/shell/autostart_command.h"
#include "window/shell/config_file.h"

namespace haulwyn::ui {

namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kRunValue = L"Haulwyn";

bool isRegularFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace

void AppWindow::persistConfig() {
    ClientConfig config;
    config.server = server;
    config.language = i18n::g_language;
    config.startWithWindows = startWithWindows;
    config.trayMinimize = trayMinimize;
    config.diagLogs = diagLogs;
    const std::string text = configFileText(config);

    const std::filesystem::path folder = haulwynDataDirectory();
    // Without a data folder the setting lasts for this run: "config.json"
    // alone would be a file in the current folder.
    if (folder.empty()) return;
    const std::filesystem::path path = folder / "config.json";
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // Put in place whole, so that a crash or a kill mid-write leaves the
    // previous file; a failure leaves the setting in effect for this run.
    if (!haulwyn::detail::replaceFileContents(path, text)) {
        std::filesystem::path written = path;
        written += L".tmp";
        std::filesystem::remove(written, ignored);
    }
}

LSTATUS AppWindow::applyRunKey(bool enable) {
    HKEY raw = nullptr;
    const LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &raw);
    if (opened != ERROR_SUCCESS) return opened;
    win::RegistryKey key(raw);
    if (enable) {
        const std::wstring command = autostartCommand(fullModulePath(), isRegularFile);
        RegSetValueExW(key.get(), kRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    } else {
        RegDeleteValueW(key.get(), kRunValue);
    }
    return win::closeKey(key);
}

void AppWindow::onSettingsRowClick(int row) {
    switch (row) {
    case 1:
        startWithWindows = !startWithWindows;
        applyRunKey(startWithWindows);
        persistConfig();
        break;
    case 2:
        trayMinimize = !trayMinimize;
        persistConfig();
        break;
    case 8:
        logoutSessionFile();
        collector.refreshAuth();
        break;
    case 9: {
        const std::wstring folder = haulwynDataDirectory().wstring();
        if (!folder.empty()) ShellExecuteW(hwnd, L"open", folder.c_str(), nullptr, nullptr, SW_SHOW);
        break;
    }
    default:
        break;
    }
}

}  // namespace haulwyn::ui
