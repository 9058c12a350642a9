#include "core/recording/process_scan_win.h"

#include "core/base/win_handles.h"

#include <tlhelp32.h>

namespace haulwyn {
namespace {

bool sameName(std::wstring_view a, const wchar_t* b) {
    const std::wstring left(a);
    return CompareStringOrdinal(left.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

// Calls `onProcess` with each process of one snapshot until it returns true;
// false when no snapshot can be taken or none was accepted.
template <class OnProcess>
bool walkProcesses(OnProcess onProcess) {
    win::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (onProcess(entry)) return true;
    }
    return false;
}

DWORD firstProcessId(std::wstring_view exeName) {
    DWORD id = 0;
    walkProcesses([&](const PROCESSENTRY32W& entry) {
        if (!sameName(exeName, entry.szExeFile)) return false;
        id = entry.th32ProcessID;
        return true;
    });
    return id;
}

}  // namespace

bool GameProcesses::anyRunning() const {
    for (std::uint32_t id : ids)
        if (id != 0) return true;
    return false;
}

std::uint32_t GameProcesses::processOf(std::uint32_t game) const {
    for (std::size_t i = 0; i < scs::kGameCount; ++i)
        if (static_cast<std::uint32_t>(scs::kGames[i].kind) == game) return ids[i];
    return ids[0];
}

GameProcesses scanGameProcesses() {
    GameProcesses found;
    walkProcesses([&](const PROCESSENTRY32W& entry) {
        for (std::size_t i = 0; i < scs::kGameCount; ++i)
            if (found.ids[i] == 0 && sameName(scs::kGames[i].executable, entry.szExeFile))
                found.ids[i] = entry.th32ProcessID;
        return false;
    });
    return found;
}

bool isGameProcessRunning(std::wstring_view exeName) {
    return walkProcesses([&](const PROCESSENTRY32W& entry) { return sameName(exeName, entry.szExeFile); });
}

std::wstring loadedModulePath(std::wstring_view exeName, std::wstring_view moduleName) {
    return loadedModulePath(static_cast<std::uint32_t>(firstProcessId(exeName)), moduleName);
}

std::wstring loadedModulePath(std::uint32_t processId, std::wstring_view moduleName) {
    if (processId == 0) return {};
    win::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId));
    if (!snapshot) return {};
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
