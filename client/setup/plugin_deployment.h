#pragma once
// The game plug-in "haulwyn.dll" beside the client, kept in each consented
// game's "bin\win_x64\plugins" folder, and taken away again at uninstall.
// Every failure skips one step or one folder in silence.
#include <filesystem>
#include <vector>

namespace haulwyn::velopack {

// Makes each valid folder of the list hold an up-to-date copy. An identical
// copy is never rewritten; a new copy is written under a temporary name and
// moved into place, so a failed copy leaves the old plug-in working. A
// plug-in folder that is a link is left alone.
void syncPluginToDirs(const std::vector<std::filesystem::path>& gameFolders);

// Both files readable, of one size and with the same bytes.
bool filesIdentical(const std::filesystem::path& first, const std::filesystem::path& second);

// Removes the copies from the consented folders (the folders, every other
// file in them and the consent file stay; a linked plug-in folder is left
// alone) and the per-user Run value "Haulwyn".
void cleanupOnUninstall();

}  // namespace haulwyn::velopack
