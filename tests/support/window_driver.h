#pragma once
// Driving a real window from its own test: the message loop run by hand, the
// thread's modifier keys, and colour probes of the screen that wait for the
// frame they need. Shared by the window tests that create a window in the
// test process.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "support/screen_pixels.h"

namespace haulwyn::testing {

// Dispatches every message waiting for this thread.
inline void pumpMessages() { pumpThreadMessages(); }

// Shows the window and paints it at once; its client origin on the screen.
inline POINT showWindowNow(HWND window) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

// The width of the window's client area in pixels.
inline LONG clientWidth(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.right;
}

// Shows the window at once and gives its client origin on the screen; fails
// unless its client area is the 940-unit canvas at scale 1, where the colour
// probes (in canvas units) are pixels.
inline ::testing::AssertionResult showAtScaleOne(HWND window, int& originX, int& originY) {
    const POINT origin = showWindowNow(window);
    originX = origin.x;
    originY = origin.y;
    const LONG width = clientWidth(window);
    if (width == 940) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the client area is " << width
                                         << " pixels wide: the colour probes are in canvas units at scale 1";
}

// GetKeyState reads the thread's key state, which this sets.
inline void setKeyModifiers(bool ctrl, bool shift, bool alt) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Waits (pumping messages) until one read of the screen shows every probe's
// colour at the window whose client origin is on screen at (originX,
// originY). Names the first probe that differs otherwise.
inline ::testing::AssertionResult screenShowsAll(ScreenFile& screen, int originX, int originY,
                                                 std::initializer_list<ColourProbe> probes) {
    const std::string wrong = waitForColours(screen, originX, originY, probes, 90000);
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}

}  // namespace haulwyn::testing
