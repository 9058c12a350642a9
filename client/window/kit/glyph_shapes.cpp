/*
 * Turns each status symbol into a list of lines, circles and rectangles measured from a centre (x,
 * y), nearly all of them as fractions of the size s. The small helpers fill the positional fields
 * of GlyphShape, and glyphShapes picks the parts for a symbol, borrowing the diamond and check
 * builders where a symbol contains one. No coordinate is rotated here: a diamond is stored as an
 * upright square with its rotated flag set, and whoever draws the list has to turn it. List order
 * is drawing order, so white marks follow the fill they lie on.
 */
#include "window/kit/glyph_shapes.h"

namespace haulwyn::ui {

namespace {

using Kind = GlyphShape::Kind;

GlyphShape line(float x1, float y1, float x2, float y2, float width, bool white = false) {
    return GlyphShape{Kind::Line, x1, y1, x2, y2, 0.0f, width, white, false};
}
GlyphShape fillCircle(float x, float y, float radius, bool white = false) {
    return GlyphShape{Kind::FillCircle, x, y, 0.0f, 0.0f, radius, 0.0f, white, false};
}
GlyphShape strokeCircle(float x, float y, float radius, float width) {
    return GlyphShape{Kind::StrokeCircle, x, y, 0.0f, 0.0f, radius, width, false, false};
}
GlyphShape fillRect(float left, float top, float right, float bottom) {
    return GlyphShape{Kind::FillRect, left, top, right, bottom, 0.0f, 0.0f, false, false};
}

// Copies the parts behind those already in the list. The white argument can only add whiteness:
// with false, a part that is already white stays white.
void append(std::vector<GlyphShape>& to, const std::vector<GlyphShape>& parts, bool white = false) {
    for (GlyphShape part : parts) {
        part.white = part.white || white;
        to.push_back(part);
    }
}

// Half the side of a square whose diagonal is s, the side being s divided by the square root of 2.
// For s = 20 the side is about 14.14 and the result 7.07; turned by 45 degrees, the corners then
// lie 10 from the centre, which is s / 2.
float halfSide(float s) { return (s / 1.4142135f) / 2.0f; }

}  // namespace

std::vector<GlyphShape> diamondShapes(float x, float y, float s) {
    const float h = halfSide(s);
    GlyphShape square = fillRect(x - h, y - h, x + h, y + h);
    // The coordinates still describe an upright square; without this flag it would be drawn flat
    // on its side instead of on its corner.
    square.rotated = true;
    return {square};
}

std::vector<GlyphShape> diamondOutlineShapes(float x, float y, float s, float strokeWidth) {
    const float h = halfSide(s);
    std::vector<GlyphShape> edges = {
        line(x - h, y - h, x + h, y - h, strokeWidth),
        line(x + h, y - h, x + h, y + h, strokeWidth),
        line(x + h, y + h, x - h, y + h, strokeWidth),
        line(x - h, y + h, x - h, y - h, strokeWidth),
    };
    // Every edge carries the flag, since the four meet at their corners only when all are turned
    // alike.
    for (GlyphShape& edge : edges) edge.rotated = true;
    return edges;
}

// Both strokes share the point (x - 0.08s, y + 0.36s), the lowest of the mark because y grows
// downwards. With s = 100 around (0, 0) the path runs (-42, 2), (-8, 36), (46, -34).
std::vector<GlyphShape> checkShapes(float x, float y, float s, float strokeWidth) {
    return {
        line(x - 0.42f * s, y + 0.02f * s, x - 0.08f * s, y + 0.36f * s, strokeWidth),
        line(x - 0.08f * s, y + 0.36f * s, x + 0.46f * s, y - 0.34f * s, strokeWidth),
    };
}

std::vector<GlyphShape> glyphShapes(Glyph glyph, float x, float y, float s) {
    std::vector<GlyphShape> parts;
    switch (glyph) {
    case Glyph::CheckDiamond:
        append(parts, diamondShapes(x, y, s));
        // Comes after the diamond so that it lies on top, and is not rotated, so it stays upright.
        // For s = 20 the mark has size 10.4 and strokes 2.8 wide.
        append(parts, checkShapes(x, y, 0.52f * s, 0.14f * s), true);
        break;
    case Glyph::DotsDiamond:
        append(parts, diamondOutlineShapes(x, y, s, 2.0f));
        parts.push_back(fillCircle(x - 0.2f * s, y, 0.05f * s));
        parts.push_back(fillCircle(x, y, 0.05f * s));
        parts.push_back(fillCircle(x + 0.2f * s, y, 0.05f * s));
        break;
    case Glyph::Ring:
        parts.push_back(strokeCircle(x, y, 0.5f * s, 0.14f * s));
        parts.push_back(fillCircle(x, y, 0.22f * s));
        break;
    case Glyph::UploadCircle:
        parts.push_back(fillCircle(x, y, 0.5f * s));
        // The arrow's shaft runs upwards, and both strokes of the head start at its tip, y - 0.2s;
        // moving the tip means changing all three lines.
        parts.push_back(line(x, y + 0.22f * s, x, y - 0.2f * s, 0.12f * s, true));
        parts.push_back(line(x, y - 0.2f * s, x - 0.16f * s, y - 0.02f * s, 0.12f * s, true));
        parts.push_back(line(x, y - 0.2f * s, x + 0.16f * s, y - 0.02f * s, 0.12f * s, true));
        break;
    case Glyph::Warning: {
        // The triangle's height derives from t, its width from s. For s = 100, t is 86, the apex
        // lies 47.3 above y and the base 36.12 below it, with corners 50 to either side.
        const float t = 0.86f * s;
        const float apexY = y - 0.55f * t;
        const float baseY = y + 0.42f * t;
        parts.push_back(line(x, apexY, x + 0.5f * s, baseY, 0.12f * s));
        parts.push_back(line(x + 0.5f * s, baseY, x - 0.5f * s, baseY, 0.12f * s));
        parts.push_back(line(x - 0.5f * s, baseY, x, apexY, 0.12f * s));
        parts.push_back(line(x, y - 0.14f * s, x, y + 0.14f * s, 0.1f * s));
        parts.push_back(fillCircle(x, y + 0.3f * s, 0.06f * s));
        break;
    }
    case Glyph::Document: {
        const float pw = 0.72f * s;
        const float ph = 0.86f * s;
        parts.push_back(GlyphShape{Kind::StrokeRoundedRect, x - pw / 2.0f, y - ph / 2.0f, x + pw / 2.0f,
                                   y + ph / 2.0f, 0.1f * s, 2.0f, false, false});
        // The text lines are spaced by the page's height, not by s: for s = 100 the page is 86
        // high and they lie at -18.92, 0 and +18.92 from the centre.
        for (const float dy : {-0.22f * ph, 0.0f, 0.22f * ph}) {
            parts.push_back(line(x - 0.28f * pw, y + dy, x + 0.28f * pw, y + dy, 1.8f));
        }
        break;
    }
    case Glyph::PauseCircle:
        parts.push_back(strokeCircle(x, y, 0.5f * s, 2.0f));
        // Two mirrored bars, each 0.12s wide with a gap of 0.12s between them.
        parts.push_back(fillRect(x - 0.18f * s, y - 0.22f * s, x - 0.06f * s, y + 0.22f * s));
        parts.push_back(fillRect(x + 0.06f * s, y - 0.22f * s, x + 0.18f * s, y + 0.22f * s));
        break;
    case Glyph::Clock:
        parts.push_back(strokeCircle(x, y, 0.5f * s, 0.12f * s));
        parts.push_back(line(x, y, x, y - 0.26f * s, 0.11f * s));
        parts.push_back(line(x, y, x + 0.2f * s, y + 0.08f * s, 0.11f * s));
        break;
    case Glyph::MinusCircle:
        parts.push_back(fillCircle(x, y, 0.5f * s));
        parts.push_back(line(x - 0.2f * s, y, x + 0.2f * s, y, 0.12f * s, true));
        break;
    }
    return parts;
}

}  // namespace haulwyn::ui
