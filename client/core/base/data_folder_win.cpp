#include "core/base/data_folder.h"

#include "core/base/environment.h"

#include <windows.h>

#include <system_error>

namespace haulwyn {

std::filesystem::path haulwynDataDirectory() {
    // An empty value would give a folder relative to the current directory,
    // which changes with how the program was started.
    if (auto base = detail::environmentVariable(L"LOCALAPPDATA"); base && !base->empty())
        return std::filesystem::path(*base) / L"Haulwyn";
    wchar_t temp[MAX_PATH + 2];
    const DWORD length = GetTempPathW(MAX_PATH + 2, temp);
    if (length == 0 || length > MAX_PATH + 1)
        throw std::filesystem::filesystem_error(
            "cannot find the temporary folder",
            std::error_code(static_cast<int>(GetLastError()), std::system_category()));
    return std::filesystem::path(std::wstring(temp, length)) / L"Haulwyn";
}

}  // namespace haulwyn
