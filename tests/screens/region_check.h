#pragma once
// A window of another process compared with a screen's solid colour regions
// and the left edges of its texts on the frame buffer, as the tour does it.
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

// Empty when, at the last read of the screen, every text of `expected`
// reaches the edge of its box that it is aligned to: its outermost column of
// ink on that side (a pixel clearly off the background) lies from 1.5 units
// outside the edge to 4 units inside it, room for the letter's own side
// bearing. A text cut there by a clip in the wrong place ends 10 units or
// more inside, or shows no ink at all.
inline std::string textEdgeDifferences(const ScreenFile& screen, const TourScreen& expected, POINT origin,
                                       float scale) {
    constexpr float kSearchOutside = 2.5f, kSearchInside = 40.0f, kOutside = 1.5f, kInside = 4.0f;
    constexpr int kInk = 60;  // per channel, off the background
    const auto isInk = [](std::uint32_t pixel, std::uint32_t background) {
        for (int shift : {0, 8, 16}) {
            const int step = static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF);
            if (step > kInk || -step > kInk) return true;
        }
        return false;
    };
    std::string wrong;
    for (const TextEdge& text : expected.texts) {
        const bool leading = text.side == TextEdge::Leading;
        // Rows inside the box, clear of whatever touches its top and bottom.
        const int top = origin.y + static_cast<int>(text.top * scale) + 2;
        const int bottom = origin.y + static_cast<int>(text.bottom * scale) - 1;
        // Columns from just outside the edge inwards.
        const float outside = leading ? text.x - kSearchOutside : text.x + kSearchOutside;
        const float inside = leading ? text.x + kSearchInside : text.x - kSearchInside;
        const int from = origin.x + static_cast<int>(outside * scale);
        const int to = origin.x + static_cast<int>(inside * scale);
        const int step = leading ? 1 : -1;
        int found = -1;
        for (int x = from; x != to + step && found < 0; x += step)
            for (int y = top; y <= bottom; ++y)
                if (isInk(screen.at(x, y), text.background)) {
                    found = x;
                    break;
                }
        char line[200];
        if (found < 0) {
            std::snprintf(line, sizeof line, " [%s: no ink within %.0f units of its box's %s edge]", text.what,
                          kSearchInside, leading ? "left" : "right");
            wrong += line;
            continue;
        }
        // How far inside the box the ink begins: a column's left side for a
        // text that starts at the edge, its right side for one that ends there.
        const float edge = leading ? static_cast<float>(found - origin.x) / scale
                                   : static_cast<float>(found + 1 - origin.x) / scale;
        const float in = leading ? edge - text.x : text.x - edge;
        if (in >= -kOutside && in <= kInside) continue;
        std::snprintf(line, sizeof line, " [%s: %s %.1f units %s its box's %s edge %.0f]", text.what,
                      leading ? "starts" : "ends", in < 0 ? -in : in, in < 0 ? "outside" : "inside",
                      leading ? "left" : "right", text.x);
        wrong += line;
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
