/*
 * Gives a test its own environment variables and data folder, then puts the surroundings back.
 * ScopedEnvironment remembers a variable's value, or that it was unset, before changing it, and
 * its destructor restores that state. DataFolderScope creates the folder first, then points
 * LOCALAPPDATA at it through one such object. The variables belong to the whole process, so nested
 * scopes of the same name have to end in reverse order.
 */
#pragma once
// Test helpers: an environment variable changed for one scope, and a fresh
// LOCALAPPDATA folder per test so every test starts without data files.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace haulwyn::testing {

class ScopedEnvironment {
public:
    // nullopt unsets the variable.
    ScopedEnvironment(const wchar_t* name, std::optional<std::wstring> value) : name_(name) {
        wchar_t buffer[32768];
        SetLastError(ERROR_SUCCESS);
        const DWORD n = GetEnvironmentVariableW(name, buffer, 32768);
        // A return of 0 can mean an empty variable or a missing one, so the last error, cleared
        // beforehand, tells them apart. Only a missing one leaves previous_ empty, which makes the
        // destructor unset the name again.
        if (n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND) previous_ = std::wstring(buffer, n);
        set(value);
    }
    ~ScopedEnvironment() { set(previous_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::optional<std::wstring>& value) {
        SetEnvironmentVariableW(name_.c_str(), value ? value->c_str() : nullptr);
    }

private:
    std::wstring name_;
    std::optional<std::wstring> previous_;
};

// LOCALAPPDATA pointing at a new empty folder, HAULWYN_DEVICE_ID unset.
class DataFolderScope {
public:
    explicit DataFolderScope(const std::wstring& suffix = L"")
        : base_(makeBase(suffix)), localAppData_(L"LOCALAPPDATA", base_.wstring()),
          deviceIdOverride_(L"HAULWYN_DEVICE_ID", std::nullopt) {}
    ~DataFolderScope() {
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    const std::filesystem::path& base() const { return base_; }
    std::filesystem::path dataFolder() const { return base_ / L"Haulwyn"; }

private:
    static std::filesystem::path makeBase(const std::wstring& suffix) {
        static int counter = 0;
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        auto path = std::filesystem::path(temp) / (L"haulwyn-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                                   std::to_wstring(++counter) + suffix);
        std::error_code ignored;
        // The counter separates folders within one process, but Windows reuses process ids, so a
        // folder left by an earlier run may have this name.
        std::filesystem::remove_all(path, ignored);
        std::filesystem::create_directories(path);
        return path;
    }

    // Declared first because localAppData_ is initialised from its path.
    std::filesystem::path base_;
    ScopedEnvironment localAppData_;
    ScopedEnvironment deviceIdOverride_;
};

}  // namespace haulwyn::testing
