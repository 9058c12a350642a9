#pragma once
// What the overlay's window tests share: per-monitor DPI awareness as the
// client declares it, the prefix's "overlay.pos" set up and put back, a
// current directory of the test's own for "overlay_debug.log", and a message
// pump.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

#include "core/base/win_handles.h"

namespace haulwyn::testing {

inline void declarePerMonitorDpiAwareness() { SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); }

inline std::filesystem::path localAppData() {
    win::CoTaskMemory<wchar_t> raw;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, raw.put()))) folder = raw.get();
    return folder;
}

inline std::string readFile(const std::filesystem::path& path, bool binary = false) {
    std::ifstream in(path, binary ? std::ios::binary : std::ios::in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The overlay reads and writes the prefix's real data folder: the file is
// removed for the test and whatever was there is put back afterwards.
class OverlayFiles {
public:
    OverlayFiles() {
        dataFolder_ = localAppData() / L"Haulwyn";
        madeFolder_ = std::filesystem::create_directories(dataFolder_);
        if (std::filesystem::exists(prefs())) saved_ = readFile(prefs(), true), hadPrefs_ = true;
        std::filesystem::remove(prefs());

        wchar_t cwd[MAX_PATH + 1];
        GetCurrentDirectoryW(MAX_PATH + 1, cwd);
        previousDir_ = cwd;
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        workDir_ = std::filesystem::path(temp) /
                   (L"haulwyn-overlay-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter()));
        std::filesystem::create_directories(workDir_);
        SetCurrentDirectoryW(workDir_.c_str());
    }
    ~OverlayFiles() {
        SetCurrentDirectoryW(previousDir_.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(workDir_, ignored);
        std::filesystem::remove(prefs(), ignored);
        if (hadPrefs_) {
            std::ofstream out(prefs(), std::ios::binary);
            out << saved_;
        }
        if (madeFolder_) std::filesystem::remove_all(dataFolder_, ignored);
    }
    OverlayFiles(const OverlayFiles&) = delete;
    OverlayFiles& operator=(const OverlayFiles&) = delete;

    std::filesystem::path prefs() const { return dataFolder_ / L"overlay.pos"; }
    std::filesystem::path log() const { return workDir_ / L"overlay_debug.log"; }
    void writePrefs(const std::string& text) const {
        std::ofstream out(prefs(), std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dataFolder_, workDir_, previousDir_;
    bool madeFolder_ = false;
    bool hadPrefs_ = false;
    std::string saved_;
};

// Dispatches this thread's messages until `done` holds or time runs out.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

inline RECT workArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

inline RECT windowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace haulwyn::testing
