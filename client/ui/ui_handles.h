#pragma once
// Owners of the user-interface handles of both windows, one small move-only
// class per kind, each releasing with the call that matches how it was got.
// Kernel and WinHTTP handles have their owners in the core.
#include <windows.h>

#include <utility>

namespace haulwyn::ui {

// A handle type with a release function and an "empty" value.
template <typename Handle, auto Release>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Handle{}));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    Handle release() { return std::exchange(handle_, Handle{}); }
    void reset(Handle handle = Handle{}) {
        if (handle_ != Handle{}) Release(handle_);
        handle_ = handle;
    }

private:
    Handle handle_{};
};

namespace detail {
inline void deleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void destroyIcon(HICON icon) { DestroyIcon(icon); }
inline void destroyMenu(HMENU menu) { DestroyMenu(menu); }
inline void closeRegistryKey(HKEY key) { RegCloseKey(key); }
}  // namespace detail

// Pens, brushes, bitmaps and fonts made with Create*: DeleteObject.
using GdiObject = UniqueHandle<HGDIOBJ, detail::deleteGdiObject>;
// Icons from LoadImageW without LR_SHARED or CreateIcon*: DestroyIcon. Icons
// from LoadIconW are shared by the system and must not be owned.
using IconHandle = UniqueHandle<HICON, detail::destroyIcon>;
// Menus from CreateMenu or CreatePopupMenu that no window owns: DestroyMenu.
using MenuHandle = UniqueHandle<HMENU, detail::destroyMenu>;
// Registry keys from RegOpenKeyExW or RegCreateKeyExW.
using RegistryKey = UniqueHandle<HKEY, detail::closeRegistryKey>;

// A registry key whose closing result matters to the caller.
inline LSTATUS closeKey(RegistryKey& key) {
    HKEY raw = key.release();
    return raw ? RegCloseKey(raw) : ERROR_SUCCESS;
}

// GetDC paired with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint paired with EndPaint, for WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { EndPaint(window_, &paint_); }
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paint() const { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// CreateCompatibleDC paired with DeleteDC.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (dc_) DeleteDC(dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// SelectObject that puts the previous object back when it goes.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A registered window class, unregistered when the owner goes. A class that
// lives as long as the process (the main window's) can simply be released.
class WindowClass {
public:
    WindowClass() = default;
    WindowClass(const WNDCLASSEXW& description)
        : atom_(RegisterClassExW(&description)), instance_(description.hInstance) {}
    WindowClass(WindowClass&& other) noexcept
        : atom_(std::exchange(other.atom_, ATOM{})), instance_(other.instance_) {}
    WindowClass& operator=(WindowClass&& other) noexcept {
        if (this != &other) {
            unregister();
            atom_ = std::exchange(other.atom_, ATOM{});
            instance_ = other.instance_;
        }
        return *this;
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ~WindowClass() { unregister(); }

    ATOM atom() const { return atom_; }
    explicit operator bool() const { return atom_ != 0; }
    ATOM release() { return std::exchange(atom_, ATOM{}); }

private:
    void unregister() {
        if (atom_) UnregisterClassW(MAKEINTATOM(atom_), instance_);
        atom_ = 0;
    }
    ATOM atom_ = 0;
    HINSTANCE instance_ = nullptr;
};

// OpenClipboard paired with CloseClipboard.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession() {
        if (open_) CloseClipboard();
    }
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// GlobalLock paired with GlobalUnlock.
class GlobalLockView {
public:
    explicit GlobalLockView(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
    GlobalLockView(const GlobalLockView&) = delete;
    GlobalLockView& operator=(const GlobalLockView&) = delete;
    ~GlobalLockView() {
        if (data_) GlobalUnlock(memory_);
    }
    void* data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

// Small wrappers that return values instead of filling out-parameters. A
// failed call gives an all-zero value.
inline RECT clientRect(HWND window) {
    RECT rect{};
    if (!GetClientRect(window, &rect)) rect = RECT{};
    return rect;
}

inline RECT windowRect(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) rect = RECT{};
    return rect;
}

inline POINT cursorPos() {
    POINT point{};
    if (!GetCursorPos(&point)) point = POINT{};
    return point;
}

inline RECT workArea() {
    RECT rect{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0)) rect = RECT{};
    return rect;
}

}  // namespace haulwyn::ui
