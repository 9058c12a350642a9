#pragma once
// Owners of the user-interface handles of both windows: the window kinds on
// the program's one Owner template (core/base/owner.h), each giving its
// handle back with the call that matches how it was got, and the scope
// classes of the calls that come in pairs. Kernel, registry, WinHTTP and
// memory handles have their kinds in core/base/win_handles.h; COM
// references have ComPtr (drawing/com_ptr.h).
#include <windows.h>

#include <utility>

#include "core/base/owner.h"

namespace haulwyn::ui {

// A GDI object made with Create* (pens, brushes, bitmaps, fonts): DeleteObject.
struct GdiObjectKind : NullableKind<HGDIOBJ> {
    static bool close(Value h) noexcept { return DeleteObject(h) != 0; }
};
using GdiObject = Owner<GdiObjectKind>;

// Icons from LoadImageW without LR_SHARED or CreateIcon*: DestroyIcon. Icons
// from LoadIconW are shared by the system and must not be owned.
struct IconKind : NullableKind<HICON> {
    static bool close(Value h) noexcept { return DestroyIcon(h) != 0; }
};
using IconHandle = Owner<IconKind>;

// Menus from CreateMenu or CreatePopupMenu that no window owns: DestroyMenu.
struct MenuKind : NullableKind<HMENU> {
    static bool close(Value h) noexcept { return DestroyMenu(h) != 0; }
};
using MenuHandle = Owner<MenuKind>;

// A device context from CreateCompatibleDC: DeleteDC.
struct MemoryDcKind : NullableKind<HDC> {
    static bool close(Value h) noexcept { return DeleteDC(h) != 0; }
};
using MemoryDc = Owner<MemoryDcKind>;

// The calls below pair two values (a window and its DC, a DC and the object
// it held) or a state with its end, so each is a small scope class.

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
