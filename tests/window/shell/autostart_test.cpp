#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/base/win_handles.h"
#include "core/recording/ui_state.h"
#include "ui/module_path.h"
#include "window/shell/app_window.h"
#include "window/shell/autostart_command.h"

namespace haulwyn::ui {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

TEST(AutostartCommand, FollowsTheInstallLayout) {
    struct Case {
        const wchar_t* program;
        std::set<std::wstring> files;
        const wchar_t* command;
    };
    const Case cases[] = {
        {L"C:\\Apps\\Haulwyn\\current\\haulwyn-client.exe",
         {L"C:\\Apps\\Haulwyn\\Haulwyn.exe", L"C:\\Apps\\Haulwyn\\Update.exe"},
         L"\"C:\\Apps\\Haulwyn\\Haulwyn.exe\""},
        {L"C:\\Apps\\Haulwyn\\current\\haulwyn-client.exe", {L"C:\\Apps\\Haulwyn\\Update.exe"},
         L"\"C:\\Apps\\Haulwyn\\Update.exe\" --processStart haulwyn-client.exe"},
        {L"C:\\Apps\\Haulwyn\\current\\haulwyn-client.exe", {},
         L"\"C:\\Apps\\Haulwyn\\current\\haulwyn-client.exe\""},
        // The names are compared letter for letter.
        {L"C:\\Apps\\Haulwyn\\Current\\haulwyn-client.exe", {L"C:\\Apps\\Haulwyn\\Haulwyn.exe"},
         L"\"C:\\Apps\\Haulwyn\\Current\\haulwyn-client.exe\""},
        {L"C:\\Apps\\Haulwyn\\versions\\0.2.0\\haulwyn-client.exe", {L"C:\\Apps\\Haulwyn\\Haulwyn.exe"},
         L"\"C:\\Apps\\Haulwyn\\Haulwyn.exe\""},
        {L"C:\\Apps\\Haulwyn\\versions\\0.2.0\\haulwyn-client.exe", {L"C:\\Apps\\Haulwyn\\Update.exe"},
         L"\"C:\\Apps\\Haulwyn\\versions\\0.2.0\\haulwyn-client.exe\""},
        // Directly in "versions" is not inside a version's folder.
        {L"C:\\Apps\\Haulwyn\\versions\\haulwyn-client.exe", {L"C:\\Apps\\Haulwyn\\Haulwyn.exe"},
         L"\"C:\\Apps\\Haulwyn\\versions\\haulwyn-client.exe\""},
        {L"C:\\Games\\Tools\\haulwyn-client.exe", {L"C:\\Games\\Haulwyn.exe"},
         L"\"C:\\Games\\Tools\\haulwyn-client.exe\""},
        {L"D:\\current\\haulwyn-client.exe", {L"D:\\Haulwyn.exe"}, L"\"D:\\Haulwyn.exe\""},
    };
    for (const Case& c : cases) {
        const auto exists = [&c](const std::wstring& path) { return c.files.count(path) > 0; };
        EXPECT_EQ(autostartCommand(c.program, exists), c.command) << std::filesystem::path(c.program).string();
    }
}

TEST(AutostartCommand, AFolderNamedLikeTheLauncherDoesNotCount) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       (L"haulwyn-layout-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(root / "current");
    std::filesystem::create_directories(root / "Haulwyn.exe");  // a folder, not a file
    const auto regularFile = [](const std::wstring& path) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    const std::wstring program = (root / "current" / "haulwyn-client.exe").wstring();
    EXPECT_EQ(autostartCommand(program, regularFile), L"\"" + program + L"\"");
    std::filesystem::remove_all(root);
}

// HKEY_CURRENT_USER of this process redirected to a key of its own, so the
// user's real Run key is never touched.
class RunKey : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = L"Software\\HaulwynTests\\run-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, root_.put(),
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, root_.get()), ERROR_SUCCESS);
    }
    void TearDown() override {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        root_.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
    }
    void makeRunKey() {
        win::RegistryKey run;
        ASSERT_EQ(RegCreateKeyExW(root_.get(), kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, run.put(), nullptr),
                  ERROR_SUCCESS);
    }
    // The stored value, or nothing.
    std::optional<std::wstring> runValue(DWORD* type = nullptr) {
        wchar_t data[4096];
        DWORD size = sizeof(data);
        DWORD kind = 0;
        if (RegGetValueW(root_.get(), kRunKey, L"Haulwyn", RRF_RT_ANY | RRF_NOEXPAND, &kind, data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        if (type) *type = kind;
        lastSize_ = size;
        return std::wstring(data);
    }
    std::wstring name_;
    win::RegistryKey root_;
    DWORD lastSize_ = 0;
};

TEST_F(RunKey, WritesReadsAndDeletesTheValue) {
    makeRunKey();
    StateCell cell;
    AppWindow window(cell, i18n::Lang::English);

    EXPECT_EQ(window.applyRunKey(true), ERROR_SUCCESS);
    DWORD type = 0;
    const auto value = runValue(&type);
    ASSERT_TRUE(value);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    wchar_t self[4096];
    const DWORD length = GetModuleFileNameW(nullptr, self, 4096);
    EXPECT_EQ(*value, L"\"" + std::wstring(self, length) + L"\"");
    EXPECT_EQ(lastSize_, (value->size() + 1) * sizeof(wchar_t));  // with its terminating zero

    EXPECT_EQ(window.applyRunKey(false), ERROR_SUCCESS);
    EXPECT_FALSE(runValue());
    // Deleting a value that is not there changes nothing and is no error.
    EXPECT_EQ(window.applyRunKey(false), ERROR_SUCCESS);
    EXPECT_FALSE(runValue());
}

TEST_F(RunKey, IsNeverCreatedWhenMissing) {
    StateCell cell;
    AppWindow window(cell, i18n::Lang::English);
    EXPECT_NE(window.applyRunKey(true), ERROR_SUCCESS);
    win::RegistryKey run;
    EXPECT_NE(RegOpenKeyExW(root_.get(), kRunKey, 0, KEY_READ, run.put()), ERROR_SUCCESS);
}

TEST_F(RunKey, TheStartWithWindowsRowTogglesTheValue) {
    makeRunKey();
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::filesystem::path data = std::filesystem::path(temp) / (L"haulwyn-row-" + std::to_wstring(GetCurrentProcessId()));
    SetEnvironmentVariableW(L"LOCALAPPDATA", data.c_str());
    StateCell cell;
    AppWindow window(cell, i18n::Lang::English);
    window.onSettingsRowClick(1);
    EXPECT_TRUE(window.startWithWindows);
    EXPECT_TRUE(runValue());
    window.onSettingsRowClick(1);
    EXPECT_FALSE(window.startWithWindows);
    EXPECT_FALSE(runValue());
    std::filesystem::remove_all(data);
}

// GetModuleFileNameW as it behaves for a program deep in the file system:
// it fills the buffer with the cut path and returns the buffer's size.
std::wstring g_longPath;
DWORD WINAPI longModuleFileName(HMODULE, LPWSTR buffer, DWORD size) {
    const DWORD length = static_cast<DWORD>(g_longPath.size());
    if (size == 0) return 0;
    if (length >= size) {
        wmemcpy(buffer, g_longPath.data(), size - 1);
        buffer[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    wmemcpy(buffer, g_longPath.data(), length + 1);
    return length;
}

TEST(ModulePath, ALongProgramPathIsNotCut) {
    for (std::size_t length : {10u, 259u, 260u, 261u, 600u, 4000u}) {
        g_longPath = L"C:\\" + std::wstring(length - 3, L'x');
        EXPECT_EQ(fullModulePath(&longModuleFileName), g_longPath) << length;
    }
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_EQ(fullModulePath(), std::wstring(self, length));
}

}  // namespace
}  // namespace haulwyn::ui

