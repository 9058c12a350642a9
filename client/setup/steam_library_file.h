#pragma once
// Pure parts of finding the games: the Steam library list "libraryfolders.vdf"
// read line by line, and the tests of folder names. No file access here.
#include <string>
#include <string_view>
#include <vector>

namespace haulwyn::velopack {

// The "path" values of the file's lines, in file order, as UTF-8 bytes with
// doubled backslashes made single. A line ends at LF (a CR before it stays);
// only the first "path" of a line counts; a value without closing quote runs
// to the end of the line; empty values are dropped.
std::vector<std::string> parseLibraryFolders(std::string_view bytes);

// A library folder, and the Steam root itself, is used only when it is an
// absolute path on a drive ("X:\..."): a relative value would depend on the
// current folder and a network one would make the first run probe a share.
bool isDriveRootedPath(std::wstring_view path);

// The text with A-Z lowered and every other unit kept.
std::wstring asciiLowered(std::wstring_view text);

// The last element of a game folder: "win_x64" in any ASCII case.
bool isWinX64Name(std::wstring_view element);

}  // namespace haulwyn::velopack
