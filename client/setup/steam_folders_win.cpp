#include "setup/steam_folders.h"

#include "core/base/win_handles.h"
#include "setup/steam_library_file.h"
#include "setup/velopack_binding.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace haulwyn::velopack {
namespace {

struct Game {
    const wchar_t* steamFolder;
    const wchar_t* executable;
};
constexpr Game kGames[] = {
    {L"Euro Truck Simulator 2", L"eurotrucks2.exe"},
    {L"American Truck Simulator", L"amtrucks.exe"},
};

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Folders in discovery order, each key (lowered normal form) once.
class FolderList {
public:
    void add(const std::filesystem::path& folder) {
        if (folder.empty()) return;
        std::error_code error;
        std::filesystem::path normal = std::filesystem::weakly_canonical(folder, error);
        if (error) normal = folder.lexically_normal().make_preferred();
        if (keys_.insert(asciiLowered(normal.native())).second) folders_.push_back(std::move(normal));
    }
    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    std::vector<std::filesystem::path> take() { return std::move(folders_); }

private:
    std::set<std::wstring> keys_;
    std::vector<std::filesystem::path> folders_;
};

std::wstring steamRoot() {
    std::wstring root = readRegistryString(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath");
    if (root.empty())
        root = readRegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Valve\\Steam", L"InstallPath");
    std::replace(root.begin(), root.end(), L'/', L'\\');
    return root;
}

}  // namespace

std::wstring readRegistryString(HKEY root, const std::wstring& subKey, const std::wstring& valueName) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
    const win::RegistryKey key(opened);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size < 2) return {};
    // Room for every byte the first query reported, rounded up to whole
    // units, and that room (not the odd byte count) is what the second query
    // may fill: it never writes past the text. A trailing odd byte is dropped.
    std::wstring text((size + 1) / 2, L'\0');
    DWORD capacity = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &capacity) != ERROR_SUCCESS)
        return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    text.resize(std::min<std::size_t>(text.size(), capacity / 2));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

std::vector<std::filesystem::path> detectSteamGameDirs() {
    const std::wstring root = steamRoot();
    // Held to the rule of the libraries in the list: a relative root would
    // be looked up below the current folder, a network one would probe a share.
    if (!isDriveRootedPath(root)) return {};

    FolderList libraries;
    libraries.add(root);
    std::ifstream file(std::filesystem::path(root) / L"steamapps" / L"libraryfolders.vdf", std::ios::binary);
    if (file) {
        // A read error ends the scan with what was read so far.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const std::string& value : parseLibraryFolders(bytes)) {
            const std::wstring folder = utf8ToWide(value);
            if (isDriveRootedPath(folder)) libraries.add(folder);
        }
    }

    FolderList games;
    for (const std::filesystem::path& library : libraries.folders()) {
        for (const Game& game : kGames) {
            const std::filesystem::path candidate =
                library / L"steamapps" / L"common" / game.steamFolder / L"bin" / L"win_x64";
            if (isRegularFile(candidate / game.executable)) games.add(candidate);
        }
    }
    return games.take();
}

bool isValidGameWinX64Dir(const std::filesystem::path& folder) {
    if (!folder.has_root_name() || !folder.has_root_directory()) return false;
    if (!isWinX64Name(folder.filename().native())) return false;
    for (const std::filesystem::path& element : folder)
        if (element == L"..") return false;
    if (isReparsePoint(folder)) return false;
    return isRegularFile(folder / L"eurotrucks2.exe") || isRegularFile(folder / L"amtrucks.exe");
}

bool isReparsePoint(const std::filesystem::path& path) {
    // The attributes of the link itself: GetFileAttributesW does not follow it.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace haulwyn::velopack
