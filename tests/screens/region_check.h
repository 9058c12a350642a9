#pragma once
// A window of another process compared with a screen's solid colour regions
// on the frame buffer, as the tour does it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "screens/screen_regions.h"
#include "support/screen_pixels.h"

namespace haulwyn::testing {

// Empty when, at one read of the screen, every region shows its colour;
// otherwise what differed. `origin` is the window's client area on the
// screen, `scale` turns the screen's units into pixels.
inline std::string regionDifferences(ScreenFile& screen, const TourScreen& expected, POINT origin, float scale) {
    if (!screen.read()) return " the screen file cannot be read";
    std::string wrong;
    for (const ColourRegion& region : expected.regions) {
        const int left = origin.x + static_cast<int>(region.left * scale + 0.5f);
        const int top = origin.y + static_cast<int>(region.top * scale + 0.5f);
        const int right = origin.x + static_cast<int>(region.right * scale);
        const int bottom = origin.y + static_cast<int>(region.bottom * scale);
        int off = 0;
        std::uint32_t seen = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (!closeTo(screen.at(x, y), region.colour, 4) && off++ == 0) seen = screen.at(x, y);
        if (off == 0) continue;
        char text[200];
        std::snprintf(text, sizeof text, " [%s: %d pixels differ, first #%06X, not #%06X]", region.what, off,
                      static_cast<unsigned>(seen), static_cast<unsigned>(region.colour));
        wrong += text;
    }
    return wrong;
}

// Waits until `window` shows the regions of `expected` (a loaded machine
// may take seconds to load and present a frame); empty then, otherwise what
// differed at the last look.
inline std::string waitForScreen(ScreenFile& screen, HWND window, const TourScreen& expected, float scale,
                                 ULONGLONG timeoutMs = 60000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    std::string wrong;
    do {
        Sleep(250);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        wrong = regionDifferences(screen, expected, origin, scale);
    } while (!wrong.empty() && GetTickCount64() < deadline);
    return wrong;
}

}  // namespace haulwyn::testing
