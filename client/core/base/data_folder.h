#pragma once
// The per-user data folder "Haulwyn" that holds config.json, session.json,
// device.id, the outbox and the windows' own files.
#include <filesystem>

namespace haulwyn {

// "LOCALAPPDATA" joined with "Haulwyn"; when that variable is unset or empty,
// the system's temporary folder instead. Nothing is created. Raises a
// filesystem_error only when no temporary folder can be found either.
std::filesystem::path haulwynDataDirectory();

}  // namespace haulwyn
