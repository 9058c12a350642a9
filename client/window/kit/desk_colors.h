#pragma once
// The desk's colours beside the palette of theme.h; all opaque.
#include <d2d1.h>

namespace haulwyn::ui::desk {

// Group headers, inactive sidebar labels and icons, footer texts.
inline constexpr D2D1_COLOR_F muted{0.69f, 0.78f, 0.89f, 1.0f};
// Background of the content area.
inline constexpr D2D1_COLOR_F mist{0.955f, 0.968f, 0.986f, 1.0f};
// Sidebar, update banner and toast.
inline constexpr D2D1_COLOR_F sidebar{0.048f, 0.118f, 0.21f, 1.0f};
inline constexpr D2D1_COLOR_F sidebarHover{0.11f, 0.2f, 0.32f, 1.0f};
inline constexpr D2D1_COLOR_F sidebarSeparator{0.2f, 0.3f, 0.41f, 1.0f};

}  // namespace haulwyn::ui::desk
