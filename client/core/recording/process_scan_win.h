#pragma once
// Which game runs, and which plug-in file it has loaded, from Toolhelp
// process and module snapshots.

#include <string>
#include <string_view>

namespace haulwyn {

// True when a process whose executable file name equals `exeName` (without
// regard to case) is running; false when no snapshot can be taken.
bool isGameProcessRunning(std::wstring_view exeName);

// The full path of the first module named `moduleName` (case-insensitive,
// the part after the last "\") loaded by the first process named `exeName`;
// empty when there is none or a snapshot fails.
std::wstring loadedModulePath(std::wstring_view exeName, std::wstring_view moduleName);

}  // namespace haulwyn
