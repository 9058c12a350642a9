// The Current trip view: the route with the cities' flags, the cargo, the
// speed over the route, the progress, the companies and distances, whether
// the job was recorded from its pickup, and the truck's live values. Drawn
// under the desk frame's translation; registers no click areas.
#include <windows.h>

#include "window/kit/glyphs.h"
#include "window/shell/app_window.h"
#include "window/views/current_trip_plan.h"
#include "window/views/view_ink.h"

namespace haulwyn::ui {

namespace {

namespace colors = theme::colors;
using views::colourOf;
using views::rectOf;

constexpr DWRITE_TEXT_ALIGNMENT kLeading = DWRITE_TEXT_ALIGNMENT_LEADING;
constexpr DWRITE_TEXT_ALIGNMENT kTrailing = DWRITE_TEXT_ALIGNMENT_TRAILING;
constexpr DWRITE_TEXT_ALIGNMENT kCentre = DWRITE_TEXT_ALIGNMENT_CENTER;
constexpr DWRITE_PARAGRAPH_ALIGNMENT kTop = DWRITE_PARAGRAPH_ALIGNMENT_NEAR;
constexpr DWRITE_PARAGRAPH_ALIGNMENT kMiddle = DWRITE_PARAGRAPH_ALIGNMENT_CENTER;
constexpr float kCitySize = 24.0f;
constexpr int kCityWeight = 800;
constexpr float kBadgeTextSize = 18.0f;
constexpr wchar_t kRouteDash[] = L"\u2014";

D2D1_COLOR_F withOpacity(D2D1_COLOR_F colour, float opacity) {
    colour.a = opacity;
    return colour;
}

std::vector<D2D1_POINT_2F> pointsOf(const std::vector<views::Point>& points) {
    std::vector<D2D1_POINT_2F> out;
    out.reserve(points.size());
    for (const views::Point& p : points) out.push_back(D2D1::Point2F(p.x, p.y));
    return out;
}

void paintBadge(Renderer& renderer, const std::wstring& name, const views::Rect& box) {
    const D2D1_RECT_F outer = rectOf(box);
    renderer.fillRoundedRect(outer, 7.0f, colors::road);
    renderer.strokeRoundedRect(D2D1::RectF(outer.left + 2.5f, outer.top + 2.5f, outer.right - 2.5f, outer.bottom - 2.5f),
                               5.0f, colors::bg, 1.3f);
    renderer.text(name, outer, colors::bg, kBadgeTextSize, 800, kCentre, kMiddle, FontFamily::Display);
}

}  // namespace

void AppWindow::paintJobTab(float width, float) {
    const JobSnapshot& job = snapshot.job;
    const desk::Tr pick = [this](const wchar_t* czech, const wchar_t* english) { return tr(czech, english); };
    const views::TripView view = views::tripView(snapshot, strings, pick, width);
    const float left = view.left;
    const float w = view.width;
    const float right = view.right;

    // Route line: flag, source, dash, flag, destination, each after the
    // width of what came before.
    const float sourceFlag = job.sourceCityId.empty()
                                 ? 0.0f
                                 : drawCityFlag(renderer, job.sourceCityId, left, views::kFlagTop, views::kFlagHeight);
    views::RouteLine route = views::routeLine(sourceFlag, 0.0f, 0.0f, 0.0f);
    renderer.text(job.sourceCityName, D2D1::RectF(route.sourceX, 95.0f, route.sourceX + w, 125.0f), colors::tx,
                  kCitySize, kCityWeight, kLeading, kTop, FontFamily::Display);
    const float sourceWidth = renderer.measureText(job.sourceCityName, kCitySize, kCityWeight, w, FontFamily::Display);
    route = views::routeLine(sourceFlag, sourceWidth, 0.0f, 0.0f);
    renderer.text(kRouteDash, D2D1::RectF(route.dashX, 95.0f, route.dashX + 30.0f, 125.0f), colors::mu, kCitySize,
                  kCityWeight, kLeading, kTop, FontFamily::Display);
    const float dashWidth = renderer.measureText(kRouteDash, kCitySize, kCityWeight, 30.0f, FontFamily::Display);
    route = views::routeLine(sourceFlag, sourceWidth, dashWidth, 0.0f);
    const float destinationFlag =
        job.destinationCityId.empty()
            ? 0.0f
            : drawCityFlag(renderer, job.destinationCityId, route.destinationFlagX, views::kFlagTop, views::kFlagHeight);
    route = views::routeLine(sourceFlag, sourceWidth, dashWidth, destinationFlag);
    renderer.text(job.destinationCityName, D2D1::RectF(route.destinationX, 95.0f, right, 125.0f), colors::tx, kCitySize,
                  kCityWeight, kLeading, kTop, FontFamily::Display);

    renderer.text(view.cargoLine, D2D1::RectF(left, 129.0f, right, 149.0f), colors::mu, 14.0f, 400, kLeading, kTop,
                  FontFamily::Body);

    // Speed chart.
    renderer.fillRoundedRect(D2D1::RectF(left, views::kTripChartTop, right, views::kTripChartBottom), 10.0f, colors::sub);
    for (int i = 1; i <= 3; ++i) {
        const float y = views::kTripChartTop + 27.5f * static_cast<float>(i);
        renderer.line(20.0f, y, right - 4.0f, y, colors::line, 0.8f);
    }
    const views::SpeedChart& chart = view.chart;
    if (!chart.line.empty()) {
        renderer.fillPolygon(pointsOf(chart.area), withOpacity(colors::road, 0.3f));
        renderer.polyline(pointsOf(chart.line), colors::road, 2.0f);
        if (chart.limitShown) renderer.dashedLine(20.0f, right - 4.0f, chart.limitY, colors::red, 1.4f, 6.0f, 5.0f);
        renderer.fillRoundedRect(rectOf(chart.label), 10.0f, colors::tx);
        renderer.text(chart.labelText, rectOf(chart.label), colors::bg, 12.0f, 700, kCentre, kMiddle, FontFamily::Body);
    }
    renderer.text(view.caption, D2D1::RectF(left, 273.0f, right, 289.0f), colors::mu, 12.5f, 400, kLeading, kTop,
                  FontFamily::Body);

    // Progress along the route.
    renderer.fillRoundedRect(D2D1::RectF(left, 295.0f, right, 311.0f), 8.0f, colors::ahead);
    if (view.progress.doneShown) renderer.fillRoundedRect(rectOf(view.progress.done), 8.0f, colors::road);
    renderer.dashedLine(26.0f, right - 10.0f, 303.0f, colors::bg, 2.0f, 11.0f, 9.0f);
    renderer.fillCircle(view.progress.truckX, 303.0f, 9.0f, colors::yel);
    renderer.strokeCircle(view.progress.truckX, 303.0f, 9.0f, colors::tx, 2.0f);
    renderer.line(18.0f, 293.0f, 18.0f, 313.0f, colors::tx, 2.0f);
    renderer.text(strings.loaded, D2D1::RectF(22.0f, 313.0f, 142.0f, 328.0f), colors::mu, 12.0f, 400, kLeading, kTop,
                  FontFamily::Body);

    // City badges.
    const float sourceBadgeText =
        renderer.measureText(job.sourceCityName, kBadgeTextSize, 800, 400.0f, FontFamily::Display);
    paintBadge(renderer, job.sourceCityName, views::cityBadge(left, false, sourceBadgeText));
    const float destinationBadgeText =
        renderer.measureText(job.destinationCityName, kBadgeTextSize, 800, 400.0f, FontFamily::Display);
    paintBadge(renderer, job.destinationCityName, views::cityBadge(right, true, destinationBadgeText));

    // Companies and distances.
    const float middle = left + w / 2.0f;
    renderer.text(job.sourceCompanyName, D2D1::RectF(left, 365.0f, middle, 382.0f), colors::mu, 13.5f, 400, kLeading,
                  kTop, FontFamily::Body);
    renderer.text(job.destinationCompanyName, D2D1::RectF(middle, 365.0f, right, 382.0f), colors::mu, 13.5f, 400,
                  kTrailing, kTop, FontFamily::Body);
    renderer.text(strings.driven, D2D1::RectF(left, 389.0f, middle, 405.0f), colors::mu, 13.0f, 400, kLeading, kTop,
                  FontFamily::Body);
    renderer.text(view.drivenValue, D2D1::RectF(left, 405.0f, middle, 425.0f), colors::tx, 16.0f, 700, kLeading, kTop,
                  FontFamily::Body);
    renderer.text(strings.toGo, D2D1::RectF(middle, 389.0f, right, 405.0f), colors::mu, 13.0f, 400, kTrailing, kTop,
                  FontFamily::Body);
    renderer.text(view.toGoValue, D2D1::RectF(middle, 405.0f, right, 425.0f), colors::tx, 16.0f, 700, kTrailing, kTop,
                  FontFamily::Body);

    // Recording banner.
    renderer.fillRoundedRect(D2D1::RectF(left, 431.0f, right, 475.0f), 10.0f, colourOf(view.bannerFill));
    drawGlyph(renderer, view.recordedFromStart ? Glyph::CheckDiamond : Glyph::Warning, 40.0f, 453.0f, 24.0f,
              colourOf(view.glyphInk));
    renderer.text(view.bannerTitle, D2D1::RectF(60.0f, 436.0f, w + 8.0f, 454.0f), colors::tx, 14.5f, 700, kLeading,
                  kTop, FontFamily::Body);
    renderer.text(view.bannerLine, D2D1::RectF(60.0f, 455.0f, w + 8.0f, 471.0f), colors::mu, 12.5f, 400, kLeading,
                  kTop, FontFamily::Body);

    // Live values.
    renderer.text(strings.rightNow, D2D1::RectF(left, 485.0f, right, 501.0f), colors::mu, 13.0f, 400, kLeading, kTop,
                  FontFamily::Body);
    renderer.text(view.speedText, D2D1::RectF(16.0f, 503.0f, 126.0f, 547.0f), colors::tx, 40.0f, 800, kLeading, kTop,
                  FontFamily::Display);
    renderer.text(L"km/h", D2D1::RectF(92.0f, 521.0f, 152.0f, 543.0f), colors::mu, 16.0f, 600, kLeading, kTop,
                  FontFamily::Body);
    if (view.limitSign) {
        const views::Point c = view.limitCentre;
        renderer.fillCircle(c.x, c.y, 24.0f, colors::red);
        renderer.fillCircle(c.x, c.y, 18.5f, colors::bg);
        renderer.text(view.limitText, D2D1::RectF(c.x - 18.5f, 513.0f, c.x + 18.5f, 537.0f), colors::tx, 15.0f, 800,
                      kCentre, kMiddle, FontFamily::Body);
    }

    // Tiles.
    for (const views::TripTile& tile : view.tiles) {
        const views::Rect& box = tile.box;
        renderer.fillRoundedRect(rectOf(box), 10.0f, colors::sub);
        renderer.text(tile.label, D2D1::RectF(box.left + 12.0f, box.top + 8.0f, box.right - 12.0f, box.top + 23.0f),
                      colors::mu, 12.5f, 400, kLeading, kTop, FontFamily::Body);
        renderer.text(tile.value, D2D1::RectF(box.left + 12.0f, box.top + 23.0f, box.right - 12.0f, box.top + 43.0f),
                      colors::tx, 16.0f, 700, kLeading, kTop, FontFamily::Body);
        renderer.fillRoundedRect(rectOf(tile.track), 2.0f, colors::line);
        if (tile.filled) renderer.fillRoundedRect(rectOf(tile.fill), 2.0f, colors::road);
    }
}

}  // namespace haulwyn::ui
