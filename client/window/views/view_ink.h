#pragma once
// The theme colour of each of the views' inks, and their boxes as Direct2D
// rectangles, for the painters.
#include "ui/theme.h"
#include "window/kit/scene_paint.h"
#include "window/views/view_values.h"

namespace haulwyn::ui::views {

using scene::colourOf;
using scene::rectOf;

}  // namespace haulwyn::ui::views
