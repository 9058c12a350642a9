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

// Draws an item of the kinds TextLine, Button and ClickArea through the
// window's widgets (AppWindow's textLine, button and clickArea); a button's
// or area's action is actionOf(item). False, drawing nothing, for the other
// kinds. Window is any class with those three members.
template <class Window, class ActionOf>
bool drawWidget(Window& window, const Item& item, ActionOf&& actionOf) {
    const Rect& b = item.box;
    const float w = b.right - b.left;
    const float h = b.bottom - b.top;
    switch (item.kind) {
    case Kind::TextLine:
        window.textLine(item.text, b.left, b.top, w, h, item.style.size, item.style.weight, colourOf(item.ink),
                        item.style.align == Align::Trailing);
        return true;
    case Kind::Button: window.button(b.left, b.top, w, h, item.text, actionOf(item), item.buttonStyle); return true;
    case Kind::ClickArea: window.clickArea(b.left, b.top, w, h, actionOf(item)); return true;
    default: return false;
    }
}

}  // namespace haulwyn::ui::scene
