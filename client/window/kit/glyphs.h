#pragma once
// The status symbols drawn with the renderer: drawGlyph draws one Glyph
// centred on a point, in any size and colour; the three companions draw a
// diamond, its outline and a check mark. Rotated parts turn about the centre
// within the transform in force, which stands again afterwards.
#include <d2d1.h>

#include "drawing/ui_renderer.h"
#include "window/kit/glyph_shapes.h"

namespace haulwyn::ui {

void drawGlyph(Renderer& renderer, Glyph glyph, float x, float y, float size, D3DCOLORVALUE colour);
void drawDiamond(Renderer& renderer, float x, float y, float size, D3DCOLORVALUE colour);
void drawDiamondOutline(Renderer& renderer, float x, float y, float size, D3DCOLORVALUE colour, float strokeWidth);
void drawCheck(Renderer& renderer, float x, float y, float size, D3DCOLORVALUE colour, float strokeWidth);

}  // namespace haulwyn::ui
