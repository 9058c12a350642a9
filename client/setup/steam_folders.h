#pragma once
// Finding the two games through the Steam client, and the test every
// consented folder passes before the plug-in is copied into or out of it.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace haulwyn::velopack {

// A REG_SZ or REG_EXPAND_SZ value as stored (not expanded), trailing NULs
// removed; empty on any failure.
std::wstring readRegistryString(HKEY root, const std::wstring& subKey, const std::wstring& valueName);

// The games' "bin\win_x64" folders in every Steam library, the Steam root's
// first, Euro Truck Simulator 2 before American Truck Simulator within one
// library, each folder once.
std::vector<std::filesystem::path> detectSteamGameDirs();

// An absolute folder named "win_x64" (any ASCII case) that holds
// "eurotrucks2.exe" or "amtrucks.exe" as a regular file. A path with a ".."
// element, or a folder that is itself a link, is refused: the plug-in would
// be copied to, or removed from, somewhere else than the folder named.
bool isValidGameWinX64Dir(const std::filesystem::path& folder);

// The path is a symbolic link, a junction or another reparse point; false
// when it does not exist.
bool isReparsePoint(const std::filesystem::path& path);

}  // namespace haulwyn::velopack
