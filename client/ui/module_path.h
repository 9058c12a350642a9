#pragma once
// The running program's full path, however long.
#include <windows.h>

#include <string>

namespace haulwyn::ui {

// GetModuleFileNameW's shape, so a test can hand in a long path.
using ModuleFileNameFunction = DWORD(WINAPI*)(HMODULE, LPWSTR, DWORD);

// A 260-character buffer would cut a long path without a word (the call
// returns the cut text); the buffer grows until the whole path fits. Empty
// when the path cannot be had.
inline std::wstring fullModulePath(ModuleFileNameFunction moduleFileName = GetModuleFileNameW) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = moduleFileName(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // Filled to the last character: cut. No Windows path is longer.
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

}  // namespace haulwyn::ui
