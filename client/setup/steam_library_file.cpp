/*
 * Turns the bytes of the Steam library list into path strings and judges paths by their characters
 * alone. parseLibraryFolders cuts the bytes into lines and hands each to pathValue, whose empty
 * answer makes it skip the line. Nothing here keeps state, so the calls may come in any order.
 */
#include "setup/steam_library_file.h"

namespace haulwyn::velopack {
namespace {

constexpr std::string_view kPathKey = "\"path\"";

// The value of one line, or nothing (empty) when the line has none.
std::string pathValue(std::string_view line) {
    if (line.size() < 6) return {};
    const std::size_t key = line.find(kPathKey);
    if (key == std::string_view::npos) return {};
    // The search starts behind the key's closing quote, which would otherwise be taken for the
    // value's opening one.
    const std::size_t open = line.find('"', key + kPathKey.size());
    if (open == std::string_view::npos || open + 1 >= line.size()) return {};
    std::size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) close = line.size();
    const std::string_view raw = line.substr(open + 1, close - open - 1);
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        value += raw[i];
        // The first backslash of a pair is already kept, so only the second is skipped: two in a
        // row give one, three give two.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\\') ++i;
    }
    return value;
}

}  // namespace

std::vector<std::string> parseLibraryFolders(std::string_view bytes) {
    std::vector<std::string> folders;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        // A last line without LF is still read, and leaves nothing for another round.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        std::string value = pathValue(line);
        if (!value.empty()) folders.push_back(std::move(value));
    }
    return folders;
}

bool isDriveRootedPath(std::wstring_view path) {
    if (path.size() < 3) return false;
    const wchar_t letter = path[0];
    const bool isLetter = (letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z');
    return isLetter && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

std::wstring asciiLowered(std::wstring_view text) {
    std::wstring lowered(text);
    for (wchar_t& c : lowered)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return lowered;
}

bool isWinX64Name(std::wstring_view element) { return asciiLowered(element) == L"win_x64"; }

}  // namespace haulwyn::velopack
