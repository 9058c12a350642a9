#pragma once
// The per-user data folder "Haulwyn" that holds config.json, session.json,
// device.id, the outbox and the windows' own files.
#include <filesystem>

namespace haulwyn {

// "LOCALAPPDATA" joined with "Haulwyn"; when that variable is unset or empty,
// the system's temporary folder instead. Nothing is created, nothing is
// raised. Empty when no temporary folder can be found either: a caller then
// reads and writes nothing (a name joined to the empty path would be a file
// in the current folder).
std::filesystem::path haulwynDataDirectory();

}  // namespace haulwyn
