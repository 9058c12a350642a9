#pragma once
// The theme colour of each of the views' inks, and their boxes as Direct2D
// rectangles, for the painters.
#include <d2d1.h>

#include "ui/theme.h"
#include "window/views/view_values.h"

namespace haulwyn::ui::views {

inline D2D1_COLOR_F colourOf(Ink ink) {
    namespace colors = theme::colors;
    switch (ink) {
    case Ink::Tx: return colors::tx;
    case Ink::Mu: return colors::mu;
    case Ink::Road: return colors::road;
    case Ink::Red: return colors::red;
    case Ink::Grn: return colors::grn;
    case Ink::Yel: return colors::yel;
    case Ink::Line: return colors::line;
    case Ink::Sub: return colors::sub;
    case Ink::Ahead: return colors::ahead;
    case Ink::OkBg: return colors::okbg;
    case Ink::MissedBg: return theme::rgb(0xFFF7DE);
    case Ink::White: return colors::bg;
    }
    return colors::tx;
}

inline D2D1_RECT_F rectOf(const Rect& r) { return D2D1::RectF(r.left, r.top, r.right, r.bottom); }

}  // namespace haulwyn::ui::views
