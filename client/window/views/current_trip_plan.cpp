#include "window/views/current_trip_plan.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "drawing/i18n_translate.h"

namespace haulwyn::ui::views {

namespace {

constexpr float kTileGap = 10.0f;
constexpr float kTileTop = 555.0f;
constexpr float kTileHeight = 58.0f;
constexpr float kTilePitch = 68.0f;
constexpr float kTilePadding = 12.0f;

struct TileRow {
    std::wstring i18n::Strings::*label;
    double JobSnapshot::*value;
    double upperEnd;
    const wchar_t* format;
};

constexpr TileRow kTiles[4] = {
    {&i18n::Strings::engineSpeed, &JobSnapshot::engineRpm, 2500.0, L"%.0f rpm"},
    {&i18n::Strings::fuel, &JobSnapshot::fuelLitres, 400.0, L"%.0f l"},
    {&i18n::Strings::cargoDamage, &JobSnapshot::cargoDamagePercent, 100.0, L"%.1f %%"},
    {&i18n::Strings::truckWear, &JobSnapshot::chassisWearPercent, 100.0, L"%.1f %%"},
};

std::wstring formatted(const wchar_t* format, double value) {
    wchar_t text[64];
    const int n = std::swprintf(text, 64, format, value);
    return n > 0 ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

// The height share of a speed on the chart, 0 … 1; NaN counts as 0.
double speedShare(double kmh) {
    const double share = kmh / kTripChartTopSpeedKmh;
    if (!(share > 0.0)) return 0.0;
    return std::min(1.0, share);
}

float chartY(double kmh) { return kTripChartBottom - static_cast<float>(speedShare(kmh)) * kTripChartRise; }

}  // namespace

RouteLine routeLine(float sourceFlagWidth, float sourceNameWidth, float dashWidth, float destinationFlagWidth) {
    RouteLine route;
    route.sourceX = sourceFlagWidth > 0.0f ? kTripLeft + sourceFlagWidth + 5.0f : kTripLeft;
    route.dashX = route.sourceX + sourceNameWidth + 8.0f;
    route.destinationFlagX = route.dashX + dashWidth + 8.0f;
    route.destinationX = destinationFlagWidth > 0.0f ? route.destinationFlagX + destinationFlagWidth + 5.0f
                                                     : route.destinationFlagX;
    return route;
}

SpeedChart speedChart(const std::vector<std::pair<double, double>>& trace, double drivenKm, double plannedKm,
                      double speedLimitKmh, float width) {
    SpeedChart chart;
    const float w = width - 2.0f * kTripLeft;
    if (trace.size() >= 2) {
        const double span = std::max(drivenKm + 1.0, plannedKm);
        chart.line.reserve(trace.size());
        for (const auto& [km, kmh] : trace) {
            chart.line.push_back(Point{kTripLeft + static_cast<float>(km / span) * w, chartY(kmh)});
        }
        chart.area.reserve(trace.size() + 2);
        chart.area.push_back(Point{kTripLeft, kTripChartBottom});
        chart.area.insert(chart.area.end(), chart.line.begin(), chart.line.end());
        chart.area.push_back(Point{chart.line.back().x, kTripChartBottom});

        const Point last = chart.line.back();
        const float labelTop = std::max(last.y - 34.0f, kTripChartTop + 2.0f);
        chart.label = Rect{last.x - 17.0f, labelTop, last.x + 17.0f, labelTop + 20.0f};
        chart.labelText = formatted(L"%.0f", trace.back().second);

        if (speedLimitKmh > 1.0) {
            chart.limitShown = true;
            chart.limitY = chartY(speedLimitKmh);
        }
    }
    return chart;
}

std::wstring speedCaption(const std::wstring& pattern, double drivenKm, double plannedKm) {
    // The record's text is also a pattern of the translation tables, with
    // "348" a literal in it: a filled English caption would match it only
    // for a plan of exactly 348 km. So the pattern itself is translated (its
    // "{n}" kept) and then filled; the renderer's translation leaves the
    // filled text as it is. Both places are found in that text, so a driven
    // distance that reads "348" is never taken for the planned one.
    const std::wstring text = i18n::translate(pattern);
    struct Cut {
        std::size_t at;
        std::size_t length;
        std::wstring with;
    };
    std::vector<Cut> cuts;
    if (const std::size_t n = text.find(L"{n}"); n != std::wstring::npos) {
        cuts.push_back({n, 3, formatted(L"%.0f", drivenKm)});
    }
    if (const std::size_t planned = text.find(L"348"); planned != std::wstring::npos) {
        if (plannedKm > 0.5) {
            cuts.push_back({planned, 3, formatted(L"%.0f", plannedKm)});
        } else {
            // Without a plan the number goes, with the word that ties it to
            // the sentence: the one before it when it ends the text (" of
            // 348", " z 348", " a 348-ból"), else the one after it (Turkish
            // "348 km'nin ").
            std::size_t from = planned;
            while (from > 0 && text[from - 1] != L' ') --from;
            std::size_t to = planned + 3;
            while (to < text.size() && text[to] != L' ') ++to;
            if (to == text.size()) {
                while (from > 0 && text[from - 1] == L' ') --from;
                while (from > 0 && text[from - 1] != L' ') --from;
                while (from > 0 && text[from - 1] == L' ') --from;
            } else {
                while (to < text.size() && text[to] == L' ') ++to;
                while (to < text.size() && text[to] != L' ') ++to;
                while (to < text.size() && text[to] == L' ') ++to;
            }
            cuts.push_back({from, to - from, {}});
        }
    }
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.at > b.at; });
    std::wstring caption = text;
    std::size_t limit = caption.size();
    for (const Cut& cut : cuts) {
        if (cut.at + cut.length > limit) continue;  // overlapping places: keep the later one
        caption.replace(cut.at, cut.length, cut.with);
        limit = cut.at;
    }
    return caption;
}

TripProgress tripProgress(double drivenKm, double plannedKm, float width) {
    TripProgress progress;
    const float w = width - 2.0f * kTripLeft;
    if (plannedKm > 1.0) progress.share = static_cast<float>(std::min(1.0, drivenKm / plannedKm));
    if (progress.share > 0.004f) {
        progress.doneShown = true;
        progress.done = Rect{kTripLeft, 295.0f, kTripLeft + std::max(16.0f, w * progress.share), 311.0f};
    }
    progress.truckX = kTripLeft + w * progress.share;
    return progress;
}

Rect cityBadge(float x, bool fromRight, float textWidth) {
    const float w = 22.0f + textWidth;
    const float left = fromRight ? x - w : x;
    return Rect{left, 333.0f, left + w, 361.0f};
}

TripView tripView(const StateSnapshot& snapshot, const i18n::Strings& strings, const desk::Tr& pick, float areaWidth) {
    const JobSnapshot& job = snapshot.job;
    TripView view;
    view.width = areaWidth - 2.0f * kTripLeft;
    view.right = view.left + view.width;

    view.cargoLine = job.cargoName;
    if (job.cargoMassTonnes > 0.01) view.cargoLine += formatted(L", %.0f t", job.cargoMassTonnes);
    if (!job.truckName.empty()) view.cargoLine += L" \u00B7 " + job.truckName;
    view.cargoLine += snapshot.game == L"ats" ? L" \u00B7 American Truck Simulator" : L" \u00B7 Euro Truck Simulator 2";

    view.chart = speedChart(snapshot.speedTrace, job.drivenKm, job.plannedDistanceKm, job.speedLimitKmh, areaWidth);
    view.caption = speedCaption(strings.speedOverRoute, job.drivenKm, job.plannedDistanceKm);
    view.progress = tripProgress(job.drivenKm, job.plannedDistanceKm, areaWidth);

    view.drivenValue = formatted(L"%.0f km", job.drivenKm);
    view.toGoValue = formatted(L"%.0f km", std::max(0.0, job.plannedDistanceKm - job.drivenKm));

    view.recordedFromStart = job.recordedFromStart;
    if (job.recordedFromStart) {
        view.bannerFill = Ink::OkBg;
        view.glyphInk = Ink::Grn;
        view.bannerTitle = pick(L"Z\u00E1znam od za\u010D\u00E1tku j\u00EDzdy", L"Recording from pickup");
        view.bannerLine = pick(L"Z\u00E1znam za\u010Dal p\u0159i p\u0159evzet\u00ED n\u00E1kladu.",
                               L"Recording started at pickup.");
    } else {
        view.bannerFill = Ink::MissedBg;
        view.glyphInk = Ink::Yel;
        view.bannerTitle = pick(L"Za\u010D\u00E1tek nebyl zaznamen\u00E1n", L"Pickup was not recorded");
        view.bannerLine = pick(L"J\u00EDzdu ukl\u00E1d\u00E1me od p\u0159ipojen\u00ED klienta.",
                               L"Recording from the time the client connected.");
    }

    view.speedText = formatted(L"%.0f", job.speedKmh);
    if (job.speedLimitKmh > 1.0) {
        view.limitSign = true;
        view.limitCentre = Point{view.right - 30.0f, 525.0f};
        view.limitText = formatted(L"%.0f", job.speedLimitKmh);
    }

    const float t = (view.width - kTileGap) / 2.0f;
    for (std::size_t i = 0; i < view.tiles.size(); ++i) {
        const TileRow& row = kTiles[i];
        TripTile& tile = view.tiles[i];
        const float left = view.left + static_cast<float>(i % 2) * (t + kTileGap);
        const float top = kTileTop + static_cast<float>(i / 2) * kTilePitch;
        const double value = job.*row.value;
        tile.label = strings.*row.label;
        tile.value = formatted(row.format, value);
        tile.box = Rect{left, top, left + t, top + kTileHeight};
        tile.track = Rect{left + kTilePadding, top + 49.0f, left + t - kTilePadding, top + 53.0f};
        const double ratio = std::min(1.0, value / row.upperEnd);
        if (ratio > 0.01) {
            tile.filled = true;
            tile.fill = tile.track;
            tile.fill.right = tile.track.left + (t - 2.0f * kTilePadding) * static_cast<float>(ratio);
        }
    }
    return view;
}

}  // namespace haulwyn::ui::views
