#pragma once
// The kinds of Win32 handle the program owns, each on the one Owner template
// (owner.h), and small wrappers that return values. For the Win32 edges
// (*_win.cpp) and test programs only: it includes the Windows headers. The
// window handles (GDI objects, icons, menus, device contexts) are in
// ui/ui_handles.h on the same template.
#include <windows.h>
#include <bcrypt.h>
#include <objbase.h>
#include <winhttp.h>

#include <string>

#include "core/base/owner.h"

namespace haulwyn::win {

// A kernel handle: files, mappings, events, mutexes, processes, snapshots.
// Null and INVALID_HANDLE_VALUE both mean none, since the API uses either.
struct KernelHandleKind : NullableKind<HANDLE> {
    static bool holds(Value h) noexcept { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static bool close(Value h) noexcept { return CloseHandle(h) != 0; }
};
using KernelHandle = Owner<KernelHandleKind>;

struct InternetHandleKind : NullableKind<HINTERNET> {
    static bool close(Value h) noexcept { return WinHttpCloseHandle(h) != FALSE; }
};
using InternetHandle = Owner<InternetHandleKind>;

struct AlgorithmHandleKind : NullableKind<BCRYPT_ALG_HANDLE> {
    static bool close(Value h) noexcept { return BCryptCloseAlgorithmProvider(h, 0) >= 0; }
};
using AlgorithmHandle = Owner<AlgorithmHandleKind>;

struct HashHandleKind : NullableKind<BCRYPT_HASH_HANDLE> {
    static bool close(Value h) noexcept { return BCryptDestroyHash(h) >= 0; }
};
using HashHandle = Owner<HashHandleKind>;

// Memory the system allocated for the caller to LocalFree (DPAPI blobs,
// FormatMessage texts).
template <class T>
struct LocalMemoryKind : NullableKind<T*> {
    static bool close(T* p) noexcept { return LocalFree(p) == nullptr; }
};
template <class T>
using LocalMemory = Owner<LocalMemoryKind<T>>;

struct MappedViewKind : NullableKind<void*> {
    static bool close(Value p) noexcept { return UnmapViewOfFile(p) != 0; }
};
using MappedView = Owner<MappedViewKind>;

// Memory the shell or COM allocated for the caller to CoTaskMemFree (known
// folder paths).
template <class T>
struct CoTaskMemoryKind : NullableKind<T*> {
    static bool close(T* p) noexcept {
        CoTaskMemFree(p);
        return true;
    }
};
template <class T>
using CoTaskMemory = Owner<CoTaskMemoryKind<T>>;

// A block from GlobalAlloc, until the clipboard takes it (release()).
struct GlobalMemoryKind : NullableKind<HGLOBAL> {
    static bool close(Value h) noexcept { return GlobalFree(h) == nullptr; }
};
using GlobalMemory = Owner<GlobalMemoryKind>;

// A library from LoadLibraryW or LoadLibraryExW.
struct ModuleKind : NullableKind<HMODULE> {
    static bool close(Value h) noexcept { return FreeLibrary(h) != 0; }
};
using Module = Owner<ModuleKind>;

// Registry keys from RegOpenKeyExW or RegCreateKeyExW. The predefined roots
// (HKEY_CURRENT_USER...) are never owned.
struct RegistryKeyKind : NullableKind<HKEY> {
    static bool close(Value h) noexcept { return RegCloseKey(h) == ERROR_SUCCESS; }
};
using RegistryKey = Owner<RegistryKeyKind>;

// Closes a registry key whose closing result matters to the caller.
inline LSTATUS closeKey(RegistryKey& key) {
    const HKEY raw = key.release();
    return raw ? RegCloseKey(raw) : ERROR_SUCCESS;
}

// The system's text for an error code, without the trailing line break;
// empty when the system has none.
inline std::wstring errorText(DWORD code) {
    LocalMemory<wchar_t> text;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(text.put()), 0, nullptr);
    std::wstring out(text.get() ? text.get() : L"", text.get() ? length : 0);
    while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r' || out.back() == L' ')) out.pop_back();
    return out;
}

}  // namespace haulwyn::win
