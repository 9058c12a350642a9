#pragma once
// Plain parts of the views' "what to draw" values: boxes, points and the
// palette by name. No Windows header; the painters turn an Ink into the
// theme's colour.

namespace haulwyn::ui::views {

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

// The colours the views draw with: the theme's names, white, and the pale
// yellow of the recording banner when the pickup was missed.
enum class Ink { Tx, Mu, Road, Red, Grn, Yel, Line, Sub, Ahead, OkBg, MissedBg, White };

// The button styles of AppWindow::button (ButtonStyle).
inline constexpr int kOutline = 0;
inline constexpr int kPrimary = 1;
inline constexpr int kDanger = 3;

}  // namespace haulwyn::ui::views
