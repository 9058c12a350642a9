#pragma once
// The Current trip's speed chart drawn: the area under the speed and its
// line, as path geometries built when their points change and reused
// between paints.
#include "drawing/ui_renderer.h"
#include "window/views/current_trip_plan.h"

namespace haulwyn::ui::views {

// Draws the chart's area and line (nothing for a chart without points).
// UI thread only, as every painter.
void paintSpeedChart(Renderer& renderer, const SpeedChart& chart);

}  // namespace haulwyn::ui::views
