#pragma once
// Driving a real window from its own test: the message loop run by hand, the
// thread's modifier keys, and colour probes of the screen that wait for the
// frame they need. Shared by the window tests that create a window in the
// test process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>

#include "screen_pixels.h"

namespace haulwyn::testing {

// Dispatches every message waiting for this thread.
inline void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Runs the message loop until the condition holds or the time is up.
inline bool pumpUntil(const std::function<bool()>& done, ULONGLONG milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() >= deadline) return false;
        pumpMessages();
        Sleep(20);
    }
    return true;
}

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

// GetKeyState reads the thread's key state, which this sets.
inline void setKeyModifiers(bool ctrl, bool shift, bool alt) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A client point of a window and the colour it should show.
struct ColourProbe {
    int x, y;
    std::uint32_t colour;
};

// Waits (pumping messages) until one read of the screen shows every probe's
// colour at the window whose client origin is on screen at (originX,
// originY): a loaded machine may take seconds to present a frame, and a read
// may catch one half presented. Names the first probe that differs otherwise.
inline ::testing::AssertionResult screenShowsAll(ScreenFile& screen, int originX, int originY,
                                                 std::initializer_list<ColourProbe> probes) {
    const ColourProbe* wrong = probes.begin();
    std::uint32_t seen = 0;
    const ULONGLONG deadline = GetTickCount64() + 90000;
    do {
        pumpMessages();
        if (screen.read()) {
            wrong = nullptr;
            for (const ColourProbe& probe : probes) {
                seen = screen.at(originX + probe.x, originY + probe.y);
                if (!closeTo(seen, probe.colour)) {
                    wrong = &probe;
                    break;
                }
            }
            if (wrong == nullptr) return ::testing::AssertionSuccess();
        }
        Sleep(50);
    } while (GetTickCount64() < deadline);
    char text[96];
    std::snprintf(text, sizeof text, "(%d, %d) shows #%06X, not #%06X", wrong->x, wrong->y,
                  static_cast<unsigned>(seen), static_cast<unsigned>(wrong->colour));
    return ::testing::AssertionFailure() << text;
}

}  // namespace haulwyn::testing
