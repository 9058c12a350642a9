/*
 * Answers from Toolhelp snapshots whether a named process runs and which file it loaded a module
 * from. Both public functions walk a fresh snapshot and stop at the first name match; the module
 * lookup first finds the process id and then takes a second snapshot of that process. Nothing is
 * kept between calls, and a failed snapshot reads the same as no match.
 */
#include <windows.h>
#include <tlhelp32.h>

#include "core/recording/process_scan_win.h"

namespace haulwyn {
namespace {

// Closes the snapshot once, as copying is deleted. A failed CreateToolhelp32Snapshot gives
// INVALID_HANDLE_VALUE, not null, so valid() tests for both.
class SnapshotHandle {
public:
    explicit SnapshotHandle(HANDLE h) noexcept : h_(h) {}
    ~SnapshotHandle() {
        if (valid()) CloseHandle(h_);
    }
    SnapshotHandle(const SnapshotHandle&) = delete;
    SnapshotHandle& operator=(const SnapshotHandle&) = delete;
    bool valid() const noexcept { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const noexcept { return h_; }

private:
    HANDLE h_;
};

// The view need not end in a null, but the length -1 makes CompareStringOrdinal look for one,
// hence the copy.
bool sameName(std::wstring_view a, const wchar_t* b) {
    const std::wstring left(a);
    return CompareStringOrdinal(left.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

DWORD firstProcessId(std::wstring_view exeName) {
    SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (sameName(exeName, entry.szExeFile)) return entry.th32ProcessID;
    }
    return 0;
}

}  // namespace

bool isGameProcessRunning(std::wstring_view exeName) {
    SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (sameName(exeName, entry.szExeFile)) return true;
    }
    return false;
}

std::wstring loadedModulePath(std::wstring_view exeName, std::wstring_view moduleName) {
    const DWORD pid = firstProcessId(exeName);
    if (pid == 0) return {};
    // With both flags a 64-bit caller also sees the 32-bit modules of the process.
    SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, pid));
    if (!snapshot.valid()) return {};
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot.get(), &entry); more; more = Module32NextW(snapshot.get(), &entry)) {
        const std::wstring_view path(entry.szExePath);
        const std::size_t slash = path.find_last_of(L'\\');
        const std::wstring_view file = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
        if (sameName(moduleName, std::wstring(file).c_str())) return std::wstring(path);
    }
    return {};
}

}  // namespace haulwyn
