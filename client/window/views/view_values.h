#pragma once
// Plain parts of the views' "what to draw" values: boxes, points and the
// palette by name, those of the window's scene (window/kit/scene.h). No
// Windows header; the painters turn an Ink into the theme's colour.

#include "window/kit/scene.h"

namespace haulwyn::ui::views {

using scene::Ink;
using scene::Point;
using scene::Rect;

// The button styles of AppWindow::button (ButtonStyle).
inline constexpr int kOutline = scene::kOutlineButton;
inline constexpr int kPrimary = scene::kPrimaryButton;
inline constexpr int kDanger = scene::kDangerButton;

}  // namespace haulwyn::ui::views
