/*
 * Builds the scene's drawing items, one function for each kind. A function sets the kind and the
 * fields that this kind uses and leaves the others at the defaults of Item, so nothing is drawn or
 * looked up here. Colours stay names and actions stay numbers until a painter walks the list and
 * resolves them.
 */
#include "window/kit/scene.h"

#include <utility>

namespace haulwyn::ui::scene {

// The one builder that takes an opacity; items from the others keep the default of 1.
Item fillRect(const Rect& box, Ink ink, float opacity) {
    Item item;
    item.kind = Kind::FillRect;
    item.box = box;
    item.ink = ink;
    item.opacity = opacity;
    return item;
}

Item fillRounded(const Rect& box, float radius, Ink ink) {
    Item item;
    item.kind = Kind::FillRoundedRect;
    item.box = box;
    item.radius = radius;
    item.ink = ink;
    return item;
}

Item strokeRounded(const Rect& box, float radius, Ink ink, float width) {
    Item item;
    item.kind = Kind::StrokeRoundedRect;
    item.box = box;
    item.radius = radius;
    item.ink = ink;
    item.width = width;
    return item;
}

Item fillCircle(Point centre, float radius, Ink ink) {
    Item item;
    item.kind = Kind::FillCircle;
    item.centre = centre;
    item.radius = radius;
    item.ink = ink;
    return item;
}

Item strokeCircle(Point centre, float radius, Ink ink, float width) {
    // Starts as the filled circle, which already holds centre, radius and ink; only the kind and
    // the stroke width differ.
    Item item = fillCircle(centre, radius, ink);
    item.kind = Kind::StrokeCircle;
    item.width = width;
    return item;
}

Item line(Point from, Point to, Ink ink, float width) {
    Item item;
    item.kind = Kind::Line;
    // The box holds two end points here, not an area, and they are not sorted: a line from (10, 5)
    // to (2, 9) has left 10 and right 2.
    item.box = Rect{from.x, from.y, to.x, to.y};
    item.ink = ink;
    item.width = width;
    return item;
}

Item dashedLine(float x1, float x2, float y, Ink ink, float width, float dash, float gap) {
    Item item;
    item.kind = Kind::DashedLine;
    // Horizontal by construction: top and bottom are both y, and the painter reads only top.
    item.box = Rect{x1, y, x2, y};
    item.ink = ink;
    item.width = width;
    item.dash = dash;
    item.gap = gap;
    return item;
}

Item text(std::wstring text, const Rect& box, Ink ink, const TextStyle& style) {
    Item item;
    item.kind = Kind::Text;
    item.box = box;
    item.ink = ink;
    item.text = std::move(text);
    item.style = style;
    return item;
}

Item glyph(ui::Glyph glyph, Point centre, float size, Ink ink) {
    Item item;
    item.kind = Kind::Glyph;
    item.glyph = glyph;
    item.centre = centre;
    item.size = size;
    item.ink = ink;
    return item;
}

Item textLine(std::wstring text, const Rect& box, const TextStyle& style, Ink ink) {
    // The parameter hides the function of the same name, so the call needs the scene qualifier.
    // Note that ink and style swap places between the two signatures.
    Item item = scene::text(std::move(text), box, ink, style);
    item.kind = Kind::TextLine;
    return item;
}

Item button(const Rect& box, std::wstring label, int buttonStyle, int action, int argument) {
    Item item;
    item.kind = Kind::Button;
    item.box = box;
    item.text = std::move(label);
    // Style and action are plain numbers; the action becomes something that can run only when
    // drawWidget passes the item to its actionOf.
    item.buttonStyle = buttonStyle;
    item.action = action;
    item.argument = argument;
    return item;
}

Item clickArea(const Rect& box, int action, int argument) {
    Item item;
    item.kind = Kind::ClickArea;
    item.box = box;
    item.action = action;
    item.argument = argument;
    return item;
}

// The argument stays 0, so a plan with several parts of one kind has to set it on the returned
// item to tell them apart.
Item part(int part, const Rect& box) {
    Item item;
    item.kind = Kind::Part;
    item.part = part;
    item.box = box;
    return item;
}

}  // namespace haulwyn::ui::scene
