#pragma once
// The command line of the per-user autostart value "Haulwyn", chosen from
// where the program lives: the installer's stable launcher when the program
// runs from the installer's "current" or "versions" layout, else the program
// itself. Pure path arithmetic; the file test is handed in.
#include <functional>
#include <string>

namespace haulwyn::ui {

// True when the path names an existing ordinary file (a folder of that name
// does not count; a failure to ask counts as missing).
using RegularFileTest = std::function<bool(const std::wstring& path)>;

std::wstring autostartCommand(const std::wstring& programPath, const RegularFileTest& isRegularFile);

}  // namespace haulwyn::ui
