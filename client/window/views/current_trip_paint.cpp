// The Current trip view: the route with the cities' flags, the cargo, the
// speed over the route, the progress, the companies and distances, whether
// the job was recorded from its pickup, and the truck's live values, as
// views::tripScene lays them out. Drawn under the desk frame's translation;
// registers no click areas.
#include <windows.h>

#include "window/kit/scene_paint.h"
#include "window/shell/app_window.h"
#include "window/views/current_trip_plan.h"

namespace haulwyn::ui {

namespace {

std::vector<D2D1_POINT_2F> pointsOf(const std::vector<views::Point>& points) {
    std::vector<D2D1_POINT_2F> out;
    out.reserve(points.size());
    for (const views::Point& p : points) out.push_back(D2D1::Point2F(p.x, p.y));
    return out;
}

// The area under the speed and its line.
void paintSpeedChart(Renderer& renderer, const views::SpeedChart& chart) {
    renderer.fillPolygon(pointsOf(chart.area), scene::colourOf(views::kChartInk, views::kChartAreaOpacity));
    renderer.polyline(pointsOf(chart.line), scene::colourOf(views::kChartInk), views::kChartLineWidth);
}

}  // namespace

void AppWindow::paintJobTab(float width, float) {
    const desk::Tr pick = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };
    const views::TextWidth textWidth = [this](const std::wstring& text, const scene::TextStyle& style, float limit) {
        return renderer.measureText(text, style.size, style.weight, limit, style.face);
    };
    const views::DrawFlag drawFlag = [this](const std::wstring& cityId, float x, float top, float height) {
        return drawCityFlag(renderer, cityId, x, top, height);
    };
    const views::TripScene trip = views::tripScene(snapshot, strings, pick, width, textWidth, drawFlag);
    for (const scene::Item& item : trip.items) {
        if (item.kind == scene::Kind::Part && item.part == views::kSpeedChartPart) {
            paintSpeedChart(renderer, trip.view.chart);
        } else {
            scene::draw(renderer, item);
        }
    }
}

}  // namespace haulwyn::ui
