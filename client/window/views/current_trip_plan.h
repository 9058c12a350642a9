#pragma once
// The Current trip view as a value: everything paintJobTab draws, computed
// from the window's copy of the published state, and the drawing items in
// order (tripScene). Positions are in the view's own system (the desk frame
// moves its origin to (228, 20) of the canvas). No Windows header.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/recording/ui_state.h"
#include "drawing/i18n.h"
#include "window/kit/desk_tr.h"
#include "window/kit/scene.h"
#include "window/views/view_values.h"

namespace haulwyn::ui::views {

inline constexpr float kTripLeft = 16.0f;
inline constexpr float kTripChartTop = 159.0f;
inline constexpr float kTripChartBottom = 269.0f;
// The chart's top line stands for this speed and everything above it.
inline constexpr double kTripChartTopSpeedKmh = 120.0;
inline constexpr float kTripChartRise = 102.0f;
// The area under the speed, in road blue at this opacity, and its line.
inline constexpr float kChartAreaOpacity = 0.3f;
inline constexpr float kChartLineWidth = 2.0f;
inline constexpr scene::Ink kChartInk = scene::Ink::Road;
inline constexpr float kFlagTop = 100.0f;
inline constexpr float kFlagHeight = 17.0f;

// x positions along the route line. The widths are what the painter drew or
// measured: a flag that was not drawn counts 0 and leaves no gap.
struct RouteLine {
    float sourceX = 0.0f;           // the source city's name
    float dashX = 0.0f;             // the "—" between the cities
    float destinationFlagX = 0.0f;  // where the destination's flag goes
    float destinationX = 0.0f;      // the destination city's name
};
RouteLine routeLine(float sourceFlagWidth, float sourceNameWidth, float dashWidth, float destinationFlagWidth);

// The speed over the distance driven. Every point stays inside the panel:
// a speed below 0 (reversing) or not a number lies on the bottom line, one
// above the top speed on the top line.
struct SpeedChart {
    std::vector<Point> line;  // empty for fewer than two points of the trace
    std::vector<Point> area;  // the line closed down to the bottom edge
    bool limitShown = false;
    float limitY = 0.0f;
    Rect label;  // the current speed's tag over the last point
    std::wstring labelText;
};
SpeedChart speedChart(const std::vector<std::pair<double, double>>& trace, double drivenKm, double plannedKm,
                      double speedLimitKmh, float width);

// The record's "… up to kilometre {n} of 348" in the interface language
// (i18n::g_language), with the driven distance for {n} and the planned one
// for 348. Without a planned distance the "of 348" part is dropped rather
// than left claiming a route of 348 km.
std::wstring speedCaption(const std::wstring& pattern, double drivenKm, double plannedKm);

struct TripProgress {
    float share = 0.0f;  // 0 … 1 of the planned distance
    bool doneShown = false;
    Rect done;
    float truckX = 0.0f;
};
TripProgress tripProgress(double drivenKm, double plannedKm, float width);

// A city badge 28 high at y 333, 22 wider than its text: starting at x, or
// ending at x when fromRight.
Rect cityBadge(float x, bool fromRight, float textWidth);

struct TripTile {
    std::wstring label;
    std::wstring value;
    Rect box;
    Rect track;
    bool filled = false;
    Rect fill;
};

struct TripView {
    float left = kTripLeft;
    float width = 0.0f;  // W
    float right = 0.0f;  // R = left + W
    std::wstring cargoLine;
    SpeedChart chart;
    std::wstring caption;
    TripProgress progress;
    std::wstring drivenValue;
    std::wstring toGoValue;
    bool recordedFromStart = true;
    Ink bannerFill = Ink::OkBg;
    Ink glyphInk = Ink::Grn;
    std::wstring bannerTitle;
    std::wstring bannerLine;
    std::wstring speedText;
    bool limitSign = false;
    Point limitCentre;
    std::wstring limitText;
    std::array<TripTile, 4> tiles;
};

// The view for an area `areaWidth` wide (the desk frame passes 680).
TripView tripView(const StateSnapshot& snapshot, const i18n::Strings& strings, const desk::Tr& pick, float areaWidth);

// The width of a text in a style, at most maxWidth.
using TextWidth = std::function<float(const std::wstring& text, const scene::TextStyle& style, float maxWidth)>;
// Draws the flag of a city's country with its top-left corner at (x, top),
// `height` high, and returns its width; 0 when it drew none.
using DrawFlag = std::function<float(const std::wstring& cityId, float x, float top, float height)>;

// What the painter draws itself (scene::Item::part).
enum TripPart : int {
    kSpeedChartPart = 0,  // the chart's area and line (TripScene::view.chart), in the panel `box`
};

struct TripScene {
    TripView view;
    scene::Items items;  // in drawing order
};

// The view's items. The names on the route line follow the cities' flags,
// whose width only the drawing knows: tripScene draws the flags through
// drawFlag where they go (they cover nothing and nothing covers them), and
// places the names after them.
TripScene tripScene(const StateSnapshot& snapshot, const i18n::Strings& strings, const desk::Tr& pick, float areaWidth,
                    const TextWidth& textWidth, const DrawFlag& drawFlag);

}  // namespace haulwyn::ui::views
