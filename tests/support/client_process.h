#pragma once
// The client program started as a child of a test or tool, and its main
// window found from outside, as the shell or a user would see it.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/base/win_handles.h"

namespace haulwyn::testing {

// A top-level window of the class `className` whose thread belongs to the
// process; null when there is none.
inline HWND windowOfClass(DWORD processId, const wchar_t* className) {
    struct Search {
        DWORD processId;
        const wchar_t* className;
        HWND found;
    } search{processId, className, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (owner != s->processId || std::wstring(name) != s->className) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The main window of a process; null when there is none.
inline HWND clientWindowOf(DWORD processId) { return windowOfClass(processId, L"HaulwynClientWindow"); }

// The client's main window draws a canvas this many units wide, at any
// size of its client area.
inline constexpr float kClientCanvasWidth = 940.0f;

// Pixels per canvas unit of a client's main window.
inline float canvasScale(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return static_cast<float>(client.right) / kClientCanvasWidth;
}

// A click at a point of the canvas, posted as the mouse sends it: the
// pointer moves there, the button goes down and up.
inline void postClick(HWND window, float scale, float x, float y) {
    const LPARAM at = MAKELPARAM(static_cast<int>(x * scale), static_cast<int>(y * scale));
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

// Polls until `done` holds or the time is up; true when it held.
template <typename Condition>
bool waitFor(Condition done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A program beside this one, started with this process's environment and
// the given arguments.
class ChildProcess {
public:
    explicit ChildProcess(const std::wstring& programName, const std::wstring& arguments = L"") {
        wchar_t self[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::filesystem::path program =
            std::filesystem::path(std::wstring(self, length)).parent_path() / programName;
        std::wstring command = L"\"" + program.wstring() + L"\"";
        if (!arguments.empty()) command += L" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &info)) {
            const win::KernelHandle thread(info.hThread);
            process_.reset(info.hProcess);
            id_ = info.dwProcessId;
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (!process_) return;
        // A test that failed half-way must not leave the client running.
        if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 99);
            WaitForSingleObject(process_.get(), 10000);
        }
    }

    explicit operator bool() const { return static_cast<bool>(process_); }
    DWORD id() const { return id_; }
    bool running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }
    // The exit code once it ended within the time, else nothing.
    std::optional<DWORD> waitExit(std::chrono::milliseconds timeout) const {
        if (WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }
    HWND window() const { return clientWindowOf(id_); }

private:
    win::KernelHandle process_;
    DWORD id_ = 0;
};

}  // namespace haulwyn::testing
