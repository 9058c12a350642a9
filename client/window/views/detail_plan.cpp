/*
 * Turns an opened history entry and its loaded details into the finished texts, chart points and
 * card choice that the details view draws. planDetail gathers the results of the other functions.
 * Title, distance, verdict and summary need just the entry, while damage, XP, samples, chart and
 * note come from the loaded details. No state is kept between calls, and the language comes in
 * through tr.
 */
#include "window/views/detail_plan.h"

#include <algorithm>
#include <cmath>

#include "window/kit/desk_format.h"
#include "window/views/logbook_plan.h"

namespace haulwyn::ui::views {

using desk::Tr;
using desk::date;
using desk::route;

namespace {

const std::wstring kDash = L"\u2014";
const std::wstring kDot3 = L"   \u00B7   ";
const std::wstring kDot1 = L" \u00B7 ";

std::wstring whole(double value) {
    return std::to_wstring(desktop::roundForDisplay(value));
}

// Not given: negative, and also anything that is not a finite number, which
// no reader should hand over but would otherwise show as a wild figure.
bool given(double value) {
    // NaN already fails the comparison; the finite test is what turns away +∞.
    return std::isfinite(value) && value >= 0.0;
}

}  // namespace

double chartPeak(const std::vector<float>& speedsKmh) {
    double peak = 0.0;
    // Lets the first finite sample replace the starting 0 even when it is lower: {-5, -3} gives
    // -3, not 0.
    bool any = false;
    for (const float value : speedsKmh) {
        if (!std::isfinite(value)) continue;
        if (!any || value > peak) peak = value;
        any = true;
    }
    return peak;
}

std::vector<ChartPoint> chartPoints(const std::vector<float>& speedsKmh) {
    const std::size_t n = speedsKmh.size();
    std::vector<ChartPoint> points;
    if (n < 2) return points;
    // The floor of 1 keeps the division below valid when the peak is 0 or negative, as for a trip
    // spent standing still.
    const double scale = std::max(chartPeak(speedsKmh), 1.0);
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double value = speedsKmh[i];
        double v = 0.0;
        // Tested apart from the finite values, since ∞ has no usable ratio to the scale; NaN and
        // -∞ match neither branch and keep v at 0.
        if (value == INFINITY) {
            v = 1.0;
        } else if (std::isfinite(value)) {
            v = std::clamp(value / scale, 0.0, 1.0);
        }
        // n - 1 is at least 1 thanks to the early return. Samples {0, 50, 100} give x 245, 568,
        // 891 and y 589, 523, 457.
        const double x = kChartLeft + (kChartRight - kChartLeft) * static_cast<double>(i) / static_cast<double>(n - 1);
        points.push_back({static_cast<float>(x), static_cast<float>(kChartBottom - kChartHeight * v)});
    }
    return points;
}

std::wstring damageText(double cargoDamage) {
    // The damage arrives as a share of 1: 0.25 shows as "25 %". Zero counts as given and shows "0
    // %", not the dash.
    return given(cargoDamage) ? whole(cargoDamage * 100.0) + L" %" : kDash;
}

std::wstring xpText(double earnedXp) {
    return given(earnedXp) ? whole(earnedXp) : kDash;
}

// The same condition as isVerifiedTrip in logbook_plan.cpp; change both together, or the Logbook's
// filter and this card will disagree about a trip.
bool verdictIsVerified(const HistoryEntry& entry) {
    return entry.validationStatus == L"verified" && entry.lifecycleStatus == L"delivered";
}

std::wstring verdictText(const HistoryEntry& entry, const Tr& tr) {
    if (verdictIsVerified(entry)) return tr(L"J\u00EDzda ov\u011B\u0159ena", L"Trip verified");
    if (entry.lifecycleStatus == L"cancelled") return tr(L"Zak\u00E1zka zru\u0161ena", L"Job cancelled");
    if (entry.lifecycleStatus == L"active") return tr(L"J\u00EDzda prob\u00EDh\u00E1", L"Trip in progress");
    // Takes what is left, such as a delivered trip whose validation is pending, flagged or
    // rejected.
    return tr(L"J\u00EDzda bez ov\u011B\u0159en\u00ED", L"Trip unverified");
}

std::wstring noteText(const desktop::DeskData& desk, const Tr& tr) {
    std::wstring note = desk.validationMessage;
    // The match is exact. A reason worded differently is shown as it came, untranslated, and the
    // event count appears only when there is no message at all.
    if (note == kLateStartReason) {
        note = tr(L"Z\u00E1znam za\u010Dal a\u017E po p\u0159evzet\u00ED n\u00E1kladu.", L"Recording started after pickup.");
    }
    if (!note.empty()) return note;
    return whole(desk.eventCount) + tr(L" ud\u00E1lost\u00ED z j\u00EDzdy", L" trip events");
}

std::wstring summaryText(const HistoryEntry& entry) {
    return route(entry.sourceCityName, entry.destinationCityName) + kDot1 + entry.cargoName + kDot1 +
           distanceText(entry.distanceKm) + kDot1 + date(entry.when);
}

DetailPlan planDetail(const HistoryEntry& entry, const desktop::DeskData& desk, const Tr& tr) {
    DetailPlan plan;
    plan.title = route(entry.sourceCityName, entry.destinationCityName);
    plan.subtitle = entry.cargoName + kDot3 + date(entry.when);
    // An empty source company leaves out the whole company pair, even if a destination company is
    // present.
    if (!desk.sourceCompany.empty()) {
        plan.subtitle += kDot3 + route(desk.sourceCompany, desk.destinationCompany);
    }
    plan.distance = distanceText(entry.distanceKm);
    plan.damage = damageText(desk.cargoDamage);
    plan.xp = xpText(desk.earnedXp);
    plan.samples = whole(desk.sampleCount);
    plan.points = chartPoints(desk.speedsKmh);
    if (!plan.points.empty()) {
        plan.chartCaption = tr(L"Maximum v grafu", L"Chart peak") + L"   " + whole(chartPeak(desk.speedsKmh)) + L" km/h";
    }
    plan.verifiedCard = verdictIsVerified(entry);
    plan.verdict = verdictText(entry, tr);
    plan.note = noteText(desk, tr);
    plan.summary = summaryText(entry);
    return plan;
}

}  // namespace haulwyn::ui::views
