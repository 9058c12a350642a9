#pragma once
// The consent file in the data folder: which game folders may hold the
// plug-in. Existence alone records that the user has been asked.
#include <filesystem>
#include <vector>

namespace haulwyn::velopack {

// LOCALAPPDATA\Haulwyn\plugins.json; the temporary folder stands in when the
// variable is unset or empty. Empty when no folder can be found at all.
std::filesystem::path pluginsConsentPath();

// The listed folders; empty on any failure. `exists` (when given) tells
// whether the file is a regular file, whatever reading it gives.
std::vector<std::filesystem::path> loadPluginConsent(bool* exists);

// Writes the list through a temporary file moved into place, so a torn write
// never leaves a file that claims the user was asked. False on failure.
bool savePluginConsent(const std::vector<std::filesystem::path>& folders);

}  // namespace haulwyn::velopack
