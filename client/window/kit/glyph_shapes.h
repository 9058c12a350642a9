#pragma once
// The main window's status symbols as lists of strokes and fills, so that
// their geometry is tested without a renderer. No Windows header; glyphs.h
// draws them.

#include <vector>

namespace haulwyn::ui {

enum class Glyph : int {
    CheckDiamond = 0,
    DotsDiamond = 1,
    Ring = 2,
    UploadCircle = 3,
    Warning = 4,
    Document = 5,
    PauseCircle = 6,
    Clock = 7,
    MinusCircle = 8,
};

// One part of a symbol. Lines run from (x1, y1) to (x2, y2); circles are
// centred on (x1, y1) with `radius`; rectangles span (x1, y1) to (x2, y2).
struct GlyphShape {
    enum class Kind { Line, FillCircle, StrokeCircle, FillRect, StrokeRoundedRect };
    Kind kind = Kind::Line;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    float radius = 0.0f;
    float width = 0.0f;  // strokes only
    bool white = false;  // white instead of the caller's colour
    bool rotated = false;  // drawn under a 45-degree rotation about the glyph's centre
};

// The parts of a glyph centred on (x, y) with nominal diameter s, in drawing
// order; empty for a value outside the enum.
std::vector<GlyphShape> glyphShapes(Glyph glyph, float x, float y, float s);

// The three companions: a filled square on its corner (diagonals s long), its
// four edges, and a check mark of two strokes.
std::vector<GlyphShape> diamondShapes(float x, float y, float s);
std::vector<GlyphShape> diamondOutlineShapes(float x, float y, float s, float strokeWidth);
std::vector<GlyphShape> checkShapes(float x, float y, float s, float strokeWidth);

}  // namespace haulwyn::ui
