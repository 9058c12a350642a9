#pragma once
// Which game runs, and which plug-in file it has loaded, from Toolhelp
// process and module snapshots.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/block/games.h"

namespace haulwyn {

// The first process id of each game's executable (in the order of
// scs::kGames; 0 where none runs), all from one process snapshot.
struct GameProcesses {
    std::array<std::uint32_t, scs::kGameCount> ids{};

    bool anyRunning() const;
    // The process of the block's game number; the first game's for any
    // other number.
    std::uint32_t processOf(std::uint32_t game) const;
};

GameProcesses scanGameProcesses();

// True when a process whose executable file name equals `exeName` (without
// regard to case) is running; false when no snapshot can be taken.
bool isGameProcessRunning(std::wstring_view exeName);

// The full path of the first module named `moduleName` (case-insensitive,
// the part after the last "\") loaded by the first process named `exeName`;
// empty when there is none or a snapshot fails.
std::wstring loadedModulePath(std::wstring_view exeName, std::wstring_view moduleName);

// The same for the process `processId` (0: none, empty).
std::wstring loadedModulePath(std::uint32_t processId, std::wstring_view moduleName);

}  // namespace haulwyn
