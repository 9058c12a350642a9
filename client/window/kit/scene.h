#pragma once
// What a painter of the main window draws, as values: boxes, points, the
// palette by name and the drawing items in order, as the overlay's scene.
// A plan builds the list from the window's state; its painter walks it and
// decides nothing. No Windows header; scene_paint.h draws the items.

#include <string>
#include <vector>

#include "drawing/text_formats.h"
#include "window/kit/glyph_shapes.h"

namespace haulwyn::ui::scene {

// Left and top inside, right and bottom outside, in canvas units.
struct Rect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const Rect&) const = default;
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Point&) const = default;
};

// The main window's canvas, whatever its size in pixels.
inline constexpr float kCanvasWidth = 940.0f;
inline constexpr float kCanvasHeight = 748.0f;

// The styles of AppWindow::button (its ButtonStyle).
inline constexpr int kOutlineButton = 0;
inline constexpr int kPrimaryButton = 1;
inline constexpr int kAccentButton = 2;
inline constexpr int kDangerButton = 3;

// The box x, y, w wide and h high.
constexpr Rect box(float x, float y, float w, float h) { return Rect{x, y, x + w, y + h}; }

// The colours of the window by name: the theme's, white, the pale yellow of
// a missed pickup, and the desk frame's own.
enum class Ink {
    Tx,
    Mu,
    Road,
    Btn,
    Red,
    Grn,
    Yel,
    Line,
    Sub,
    Ahead,
    Ctl,
    OkBg,
    MissedBg,
    White,
    Muted,             // group headers, inactive sidebar labels and icons, footer texts
    Mist,              // the content area
    Sidebar,           // the sidebar, the update banner and the toast
    SidebarHover,      // a sidebar row under the pointer
    SidebarSeparator,  // the line above the account block
    Panel,             // the sign-in screen's dark art panel, #0C1E36
};

enum class Align { Leading, Trailing, Centre };
enum class VAlign { Top, Centre };

struct TextStyle {
    float size = 0.0f;
    int weight = 400;
    Align align = Align::Leading;
    VAlign valign = VAlign::Top;
    FontFamily face = FontFamily::Body;

    bool operator==(const TextStyle&) const = default;
};

enum class Kind {
    // Drawn with the renderer alone (scene::draw).
    FillRect,
    FillRoundedRect,
    StrokeRoundedRect,
    FillCircle,
    StrokeCircle,
    Line,        // from (box.left, box.top) to (box.right, box.bottom)
    DashedLine,  // from box.left to box.right at box.top
    Text,        // Renderer::text in the box
    Glyph,       // drawGlyph centred on `centre`, `size` across
    // Drawn by the window's widgets, so by the painter that holds them.
    TextLine,   // AppWindow::textLine: one line cut to the box, centred vertically
    Button,     // AppWindow::button with buttonStyle, running `action`
    ClickArea,  // AppWindow::clickArea running `action`
    Part,       // something the painter draws itself, named by `part`, in `box`
};

struct Item {
    Kind kind = Kind::FillRect;
    Rect box;
    Point centre;        // circles and glyphs
    float radius = 0.0f;  // corners and circles
    float width = 0.0f;   // strokes
    float dash = 0.0f;    // DashedLine
    float gap = 0.0f;
    Ink ink = Ink::Tx;
    float opacity = 1.0f;
    std::wstring text;  // Text, TextLine, and a button's label
    TextStyle style;    // Text; TextLine takes size, weight and Trailing for right-aligned
    ui::Glyph glyph = ui::Glyph::CheckDiamond;
    float size = 0.0f;  // Glyph
    int buttonStyle = 0;
    int action = -1;    // Button, ClickArea: the painter's action
    int argument = 0;   // what the action acts on; for a Part, which one of its kind
    int part = -1;      // Part
};

using Items = std::vector<Item>;

Item fillRect(const Rect& box, Ink ink, float opacity = 1.0f);
Item fillRounded(const Rect& box, float radius, Ink ink);
Item strokeRounded(const Rect& box, float radius, Ink ink, float width);
Item fillCircle(Point centre, float radius, Ink ink);
Item strokeCircle(Point centre, float radius, Ink ink, float width);
Item line(Point from, Point to, Ink ink, float width);
Item dashedLine(float x1, float x2, float y, Ink ink, float width, float dash, float gap);
Item text(std::wstring text, const Rect& box, Ink ink, const TextStyle& style);
Item glyph(ui::Glyph glyph, Point centre, float size, Ink ink);
// A one-line text of the desk's widgets; `style` gives size, weight and,
// with Align::Trailing, right alignment.
Item textLine(std::wstring text, const Rect& box, const TextStyle& style, Ink ink);
Item button(const Rect& box, std::wstring label, int buttonStyle, int action, int argument = 0);
Item clickArea(const Rect& box, int action, int argument = 0);
Item part(int part, const Rect& box = {});

}  // namespace haulwyn::ui::scene
