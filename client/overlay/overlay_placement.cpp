/*
 * Turns a DPI, a display mode and a corner into the window's pixel size and origin, and steps mode
 * and corner round their cycles. A size from overlayWindowSize is already in pixels, which is the
 * unit cornerOrigin expects for width and height.
 */
#include "overlay/overlay_placement.h"

namespace haulwyn::ui {

float unitScaleForDpi(std::uint32_t dpi) { return dpi == 0 ? 1.0f : static_cast<float>(dpi) / 96.0f; }

PixelSize overlayWindowSize(OverlayMode mode, std::uint32_t dpi) {
    const float factor = unitScaleForDpi(dpi);
    const bool compact = mode == OverlayMode::Compact;
    const int w = compact ? kCompactWidth : kFullWidth;
    const int h = compact ? kCompactHeight : kFullHeight;
    // At 120 DPI the factor is 1.25, so the compact 210 x 40 becomes 262 x 50: 262.5 loses its
    // half.
    return {static_cast<int>(static_cast<float>(w) * factor), static_cast<int>(static_cast<float>(h) * factor)};
}

PixelPoint cornerOrigin(OverlayCorner corner, const WorkArea& work, int width, int height) {
    // With a work area ending at 1920 and a window 340 wide, the left edge lands at 1920 - 340 -
    // 20 = 1560.
    const int right = work.right - width - kEdgeMargin;
    const int bottom = work.bottom - height - kEdgeMargin;
    const int left = work.left + kEdgeMargin;
    const int top = work.top + kEdgeMargin;
    switch (corner) {
        case OverlayCorner::BottomRight: return {right, bottom};
        case OverlayCorner::BottomLeft: return {left, bottom};
        case OverlayCorner::TopLeft: return {left, top};
        default: return {right, top};
    }
}

OverlayMode nextMode(OverlayMode mode) {
    switch (mode) {
        case OverlayMode::Full: return OverlayMode::Compact;
        case OverlayMode::Compact: return OverlayMode::Hidden;
        case OverlayMode::Hidden: return OverlayMode::Full;
    }
    return mode;
}

OverlayCorner nextCorner(OverlayCorner corner) {
    // Unsigned, so that a stray negative value still lands in 0..3.
    return static_cast<OverlayCorner>((static_cast<std::uint32_t>(corner) + 1u) % 4u);
}

}  // namespace haulwyn::ui
