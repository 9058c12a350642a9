#include "setup/consent_list.h"

#include "core/base/data_folder.h"
#include "core/base/file_replace.h"
#include "core/base/utf16.h"
#include "setup/consent_file.h"
#include "setup/velopack_binding.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace haulwyn::velopack {

std::filesystem::path pluginsConsentPath() {
    // The client's one data folder: an empty LOCALAPPDATA counts as unset
    // there, since a path relative to the current folder would trust
    // whatever plugins.json lies in it. Empty: not even a temporary folder.
    const std::filesystem::path folder = haulwynDataDirectory();
    return folder.empty() ? folder : folder / L"plugins.json";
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
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return folders;
    for (const std::string& entry : parseConsentFile(bytes)) folders.emplace_back(utf8ToWide(entry));
    return folders;
}

bool savePluginConsent(const std::vector<std::filesystem::path>& folders) {
    const std::filesystem::path path = pluginsConsentPath();
    if (path.empty()) return false;
    std::vector<std::string> utf8;
    utf8.reserve(folders.size());
    for (const std::filesystem::path& folder : folders) utf8.push_back(narrowUtf8(folder.native()));

    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (detail::replaceFileContents(path, formatConsentFile(utf8))) return true;
    std::filesystem::path temporary = path;
    temporary += L".tmp";
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace haulwyn::velopack
