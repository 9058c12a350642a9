#include "core/base/data_folder.h"

#include "core/base/environment.h"

#include <windows.h>

namespace haulwyn {

std::filesystem::path haulwynDataDirectory() {
    // An empty value would give a folder relative to the current directory,
    // which changes with how the program was started.
    if (auto base = detail::environmentVariable(L"LOCALAPPDATA"); base && !base->empty())
        return std::filesystem::path(*base) / L"Haulwyn";
    wchar_t temp[MAX_PATH + 2];
    const DWORD length = GetTempPathW(MAX_PATH + 2, temp);
    // For example TMP set to a path longer than MAX_PATH.
    if (length == 0 || length > MAX_PATH + 1) return {};
    return std::filesystem::path(std::wstring(temp, length)) / L"Haulwyn";
}

}  // namespace haulwyn
