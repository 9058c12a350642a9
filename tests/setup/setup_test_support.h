#pragma once
// Helpers of the setup tests (the scoped environment variable is the core
// tests' own): a registry root redirected for one scope, a fresh temporary
// folder, small file helpers and the fake installer library's scripting
// exports.
#include "core/base/win_handles.h"
#include "fakes/fake_velopack_control.h"
#include "setup/velopack_binding.h"
#include "support/scoped_environment.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace haulwyn::testing {

// A new empty folder under `base` (the temporary folder by default), removed
// with everything in it at the end of the scope.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& tag, std::filesystem::path base = {}) {
        static int counter = 0;
        if (base.empty()) {
            wchar_t temp[MAX_PATH + 1];
            GetTempPathW(MAX_PATH + 1, temp);
            base = temp;
        }
        path_ = base / (L"haulwyn-" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(++counter));
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// HKCU or HKLM redirected to a fresh key of its own for one scope.
class RegistryOverride {
public:
    explicit RegistryOverride(HKEY predefined) : predefined_(predefined) {
        static int counter = 0;
        subKey_ = L"Software\\HaulwynTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(++counter);
        RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str());
        RegCreateKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key_.put(), nullptr);
        RegOverridePredefKey(predefined_, key_.get());
    }
    ~RegistryOverride() {
        RegOverridePredefKey(predefined_, nullptr);
        key_.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str());
    }
    RegistryOverride(const RegistryOverride&) = delete;
    RegistryOverride& operator=(const RegistryOverride&) = delete;

private:
    HKEY predefined_;
    win::RegistryKey key_;
    std::wstring subKey_;
};

inline void setRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD type,
                             const void* data, DWORD size) {
    win::RegistryKey key;
    RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
    RegSetValueExW(key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
}

inline void setRegistryText(HKEY root, const std::wstring& subKey, const std::wstring& name,
                            const std::wstring& text) {
    setRegistryValue(root, subKey, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A game's bin\win_x64 folder with an empty executable.
inline std::filesystem::path makeGameFolder(const std::filesystem::path& library, const wchar_t* steamFolder,
                                            const wchar_t* executable) {
    const std::filesystem::path folder = library / L"steamapps" / L"common" / steamFolder / L"bin" / L"win_x64";
    writeFile(folder / executable, "");
    return folder;
}

// The fake installer library that the binding loaded, through its own
// scripting exports.
class FakeLibrary {
public:
    FakeLibrary() : module_(static_cast<HMODULE>(velopack::api().module)) {}
    bool loaded() const { return module_ != nullptr && velopack::api().ok; }
    void script(const FakeVelopackScript& next) const { call<fakevpk_script_fn>("fakevpk_script")(&next); }
    std::string log() const {
        auto read = call<fakevpk_log_fn>("fakevpk_log");
        std::string text(read(nullptr, 0) + 1, '\0');
        read(text.data(), text.size());
        text.resize(text.size() - 1);
        return text;
    }
    void clearLog() const { call<fakevpk_clear_log_fn>("fakevpk_clear_log")(); }
    int liveHandles() const { return call<fakevpk_live_handles_fn>("fakevpk_live_handles")(); }
    void release() const { call<fakevpk_release_fn>("fakevpk_release")(); }
    int heldCalls() const { return call<fakevpk_held_calls_fn>("fakevpk_held_calls")(); }

private:
    template <typename Fn>
    Fn call(const char* name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    HMODULE module_;
};

}  // namespace haulwyn::testing
