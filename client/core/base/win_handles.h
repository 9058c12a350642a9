#pragma once
// One move-only owner per kind of Win32 handle, and small wrappers that
// return values. For the Win32 edges (*_win.cpp) and test programs only: it
// includes the Windows headers.
#include <windows.h>
#include <bcrypt.h>
#include <winhttp.h>

#include <string>
#include <utility>

namespace haulwyn::win {

// Owns one value of a handle kind; Kind gives its empty value, which values
// hold something, and how to give it back (true when that worked).
template <class Kind>
class Owner {
public:
    using Value = typename Kind::Value;

    Owner() noexcept = default;
    explicit Owner(Value value) noexcept : value_(value) {}
    ~Owner() { close(); }
    Owner(Owner&& other) noexcept : value_(other.release()) {}
    Owner& operator=(Owner&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    Value get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return Kind::holds(value_); }
    // For functions that hand the new value out through a pointer.
    Value* put() noexcept {
        close();
        return &value_;
    }
    Value release() noexcept { return std::exchange(value_, Kind::empty()); }
    void reset(Value value = Kind::empty()) noexcept {
        close();
        value_ = value;
    }
    // Gives the value back now; false when the system reports a failure
    // (closing a written file is where a late write error shows).
    bool close() noexcept {
        const Value value = release();
        return !Kind::holds(value) || Kind::close(value);
    }

private:
    Value value_ = Kind::empty();
};

// A kernel handle: files, mappings, events, mutexes, processes, snapshots.
// Null and INVALID_HANDLE_VALUE both mean none, since the API uses either.
struct KernelHandleKind {
    using Value = HANDLE;
    static Value empty() noexcept { return nullptr; }
    static bool holds(Value h) noexcept { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static bool close(Value h) noexcept { return CloseHandle(h) != 0; }
};
using KernelHandle = Owner<KernelHandleKind>;

struct InternetHandleKind {
    using Value = HINTERNET;
    static Value empty() noexcept { return nullptr; }
    static bool holds(Value h) noexcept { return h != nullptr; }
    static bool close(Value h) noexcept { return WinHttpCloseHandle(h) != FALSE; }
};
using InternetHandle = Owner<InternetHandleKind>;

struct AlgorithmHandleKind {
    using Value = BCRYPT_ALG_HANDLE;
    static Value empty() noexcept { return nullptr; }
    static bool holds(Value h) noexcept { return h != nullptr; }
    static bool close(Value h) noexcept { return BCryptCloseAlgorithmProvider(h, 0) >= 0; }
};
using AlgorithmHandle = Owner<AlgorithmHandleKind>;

struct HashHandleKind {
    using Value = BCRYPT_HASH_HANDLE;
    static Value empty() noexcept { return nullptr; }
    static bool holds(Value h) noexcept { return h != nullptr; }
    static bool close(Value h) noexcept { return BCryptDestroyHash(h) >= 0; }
};
using HashHandle = Owner<HashHandleKind>;

// Memory the system allocated for the caller to LocalFree (DPAPI blobs,
// FormatMessage texts).
template <class T>
struct LocalMemoryKind {
    using Value = T*;
    static Value empty() noexcept { return nullptr; }
    static bool holds(Value p) noexcept { return p != nullptr; }
    static bool close(Value p) noexcept { return LocalFree(p) == nullptr; }
};
template <class T>
using LocalMemory = Owner<LocalMemoryKind<T>>;

struct MappedViewKind {
    using Value = void*;
    static Value empty() noexcept { return nullptr; }
    static bool holds(Value p) noexcept { return p != nullptr; }
    static bool close(Value p) noexcept { return UnmapViewOfFile(p) != 0; }
};
using MappedView = Owner<MappedViewKind>;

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
