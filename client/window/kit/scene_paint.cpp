/*
 * Turns scene items into renderer calls. draw resolves the item's ink to a colour, then picks the
 * call by kind, converting box and alignment to their Direct2D and DirectWrite forms on the way.
 * Its result tells the caller whether the item was handled; on false the item is left to
 * drawWidget or to the painter itself. colourOf also serves drawWidget, so both routes share one
 * mapping of inks.
 */
#include "window/kit/scene_paint.h"

#include "ui/theme.h"
#include "window/kit/desk_colors.h"
#include "window/kit/glyphs.h"

namespace haulwyn::ui::scene {

namespace {

namespace colors = theme::colors;

// The switch has no default, so a compiler can warn when a new Ink lacks a case. Until it gets
// one, such an ink falls through to the tx colour at the end.
D2D1_COLOR_F opaqueColourOf(Ink ink) {
    switch (ink) {
    case Ink::Tx: return colors::tx;
    case Ink::Mu: return colors::mu;
    case Ink::Road: return colors::road;
    case Ink::Btn: return colors::btn;
    case Ink::Red: return colors::red;
    case Ink::Grn: return colors::grn;
    case Ink::Yel: return colors::yel;
    case Ink::Line: return colors::line;
    case Ink::Sub: return colors::sub;
    case Ink::Ahead: return colors::ahead;
    case Ink::Ctl: return colors::ctl;
    case Ink::OkBg: return colors::okbg;
    case Ink::MissedBg: return theme::rgb(0xFFF7DE);
    // Follows the theme's bg, so changing bg changes this ink too. The white marks inside glyphs
    // do not follow it; they use a constant of their own.
    case Ink::White: return colors::bg;
    case Ink::Muted: return desk::muted;
    case Ink::Mist: return desk::mist;
    case Ink::Sidebar: return desk::sidebar;
    case Ink::SidebarHover: return desk::sidebarHover;
    case Ink::SidebarSeparator: return desk::sidebarSeparator;
    case Ink::Panel: return theme::rgb(0x0C1E36);
    }
    return colors::tx;
}

DWRITE_TEXT_ALIGNMENT alignmentOf(Align align) {
    switch (align) {
    case Align::Trailing: return DWRITE_TEXT_ALIGNMENT_TRAILING;
    case Align::Centre: return DWRITE_TEXT_ALIGNMENT_CENTER;
    // Leading shares the final return with values outside the enum.
    case Align::Leading: break;
    }
    return DWRITE_TEXT_ALIGNMENT_LEADING;
}

DWRITE_PARAGRAPH_ALIGNMENT paragraphOf(VAlign align) {
    return align == VAlign::Centre ? DWRITE_PARAGRAPH_ALIGNMENT_CENTER : DWRITE_PARAGRAPH_ALIGNMENT_NEAR;
}

}  // namespace

D2D1_COLOR_F colourOf(Ink ink, float opacity) {
    D2D1_COLOR_F colour = opaqueColourOf(ink);
    // Replaces the alpha instead of multiplying it: an opacity of 0.5 gives an alpha of 0.5
    // whatever the theme colour held.
    colour.a = opacity;
    return colour;
}

bool draw(Renderer& renderer, const Item& item) {
    const D2D1_COLOR_F colour = colourOf(item.ink, item.opacity);
    const Rect& b = item.box;
    switch (item.kind) {
    case Kind::FillRect: renderer.fillRect(rectOf(b), colour); return true;
    case Kind::FillRoundedRect: renderer.fillRoundedRect(rectOf(b), item.radius, colour); return true;
    case Kind::StrokeRoundedRect: renderer.strokeRoundedRect(rectOf(b), item.radius, colour, item.width); return true;
    case Kind::FillCircle: renderer.fillCircle(item.centre.x, item.centre.y, item.radius, colour); return true;
    case Kind::StrokeCircle:
        renderer.strokeCircle(item.centre.x, item.centre.y, item.radius, colour, item.width);
        return true;
    // The box is read as two end points here, so it must not be normalised or passed through
    // rectOf.
    case Kind::Line: renderer.line(b.left, b.top, b.right, b.bottom, colour, item.width); return true;
    case Kind::DashedLine:
        renderer.dashedLine(b.left, b.right, b.top, colour, item.width, item.dash, item.gap);
        return true;
    case Kind::Text:
        renderer.text(item.text, rectOf(b), colour, item.style.size, item.style.weight, alignmentOf(item.style.align),
                      paragraphOf(item.style.valign), item.style.face);
        return true;
    // The opacity reaches only the parts drawn in the item's ink; a glyph's white parts stay
    // opaque.
    case Kind::Glyph: drawGlyph(renderer, item.glyph, item.centre.x, item.centre.y, item.size, colour); return true;
    // Named one by one rather than caught by a default, so a compiler can point out a new Kind
    // without a case. A Part gets false from drawWidget as well, which leaves it to the painter.
    case Kind::TextLine:
    case Kind::Button:
    case Kind::ClickArea:
    case Kind::Part: break;
    }
    return false;
}

}  // namespace haulwyn::ui::scene
