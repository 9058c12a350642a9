#pragma once
// Modes, corners and the window's size and place: plain arithmetic, apart
// from the window so it can be checked without one.

#include <cstdint>

namespace haulwyn::ui {

enum class OverlayMode : std::int32_t { Full = 0, Compact = 1, Hidden = 2 };
enum class OverlayCorner : std::int32_t { TopRight = 0, BottomRight = 1, BottomLeft = 2, TopLeft = 3 };

// The panels in overlay units, one unit being one pixel at 96 DPI.
inline constexpr int kFullWidth = 340;
inline constexpr int kFullHeight = 108;
inline constexpr int kCompactWidth = 210;
inline constexpr int kCompactHeight = 40;
// Pixels between the window and the work area's edges, the same at every DPI.
inline constexpr int kEdgeMargin = 20;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};
struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};
struct WorkArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Pixels per overlay unit: dpi / 96, or 1 when the DPI is reported as 0.
float unitScaleForDpi(std::uint32_t dpi);
// The window for the mode: the compact strip, or the full panel for every
// other mode (hidden included), each side scaled and truncated.
PixelSize overlayWindowSize(OverlayMode mode, std::uint32_t dpi);
// The top-left point that keeps the margins of the corner; a corner value
// outside 0..3 is placed like top-right.
PixelPoint cornerOrigin(OverlayCorner corner, const WorkArea& work, int width, int height);

// Full -> compact -> hidden -> full; a value outside 0..2 stays as it is.
OverlayMode nextMode(OverlayMode mode);
// (corner + 1) modulo 4.
OverlayCorner nextCorner(OverlayCorner corner);

}  // namespace haulwyn::ui
