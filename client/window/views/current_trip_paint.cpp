// The Current trip view: the route with the cities' flags, the cargo, the
// speed over the route, the progress, the companies and distances, whether
// the job was recorded from its pickup, and the truck's live values, as
// views::tripScene lays them out. Drawn under the desk frame's translation;
// registers no click areas.
#include <windows.h>

#include "window/kit/scene_paint.h"
#include "window/shell/app_window.h"
#include "window/views/current_trip_plan.h"
#include "window/views/speed_chart_paint.h"

namespace haulwyn::ui {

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
            views::paintSpeedChart(renderer, trip.view.chart);
        } else {
            scene::draw(renderer, item);
        }
    }
}

}  // namespace haulwyn::ui
