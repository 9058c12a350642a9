// Trip details: the opened trip's header with four metrics, its speed
// profile, the verdict card, and the buttons back to the Logbook and to copy
// a summary. What it shows is decided by views::planDetail.
#include <windows.h>

#include <vector>

#include "ui/theme.h"
#include "window/shell/app_window.h"
#include "window/views/detail_plan.h"

namespace haulwyn::ui {

namespace colors = theme::colors;

// Works out the plan afresh on each call from openedEntry and desk and stores nothing, so details
// that land in desk after the trip was opened show up at the next paint.
void AppWindow::paintDetail() {
    const views::DetailPlan plan = views::planDetail(
        openedEntry, desk, [this](const wchar_t* cs, const wchar_t* en) { return tr(cs, en); });

    button(224.0f, 112.0f, 177.0f, 38.0f, tr(L"\u2039  Zp\u011Bt na j\u00EDzdy", L"\u2039  Back to trips"),
           [this] {
               // Filter, search and page stay, and the history is not reloaded.
               tab = Tab::Logbook;
               // Drops the loaded details together with the view, so desk holds no figures of a
               // trip that is no longer open.
               desk = desktop::DeskData{};
               selectedArea = -1;
           },
           ButtonStyle::Outline);
    // The summary is captured by value because plan is a local of this paint, while the click runs
    // after it has returned.
    button(732.0f, 112.0f, 180.0f, 38.0f, tr(L"Kop\u00EDrovat souhrn", L"Copy summary"),
           [this, summary = plan.summary] { copy(summary); }, ButtonStyle::Primary);

    renderer.fillRoundedRect(D2D1::RectF(224.0f, 167.0f, 912.0f, 367.0f), 10.0f, colors::bg);
    textLine(plan.title, 244.0f, 182.0f, 648.0f, 41.0f, 26.0f, 700, colors::tx, false);
    textLine(plan.subtitle, 244.0f, 228.0f, 648.0f, 24.0f, 16.0f, 500, colors::mu, false);
    renderer.line(244.0f, 268.0f, 892.0f, 268.0f, colors::line, 1.0f);
    metric(244.0f, 286.0f, 141.0f, tr(L"Vzd\u00E1lenost", L"Distance"), plan.distance);
    metric(402.0f, 286.0f, 163.0f, tr(L"N\u00E1klad po\u0161kozen", L"Cargo damage"), plan.damage);
    metric(577.0f, 286.0f, 129.0f, L"XP", plan.xp);
    metric(724.0f, 286.0f, 171.0f, tr(L"Vzorky", L"Samples"), plan.samples);

    renderer.fillRoundedRect(D2D1::RectF(224.0f, 383.0f, 912.0f, 616.0f), 10.0f, colors::bg);
    textLine(tr(L"Pr\u016Fb\u011Bh rychlosti", L"Speed profile"), 244.0f, 397.0f, 356.0f, 38.0f, 19.0f, 700, colors::tx,
             false);
    // Points are empty for fewer than two samples, and the plan then leaves the caption empty too,
    // so both are drawn in the other branch.
    if (plan.points.empty()) {
        textLine(tr(L"Nedostatek dat pro graf.", L"Not enough data for a chart."), 244.0f, 496.0f, 648.0f, 40.0f, 17.0f,
                 500, colors::mu, false);
    } else {
        textLine(plan.chartCaption, 584.0f, 400.0f, 305.0f, 32.0f, 15.0f, 600, colors::mu, true);
        // The lines stand 46 apart but the plot is 132 high, so they mark no round shares of the
        // peak: the line at 543 is 46 / 132, about 35 %, and the top one at 451 lies 6 above the
        // peak's 457.
        for (const float y : views::kChartGridLines) {
            renderer.line(views::kChartLeft, y, views::kChartRight, y, colors::line, 1.0f);
        }
        // The plan's points carry no Windows type, so they are copied into Direct2D points, in
        // sample order, for the polyline.
        std::vector<D2D1_POINT_2F> points;
        points.reserve(plan.points.size());
        for (const views::ChartPoint& p : plan.points) points.push_back(D2D1::Point2F(p.x, p.y));
        renderer.polyline(points, colors::road, 2.4f);
    }

    renderer.fillRoundedRect(D2D1::RectF(224.0f, 633.0f, 912.0f, 726.0f), 10.0f,
                             plan.verifiedCard ? colors::okbg : colors::yelbg);
    textLine(plan.verdict, 242.0f, 643.0f, 648.0f, 30.0f, 18.0f, 700, colors::tx, false);
    textLine(plan.note, 242.0f, 675.0f, 648.0f, 34.0f, 15.0f, 500, colors::mu, false);
}

}  // namespace haulwyn::ui
