#include "setup/plugin_deployment.h"

#include "core/base/win_handles.h"
#include "setup/consent_list.h"
#include "setup/steam_folders.h"
#include "setup/velopack_binding.h"

#include <windows.h>

#include <fstream>
#include <system_error>

namespace haulwyn::velopack {
namespace {

constexpr wchar_t kPluginFile[] = L"haulwyn.dll";
constexpr wchar_t kStaleBackup[] = L"haulwyn.dll.bak";
// Written first and then moved over the destination.
constexpr wchar_t kIncomingCopy[] = L"haulwyn.dll.tmp";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"Haulwyn";
constexpr std::size_t kCompareBlock = 8192;

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void removeQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void deployInto(const std::filesystem::path& source, const std::filesystem::path& gameFolder) {
    const std::filesystem::path plugins = gameFolder / L"plugins";
    // A linked plug-in folder would take the copy somewhere else.
    if (isReparsePoint(plugins)) return;
    std::error_code error;
    std::filesystem::create_directories(plugins, error);
    if (error || isReparsePoint(plugins)) return;
    const std::filesystem::path destination = plugins / kPluginFile;
    removeQuietly(plugins / kStaleBackup);
    if (isRegularFile(destination) && filesIdentical(source, destination)) return;

    // A temporary name left from before, whatever it is (a link included),
    // goes first, and the copy never writes into an existing one: an
    // overwrite would go through a link to its target.
    const std::filesystem::path incoming = plugins / kIncomingCopy;
    removeQuietly(incoming);
    if (GetFileAttributesW(incoming.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    if (CopyFileW(source.c_str(), incoming.c_str(), TRUE)) {
        // One step: the game sees either the old plug-in or the new one. A
        // destination held open (the game runs) or one that is a folder
        // refuses the move and stays as it is.
        if (!MoveFileExW(incoming.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            removeQuietly(incoming);
    } else {
        removeQuietly(incoming);
    }
    removeQuietly(plugins / kStaleBackup);
}

}  // namespace

void syncPluginToDirs(const std::vector<std::filesystem::path>& gameFolders) {
    if (gameFolders.empty()) return;
    const std::filesystem::path dir = currentExeDir();
    if (dir.empty()) return;
    const std::filesystem::path source = dir / kPluginFile;
    if (!isRegularFile(source)) return;
    for (const std::filesystem::path& folder : gameFolders)
        if (isValidGameWinX64Dir(folder)) deployInto(source, folder);
}

bool filesIdentical(const std::filesystem::path& first, const std::filesystem::path& second) {
    std::error_code error;
    const std::uintmax_t firstSize = std::filesystem::file_size(first, error);
    if (error) return false;
    const std::uintmax_t secondSize = std::filesystem::file_size(second, error);
    if (error || firstSize != secondSize) return false;
    std::ifstream a(first, std::ios::binary);
    std::ifstream b(second, std::ios::binary);
    if (!a || !b) return false;
    char blockA[kCompareBlock];
    char blockB[kCompareBlock];
    for (;;) {
        a.read(blockA, kCompareBlock);
        b.read(blockB, kCompareBlock);
        const std::streamsize countA = a.gcount();
        const std::streamsize countB = b.gcount();
        if (countA != countB || std::char_traits<char>::compare(blockA, blockB, static_cast<std::size_t>(countA)) != 0)
            return false;
        if (countA < static_cast<std::streamsize>(kCompareBlock)) return true;
    }
}

void cleanupOnUninstall() {
    for (const std::filesystem::path& folder : loadPluginConsent(nullptr)) {
        if (!isValidGameWinX64Dir(folder)) continue;
        const std::filesystem::path plugins = folder / L"plugins";
        // Through a link the removals would reach another folder's files.
        if (isReparsePoint(plugins)) continue;
        removeQuietly(plugins / kPluginFile);
        removeQuietly(plugins / kStaleBackup);
        removeQuietly(plugins / kIncomingCopy);
    }
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        const win::RegistryKey key(run);
        RegDeleteValueW(key.get(), kRunValue);
    }
}

}  // namespace haulwyn::velopack
