/*
 * Draws the shape lists of glyph_shapes with the renderer. Each public function builds its list
 * around a point and passes the same point to drawShapes as the pivot; a different pivot would
 * move the rotated parts away from the upright ones. drawShapes then walks the list in order and
 * puts a 45-degree transform around each run of rotated parts.
 */
#include "window/kit/glyphs.h"

#include <vector>

namespace haulwyn::ui {

namespace {

constexpr D3DCOLORVALUE kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void drawShapes(Renderer& renderer, const std::vector<GlyphShape>& shapes, float cx, float cy,
                D3DCOLORVALUE colour) {
    bool rotated = false;
    for (const GlyphShape& shape : shapes) {
        // The transform changes only where the flag flips, so neighbouring rotated parts share one
        // push. For DotsDiamond it is pushed before the first edge, kept for all four, and popped
        // before the first dot.
        if (shape.rotated != rotated) {
            if (shape.rotated) {
                renderer.pushTransform(cx, cy, 45.0f);
            } else {
                renderer.popTransform();
            }
            rotated = shape.rotated;
        }
        // A white part ignores the caller's colour completely, alpha included: it stays opaque
        // even when the rest is drawn half transparent.
        const D3DCOLORVALUE ink = shape.white ? kWhite : colour;
        switch (shape.kind) {
        case GlyphShape::Kind::Line:
            renderer.line(shape.x1, shape.y1, shape.x2, shape.y2, ink, shape.width);
            break;
        case GlyphShape::Kind::FillCircle:
            renderer.fillCircle(shape.x1, shape.y1, shape.radius, ink);
            break;
        case GlyphShape::Kind::StrokeCircle:
            renderer.strokeCircle(shape.x1, shape.y1, shape.radius, ink, shape.width);
            break;
        case GlyphShape::Kind::FillRect:
            renderer.fillRect(D2D1_RECT_F{shape.x1, shape.y1, shape.x2, shape.y2}, ink);
            break;
        case GlyphShape::Kind::StrokeRoundedRect:
            renderer.strokeRoundedRect(D2D1_RECT_F{shape.x1, shape.y1, shape.x2, shape.y2}, shape.radius, ink,
                                       shape.width);
            break;
        }
    }
    // A list that ends on a rotated part, as both diamond lists do, leaves the loop with the
    // transform still pushed; without this pop, later drawing would be turned too.
    if (rotated) renderer.popTransform();
}

}  // namespace

void drawGlyph(Renderer& renderer, Glyph glyph, float x, float y, float size, D3DCOLORVALUE colour) {
    drawShapes(renderer, glyphShapes(glyph, x, y, size), x, y, colour);
}

void drawDiamond(Renderer& renderer, float x, float y, float size, D3DCOLORVALUE colour) {
    drawShapes(renderer, diamondShapes(x, y, size), x, y, colour);
}

void drawDiamondOutline(Renderer& renderer, float x, float y, float size, D3DCOLORVALUE colour, float strokeWidth) {
    drawShapes(renderer, diamondOutlineShapes(x, y, size, strokeWidth), x, y, colour);
}

void drawCheck(Renderer& renderer, float x, float y, float size, D3DCOLORVALUE colour, float strokeWidth) {
    drawShapes(renderer, checkShapes(x, y, size, strokeWidth), x, y, colour);
}

}  // namespace haulwyn::ui
