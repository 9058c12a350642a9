#include "setup/consent_list.h"

#include "setup/consent_file.h"
#include "setup/velopack_binding.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace haulwyn::velopack {
namespace {

std::optional<std::wstring> environmentValue(const wchar_t* name) {
    // 0 means unset or empty; only the last error tells them apart.
    SetLastError(ERROR_SUCCESS);
    DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    for (int attempt = 0; attempt < 4 && size > 0; ++attempt) {
        std::wstring value(size, L'\0');
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
        if (length < size) {
            if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            value.resize(length);
            return value;
        }
        size = length;  // changed meanwhile: try again with the new size
    }
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::wstring();
}

}  // namespace

std::filesystem::path pluginsConsentPath() {
    // An empty LOCALAPPDATA counts as unset: a path relative to the current
    // folder would trust whatever plugins.json lies there.
    std::optional<std::wstring> base = environmentValue(L"LOCALAPPDATA");
    if (!base || base->empty()) {
        wchar_t temp[MAX_PATH + 2];
        const DWORD length = GetTempPathW(MAX_PATH + 2, temp);
        if (length == 0 || length > MAX_PATH + 1) return {};
        base = std::wstring(temp, length);
    }
    return std::filesystem::path(*base) / L"Haulwyn" / L"plugins.json";
}

std::vector<std::filesystem::path> loadPluginConsent(bool* exists) {
    std::vector<std::filesystem::path> folders;
    const std::filesystem::path path = pluginsConsentPath();
    std::error_code error;
    const bool regular = !path.empty() && std::filesystem::is_regular_file(path, error);
    if (exists) *exists = regular;
    if (!regular) return folders;
    std::ifstream file(path, std::ios::binary);
    if (!file) return folders;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return folders;
    for (const std::string& entry : parseConsentFile(bytes)) folders.emplace_back(utf8ToWide(entry));
    return folders;
}

bool savePluginConsent(const std::vector<std::filesystem::path>& folders) {
    const std::filesystem::path path = pluginsConsentPath();
    if (path.empty()) return false;
    std::vector<std::string> utf8;
    utf8.reserve(folders.size());
    for (const std::filesystem::path& folder : folders) utf8.push_back(wideToUtf8(folder.native()));
    const std::string bytes = formatConsentFile(utf8);

    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool complete = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                          written == bytes.size() && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    if (!complete || !closed ||
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace haulwyn::velopack
