#pragma once
// The one owner template of the program: a move-only value that gives its
// handle back when it goes. Each kind of handle is a small Kind struct beside
// its users' other system headers: the Win32 kinds in win_handles.h, the
// window kinds in ui/ui_handles.h. COM references have ComPtr
// (drawing/com_ptr.h), since they are given back through the object itself.
// This header includes no Windows header, so plain modules use it for C files.
#include <cstdio>
#include <utility>

namespace haulwyn {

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

// The usual Kind: null is the empty value and every other value holds
// something, so a Kind derived from it gives only its close (and its holds
// when the API has a second empty value).
template <class T>
struct NullableKind {
    using Value = T;
    static Value empty() noexcept { return nullptr; }
    static bool holds(Value value) noexcept { return value != nullptr; }
};

// A C stream from fopen or _wfopen.
struct CFileKind : NullableKind<std::FILE*> {
    static bool close(Value f) noexcept { return std::fclose(f) == 0; }
};
using CFile = Owner<CFileKind>;

}  // namespace haulwyn
