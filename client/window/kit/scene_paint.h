#pragma once
// The scene's items drawn with the renderer: its inks as the theme's colours,
// its boxes as Direct2D rectangles, and the items that need nothing but the
// renderer (the shapes, texts and glyphs of scene.h).
#include <d2d1.h>

#include "drawing/ui_renderer.h"
#include "window/kit/scene.h"

namespace haulwyn::ui::scene {

// The ink's colour with alpha `opacity` (every ink is opaque).
D2D1_COLOR_F colourOf(Ink ink, float opacity = 1.0f);

inline D2D1_RECT_F rectOf(const Rect& r) { return D2D1::RectF(r.left, r.top, r.right, r.bottom); }

// Draws an item of the kinds FillRect to Glyph; false, drawing nothing, for
// the kinds the window's widgets or the painter draw (TextLine and after).
bool draw(Renderer& renderer, const Item& item);

}  // namespace haulwyn::ui::scene
