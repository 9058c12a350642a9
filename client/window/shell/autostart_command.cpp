#include "window/shell/autostart_command.h"

namespace haulwyn::ui {

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The folder part of a path (without its trailing separator); empty when the
// path has no separator.
std::wstring parentOf(const std::wstring& path) {
    std::size_t end = path.size();
    while (end > 0 && isSeparator(path[end - 1])) --end;
    while (end > 0 && !isSeparator(path[end - 1])) --end;
    while (end > 0 && isSeparator(path[end - 1])) --end;
    return path.substr(0, end);
}

// The last component of a path.
std::wstring nameOf(const std::wstring& path) {
    std::size_t end = path.size();
    while (end > 0 && isSeparator(path[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && !isSeparator(path[begin - 1])) --begin;
    return path.substr(begin, end - begin);
}

std::wstring join(const std::wstring& folder, const wchar_t* name) { return folder + L"\\" + name; }

std::wstring quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

std::wstring autostartCommand(const std::wstring& programPath, const RegularFileTest& isRegularFile) {
    std::wstring program = programPath;
    const std::wstring folder = parentOf(program);
    // The names are compared letter for letter: "Current" is not the layout.
    if (!folder.empty() && nameOf(folder) == L"current") {
        const std::wstring root = parentOf(folder);
        if (!root.empty()) {
            const std::wstring launcher = join(root, L"Haulwyn.exe");
            if (isRegularFile(launcher)) return quoted(launcher);
            const std::wstring updater = join(root, L"Update.exe");
            if (isRegularFile(updater)) return quoted(updater) + L" --processStart haulwyn-client.exe";
        }
    } else {
        const std::wstring versions = parentOf(folder);
        if (!versions.empty() && nameOf(versions) == L"versions") {
            const std::wstring root = parentOf(versions);
            if (!root.empty()) {
                const std::wstring launcher = join(root, L"Haulwyn.exe");
                if (isRegularFile(launcher)) program = launcher;
            }
        }
    }
    return quoted(program);
}

}  // namespace haulwyn::ui
